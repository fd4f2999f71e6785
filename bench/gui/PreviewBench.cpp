// The window's preview of a large weight file: the real main window reads
// the file on its worker, as when the file is chosen, under whatever
// display is set (Xvfb in bench/preview_run.sh).
//
// Without --stop-after it waits for the preview to end and prints its
// time and the process's peak memory. With
// --stop-after SECONDS it closes the window that long into the preview and
// prints how long the window took to go (its worker stopped and joined).
//
// Usage: quillory-preview-bench [--include-time] [--stop-after SECONDS] FILE

#include "MainApp.h"
#include "MainFrame.h"
#include "MainFrameProbe.h"
#include "WindowChoices.h"

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A line of /proc/self/status, such as "VmHWM:" (the peak resident size),
// in MB; 0 where there is none (not Linux).
double StatusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return 0;
}

// Handles the window's events while `running` says so, or until `seconds`
// have passed (when above 0).
template <typename Running>
void RunEvents(const Running& running, double seconds = 0)
{
    const Clock::time_point start = Clock::now();
    while (running() && (seconds <= 0 || SecondsSince(start) < seconds))
    {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    }
}
} // namespace

int main(int argc, char** argv)
{
    bool includeTime = false;
    double stopAfter = 0;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--include-time") == 0)
            includeTime = true;
        else if (std::strcmp(argv[i], "--stop-after") == 0 && i + 1 < argc)
            stopAfter = std::atof(argv[++i]);
        else
            file = argv[i];
    }
    if (!file)
    {
        std::fprintf(stderr, "usage: %s [--include-time] [--stop-after SECONDS] FILE\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new MainApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxLogNull quiet;
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);

    MainFrame* frame = new MainFrame();
    frame->Show();
    WindowChoices choices = frame->Choices();
    choices.conversion.includeTime = includeTime;
    frame->ApplyChoices(choices);
    const double before = StatusMegabytes("VmRSS:");
    wxArrayString paths;
    paths.Add(wxFileName(wxString::FromUTF8(file)).GetFullPath());

    const Clock::time_point start = Clock::now();
    frame->ChooseInputs(paths);
    if (stopAfter > 0)
    {
        RunEvents([frame] { return MainFrameProbe(*frame).PreviewReading(); }, stopAfter);
        const bool reading = MainFrameProbe(*frame).PreviewReading();
        const Clock::time_point closing = Clock::now();
        delete frame; // as closing it does, once its events are handled: the worker is stopped and joined
        std::printf("closed %.2f s into the preview (%s): the window was gone in %.3f s\n", SecondsSince(start),
                    reading ? "still reading" : "already done", SecondsSince(closing));
    }
    else
    {
        RunEvents([frame] { return MainFrameProbe(*frame).PreviewReading(); });
        const double seconds = SecondsSince(start);
        std::printf("preview: %.2f s; peak memory %.1f MB (%.1f MB before choosing the file)\n", seconds,
                    StatusMegabytes("VmHWM:"), before);
        frame->Destroy();
    }
    wxEntryCleanup();
    return 0;
}
