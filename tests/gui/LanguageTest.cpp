// The window in the language the system asks for, the toolkit's own texts
// included.

#include "GuiTestSupport.h"
#include "MainFrame.h"
#include "ProgramTranslations.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
#ifndef __WINDOWS__
// Sets a locale variable while it exists.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        m_had = wxGetEnv(name, &m_previous);
        if (value)
            wxSetEnv(name, value);
        else
            wxUnsetEnv(name);
    }
    ~ScopedVariable()
    {
        if (m_had)
            wxSetEnv(m_name, m_previous);
        else
            wxUnsetEnv(m_name);
    }

private:
    wxString m_name;
    wxString m_previous;
    bool m_had = false;
};
#endif

// On Windows the language is the user's display language, which Wine takes
// from the locale variables it starts with: the test runs a second time
// with a German locale (tests/gui/CMakeLists.txt), where it must not skip.
TEST(Language, TheWindowShowsGermanUnderAGermanLocale)
{
#ifndef __WINDOWS__
    ScopedVariable language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
        lang("LANG", "de_DE.UTF-8");
#endif
    ProgramTranslations::AddFolder(QUILLORY_LOCALE_DIR);
    const wxString chosen = ProgramTranslations::UseSystemLanguage();
    if (chosen != "de")
    {
        ProgramTranslations::Use(wxString());
        GTEST_SKIP() << "the system's language is not German";
    }

    MainFrame* frame = new MainFrame();
    frame->Show();
    ProcessPendingAndIdle();
    EXPECT_EQ("Durchsuchen...", frame->m_browseInButton->GetLabel());
    EXPECT_EQ(wxString::FromUTF8("AUSFÜHREN"), frame->m_executeButton->GetLabel());
    EXPECT_EQ("BEENDEN", frame->m_quitButton->GetLabel());
    EXPECT_EQ("Uhrzeit in die Ausgabedateien schreiben", frame->m_includeTimeCheck->GetLabel());
    EXPECT_EQ("Eingabedateien:", frame->m_inputFilesText->GetParent()->GetLabel());
    // The toolkit's own catalog: its stock labels.
    EXPECT_EQ("Abbrechen", wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS));
    frame->Destroy();
    ProgramTranslations::Use(wxString());
    ProcessPendingAndIdle();

    // Back to the texts as written.
    MainFrame* english = new MainFrame();
    EXPECT_EQ("EXECUTE", english->m_executeButton->GetLabel());
    english->Destroy();
    ProcessPendingAndIdle();
}
} // namespace
