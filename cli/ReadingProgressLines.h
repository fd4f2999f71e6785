#pragma once

#include "BatchProgress.h"

#include <chrono>

// quillory-cli's progress while an Apple Health export is read: a line on
// standard error now and then, with the megabytes read and the time left
// (ReadingEstimate); nothing for a document read within a second. The
// command line is stopped by its signal, never through this.
class ReadingProgressLines : public BatchProgress
{
public:
    using Clock = std::chrono::steady_clock;

    // The first line after a second, then one every five.
    static constexpr std::chrono::milliseconds kFirstLine{1000};
    static constexpr std::chrono::milliseconds kInterval{5000};

    void Starting(int) override {}
    bool StopRequested() override { return false; }
    void Reading(std::int64_t done, std::int64_t total) override;

private:
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastLine{};
    bool m_started = false;
    bool m_said = false;
    std::int64_t m_lastDone = 0;
};
