#pragma once

#include <wx/string.h>

// Which file a path names, as the system tells files apart: the device and
// file number (the volume serial and file index on Windows). Two paths
// name the same file when their identities are equal, however differently
// they are written: through a link, with "..", in another letter case, or
// by a second hard link.
class FileIdentity
{
public:
    // The identity of what `path` names: with `followLinks` the file a
    // link leads to, otherwise the link itself. Unknown when there is
    // nothing there or it cannot be looked at.
    static FileIdentity Of(const wxString& path, bool followLinks);

#ifdef __WINDOWS__
    // The identity of the file an open handle (a HANDLE) refers to.
    static FileIdentity OfHandle(void* handle);
#endif

    bool IsKnown() const { return m_known; }

    // The identity as text, for keys of a set of names: empty when unknown.
    wxString Key() const;

    // An order of known identities, for sets of them.
    bool operator<(const FileIdentity& other) const
    {
        return m_volume != other.m_volume ? m_volume < other.m_volume : m_index < other.m_index;
    }

    // Unknown identities are equal to nothing, not even to each other.
    bool operator==(const FileIdentity& other) const
    {
        return m_known && other.m_known && m_volume == other.m_volume && m_index == other.m_index;
    }

private:
    bool m_known = false;
    unsigned long long m_volume = 0;
    unsigned long long m_index = 0;
};
