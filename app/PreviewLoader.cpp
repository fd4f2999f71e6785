/*
 * Runs each reading on a thread of its own and passes the results to the window's thread with
 * CallAfter, where the number captured at the start is checked against m_current. Only the
 * window's thread touches m_readings, m_current and m_reading; a worker shares just its two atomic
 * flags.
 */
#include "PreviewLoader.h"

PreviewLoader::PreviewLoader(FileHandler onFile, DoneHandler onDone)
    : m_onFile(std::move(onFile)), m_onDone(std::move(onDone))
{
}

PreviewLoader::~PreviewLoader()
{
    for (Reading& reading : m_readings)
        reading.stop->store(true);
    // The threads use this object, so they must end before its members go.
    for (Reading& reading : m_readings)
        reading.thread.join();
}

// Results come back through the event queue, which is safe from any
// thread; one that arrives from a reading since stopped is dropped there.
void PreviewLoader::Start(const ExportPreview& preview)
{
    Stop();
    JoinEnded();
    const unsigned number = ++m_current;
    Reading reading{std::thread(), std::make_shared<std::atomic<bool>>(false),
                    std::make_shared<std::atomic<bool>>(false)};
    reading.thread = std::thread([this, number, preview, stop = reading.stop, ended = reading.ended] {
        std::size_t row = 0;
        preview.Read([&stop] { return stop->load(); },
                     [&](FilePreview&& file) {
                         // Shared, because the queued call outlives this callback and its
                         // argument.
                         auto shared = std::make_shared<FilePreview>(std::move(file));
                         CallAfter([this, number, row, shared] {
                             if (number == m_current)
                                 m_onFile(row, *shared);
                         });
                         ++row;
                     });
        ended->store(true);
        CallAfter([this, number] {
            if (number != m_current)
                return;
            // Cleared before m_onDone, so that the handler finds IsReading false.
            m_reading = false;
            JoinEnded();
            m_onDone();
        });
    });
    m_readings.push_back(std::move(reading));
    m_reading = true;
}

void PreviewLoader::Stop()
{
    for (Reading& reading : m_readings)
        reading.stop->store(true);
    // Results already queued carry an older number and are dropped when they arrive.
    ++m_current;
    m_reading = false;
}

void PreviewLoader::JoinEnded()
{
    for (auto it = m_readings.begin(); it != m_readings.end();)
    {
        if (it->ended->load())
        {
            // The worker has only its last CallAfter left to make, so this wait is short.
            it->thread.join();
            it = m_readings.erase(it);
        }
        else
            ++it;
    }
}
