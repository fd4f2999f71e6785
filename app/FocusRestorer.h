#pragma once

#include <wx/window.h>

#include <wx/weakref.h> // after window.h, whose headers it needs

// Gives the keyboard focus back to a control of a window when it goes out
// of scope, unless a control of that window has it already: to the control
// that had it when the restorer was made, or else to `fallback`. Closing a
// box that disabled the window (the run's progress box on GTK) can leave
// no control with the focus, and then Escape and Tab reach nothing.
class FocusRestorer
{
public:
    FocusRestorer(wxWindow* window, wxWindow* fallback);
    ~FocusRestorer();
    FocusRestorer(const FocusRestorer&) = delete;
    FocusRestorer& operator=(const FocusRestorer&) = delete;

private:
    bool Owns(const wxWindow* control) const;

    wxWeakRef<wxWindow> m_window;
    wxWeakRef<wxWindow> m_previous;
    wxWeakRef<wxWindow> m_fallback;
};
