#include "WeightRecordStream.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <string_view>

namespace
{
// The texts of a weigh-in record are a date, a time and a source name, a
// few bytes each; 64 KiB is far beyond any of them, and a file that holds
// a longer text (a name or a value) is no export: it fails with a message
// instead of holding text of any size.
const std::size_t kLongestText = 64 * 1024;

bool TextFits(const std::string& text)
{
    if (text.size() <= kLongestText)
        return true;
    wxLogError(_("JSON: a text of %llu bytes, longer than any weigh-in record holds (at most %llu)"),
               static_cast<unsigned long long>(text.size()), static_cast<unsigned long long>(kLongestText));
    return false;
}
} // namespace

WeightRecordStream::WeightRecordStream(bool includeTime) : m_formatter(includeTime)
{
}

WeightRecordStream::WeightRecordStream(const ConversionOptions& options, WeighInFormat& format)
    : m_formatter(options, format)
{
}

WeightRecordStream::WeightRecordStream(RecordHandler onRecord) : m_formatter(false), m_onRecord(std::move(onRecord))
{
}

void WeightRecordStream::HandLinesTo(std::size_t blockSize, LineSink sink)
{
    m_sinkBlock = blockSize;
    m_sink = std::move(sink);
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

// A member's value replaces what an earlier member of the same name gave:
// only a string is a date or time text, only a number a weight, BMI or fat.
void WeightRecordStream::MemberString(const std::string& value)
{
    switch (m_members.current)
    {
    case LineMembers::Name::Date:
        m_members.date.assign(value);
        m_members.hasDate = true;
        break;
    case LineMembers::Name::Time:
        m_members.time.assign(value);
        m_members.hasTime = true;
        break;
    default:
        MemberNumber(0);
    }
}

void WeightRecordStream::MemberNumber(double value)
{
    switch (m_members.current)
    {
    case LineMembers::Name::Date:
        m_members.hasDate = false;
        break;
    case LineMembers::Name::Time:
        m_members.hasTime = false;
        break;
    case LineMembers::Name::Weight:
        m_members.weight = value;
        break;
    case LineMembers::Name::Bmi:
        m_members.bmi = value;
        break;
    case LineMembers::Name::Fat:
        m_members.fat = value;
        break;
    case LineMembers::Name::Other:
        break;
    }
}

// The texts keep their storage for the next record.
void WeightRecordStream::LineMembers::Clear()
{
    current = Name::Other;
    hasDate = false;
    hasTime = false;
    weight = 0;
    bmi = 0;
    fat = 0;
}

void WeightRecordStream::MemberOther()
{
    MemberNumber(0); // neither a text nor a number: no date, time or value
}

bool WeightRecordStream::null()
{
    if (IsMemberValue())
        MemberOther();
    return InRecord() || OutsideValue(Json::value_t::null);
}

bool WeightRecordStream::boolean(bool)
{
    if (IsMemberValue())
        MemberOther();
    return InRecord() || OutsideValue(Json::value_t::boolean);
}

bool WeightRecordStream::number_integer(number_integer_t value)
{
    if (IsMemberValue())
        MemberNumber(static_cast<double>(value));
    return InRecord() || OutsideValue(Json::value_t::number_integer);
}

bool WeightRecordStream::number_unsigned(number_unsigned_t value)
{
    if (IsMemberValue())
        MemberNumber(static_cast<double>(value));
    return InRecord() || OutsideValue(Json::value_t::number_unsigned);
}

bool WeightRecordStream::number_float(number_float_t value, const string_t&)
{
    if (IsMemberValue())
        MemberNumber(value);
    return InRecord() || OutsideValue(Json::value_t::number_float);
}

bool WeightRecordStream::string(string_t& value)
{
    if (!TextFits(value))
        return false;
    if (IsMemberValue())
        MemberString(value);
    return InRecord() || OutsideValue(Json::value_t::string);
}

bool WeightRecordStream::binary(binary_t&)
{
    if (IsMemberValue())
        MemberOther();
    return InRecord() || OutsideValue(Json::value_t::binary);
}

bool WeightRecordStream::key(string_t& name)
{
    using Name = LineMembers::Name;
    if (!TextFits(name))
        return false;
    if (IsMemberValue())
    {
        // Compared as views: comparing a std::string with a C string
        // measures the C string first, for every member of every record.
        const std::string_view text(name);
        m_members.current = text == std::string_view("date")     ? Name::Date
                            : text == std::string_view("time")   ? Name::Time
                            : text == std::string_view("weight") ? Name::Weight
                            : text == std::string_view("bmi")    ? Name::Bmi
                            : text == std::string_view("fat")    ? Name::Fat
                                                                 : Name::Other;
    }
    return true;
}

// Objects that are elements of the top-level array are the records; any
// other nested value outside a record is only counted.
bool WeightRecordStream::start_object(std::size_t)
{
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
    if (IsMemberValue())
        MemberOther();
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
    if (!m_inMembers || m_depth != 1)
        return;
    const std::string* date = m_members.hasDate ? &m_members.date : nullptr;
    const std::string* time = m_members.hasTime ? &m_members.time : nullptr;
    if (m_onRecord)
        m_onRecord(date, time, m_members.weight);
    else
        m_formatter.AppendRecordFields(date, time, m_members.weight, m_members.bmi, m_members.fat, m_lines);
    m_members.Clear();
    m_inMembers = false;
    HandLinesOn();
}

void WeightRecordStream::HandLinesOn()
{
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
