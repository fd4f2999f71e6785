/*
 * Tells whether an open archive still has the stamp kept with an entry, and turns the stored bytes
 * of entry names into text. ArchiveUnchanged takes a fresh stamp through ReadArchiveStamp and
 * compares it with the entry's. ZipEntryNameText walks the bytes by the lengths Utf8SequenceAt
 * finds and escapes each byte it refuses.
 */
#include "ZipEntryLocation.h"

#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/translation.h>

#include <sys/stat.h>

#include <algorithm>

// Windows keeps whole seconds here, which with the size still tells a
// replaced archive apart in practice.
bool ReadArchiveStamp(FILE* file, wxULongLong& size, std::int64_t& modified)
{
#ifdef _WIN32
    struct _stat64 status;
    if (!file || _fstat64(_fileno(file), &status) != 0)
        return false;
    modified = static_cast<std::int64_t>(status.st_mtime) * 1000000000;
#else
    struct stat status;
    if (!file || fstat(fileno(file), &status) != 0)
        return false;
    // Whole seconds are scaled to nanoseconds before the rest is added: 5 s and 7 ns give
    // 5000000007.
    modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
    size = static_cast<unsigned long long>(status.st_size);
    return true;
}

bool ArchiveUnchanged(FILE* file, const ZipEntryLocation& entry)
{
    wxULongLong size;
    std::int64_t modified = 0;
    // A stamp that cannot be read, as with a null file, counts as a change. The test is for
    // equality, so an older modification time is refused as well.
    if (ReadArchiveStamp(file, size, modified) && size == entry.archiveSize && modified == entry.archiveModified)
        return true;
    wxLogError(_("The zip archive has changed since it was read; choose it again:\n%s"), entry.archivePath);
    return false;
}

wxMBConv& ZipNameConversion()
{
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    return conversion;
}

namespace
{
// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8SequenceAt(const std::string& bytes, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    // Stays 0 for a lead byte that can start no sequence: 0x80 to 0xC1, or above 0xF4.
    std::size_t length = 0;
    unsigned int low = 0x80;
    unsigned int high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    }
    // Checked before the loop, which would otherwise read past the end of a name cut off inside a
    // sequence.
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (std::size_t index = 1; index < length; ++index)
    {
        const unsigned char next = static_cast<unsigned char>(bytes[at + index]);
        if (index == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return 0;
    }
    return length;
}
} // namespace

wxString ZipEntryNameText(const std::string& bytes)
{
    // A name in ASCII (no NUL) is the same text made in one piece.
    if (std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c != 0 && c < 0x80; }))
        return wxString::FromUTF8(bytes.data(), bytes.size());
    wxString text;
    for (std::size_t at = 0; at < bytes.size();)
    {
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0)
        {
            text << wxString::Format("\\%03o", static_cast<unsigned char>(bytes[at]));
            // Skips one byte, not the length its lead announced, so that good text right behind it
            // is kept: the bytes E2 41 become \342A.
            ++at;
            continue;
        }
        text << wxString::FromUTF8(bytes.data() + at, length);
        at += length;
    }
    return text;
}
