#pragma once

// A shown main window for each test, destroyed afterwards unless the test
// closed it itself.

#include "GuiTestSupport.h"
#include "InputFileTable.h"
#include "MainFrame.h"
#include "MainFrameProbe.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

// What the window lists of the inputs: what each folder and archive held,
// a line each, then the table's files, a line each in the table's order.
inline wxString ListedInputs(MainFrame& frame)
{
    const MainFrameProbe controls(frame);
    wxString listed = controls.Found()->GetLabel();
    if (!listed.empty())
        listed += "\n";
    for (std::size_t row = 0; row < static_cast<std::size_t>(controls.Table()->GetItemCount()); ++row)
        listed += CellText(*controls.Table(), row, InputFileTable::Location) + "\n";
    return listed;
}

// Changes what is chosen in `frame` as `change` does to its choices,
// leaving the rest as it is.
template <typename Change>
void ChangeChoices(MainFrame& frame, Change change)
{
    WindowChoices choices = frame.Choices();
    change(choices);
    frame.ApplyChoices(choices);
}

// A click on `button`, as it reaches the window, and what follows it.
inline void Click(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    ProcessPendingAndIdle();
}

// EXECUTE, as its click reaches the window.
inline void Execute(MainFrame& frame)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(MainFrameProbe(frame).Execute());
    frame.ProcessWindowEvent(click);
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

    MainFrameProbe Controls() const { return MainFrameProbe(*frame); }

    wxWeakRef<MainFrame> frame;
};
