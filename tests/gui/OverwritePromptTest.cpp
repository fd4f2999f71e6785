// orvFileCommon::OverwritePrompt: the box's text, buttons and style for one
// file and for several, and how each button's answer is translated.

#include "GuiTestSupport.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

namespace
{
struct Buttons
{
    const char* yes;
    const char* no;
    const char* cancel; // nullptr: no Cancel button in this set
    const char* help;
};

// A label as the program set it: wxGTK keeps labels with GTK's "_" in
// place of the "&" that marks the access key.
wxString AsSet(wxString label)
{
#ifdef __WXGTK__
    label.Replace("_", "&");
#endif
    return label;
}

// Checks the prompt as it is about to be shown and answers it with
// `answer`, as if that button had been pressed.
class ExpectOverwritePrompt : public wxExpectModalBase<wxMessageDialog, ExpectOverwritePrompt>
{
public:
    ExpectOverwritePrompt(wxString message, long style, Buttons buttons, int answer)
        : m_message(std::move(message)), m_style(style), m_buttons(buttons), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetCaption(), "Warning");
        EXPECT_EQ(dialog->GetMessage(), m_message);
        EXPECT_EQ(dialog->GetMessageDialogStyle(), m_style);
        EXPECT_EQ(AsSet(dialog->GetYesLabel()), wxString::FromUTF8(m_buttons.yes));
        EXPECT_EQ(AsSet(dialog->GetNoLabel()), wxString::FromUTF8(m_buttons.no));
        if (m_buttons.cancel)
        {
            EXPECT_EQ(AsSet(dialog->GetCancelLabel()), wxString::FromUTF8(m_buttons.cancel));
        }
        EXPECT_EQ(AsSet(dialog->GetHelpLabel()), wxString::FromUTF8(m_buttons.help));
        return m_answer;
    }

    wxString GetDefaultDescription() const override { return "the overwrite prompt"; }

private:
    wxString m_message;
    long m_style;
    Buttons m_buttons;
    int m_answer;
};

const char kQuestion[] = "\n\nDo you want to Overwrite the file?\n\nSelect RENAME to save new files as numbered versions.\n";
const wxString kPath = wxString::FromUTF8("/out/wéight-2023.csv");
const Buttons kOneFile = {"OVERWRITE", "Don't Save", nullptr, "RENAME"};
const Buttons kSeveralFiles = {"OVERWRITE", "OVERWRITE &ALL", "Don't Save", "RENAME ALL"};

TEST(OverwritePrompt, ForOneFileOffersOverwriteDontSaveAndRename)
{
    const std::pair<int, int> answers[] = {
        {wxID_YES, wxID_YES}, {wxID_NO, wxID_NO}, {wxID_HELP, wxID_DUPLICATE}, {wxID_CANCEL, wxID_NO}};
    for (const auto& [button, decision] : answers)
    {
        int result = 0;
        wxTEST_DIALOG(result = orvFileCommon::OverwritePrompt(nullptr, kPath, nullptr),
                      ExpectOverwritePrompt("File already exists:\n\n" + kPath + kQuestion,
                                            wxYES_NO | wxHELP | wxICON_WARNING, kOneFile, button));
        EXPECT_EQ(result, decision) << "button " << button;
    }
}

TEST(OverwritePrompt, ForSeveralFilesOffersAnswersForAll)
{
    struct Case
    {
        int button;
        int decision;
        bool applyToAll;
    };
    const Case cases[] = {{wxID_YES, wxID_YES, false},
                          {wxID_NO, wxID_YES, true}, // OVERWRITE ALL
                          {wxID_CANCEL, wxID_NO, false},
                          {wxID_HELP, wxID_DUPLICATE, true}};
    for (const Case& test : cases)
    {
        bool applyToAll = !test.applyToAll; // the prompt sets it either way
        int result = 0;
        wxTEST_DIALOG(result = orvFileCommon::OverwritePrompt(nullptr, kPath, &applyToAll),
                      ExpectOverwritePrompt("File already exists:\n\n" + kPath + kQuestion,
                                            wxYES_NO | wxCANCEL | wxHELP | wxICON_WARNING, kSeveralFiles,
                                            test.button));
        EXPECT_EQ(result, test.decision) << "button " << test.button;
        EXPECT_EQ(applyToAll, test.applyToAll) << "button " << test.button;
    }
}

TEST(OverwritePrompt, WithoutAPathSaysSoBriefly)
{
    int result = 0;
    wxTEST_DIALOG(result = orvFileCommon::OverwritePrompt(nullptr, wxEmptyString, nullptr),
                  ExpectOverwritePrompt(wxString("File already exists!") + kQuestion,
                                        wxYES_NO | wxHELP | wxICON_WARNING, kOneFile, wxID_YES));
    EXPECT_EQ(result, wxID_YES);
}
} // namespace
