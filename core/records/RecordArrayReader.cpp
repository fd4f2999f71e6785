#include "RecordArrayReader.h"

#include "RecordMembers.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <simdjson.h>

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

// Finds where the list's elements end without reading them: commas and the
// closing bracket outside strings and nested values. This only chooses the
// windows: whether the text is JSON at all is simdjson's to tell, window by
// window, and a list whose every window reads is a list that reads whole,
// whatever this found (a window reads only as a list of whole values).
class ListSplitter
{
public:
    enum class Stop
    {
        Comma,
        ListEnd,
        Refused // no end of the list, or nested deeper than the library parser allows
    };

    ListSplitter(const char* data, std::size_t size, std::size_t from) : m_data(data), m_size(size), m_next(from) {}

    // Finds the first comma between two elements at or after `from`, or
    // the list's end wherever it is, and its place `at`.
    Stop Next(std::size_t from, std::size_t& at)
    {
        for (std::size_t i = m_next; i < m_size; ++i)
        {
            switch (m_data[i])
            {
            case '"':
                i = StringEnd(i);
                if (i == m_size)
                    return Stop::Refused;
                break;
            case '[':
            case '{':
                // The list itself is the first level.
                if (++m_depth + 1 > orvJSON::kMaxNestingDepth)
                    return Stop::Refused;
                break;
            case ']':
            case '}':
                if (m_depth-- == 0)
                    return Found(m_data[i] == ']' ? Stop::ListEnd : Stop::Refused, i, at);
                break;
            case ',':
                if (m_depth == 0 && i >= from)
                    return Found(Stop::Comma, i, at);
                break;
            default:
                break;
            }
        }
        return Stop::Refused;
    }

private:
    Stop Found(Stop stop, std::size_t i, std::size_t& at)
    {
        at = i;
        m_next = i + 1;
        return stop;
    }

    // The closing quote of the string opened at `opening`, or m_size.
    std::size_t StringEnd(std::size_t opening) const
    {
        for (std::size_t i = opening + 1; i < m_size; ++i)
        {
            if (m_data[i] == '\\')
                ++i;
            else if (m_data[i] == '"')
                return i;
        }
        return m_size;
    }

    const char* m_data;
    std::size_t m_size;
    std::size_t m_next;
    int m_depth = 0; // open inside the list
};

// Reads every scalar in `value` the way it is read when it matters, so
// that simdjson checks all of it as the library parser does.
bool CheckValue(ondemand::value value)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    switch (type)
    {
    case ondemand::json_type::array:
    {
        ondemand::array array;
        if (value.get_array().get(array))
            return false;
        for (auto element : array)
        {
            ondemand::value item;
            if (element.get(item) || !CheckValue(item))
                return false;
        }
        return true;
    }
    case ondemand::json_type::object:
    {
        ondemand::object object;
        if (value.get_object().get(object))
            return false;
        for (auto field : object)
        {
            std::string_view name;
            ondemand::value item;
            if (field.unescaped_key().get(name) || field.value().get(item) || !CheckValue(item))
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
        return !value.get_string().get(text);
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

// A number as the library parser gives it: "-0" is the integer 0, which
// is +0, where simdjson keeps the sign.
bool ReadNumber(ondemand::value value, double& number)
{
    const std::string_view token = value.raw_json_token();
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
        if (value.get_string().get(text))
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
    if (!CheckValue(value))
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
        if (!CheckValue(value))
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
        if (field.unescaped_key().get(name))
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
    // The library parser ends the text at a NUL byte.
    if (std::memchr(data, '\0', size))
        return false;
    std::size_t start = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    while (start < size && IsSpace(data[start]))
        ++start;
    if (start == size || data[start] != '[')
        return false;
    records.ListBegins();

    // Kept from file to file: simdjson allocates its buffers once.
    thread_local ondemand::parser parser;
    RecordMembers members;
    ListSplitter splitter(data, size, start + 1);
    // Each window is the text from one comma (or the list's opening) to the
    // next comma past the window's size (or the list's end), read as a list
    // of its own: those two bytes are made brackets while it is read.
    for (bool first = true;; first = false)
    {
        std::size_t end = 0;
        const ListSplitter::Stop stop = splitter.Next(start + windowSize, end);
        if (stop == ListSplitter::Stop::Refused || end - start > kLargestWindow)
            return false;
        const char opening = data[start];
        const char closing = data[end];
        data[start] = '[';
        data[end] = ']';
        std::size_t count = 0;
        const bool read = ReadWindow(parser, data + start, end - start + 1, capacity - start, members, records, count);
        data[start] = opening;
        data[end] = closing;
        // Only a list that is empty as a whole has a window without an
        // element: an empty one between commas is a comma too many.
        if (!read || (count == 0 && !(first && stop == ListSplitter::Stop::ListEnd)))
            return false;
        if (stop == ListSplitter::Stop::ListEnd)
        {
            while (++end < size)
            {
                if (!IsSpace(data[end]))
                    return false;
            }
            return true;
        }
        start = end;
    }
}
