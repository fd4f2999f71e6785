#pragma once

#include <cstddef>

// Follows a JSON text byte by byte as the library's lexer reads it, to
// tell where the lexer would come to hold more than it should. The lexer
// keeps, for its messages, every byte from the start of the last string or
// number it read (that token and all that follows it up to the next one:
// spaces, brackets, commas, literals), and the unescaped text of a string
// besides: a text made of one huge string, number or run of spaces would
// make it hold as much as the text itself.
//
// Two bounds: a string may unescape to at most `longestText` bytes, and
// the lexer may hold at most `longestRun` bytes in all (a string written
// with escapes takes up to six bytes for each it unescapes to, so this is
// the larger). Nothing here checks the text: a byte the lexer refuses
// stops it before what follows matters, and a string is taken to be
// valid where it is counted.
//
// Spaces between values mean nothing in JSON, and a file may hold any
// number of them: of a run of them, the lexer is given the first
// kSpacesGiven only, and the rest are left out (skipped), so that they
// never count towards a bound.
class JsonLexerBound
{
public:
    // The spaces of a run given to the lexer: enough for its messages to
    // quote the text around an error as it is written.
    static constexpr unsigned kSpacesGiven = 64;

    JsonLexerBound(std::size_t longestText, std::size_t longestRun);

    // Follows `count` bytes that come after those followed before, and
    // returns how many of them the lexer may read: all of them, or those
    // before a space to be skipped (`skipped` is then how many follow
    // from there, to be followed again after them), or those before the
    // byte that would pass a bound (Passed() is then true). After that,
    // the bytes of a string that passed its bound are still counted, to its
    // closing quote (TextLength(), TextEnded()).
    std::size_t Follow(const char* data, std::size_t count, std::size_t& skipped);

    enum class Passed
    {
        None,
        Text,   // a string longer than longestText
        Number, // a number written with more than longestRun bytes
        Run     // more than longestRun bytes since the last string or number began
    };
    Passed WhichPassed() const { return m_passed; }
    // The position (counted from 1) of the byte that passed the bound.
    unsigned long long PassedAt() const { return m_passedAt; }
    // The length of the string being read, unescaped, so far.
    unsigned long long TextLength() const { return m_textLength; }
    bool TextEnded() const { return m_state != State::Text && m_state != State::Escape && m_state != State::Unicode; }

private:
    enum class State
    {
        Outside,
        Number,
        Text,
        Escape, // after a backslash in a string
        Unicode // in the four digits of a \u escape
    };
    enum class Taken
    {
        Given,
        Skipped,
        Passed
    };
    // Takes one byte: given to the lexer, skipped, or passing a bound.
    Taken Take(char c);
    void TakeInText(char c);
    // Counts the bytes of a string on, to its end.
    void CountText(const char* data, std::size_t count);

    const std::size_t m_longestText;
    const std::size_t m_longestRun;
    State m_state = State::Outside;
    Passed m_passed = Passed::None;
    unsigned long long m_position = 0;
    unsigned long long m_passedAt = 0;
    unsigned long long m_held = 0; // bytes since the last string or number began
    unsigned long long m_textLength = 0;
    unsigned long long m_spaces = 0; // spaces in a row outside strings and numbers
    unsigned m_hexDigits = 0;
    unsigned m_codeUnit = 0;
};
