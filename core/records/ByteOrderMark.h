#pragma once

#include <string_view>

// The UTF-8 byte-order mark: written before the CSV file's lines, and
// skipped where it begins a JSON text or a CSV file's first line.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
