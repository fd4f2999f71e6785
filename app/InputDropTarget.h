#pragma once

#include <wx/dnd.h>

class MainFrame;

// Takes files, folders and zip archives dropped on the main window or any
// of its controls as the window's input selection, as "Browse..." does.
class InputDropTarget : public wxFileDropTarget
{
public:
    explicit InputDropTarget(MainFrame& frame) : m_frame(frame) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

    // Gives `window` and every window inside it a target of its own: a
    // drop on a control goes to that control, not to the frame.
    static void SetOnAll(wxWindow& window, MainFrame& frame);

private:
    MainFrame& m_frame;
};
