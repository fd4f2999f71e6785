#pragma once

#include "ReadingStop.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

class AppleHealthRecords;
class wxInputStream;

// Reads the weigh-in records out of a Health app export's "export.xml" with
// Expat, as a stream: the document is handed to the parser a block at a
// time, straight from the file or from the zip entry as it is unpacked, and
// never held whole, however many gigabytes it has.
//
// Only what such an export is ever made of is read. A document that
// declares or refers to an entity is refused (no entity is expanded, no
// file named in the document is read), as is one that nests its elements
// deeper than kMostDepth, or holds a single tag, text or comment longer
// than kLongestToken (which Expat would otherwise keep whole in memory).
// A document cut short or damaged (bytes that are not UTF-8, a tag not
// closed) fails with the line and column where the parser stopped; the
// records read before are dropped with it.
class AppleHealthXml
{
public:
    // How far through the document the reading is, and its size in bytes
    // (-1 when unknown); told after each block.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    static constexpr std::size_t kBlockSize = std::size_t(256) << 10;
    static constexpr int kMostDepth = 32;
    static constexpr std::int64_t kLongestToken = std::int64_t(4) << 20;

    // Reads the records of the document in `stream` into `records`. False,
    // logged naming `messageName` (FileFailure), with `records` emptied,
    // when it could not be read to its end or was refused. `stop` is asked after each block and ends
    // the reading with ReadingStopped.
    static bool Read(wxInputStream& stream, const wxString& messageName, AppleHealthRecords& records,
                     const StopRequest& stop = {}, const Progress& progress = {});
};
