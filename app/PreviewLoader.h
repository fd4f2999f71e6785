#pragma once

#include "ExportPreview.h"

#include <wx/event.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Reads what a run will write on a worker thread, so that the window never
// waits for it, and hands each file's preview to the window's thread as
// soon as it is read. A new reading stops the one before: its results are
// no longer handed on, and it ends within a few thousand records of the
// file it is reading (ExportPreview::Read asks as it reads), so that
// closing the window or a new selection never waits for a large file.
class PreviewLoader : public wxEvtHandler
{
public:
    // `row` counts the files in the run's order from 0.
    using FileHandler = std::function<void(std::size_t row, const FilePreview& preview)>;
    using DoneHandler = std::function<void()>;

    PreviewLoader(FileHandler onFile, DoneHandler onDone);
    // Stops every reading and waits for it to end.
    ~PreviewLoader() override;
    PreviewLoader(const PreviewLoader&) = delete;
    PreviewLoader& operator=(const PreviewLoader&) = delete;

    void Start(const ExportPreview& preview);
    // Stops the reading under way without waiting for it.
    void Stop();
    bool IsReading() const { return m_reading; }

private:
    struct Reading
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    void JoinEnded();

    FileHandler m_onFile;
    DoneHandler m_onDone;
    std::vector<Reading> m_readings;
    unsigned m_current = 0; // the reading whose results are handed on
    bool m_reading = false;
};
