#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// The text RecordArrayReader reads, in one block: either a text held whole
// in memory, or a file read a block at a time, so that however large the
// file, only a few MB of it are held.
class RecordText
{
public:
    // Reads up to `size` bytes into `into`: how many were read, 0 at the
    // end, -1 on a read error.
    using Reader = std::function<long long(char* into, std::size_t size)>;

    // A text held whole at `data`, readable (not read) up to `capacity`,
    // which is at least `size` plus simdjson's padding.
    RecordText(char* data, std::size_t size, std::size_t capacity);
    // A text read through `read` into a block of `blockSize` bytes (a file
    // known to be smaller needs only its size and a byte to see its end).
    RecordText(Reader read, std::size_t blockSize);

    char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    // The bytes that may be read from Data(): Size() and simdjson's padding
    // at least.
    std::size_t Capacity() const { return m_capacity; }
    // Every byte of the text is in the block.
    bool Complete() const { return m_complete; }
    // A read error, or a NUL byte (which ends the text for the library
    // parser): the text is to be refused.
    bool Failed() const { return m_failed; }

    // Moves the bytes from `from` on to the block's start (`from` becomes 0)
    // and reads more after them. False when nothing was added: the text is
    // complete, failed, or the block is full from `from` on.
    bool ReadMore(std::size_t& from);

private:
    struct Free
    {
        void operator()(char* block) const;
    };

    void ClearPadding();

    Reader m_read;
    std::unique_ptr<char, Free> m_block;
    std::size_t m_blockSize = 0;
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_complete = true;
    bool m_failed = false;
};
