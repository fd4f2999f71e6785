#pragma once

// A shown main window for each test, destroyed afterwards unless the test
// closed it itself.

#include "GuiTestSupport.h"
#include "InputFileTable.h"
#include "MainFrame.h"

#include <gtest/gtest.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

// What the window lists of the inputs: what each folder and archive held,
// a line each, then the table's files, a line each in the table's order.
inline wxString ListedInputs(const MainFrame& frame)
{
    wxString listed = frame.m_foundText->GetLabel();
    if (!listed.empty())
        listed += "\n";
    for (std::size_t row = 0; row < static_cast<std::size_t>(frame.m_inputTable->GetItemCount()); ++row)
        listed += frame.m_inputTable->CellText(row, InputFileTable::Location) + "\n";
    return listed;
}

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
