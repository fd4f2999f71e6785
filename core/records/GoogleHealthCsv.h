#pragma once

#include "UtcInstant.h"

#include <wx/string.h>

#include <vector>

class wxInputStream;

// Reading the CSV files of a Google Health export: a header line, then one
// reading a line, "timestamp,value,data source", the timestamp in ISO 8601
// UTC. Only the first two fields are read; the data source may be quoted
// and hold commas.
namespace GoogleHealthCsv
{
extern const char kWeightHeader[];  // "timestamp,weight grams,data source"
extern const char kBodyFatHeader[]; // "timestamp,body fat percentage,data source"

struct Reading
{
    UtcInstant instant;
    double value = 0;
};

// Whether the stream's first line is exactly `header` (after a UTF-8
// byte-order mark, if any). Reads no further than that line.
bool StartsWithHeader(wxInputStream& stream, const char* header);

// Reads the readings after the header, in file order. False, logged naming
// `messageName`, when the first line is not the header, the file cannot be
// read to its end, or it has lines but not one reading. Other lines that
// hold no reading are left out, and how many were is logged as a warning.
bool ReadReadings(wxInputStream& stream, const char* header, const wxString& messageName,
                  std::vector<Reading>& readings);
} // namespace GoogleHealthCsv
