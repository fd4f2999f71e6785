#include "AtomicFileWriter.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#endif

namespace
{
const int kNameAttempts = 100;

wxString TemporaryName(const wxString& target, int attempt)
{
    const wxString folder = wxFileName(target).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return wxString::Format("%s.quillory-%lu-%d.tmp", folder, wxGetProcessId(), attempt);
}
} // namespace

AtomicFileWriter::AtomicFileWriter(const wxString& targetPath) : m_target(targetPath)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!m_committed)
        Discard();
}

bool AtomicFileWriter::Open()
{
    if (!CheckTargetWritable())
        return false;
    int errorCode = 0;
    if (!CreateTemporaryFile(errorCode))
    {
        wxLogSysError(errorCode, _("can't open file '%s'"), m_target);
        return false;
    }
    FILE* stream = wxFopen(m_temporary, "wb");
    if (!stream)
    {
        wxLogSysError(_("can't open file '%s'"), m_target);
        Discard();
        return false;
    }
    m_file.Attach(stream, m_target);
    KeepTargetPermissions();
    return true;
}

// An existing target that could not be opened for writing (read-only, a
// folder, held open without write sharing on Windows) is not replaced
// behind the user's back: opening it to append, without writing, fails
// with the toolkit's own message exactly where writing it would have.
bool AtomicFileWriter::CheckTargetWritable() const
{
    if (!wxFileName::Exists(m_target))
        return true;
    wxFFile probe;
    return probe.Open(m_target, "ab");
}

// Reserves a fresh name with an exclusive create, so that no other file
// is ever truncated; the file gets the usual permissions for new files.
bool AtomicFileWriter::CreateTemporaryFile(int& errorCode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const wxString name = TemporaryName(m_target, attempt);
        wxFile file;
        bool created = false;
        {
            wxLogNull noMessages;
            created = file.Create(name, false, wxS_DEFAULT);
        }
        errorCode = wxSysErrorCode();
        if (created)
        {
            m_temporary = name;
            return true;
        }
        if (!wxFileName::Exists(name))
            return false; // not a name clash: the folder cannot take files
    }
    return false;
}

// Replacing a file keeps its permissions, as writing over it would.
void AtomicFileWriter::KeepTargetPermissions() const
{
#ifdef __UNIX__
    wxStructStat status;
    if (wxStat(m_target, &status) == 0 && S_ISREG(status.st_mode))
        wxFileName(m_temporary).SetPermissions(status.st_mode & 07777);
#endif
}

bool AtomicFileWriter::Commit()
{
    const bool written = m_file.Flush() && m_file.Close();
    if (!written || !ReplaceTarget())
    {
        Discard();
        return false;
    }
    m_committed = true;
    return true;
}

// Both calls replace the target in one step; the toolkit's wxRenameFile
// could fall back to copying, which is not.
bool AtomicFileWriter::ReplaceTarget() const
{
#ifdef __WINDOWS__
    return ::MoveFileExW(m_temporary.wc_str(), m_target.wc_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return wxRename(m_temporary, m_target) == 0;
#endif
}

void AtomicFileWriter::Discard()
{
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_temporary.empty())
    {
        wxLogNull noMessages;
        wxRemoveFile(m_temporary);
    }
}
