// How logged messages reach the user: one error in a box with Copy and OK,
// one information message in a plain box, several in the combined dialog.

#include "GuiTestSupport.h"
#include "MyLogGui.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>

namespace
{
// Logs messages while a MyLogGui is the active target, then flushes it and inspects the dialog
// that the flush opens. wxTEST_DIALOG answers that dialog in place of a person and fails if the
// expected one does not appear. The clipboard is shared by the whole desktop, so tests that read
// it first put a known text there. Trouble in reading it comes back as a marker text, which then
// shows up in the failed comparison.
wxString ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "<clipboard did not open>";
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got ? data.GetText() : wxString("<no text>");
}

// ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
void SetClipboardText(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// The label a message box stores for a stock button: GTK keeps the stock
// item's own name, other ports its stock label.
wxString StockButtonLabel(wxWindowID id)
{
#ifdef __WXGTK20__
    return wxGetStockGtkID(id);
#else
    return wxGetStockLabel(id);
#endif
}

class MyLogGuiTest : public testing::Test
{
protected:
    // SetActiveTarget hands back the target it replaces without deleting it. TearDown puts that
    // one back and deletes the MyLogGui it gets in return.
    void SetUp() override { previous = wxLog::SetActiveTarget(new MyLogGui()); }
    void TearDown() override { delete wxLog::SetActiveTarget(previous); }

    wxLog* previous = nullptr;
};

// Checks the two-button error box and answers it with `button`.
ExpectModal<wxMessageDialog> ErrorBoxAnsweredWith(int button, const wxString& expectedText)
{
    // Captured by value, since the lambda runs only when the box is shown, after this function has
    // returned.
    return ExpectModal<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ(expectedText, box->GetMessage());
        const long style = box->GetMessageDialogStyle();
        EXPECT_TRUE(style & wxICON_ERROR);
        EXPECT_TRUE(style & wxOK);
        EXPECT_TRUE(style & wxCANCEL);
        EXPECT_TRUE(style & wxCANCEL_DEFAULT) << "OK (the Cancel button) is the default";
        // The roles are swapped: the box's OK button reads Copy and its Cancel button reads OK.
        // Answering wxID_OK therefore copies, and wxID_CANCEL just closes.
        EXPECT_EQ(StockButtonLabel(wxID_COPY), box->GetOKLabel());
        EXPECT_EQ(StockButtonLabel(wxID_OK), box->GetCancelLabel());
        EXPECT_EQ("Quillory Error", box->GetCaption());
        return button;
    });
}

TEST_F(MyLogGuiTest, CopyPutsExactlyTheErrorTextOnTheClipboard)
{
    const wxString text = "Error - File not found:\n/tmp/gone/weight.json";
    SetClipboardText("before");
    wxLogError("%s", text);
    wxTEST_DIALOG(wxLog::FlushActive(), ErrorBoxAnsweredWith(wxID_OK, text));
    EXPECT_EQ(text, ClipboardText());
}

TEST_F(MyLogGuiTest, OkClosesTheErrorBoxWithoutTouchingTheClipboard)
{
    // A known text, so that an untouched clipboard can be told from an emptied or overwritten one.
    SetClipboardText("before");
    wxLogError("Something failed");
    wxTEST_DIALOG(wxLog::FlushActive(), ErrorBoxAnsweredWith(wxID_CANCEL, "Something failed"));
    EXPECT_EQ("before", ClipboardText());
}

TEST_F(MyLogGuiTest, InformationShowsOneOkCaptionedWithTheProgramName)
{
    wxLogMessage("Converted %i out of %i files.\n", 2, 3);
    wxTEST_DIALOG(wxLog::FlushActive(), ExpectModal<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ("Quillory", box->GetCaption());
                      // The newline that ends the logged text is kept in the box.
                      EXPECT_EQ("Converted 2 out of 3 files.\n", box->GetMessage());
                      const long style = box->GetMessageDialogStyle();
                      EXPECT_TRUE(style & wxOK);
                      EXPECT_FALSE(style & (wxCANCEL | wxYES_NO));
                      EXPECT_TRUE(style & wxICON_INFORMATION);
                      return wxID_OK;
                  }));
}

TEST_F(MyLogGuiTest, SeveralPendingMessagesGoToTheCombinedLogDialog)
{
    wxLogError("First problem");
    wxLogError("Second problem");
    wxTEST_DIALOG(wxLog::FlushActive(), ExpectModal<wxDialog>([](wxDialog* dialog) {
                      // A message box is a wxDialog too, so expecting a wxDialog would accept it;
                      // the cast is what tells the two apart.
                      EXPECT_EQ(nullptr, dynamic_cast<wxMessageDialog*>(dialog))
                          << "two messages must not use the single-message box";
                      return wxID_OK;
                  }));
}
}
