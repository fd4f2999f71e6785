#pragma once

#include <cstddef>
#include <vector>

// Where the spaces that JsonLexerBound left out of the lexer's input were,
// so that a position the lexer gives in a message (line and column of the
// bytes it was given) becomes the position in the text as written.
class JsonSkippedSpaces
{
public:
    // `count` bytes given to the lexer, then `count` bytes skipped.
    void Given(const char* data, std::size_t count);
    void Skipped(const char* data, std::size_t count);
    // The lexer has read all it was given: what came before no longer
    // needs to be told apart.
    void AllRead();

    bool Any() const { return m_skippedLines > 0 || !m_skips.empty(); }

    // The line and column (counted from 1 and as the lexer counts them) in
    // the text of the `byte`th byte the lexer read, which it places at
    // `line` and `column` of what it was given.
    void InText(unsigned long long byte, unsigned long long& line, unsigned long long& column) const;

private:
    // A place where bytes were skipped: after how many given bytes, and how
    // the lexer's line and column differ from the text's from there on, to
    // the next line the lexer is given.
    struct Skip
    {
        unsigned long long given = 0;
        unsigned long long skippedLines = 0; // all lines skipped up to here
        unsigned long long lexerLine = 0;
        long long columnShift = 0; // the text's column less the lexer's
    };

    unsigned long long m_given = 0;
    unsigned long long m_skippedLines = 0;
    unsigned long long m_lexerLine = 0;   // newlines given
    unsigned long long m_lexerColumn = 0; // bytes given since the last newline given
    unsigned long long m_textColumn = 0;  // bytes since the last newline of the text
    std::vector<Skip> m_skips;            // those the lexer may not have read past yet
};
