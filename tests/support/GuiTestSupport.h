#pragma once

// Support for tests that drive real windows: expectations for modal dialogs
// that check the dialog and answer it, and helpers to run the event loop.

#include "RunEndDialog.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/arrstr.h>
#include <wx/testing.h>

#include <functional>
#include <initializer_list>
#include <ostream>

// Lets gtest print wxString values in failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// Expects a modal dialog of type T; `answer` may inspect the dialog (with
// gtest assertions) and returns the result ShowModal gives back.
template <class T>
class ExpectModal : public wxExpectModalBase<T, ExpectModal<T>>
{
public:
    explicit ExpectModal(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }
    wxString GetDefaultDescription() const override { return typeid(T).name(); }

private:
    std::function<int(T*)> m_answer;
};

// The message at the end of a run that wrote files, answered with OK, its
// text logged as the run's other messages are, so that a test reads the
// summary it shows where it reads the rest.
inline int LogAndClose(RunEndDialog* end)
{
    wxLogMessage("%s", end->Message());
    return wxID_OK;
}

// The same, for a wxTEST_DIALOG that answers other dialogs of the run
// first; optional, for a run that may write nothing.
inline ExpectModal<RunEndDialog> RunEnd()
{
    return ExpectModal<RunEndDialog>(LogAndClose).Optional();
}

// While one of these exists, modal dialogs that no wxTEST_DIALOG expects
// are shown for real instead of failing the test; for tests that must run
// a dialog's own modal loop (a dialog that closes itself).
class AllowRealModalDialogs
{
public:
    AllowRealModalDialogs();
    ~AllowRealModalDialogs();
    AllowRealModalDialogs(const AllowRealModalDialogs&) = delete;
    AllowRealModalDialogs& operator=(const AllowRealModalDialogs&) = delete;
};

// Delivers pending events and one round of idle processing, as the main
// loop would between user actions (update-UI handlers run here).
void ProcessPendingAndIdle();

// Makes a path list in one expression.
inline wxArrayString Paths(std::initializer_list<wxString> paths)
{
    wxArrayString array;
    for (const wxString& path : paths)
        array.Add(path);
    return array;
}

// Runs the event loop until `done` is true or `timeoutMs` has passed;
// returns the last value of `done`.
bool RunEventLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000);
