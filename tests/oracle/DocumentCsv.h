#pragma once

#include "ConversionOptions.h"
#include "RecordCounts.h"

#include <nlohmann/json.hpp>

#include <string>

// A second way to the CSV of an export, kept to check the programs' own:
// the whole document parsed first, then each element of its array looked up
// member by member in it. The programs read records as a stream instead
// (WeightRecordStream, RecordArrayReader), taking members from parser
// events; both must give the same bytes and counts for every list, which
// the tests and the differential fuzzer compare.
namespace DocumentCsv
{
// The data lines of the weigh-ins of `doc`, an array, under `options`;
// `counts`, when given, gets what became of its records.
std::string Lines(const nlohmann::ordered_json& doc, const ConversionOptions& options,
                  RecordCounts* counts = nullptr);

// The whole file: byte-order mark, header lines, then Lines.
std::string File(const nlohmann::ordered_json& doc, const ConversionOptions& options);
} // namespace DocumentCsv
