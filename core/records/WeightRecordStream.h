#pragma once

#include "ReadingStop.h"
#include "RecordMembers.h"
#include "WeightLineFormatter.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

// Converts an export while it is read: each element of the top-level array
// is turned into its CSV line and dropped, so that a large file is never
// held whole. Only the five members that make a weigh-in are kept from a
// record, taken from the parser's events as they come; building each
// record as a document cost more than reading it (RecordMembers).
class WeightRecordStream : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    using Json = nlohmann::ordered_json;

    // The weigh-ins chosen under `options`, written by `format` (which must
    // outlive this) into Lines.
    WeightRecordStream(const ConversionOptions& options, WeighInFormat& format);
    // The weigh-ins chosen under `options`, handed to `sink` (which must
    // outlive this) with their instants; Lines stays empty.
    WeightRecordStream(const ConversionOptions& options, WeighInSink& sink);

    // Hands the members of each record to `onRecord` instead of making its
    // line: for reading what a file holds without converting it.
    using RecordHandler = std::function<void(const RecordMembers& members)>;
    explicit WeightRecordStream(RecordHandler onRecord);

    // The type of the top-level value read (discarded before the first).
    Json::value_t TopLevelType() const { return m_topLevelType; }

    // The bytes of the weigh-ins read so far and not handed on.
    const std::string& Lines() const { return m_lines; }

    // Hands the lines on to `sink` whenever they reach `blockSize` bytes,
    // instead of holding them all. When the sink returns false it is not
    // called again, and the lines it was given are held on.
    using LineSink = std::function<bool(const std::string& lines)>;
    void HandLinesTo(std::size_t blockSize, LineSink sink);

    // Asks `stop` every kRecordsBetweenStops records: when it says so, the
    // record that asked throws ReadingStopped and the reading ends there.
    void StopWhen(StopRequest stop) { m_stop = std::move(stop); }
    static constexpr int kRecordsBetweenStops = 1024;

    // The records read so far and what became of them.
    const RecordCounts& Counts() const { return m_formatter.Counts(); }

    // For a reader that takes the list apart itself instead of sending the
    // parser's events: the top-level value is a list; one of its elements
    // is an object whose members give these (as TakeRecord takes them); one of its elements is not an object.
    void ListBegins() { m_topLevelType = Json::value_t::array; }
    void ObjectRecord(const RecordMembers& members);
    void OtherRecord();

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
    bool InRecord() const { return m_inMembers; }
    // A value of the record's own member (not one nested in it).
    bool IsMemberValue() const { return m_inMembers && m_depth == 2; }
    void HandLinesOn();
    void AskStop();
    // A value outside any record: only the top-level one matters.
    bool OutsideValue(Json::value_t type);
    bool Open(Json::value_t type);
    void Close();

    std::string m_lines;
    std::unique_ptr<WeighInSink> m_ownSink; // the format's bytes, or nothing taken
    WeightLineFormatter m_formatter;
    RecordHandler m_onRecord;
    StopRequest m_stop;
    int m_sinceStopAsked = 0;
    LineSink m_sink;
    std::size_t m_sinkBlock = 0;
    Json::value_t m_topLevelType = Json::value_t::discarded;
    int m_depth = 0; // arrays and objects open
    bool m_inMembers = false; // reading a record's line members
    RecordMembers m_members;
};
