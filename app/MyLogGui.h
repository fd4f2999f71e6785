#pragma once

#include <wx/log.h>

// The toolkit's GUI log target, except that a single error is shown in a box
// with a Copy button that puts the message text on the clipboard, so that
// a user can paste it into a report.
class MyLogGui : public wxLogGui
{
protected:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};
