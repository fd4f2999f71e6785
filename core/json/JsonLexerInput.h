#pragma once

#include "JsonLexerBound.h"
#include "JsonSkippedSpaces.h"

#include <cstddef>
#include <iterator>

class InputStreamBuffer;

// The bytes of a stream as the library's JSON parser reads them: an
// iterator pair over the blocks of an InputStreamBuffer, which stops the
// parser (throws HeldTooMuch) where its lexer would hold more than the
// bounds allow (JsonLexerBound), so that no text read holds memory in
// proportion to what it holds. A string that passed its bound has been
// read to its end when HeldTooMuch is thrown, for its length. Long runs of
// spaces are left out of what the parser reads (JsonLexerBound), and
// Skipped() turns the parser's positions into the text's.
class JsonLexerInput
{
public:
    struct HeldTooMuch
    {
    };

    JsonLexerInput(InputStreamBuffer& buffer, std::size_t longestText, std::size_t longestRun);

    const JsonLexerBound& Bound() const { return m_bound; }
    const JsonSkippedSpaces& Skipped() const { return m_skipped; }

    // Compares only with End(), and the input is read through one
    // iterator alone.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(JsonLexerInput& input) : m_input(&input) {}

        reference operator*() const { return *m_next; }
        Iterator& operator++()
        {
            ++m_next;
            return *this;
        }
        // True at the end of the input; reads the next block when the
        // current one is used up.
        bool operator==(const Iterator&) const
        {
            return m_next == m_last && !(m_input && m_input->NextBlock(m_next, m_last));
        }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        JsonLexerInput* m_input = nullptr; // null for End()
        mutable const char* m_next = nullptr;
        mutable const char* m_last = nullptr;
    };

    Iterator Begin() { return Iterator(*this); }
    static Iterator End() { return Iterator(); }

private:
    bool NextBlock(const char*& next, const char*& last);

    InputStreamBuffer& m_buffer;
    JsonLexerBound m_bound;
    JsonSkippedSpaces m_skipped;
    // What is left of the buffer's block, not yet followed.
    const char* m_rest = nullptr;
    const char* m_restEnd = nullptr;
};
