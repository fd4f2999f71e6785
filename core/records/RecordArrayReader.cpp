#include "RecordArrayReader.h"

#include "ByteOrderMark.h"
#include "RecordMembers.h"
#include "RecordText.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace ondemand = simdjson::ondemand;

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Chooses where the windows end without reading the text: at a comma
// between a closing and an opening brace (whitespace aside), as records
// are written, or at the list's closing bracket, the last byte of the text
// but whitespace. Such a comma may stand inside a text or a nested value
// instead: the windows then do not read as lists, and the text is refused.
// Nothing here decides what the text holds: a list whose every window
// reads as a list of whole values is a list that reads whole, to the same
// values, wherever the windows end.
class ListSplitter
{
public:
    enum class Stop
    {
        Comma,
        ListEnd,
        NeedMore, // the text read so far does not tell
        Refused   // the text does not end with a closing bracket
    };

    explicit ListSplitter(const RecordText& text)
        : m_data(text.Data()), m_size(text.Size()), m_complete(text.Complete())
    {
    }

    // The first such comma at or after `from`, or the list's end, at `at`.
    Stop Next(std::size_t from, std::size_t& at) const
    {
        for (std::size_t i = from; i < m_size;)
        {
            const void* brace = std::memchr(m_data + i, '}', m_size - i);
            if (!brace)
                break;
            const std::size_t comma = SkipSpace(static_cast<std::size_t>(static_cast<const char*>(brace) - m_data) + 1);
            const std::size_t next = comma < m_size && m_data[comma] == ',' ? SkipSpace(comma + 1) : comma;
            if (next != comma && next < m_size && m_data[next] == '{')
            {
                at = comma;
                return Stop::Comma;
            }
            i = comma;
        }
        // A comma not yet read, or the list's end.
        if (!m_complete)
            return Stop::NeedMore;
        std::size_t last = m_size;
        while (last > 0 && IsSpace(m_data[last - 1]))
            --last;
        if (last == 0 || m_data[last - 1] != ']')
            return Stop::Refused;
        at = last - 1;
        return Stop::ListEnd;
    }

private:
    std::size_t SkipSpace(std::size_t i) const
    {
        while (i < m_size && IsSpace(m_data[i]))
            ++i;
        return i;
    }

    const char* m_data;
    std::size_t m_size;
    bool m_complete;
};

// Where the window from `start` ends, reading more of the text as needed
// (which moves `start`).
ListSplitter::Stop FindWindowEnd(RecordText& text, std::size_t& start, std::size_t windowSize, std::size_t& end)
{
    for (;;)
    {
        const ListSplitter::Stop stop = ListSplitter(text).Next(start + windowSize, end);
        if (stop != ListSplitter::Stop::NeedMore)
            return stop;
        if (!text.ReadMore(start) && !text.Complete())
            return ListSplitter::Stop::Refused;
    }
}

// Skips a byte-order mark and whitespace up to the list's opening bracket,
// at `start`. False when the text does not begin with one.
bool FindListStart(RecordText& text, std::size_t& start)
{
    start = 0;
    const std::size_t mark = kUtf8ByteOrderMark.size();
    while (text.Size() < mark && text.ReadMore(start))
        ;
    if (text.Size() >= mark && std::memcmp(text.Data(), kUtf8ByteOrderMark.data(), mark) == 0)
        start = mark;
    for (;;)
    {
        while (start < text.Size() && IsSpace(text.Data()[start]))
            ++start;
        if (start < text.Size())
            return text.Data()[start] == '[';
        if (!text.ReadMore(start))
            return false;
    }
}

// A list or object nested deeper than the library parser allows is
// refused (the list itself is the first level).
bool TooDeep(int depth)
{
    return depth > orvJSON::kMaxNestingDepth;
}

// A text longer than any record holds: refused, so that the library
// parser's reading gives its message.
bool TooLong(std::string_view text)
{
    return text.size() > orvJSON::kLongestText;
}

// Reads every scalar in `value` the way it is read when it matters, so
// that simdjson checks all of it as the library parser does.
// `depth` is the level of a list or object that `value` is.
bool CheckValue(ondemand::value value, int depth)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    switch (type)
    {
    case ondemand::json_type::array:
    {
        ondemand::array array;
        if (TooDeep(depth) || value.get_array().get(array))
            return false;
        for (auto element : array)
        {
            ondemand::value item;
            if (element.get(item) || !CheckValue(item, depth + 1))
                return false;
        }
        return true;
    }
    case ondemand::json_type::object:
    {
        ondemand::object object;
        if (TooDeep(depth) || value.get_object().get(object))
            return false;
        for (auto field : object)
        {
            std::string_view name;
            ondemand::value item;
            if (field.unescaped_key().get(name) || TooLong(name) || field.value().get(item) ||
                !CheckValue(item, depth + 1))
                return false;
        }
        return true;
    }
    case ondemand::json_type::number:
    {
        double number;
        return !value.get_double().get(number);
    }
    case ondemand::json_type::string:
    {
        std::string_view text;
        return !value.get_string().get(text) && !TooLong(text);
    }
    case ondemand::json_type::boolean:
    {
        bool truth;
        return !value.get_bool().get(truth);
    }
    case ondemand::json_type::null:
    {
        bool null = false;
        return !value.is_null().get(null) && null;
    }
    }
    return false;
}

