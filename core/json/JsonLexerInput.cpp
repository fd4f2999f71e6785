#include "JsonLexerInput.h"

#include "InputStreamBuffer.h"

JsonLexerInput::JsonLexerInput(InputStreamBuffer& buffer, std::size_t longestText, std::size_t longestRun)
    : m_buffer(buffer), m_bound(longestText, longestRun)
{
}

// The parser asks for the byte after the last one it was given only when
// it goes on reading: past a bound, it is stopped there.
bool JsonLexerInput::NextBlock(const char*& next, const char*& last)
{
    if (m_bound.WhichPassed() != JsonLexerBound::Passed::None)
    {
        while (!m_bound.TextEnded() && m_buffer.NextBlock(next, last))
            m_bound.Follow(next, static_cast<std::size_t>(last - next));
        throw HeldTooMuch();
    }
    if (!m_buffer.NextBlock(next, last))
        return false;
    last = next + m_bound.Follow(next, static_cast<std::size_t>(last - next));
    return next != last || NextBlock(next, last);
}
