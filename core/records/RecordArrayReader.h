#pragma once

#include <cstddef>

class RecordText;
class WeightRecordStream;

// Reads a Fitbit weight file held in memory with simdjson's On-Demand
// parser: the records of its top-level list, and every other value of it
// checked as the library parser checks it, with the same members handed on
// as WeightRecordStream takes them from the library parser's events.
//
// The list is read a window of records at a time (a few hundred KB), so
// that simdjson's index of the text stays small beside the text. Windows
// end at a comma between two records written "}, {": one that turns out to
// stand inside a text or a nested value makes the text refused.
//
// Only a text the library parser would read to the same records is read
// here; anything else is refused, so that the caller reads it again with
// the library parser into a fresh WeightRecordStream and gets the results
// and messages it gives: a text that is not a list, that is not JSON, that
// holds a NUL byte, nests deeper than the library parser allows, holds a
// record larger than kLargestWindow, or that simdjson reads differently from the
// library parser (numbers it refuses, such as exponents of 20 digits).
namespace RecordArrayReader
{
// The most bytes a window takes before it ends at the next record.
constexpr std::size_t kWindowSize = 256 * 1024;
// A window larger than this (a record far larger than any real one) is
// refused: simdjson's index and its unescaped strings take up to a few
// times a window's size, which stays a few MB.
constexpr std::size_t kLargestWindow = 1024 * 1024;

// The block a file is read into: the largest window and room to find
// where it ends.
constexpr std::size_t kFileBlockSize = 2 * 1024 * 1024;

// Reads `text` in windows of about `windowSize` bytes. The bytes are
// changed while they are read and restored before returning. False when
// refused: `records` has then been given part of the records, and is to be
// dropped.
bool Read(RecordText& text, WeightRecordStream& records, std::size_t windowSize = kWindowSize);

// Reads `size` bytes at `data`, readable (not read) up to `capacity`,
// which is at least `size` plus simdjson's padding, in windows of about
// `windowSize` bytes, as above.
bool Read(char* data, std::size_t size, std::size_t capacity, WeightRecordStream& records,
          std::size_t windowSize = kWindowSize);
} // namespace RecordArrayReader
