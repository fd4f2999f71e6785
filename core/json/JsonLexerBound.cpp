/*
 * Counts what the lexer would hold, as a state machine fed one byte at a time. Follow() passes
 * each byte to Take(), which handles spaces, token starts and the bounds, and TakeInText() counts
 * a string's unescaped length. The state lives in members, so a block may end anywhere, even
 * inside an escape. Once a bound is passed, Follow() lets nothing more through and only counts an
 * open string to its end.
 */
#include "JsonLexerBound.h"

namespace
{
bool InNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

unsigned HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    // Not a hex digit: counted as zero, since the text is not checked here.
    return 0;
}

// The bytes a \u escape unescapes to: a high surrogate and the low one
// that must follow it make one four-byte character together.
unsigned Utf8Length(unsigned codeUnit)
{
    if (codeUnit < 0x80)
        return 1;
    if (codeUnit < 0x800)
        return 2;
    if (codeUnit >= 0xD800 && codeUnit < 0xDC00)
        return 4;
    if (codeUnit >= 0xDC00 && codeUnit < 0xE000)
        return 0;
    return 3;
}
} // namespace

JsonLexerBound::JsonLexerBound(std::size_t longestText, std::size_t longestRun)
    : m_longestText(longestText), m_longestRun(longestRun)
{
}

void JsonLexerBound::TakeInText(char c)
{
    switch (m_state)
    {
    case State::Text:
        if (c == '\\')
            m_state = State::Escape;
        else if (c == '"')
            m_state = State::Outside;
        else
            ++m_textLength;
        break;
    case State::Escape:
        if (c == 'u')
        {
            m_state = State::Unicode;
            m_hexDigits = 0;
            m_codeUnit = 0;
        }
        else
        {
            m_state = State::Text;
            ++m_textLength;
        }
        break;
    case State::Unicode:
        m_codeUnit = m_codeUnit * 16 + HexValue(c);
        if (++m_hexDigits == 4)
        {
            m_state = State::Text;
            m_textLength += Utf8Length(m_codeUnit);
        }
        break;
    default:
        break;
    }
}

namespace
{
bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

// The lexer starts over at the opening quote of a string and at the first
// byte of a number; a number ends at the first byte that cannot be part of
// one (counting a little more than the lexer would, never less).
JsonLexerBound::Taken JsonLexerBound::Take(char c)
{
    // Skipped bytes count too, so that PassedAt() is a position in the text as written.
    ++m_position;
    if (m_state == State::Number && !InNumber(c))
        m_state = State::Outside;
    if (m_state == State::Outside)
    {
        // The 65th space in a row is the first one skipped, and it returns before m_held grows.
        m_spaces = IsJsonSpace(c) ? m_spaces + 1 : 0;
        if (m_spaces > kSpacesGiven)
            return Taken::Skipped;
    }
    if (m_state == State::Outside && (c == '"' || c == '-' || (c >= '0' && c <= '9')))
    {
        m_held = 1;
        m_state = c == '"' ? State::Text : State::Number;
        m_textLength = 0;
        return Taken::Given;
    }
    ++m_held;
    TakeInText(c);
    // Tested first, so a string that passes both bounds at once is reported as Text.
    if (m_textLength > m_longestText)
        m_passed = Passed::Text;
    else if (m_held > m_longestRun)
        m_passed = m_state == State::Number ? Passed::Number : Passed::Run;
    else
        return Taken::Given;
    m_passedAt = m_position;
    return Taken::Passed;
}

void JsonLexerBound::CountText(const char* data, std::size_t count)
{
    // Leaves m_position and m_passedAt alone, and does nothing when a number or a run passed the
    // bound.
    for (std::size_t i = 0; i < count && !TextEnded(); ++i)
        TakeInText(data[i]);
}

std::size_t JsonLexerBound::Follow(const char* data, std::size_t count, std::size_t& skipped)
{
    skipped = 0;
    if (m_passed != Passed::None)
    {
        CountText(data, count);
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const Taken taken = Take(data[i]);
        if (taken == Taken::Passed)
        {
            // Take() has already counted byte i, so counting goes on after it.
            CountText(data + i + 1, count - i - 1);
            return i;
        }
        if (taken == Taken::Skipped)
        {
            // Of 100 spaces opening a block after other text, 64 are returned and 36 skipped. The
            // loop bypasses Take(), so it moves m_position itself; m_spaces stays above the limit,
            // and a run that goes on in the next block is skipped from its first byte.
            skipped = 1;
            while (i + skipped < count && IsJsonSpace(data[i + skipped]))
            {
                ++skipped;
                ++m_position;
            }
            return i;
        }
    }
    return count;
}
