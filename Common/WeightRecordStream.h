#pragma once

#include "JsonDomBuilder.h"
#include "WeightLineFormatter.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

// Converts an export while it is read: each element of the top-level array
// is built on its own, turned into its CSV line and dropped, so that a large
// file is never held whole. The lines come out exactly as WeightCsvWriter
// writes them from the parsed document.
class WeightRecordStream : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    using Json = nlohmann::ordered_json;

    explicit WeightRecordStream(bool includeTime);

    // Hands each record to `onRecord` instead of making its line: for
    // reading what a file holds without converting it.
    using RecordHandler = std::function<void(const Json& record)>;
    explicit WeightRecordStream(RecordHandler onRecord);

    // The type of the top-level value read (discarded before the first).
    Json::value_t TopLevelType() const { return m_topLevelType; }

    // The CSV data lines of the records read so far.
    const std::string& Lines() const { return m_lines; }

    // The records read so far and what became of them.
    const RecordCounts& Counts() const { return m_formatter.Counts(); }

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t count) override;
    bool key(string_t& name) override;
    bool end_object() override;
    bool start_array(std::size_t count) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    bool InRecord() const { return m_record.has_value(); }
    // A value outside any record: only the top-level one matters.
    bool OutsideValue(Json::value_t type);
    bool Open(Json::value_t type);
    void Close();

    WeightLineFormatter m_formatter;
    RecordHandler m_onRecord;
    std::string m_lines;
    Json::value_t m_topLevelType = Json::value_t::discarded;
    int m_depth = 0; // arrays and objects open
    Json m_recordValue;
    std::optional<JsonDomBuilder> m_record; // while a record is being read
};
