#pragma once

// A shown main window for each test, destroyed afterwards unless the test
// closed it itself.

#include "GuiTestSupport.h"
#include "MainFrame.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

class MainFrameFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new MainFrame();
        frame->Show();
        ProcessPendingAndIdle();
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        ProcessPendingAndIdle();
    }

    wxWeakRef<MainFrame> frame;
};
