// Times EXECUTE on a set of export files: the real main window and batch
// run, with its dialogs, under whatever display is set (Xvfb in
// bench/gui_run.sh, which gives it an empty output folder each round).
// Outputs that exist are replaced, as after OVERWRITE ALL.
//
// Usage: quillory-gui-bench OUTPUT_FOLDER INPUT_FILE...

#include "MainApp.h"
#include "MainFrame.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdio>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
// Answers the overwrite prompt with OVERWRITE ALL; shows nothing else.
class OverwriteAllHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_NO; }
    void Exit(wxDialog*) override {}
};

// Counts the summary and errors instead of showing them.
class QuietLog : public wxLog
{
public:
    int errors = 0;
    wxString summary;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            ++errors;
        else
            summary = msg;
    }
};
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER INPUT_FILE...\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new MainApp());
    if (!wxEntryStart(argc, argv))
        return 1;

    OverwriteAllHook hook;
    hook.Register();
    QuietLog* log = new QuietLog();
    wxLog::SetActiveTarget(log);

    MainFrame* frame = new MainFrame();
    frame->Show();
    wxArrayString inputs;
    for (int i = 2; i < argc; ++i)
        inputs.Add(wxFileName(wxString::FromUTF8(argv[i])).GetFullPath());
    frame->ChooseInputs(inputs);
    WindowChoices choices = frame->Choices();
    choices.outputFolder = wxString::FromUTF8(argv[1]);
    frame->ApplyChoices(choices);

    const auto start = std::chrono::steady_clock::now();
    wxCommandEvent execute(wxEVT_BUTTON, wxID_OK);
    frame->ProcessWindowEvent(execute);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const int files = argc - 2;
    std::printf("EXECUTE: %d files in %.3f s, %.2f ms per file, %d errors; %s", files, seconds,
                1000.0 * seconds / files, log->errors, static_cast<const char*>(log->summary.utf8_str()));
    frame->Destroy();
    hook.Unregister();
    wxEntryCleanup();
    return log->errors == 0 ? 0 : 1;
}
