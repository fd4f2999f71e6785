/*
 * Passes dropped paths to the frame and installs drop targets down a whole window tree.
 */
#include "InputDropTarget.h"

#include "MainFrame.h"

bool InputDropTarget::OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), const wxArrayString& paths)
{
    if (paths.IsEmpty())
        return false;
    m_frame.ChooseInputs(paths);
    return true;
}

void InputDropTarget::SetOnAll(wxWindow& window, MainFrame& frame)
{
    // SetDropTarget takes ownership, so each window needs an object of its own.
    window.SetDropTarget(new InputDropTarget(frame));
    for (wxWindow* child : window.GetChildren())
        SetOnAll(*child, frame);
}
