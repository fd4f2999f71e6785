#pragma once

#include <wx/string.h>

#include <cstdint>

// How far through an Apple Health export's document a run is, as both
// front ends say it while it is read: the megabytes read of all, and the
// time left at the pace so far.
namespace ReadingEstimate
{
// The seconds left to read `total - done` bytes at the pace of `done` in
// `elapsedMs`; -1 when there is no pace yet or the size is unknown.
std::int64_t SecondsLeft(std::int64_t done, std::int64_t total, std::int64_t elapsedMs);

// "Apple Health export: 1,234 of 4,567 MB read, about 2:05 left", or
// without a size or a pace the megabytes read alone.
wxString Text(std::int64_t done, std::int64_t total, std::int64_t elapsedMs);
} // namespace ReadingEstimate
