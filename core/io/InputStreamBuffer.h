#pragma once

#include <cstddef>
#include <iterator>
#include <streambuf>
#include <vector>

class wxInputStream;

// A read-only std::streambuf over a toolkit input stream that reads large
// blocks, so that the JSON parser takes its characters from memory instead
// of calling the toolkit stream once per character.
class InputStreamBuffer : public std::streambuf
{
public:
    explicit InputStreamBuffer(wxInputStream& stream, std::size_t blockSize = 64 * 1024);

    // The position (counted from 0) of the first NUL byte read from the
    // stream so far, or -1 when there was none. The JSON parser takes a
    // NUL byte for the end of the input, so it needs checking apart.
    long long FirstNulAt() const { return m_firstNulAt; }

    // Walks the characters straight from the blocks, for a parser that
    // takes an iterator pair, without the stream's state checks on every
    // character. It compares only with End(), and the buffer is read
    // through one iterator alone.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(InputStreamBuffer& buffer) : m_buffer(&buffer) {}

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
            return m_next == m_last && !(m_buffer && m_buffer->NextBlock(m_next, m_last));
        }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        InputStreamBuffer* m_buffer = nullptr; // null for End()
        mutable const char* m_next = nullptr;
        mutable const char* m_last = nullptr;
    };

    Iterator Begin() { return Iterator(*this); }
    static Iterator End() { return Iterator(); }

protected:
    int_type underflow() override;

private:
    bool NextBlock(const char*& next, const char*& last);

    wxInputStream& m_stream;
    std::vector<char> m_block;
    long long m_delivered = 0;
    long long m_firstNulAt = -1;
};