// simdjson 3.0 reads some numbers of more than 19 digits wrongly, those
// below 1 among them (0.51829999999999996223 as 0.15). Such a number is
// read from its text, rounded correctly as the library parser's strtod
// does; false when that does not give a finite number either, so that the
// library parser gives its message.
bool ReadLongNumber(std::string_view token, double& number, bool& isLong)
{
    std::size_t end = 0;
    std::size_t digits = 0;
    for (; end < token.size(); ++end)
    {
        const char c = token[end];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == 'e' || c == 'E')
            break;
        else if (c != '-' && c != '.')
            break;
    }
    isLong = digits > 19;
    if (!isLong)
        return true;
    while (end < token.size() && !IsSpace(token[end]) && token[end] != ',' && token[end] != ']' && token[end] != '}')
        ++end;
    const std::from_chars_result read = std::from_chars(token.data(), token.data() + end, number);
    return read.ec == std::errc() && read.ptr == token.data() + end && std::isfinite(number);
}

// A number as the library parser gives it: "-0" is the integer 0, which
// is +0, where simdjson keeps the sign.
bool ReadNumber(ondemand::value value, double& number)
{
    const std::string_view token = value.raw_json_token();
    bool isLong = false;
    if (!ReadLongNumber(token, number, isLong))
        return false;
    if (isLong)
    {
        double checked;
        return !value.get_double().get(checked);
    }
    if (value.get_double().get(number))
        return false;
    if (number == 0 && std::signbit(number) && token.find_first_of(".eE") == std::string_view::npos)
        number = 0;
    return true;
}

bool ReadMember(ondemand::value value, RecordMembers& members)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    if (type == ondemand::json_type::string)
    {
        std::string_view text;
        if (value.get_string().get(text) || TooLong(text))
            return false;
        members.String(text);
        return true;
    }
    if (type == ondemand::json_type::number)
    {
        double number;
        if (!ReadNumber(value, number))
            return false;
        members.Number(number);
        return true;
    }
    if (!CheckValue(value, 3))
        return false;
    members.Other();
    return true;
}

bool ReadRecord(ondemand::value value, RecordMembers& members, WeightRecordStream& records)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    if (type != ondemand::json_type::object)
    {
        if (!CheckValue(value, 2))
            return false;
        records.OtherRecord();
        return true;
    }
    ondemand::object object;
    if (value.get_object().get(object))
        return false;
    members.Clear();
    for (auto field : object)
    {
        std::string_view name;
        ondemand::value member;
        if (field.unescaped_key().get(name) || TooLong(name))
            return false;
        members.Name(name);
        if (field.value().get(member) || !ReadMember(member, members))
            return false;
    }
    records.ObjectRecord(members);
    return true;
}

// One window: a list of whole elements. `count` is how many it held.
bool ReadWindow(ondemand::parser& parser, const char* text, std::size_t length, std::size_t capacity,
                RecordMembers& members, WeightRecordStream& records, std::size_t& count)
{
    ondemand::document document;
    ondemand::array list;
    if (parser.iterate(text, length, capacity).get(document) || document.get_array().get(list))
        return false;
    for (auto element : list)
    {
        ondemand::value value;
        if (element.get(value) || !ReadRecord(value, members, records))
            return false;
        ++count;
    }
    // The list must end where the window does.
    return document.current_location().error() != simdjson::SUCCESS;
}
} // namespace

bool RecordArrayReader::Read(char* data, std::size_t size, std::size_t capacity, WeightRecordStream& records,
                             std::size_t windowSize)
{
    RecordText text(data, size, capacity);
    return Read(text, records, windowSize);
}

bool RecordArrayReader::Read(RecordText& text, WeightRecordStream& records, std::size_t windowSize)
{
    std::size_t start = 0;
    if (text.Failed() || !FindListStart(text, start) || text.Failed())
        return false;
    records.ListBegins();

    // One parser for the file's windows: it allocates its buffers at the
    // first window, sized to the block, and keeps them for the others. It
    // is not kept per thread from file to file: with mingw-w64 a
    // thread_local object's destructor runs at thread exit on storage the
    // thread's other destructors may already have released, which crashed
    // the window's preview worker now and then when it ended.
    ondemand::parser parser;
    RecordMembers members;
    // Each window is the text from one comma (or the list's opening) to the
    // next comma past the window's size (or the list's end), read as a list
    // of its own: those two bytes are made brackets while it is read.
    for (bool first = true;; first = false)
    {
        std::size_t end = 0;
        const ListSplitter::Stop stop = FindWindowEnd(text, start, windowSize, end);
        if (stop == ListSplitter::Stop::Refused || text.Failed() || end - start > kLargestWindow)
            return false;
        char* data = text.Data();
        const char opening = data[start];
        const char closing = data[end];
        data[start] = '[';
        data[end] = ']';
        std::size_t count = 0;
        const bool read =
            ReadWindow(parser, data + start, end - start + 1, text.Capacity() - start, members, records, count);
        data[start] = opening;
        data[end] = closing;
        // Only a list that is empty as a whole has a window without an
        // element: an empty one between commas is a comma too many.
        if (!read || (count == 0 && !(first && stop == ListSplitter::Stop::ListEnd)))
            return false;
        if (stop == ListSplitter::Stop::ListEnd)
            return true;
        start = end;
    }
}
