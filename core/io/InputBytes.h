#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class wxFFileInputStream;
class wxInputStream;

// The whole of an input held in memory, followed by kPadding bytes that
// belong to no input, so that a reader may look a few bytes past the end
// (as simdjson does) without reading outside the block.
class InputBytes
{
public:
    static constexpr std::size_t kPadding = 64;
    // The most bytes held: as many as the largest zip entry read.
    static constexpr std::int64_t kMaxSize = std::int64_t(1) << 30;

    // Reads all that `stream` gives. A read error ends the input as its
    // end does (the reason logged; ReadFailed() for a file's, the stream's
    // own error otherwise). False, with nothing held, when the stream gives
    // more than kMaxSize bytes.
    bool ReadAll(wxInputStream& stream);
    bool ReadFailed() const { return m_readFailed; }

    char* Data() { return m_data.get(); }
    const char* Data() const { return m_data.get(); }
    std::size_t Size() const { return m_size; }
    // Size() and the padding: the bytes that may be read.
    std::size_t Capacity() const { return m_size + kPadding; }

private:
    struct Free
    {
        void operator()(char* data) const;
    };
    bool Grow(std::size_t capacity);
    // Reads `stream` a block at a time, `length` its size when known.
    bool ReadBlocks(wxInputStream& stream, long long length);
    bool ReadFile(wxFFileInputStream& stream);
    // Grows a full block; false, with nothing held, past kMaxSize or
    // when memory runs out.
    bool MakeRoom();
    void Drop();

    std::unique_ptr<char, Free> m_data;
    std::size_t m_size = 0;
    std::size_t m_allocated = 0;
    bool m_readFailed = false;
};
