/*
 * Follows the parser's events with a count of open brackets and a flag for being inside a record,
 * gathering the record's members until its closing brace. They then go to the caller's handler or
 * to the formatter, whose sink may write into m_lines. A reader that splits the list itself skips
 * the events and calls ObjectRecord and OtherRecord directly, so both ways share the stop request
 * and the handing on of lines.
 */
#include "WeightRecordStream.h"

namespace
{
// For reading records without their weigh-ins.
class NoWeighIns : public WeighInSink
{
public:
    void Take(const WeighIn&) override {}
};
} // namespace

// m_lines and m_ownSink are declared before m_formatter and so are built first; the formatter
// keeps a reference to the sink.
WeightRecordStream::WeightRecordStream(const ConversionOptions& options, WeighInFormat& format)
    : m_ownSink(std::make_unique<FormattedWeighIns>(format, m_lines)),
      m_formatter(options, *m_ownSink, format.NeedsInstants())
{
}

WeightRecordStream::WeightRecordStream(const ConversionOptions& options, WeighInSink& sink)
    : m_formatter(options, sink, true)
{
}

WeightRecordStream::WeightRecordStream(RecordHandler onRecord)
    : m_ownSink(std::make_unique<NoWeighIns>()), m_formatter(ConversionOptions(), *m_ownSink, false),
      m_onRecord(std::move(onRecord))
{
}

void WeightRecordStream::HandLinesTo(std::size_t blockSize, LineSink sink)
{
    m_sinkBlock = blockSize;
    m_sink = std::move(sink);
}

// An element of the top-level array that is not an object is a record
// without a date: it is counted.
bool WeightRecordStream::OutsideValue(Json::value_t type)
{
    // In [7, {}] the array comes at depth 0 and sets the type; 7 comes at depth 1 and is counted
    // as a record.
    if (m_depth == 0)
        m_topLevelType = type;
    else if (m_depth == 1 && m_topLevelType == Json::value_t::array && !InRecord())
        OtherRecord();
    return true;
}

// Every record, of either reader, passes here: asking between records
// leaves the reading within a few thousand records of a stop.
void WeightRecordStream::AskStop()
{
    if (m_stop && ++m_sinceStopAsked >= kRecordsBetweenStops)
    {
        m_sinceStopAsked = 0;
        ThrowIfStopRequested(m_stop);
    }
}

void WeightRecordStream::OtherRecord()
{
    AskStop();
    m_formatter.TakeRecord(nullptr, nullptr, 0, 0, 0);
}

void WeightRecordStream::ObjectRecord(const RecordMembers& members)
{
    AskStop();
    // With a handler the formatter is passed over, so Counts leaves these records out.
    if (m_onRecord)
        m_onRecord(members);
    else
        m_formatter.TakeRecord(members.Date(), members.Time(), members.Weight(), members.Bmi(), members.Fat());
    HandLinesOn();
}

bool WeightRecordStream::null()
{
    if (IsMemberValue())
        m_members.Other();
    return InRecord() || OutsideValue(Json::value_t::null);
}

bool WeightRecordStream::boolean(bool)
{
    if (IsMemberValue())
        m_members.Other();
    return InRecord() || OutsideValue(Json::value_t::boolean);
}

bool WeightRecordStream::number_integer(number_integer_t value)
{
    if (IsMemberValue())
        m_members.Number(static_cast<double>(value));
    return InRecord() || OutsideValue(Json::value_t::number_integer);
}

bool WeightRecordStream::number_unsigned(number_unsigned_t value)
{
    if (IsMemberValue())
        m_members.Number(static_cast<double>(value));
    return InRecord() || OutsideValue(Json::value_t::number_unsigned);
}

bool WeightRecordStream::number_float(number_float_t value, const string_t&)
{
    if (IsMemberValue())
        m_members.Number(value);
    return InRecord() || OutsideValue(Json::value_t::number_float);
}

bool WeightRecordStream::string(string_t& value)
{
    if (IsMemberValue())
        m_members.String(value);
    return InRecord() || OutsideValue(Json::value_t::string);
}

bool WeightRecordStream::binary(binary_t&)
{
    if (IsMemberValue())
        m_members.Other();
    return InRecord() || OutsideValue(Json::value_t::binary);
}

bool WeightRecordStream::key(string_t& name)
{
    if (IsMemberValue())
        m_members.Name(name);
    return true;
}

// Objects that are elements of the top-level array are the records; any
// other nested value outside a record is only counted.
bool WeightRecordStream::start_object(std::size_t)
{
    // Set before Open, which would otherwise count the record's own object as an element that is
    // not one.
    if (!InRecord() && m_depth == 1 && m_topLevelType == Json::value_t::array)
        m_inMembers = true;
    return Open(Json::value_t::object);
}

bool WeightRecordStream::start_array(std::size_t)
{
    return Open(Json::value_t::array);
}

bool WeightRecordStream::Open(Json::value_t type)
{
    // Asked before the depth rises: a nested value counts once as its member's value, and what it
    // holds, at depth 3 or more, is ignored.
    if (IsMemberValue())
        m_members.Other();
    if (!InRecord())
        OutsideValue(type);
    ++m_depth;
    return true;
}

bool WeightRecordStream::end_object()
{
    Close();
    return true;
}

bool WeightRecordStream::end_array()
{
    Close();
    return true;
}

void WeightRecordStream::Close()
{
    --m_depth;
    // In [{"a":{}}] the inner brace leaves depth 2 and the record goes on; the outer one leaves 1
    // and ends it.
    if (!m_inMembers || m_depth != 1)
        return;
    m_inMembers = false;
    ObjectRecord(m_members);
    m_members.Clear();
}

void WeightRecordStream::HandLinesOn()
{
    // Runs after a whole record, so a block may exceed m_sinkBlock; a last, smaller rest stays in
    // Lines for the caller.
    if (!m_sink || m_lines.size() < m_sinkBlock)
        return;
    if (m_sink(m_lines))
        m_lines.clear();
    else
        m_sink = nullptr;
}

bool WeightRecordStream::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
{
    return false;
}
