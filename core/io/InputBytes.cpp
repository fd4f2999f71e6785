#include "InputBytes.h"

#include "InputFile.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void InputBytes::Free::operator()(char* data) const
{
    std::free(data);
}

// realloc: a large block grows in place or has its pages moved, not copied,
// so that growing never holds the input twice; pages not yet written take
// no memory.
bool InputBytes::Grow(std::size_t capacity)
{
    char* grown = static_cast<char*>(std::realloc(m_data.get(), capacity + kPadding));
    if (!grown)
        return false;
    m_data.release();
    m_data.reset(grown);
    m_allocated = capacity;
    return true;
}

void InputBytes::Drop()
{
    m_data.reset();
    m_size = m_allocated = 0;
}

bool InputBytes::MakeRoom()
{
    if (m_size < m_allocated)
        return true;
    if (m_allocated <= static_cast<std::size_t>(kMaxSize) && Grow(m_allocated * 2))
        return true;
    Drop();
    return false;
}

bool InputBytes::ReadBlocks(wxInputStream& stream, long long length)
{
    // A length that is known is read in one call (and a byte more, to see
    // the end).
    if (length > kMaxSize)
        return false;
    if (!Grow(length > 0 && length < kMaxSize ? static_cast<std::size_t>(length) + 1 : 64 * 1024))
        return false;
    for (;;)
    {
        if (!MakeRoom())
            return false;
        const std::size_t count = stream.Read(m_data.get() + m_size, m_allocated - m_size).LastRead();
        if (count == 0)
            return true;
        m_size += count;
    }
}

// The toolkit's Read clears all of the place it reads into before reading
// (wxInputStream::GetWBack), a second pass over a large input, and finding
// a file's length seeks three times and reads it once more: a file is
// measured and read with the C library instead.
bool InputBytes::ReadFile(wxFFileInputStream& stream)
{
    FILE* file = stream.GetFile()->fp();
    long long length = 0;
    if (!InputFile::RegularSize(file, length))
        return ReadBlocks(stream, stream.GetLength());
    if (length > kMaxSize)
        return false;
    if (!Grow(static_cast<std::size_t>(length) + 1))
        return false;
    for (;;)
    {
        if (!MakeRoom())
            return false;
        const std::size_t count = std::fread(m_data.get() + m_size, 1, m_allocated - m_size, file);
        m_size += count;
        if (count == 0 || std::feof(file) || std::ferror(file))
            break;
    }
    if (std::ferror(file))
    {
        m_readFailed = true;
        wxLogSysError(_("Read error on file '%s'"), stream.GetFile()->GetName());
    }
    return true;
}

bool InputBytes::ReadAll(wxInputStream& stream)
{
    m_size = 0;
    m_readFailed = false;
    wxFFileInputStream* file = dynamic_cast<wxFFileInputStream*>(&stream);
    if (!(file ? ReadFile(*file) : ReadBlocks(stream, stream.GetLength())))
        return false;
    if (m_size > static_cast<std::size_t>(kMaxSize))
    {
        Drop();
        return false;
    }
    std::memset(m_data.get() + m_size, 0, kPadding);
    return true;
}
