/*
 * Reads the size and time that stamp an archive, and supplies the shared conversion for entry
 * names.
 */
#include "ZipEntryLocation.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

bool ReadArchiveStamp(const wxString& path, wxULongLong& size, std::int64_t& modified)
{
    wxLogNull quiet; // the caller says what went wrong, naming the archive
    const wxFileName name(path);
    const wxDateTime time = name.GetModificationTime();
    size = name.GetSize();
    if (!time.IsValid() || size == wxInvalidSize)
        return false;
    // Milliseconds since the start of 1970, UTC.
    modified = time.GetValue().GetValue();
    return true;
}

wxMBConv& ZipNameConversion()
{
    // Static, so the returned reference stays valid after the call.
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    return conversion;
}
