/*
 * Notes the focused control on construction and, on destruction, tries that control and then the
 * fallback, through weak references that turn null when a window is destroyed.
 */
#include "FocusRestorer.h"

FocusRestorer::FocusRestorer(wxWindow* window, wxWindow* fallback)
    : m_window(window), m_previous(wxWindow::FindFocus()), m_fallback(fallback)
{
}

FocusRestorer::~FocusRestorer()
{
    if (!m_window || m_window->IsBeingDeleted() || Owns(wxWindow::FindFocus()))
        return;
    for (wxWindow* control : {m_previous.get(), m_fallback.get()})
    {
        if (Owns(control) && control->IsShownOnScreen() && control->IsEnabled() && control->AcceptsFocus())
        {
            control->SetFocus();
            return;
        }
    }
}

bool FocusRestorer::Owns(const wxWindow* control) const
{
    // The window itself does not count, so focus resting on the bare window still moves to a
    // control.
    return control && control != m_window && wxGetTopLevelParent(const_cast<wxWindow*>(control)) == m_window;
}
