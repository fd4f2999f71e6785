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
        std::size_t skipped = 0;
        while (!m_bound.TextEnded() && m_buffer.NextBlock(next, last))
            m_bound.Follow(next, static_cast<std::size_t>(last - next), skipped);
        throw HeldTooMuch();
    }
    m_skipped.AllRead();
    for (;;)
    {
        if (m_rest == m_restEnd && !m_buffer.NextBlock(m_rest, m_restEnd))
            return false;
        std::size_t skipped = 0;
        const std::size_t given = m_bound.Follow(m_rest, static_cast<std::size_t>(m_restEnd - m_rest), skipped);
        next = m_rest;
        last = m_rest + given;
        m_skipped.Given(m_rest, given);
        m_rest += given;
        if (skipped > 0)
            m_skipped.Skipped(m_rest, skipped);
        m_rest += skipped;
        // Past a bound the rest of the block has been counted.
        if (m_bound.WhichPassed() != JsonLexerBound::Passed::None)
            m_rest = m_restEnd;
        if (next != last)
            return true;
        if (m_bound.WhichPassed() != JsonLexerBound::Passed::None)
            return NextBlock(next, last);
    }
}
