/*
 * Routes the events of a JSON parse by nesting depth: while a record is open they go to a builder
 * that fills m_recordValue, otherwise OutsideValue notes or counts them. A record opens in
 * start_object and ends in Close, which passes the finished value to the handler or the formatter.
 * Starts and ends must balance, since m_depth alone tells an element of the top-level array from
 * deeper values.
 */
#include "WeightRecordStream.h"

WeightRecordStream::WeightRecordStream(bool includeTime) : m_formatter(includeTime)
{
}

WeightRecordStream::WeightRecordStream(RecordHandler onRecord) : m_formatter(false), m_onRecord(std::move(onRecord))
{
}

// An element of the top-level array that is not an object is a record
// without a date: it is counted, as the formatter counts it in a document.
bool WeightRecordStream::OutsideValue(Json::value_t type)
{
    if (m_depth == 0)
        m_topLevelType = type;
    else if (m_depth == 1 && m_topLevelType == Json::value_t::array && !InRecord())
        m_formatter.AppendRecord(Json(), m_lines);
    return true;
}

bool WeightRecordStream::null()
{
    return InRecord() ? m_record->null() : OutsideValue(Json::value_t::null);
}

bool WeightRecordStream::boolean(bool value)
{
    return InRecord() ? m_record->boolean(value) : OutsideValue(Json::value_t::boolean);
}

bool WeightRecordStream::number_integer(number_integer_t value)
{
    return InRecord() ? m_record->number_integer(value) : OutsideValue(Json::value_t::number_integer);
}

bool WeightRecordStream::number_unsigned(number_unsigned_t value)
{
    return InRecord() ? m_record->number_unsigned(value) : OutsideValue(Json::value_t::number_unsigned);
}

bool WeightRecordStream::number_float(number_float_t value, const string_t& text)
{
    return InRecord() ? m_record->number_float(value, text) : OutsideValue(Json::value_t::number_float);
}

bool WeightRecordStream::string(string_t& value)
{
    return InRecord() ? m_record->string(value) : OutsideValue(Json::value_t::string);
}

bool WeightRecordStream::binary(binary_t& value)
{
    return InRecord() ? m_record->binary(value) : OutsideValue(Json::value_t::binary);
}

bool WeightRecordStream::key(string_t& name)
{
    return InRecord() ? m_record->key(name) : true;
}

// Objects that are elements of the top-level array are the records; any
// other nested value outside a record is only counted, never built.
bool WeightRecordStream::start_object(std::size_t count)
{
    // The builder has to exist before Open runs: InRecord then keeps OutsideValue from counting
    // the object as a record without a date. In [{"a":1},5] the object starts at depth 1 and is
    // built, while 5 is counted by OutsideValue.
    if (!InRecord() && m_depth == 1 && m_topLevelType == Json::value_t::array)
        m_record.emplace(m_recordValue);
    return Open(Json::value_t::object) && (!InRecord() || m_record->start_object(count));
}

bool WeightRecordStream::start_array(std::size_t count)
{
    return Open(Json::value_t::array) && (!InRecord() || m_record->start_array(count));
}

bool WeightRecordStream::Open(Json::value_t type)
{
    // Runs before the depth grows, so a container is judged by the depth it stands at: 0 for the
    // top-level value, 1 for its elements.
    OutsideValue(type);
    ++m_depth;
    return true;
}

bool WeightRecordStream::end_object()
{
    // The builder gets the end first, since Close asks it whether the record is complete.
    if (InRecord())
        m_record->end_object();
    Close();
    return true;
}

bool WeightRecordStream::end_array()
{
    if (InRecord())
        m_record->end_array();
    Close();
    return true;
}

void WeightRecordStream::Close()
{
    --m_depth;
    if (InRecord() && m_record->Complete())
    {
        if (m_onRecord)
            m_onRecord(m_recordValue);
        else
            m_formatter.AppendRecord(m_recordValue, m_lines);
        m_record.reset();
    }
}

bool WeightRecordStream::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
{
    return false;
}
