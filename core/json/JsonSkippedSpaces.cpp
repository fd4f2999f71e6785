#include "JsonSkippedSpaces.h"

#include <cstring>

namespace
{
// Counts the newlines of `count` bytes, and sets `column` to the bytes
// after the last of them, or adds `count` when there is none.
unsigned long long CountLines(const char* data, std::size_t count, unsigned long long& column)
{
    unsigned long long lines = 0;
    const char* end = data + count;
    const char* after = data;
    for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at)
    {
        ++lines;
        after = at + 1;
    }
    column = lines > 0 ? static_cast<unsigned long long>(end - after) : column + count;
    return lines;
}
} // namespace

void JsonSkippedSpaces::Given(const char* data, std::size_t count)
{
    m_given += count;
    unsigned long long textColumn = m_textColumn;
    const unsigned long long lines = CountLines(data, count, m_lexerColumn);
    CountLines(data, count, textColumn);
    m_lexerLine += lines;
    m_textColumn = textColumn;
}

void JsonSkippedSpaces::Skipped(const char* data, std::size_t count)
{
    m_skippedLines += CountLines(data, count, m_textColumn);
    Skip skip{m_given, m_skippedLines, m_lexerLine,
              static_cast<long long>(m_textColumn) - static_cast<long long>(m_lexerColumn)};
    // A run of spaces cut by the end of a block is one skip.
    if (!m_skips.empty() && m_skips.back().given == m_given)
        m_skips.back() = skip;
    else
        m_skips.push_back(skip);
}

void JsonSkippedSpaces::AllRead()
{
    if (m_skips.size() > 1)
        m_skips.erase(m_skips.begin(), m_skips.end() - 1);
}

void JsonSkippedSpaces::InText(unsigned long long byte, unsigned long long& line, unsigned long long& column) const
{
    const Skip* last = nullptr;
    for (const Skip& skip : m_skips)
    {
        if (skip.given < byte)
            last = &skip;
    }
    if (!last)
        return;
    // The lexer counts lines from 1.
    if (line == last->lexerLine + 1)
        column = static_cast<unsigned long long>(static_cast<long long>(column) + last->columnShift);
    line += last->skippedLines;
}
