// The About command in the main window's system menu, read back through
// the Win32 API as Windows itself sees the menu, and chosen as a user
// choosing it would send it.

#include "AboutDialog.h"
#include "MainFrameFixture.h"

#include <gtest/gtest.h>
#include <wx/msw/wrapwin.h>

namespace
{
class SystemMenuTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        window = static_cast<HWND>(frame->GetHWND());
        menu = GetSystemMenu(window, FALSE);
        ASSERT_NE(nullptr, menu);
        count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
    }

    HWND window = nullptr;
    HMENU menu = nullptr;
    int count = 0;
};

TEST_F(SystemMenuTest, EndsWithASeparatorAndTheAboutItem)
{
    wchar_t label[64] = {};
    ASSERT_GT(GetMenuStringW(menu, count - 1, label, 64, MF_BYPOSITION), 0);
    EXPECT_EQ("&About Quillory...", wxString(label));
    const UINT id = GetMenuItemID(menu, count - 1);
    EXPECT_NE(0u, id);
    EXPECT_EQ(0u, id % 16) << "Windows keeps the four low bits of system commands: " << id;
    EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    // The system's own items stay.
    EXPECT_NE(static_cast<UINT>(-1), GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND));
}

TEST_F(SystemMenuTest, ChoosingTheItemOpensTheAboutBox)
{
    const UINT id = GetMenuItemID(menu, count - 1);
    bool shown = false;
    wxTEST_DIALOG(SendMessageW(window, WM_SYSCOMMAND, id, 0), ExpectModal<AboutDialog>([&](AboutDialog* dialog) {
                      shown = true;
                      EXPECT_FALSE(dialog->m_splash);
                      EXPECT_EQ("About Quillory...", dialog->GetTitle());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(shown);
}
} // namespace
