/*
 * Prepares a file apart from its target and gives it the target's name only once it is fully
 * written. Open() must succeed before the content is written, and Commit() ends the work. Both go
 * step by step, and the first step that does not give Done decides the result.
 */
#include "AtomicFileWriter.h"

#include "PendingTemporaryFiles.h"
#include "orvwxFileCommon.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <atomic>

namespace
{
// Shared by all writers in the process, hence atomic.
std::atomic<bool> g_allowUnnamed{true};
} // namespace

AtomicFileWriter::AtomicFileWriter(const wxString& targetPath, bool replaceExisting)
    : m_target(targetPath), m_replace(replaceExisting)
{
#ifndef __WINDOWS__
    const std::string path(targetPath.fn_str());
    const std::size_t slash = path.rfind('/');
    // "/tmp/a.txt" gives "/tmp" and "a.txt", "/a.txt" gives "/", and a bare "a.txt" gives ".".
    m_folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (m_name.empty())
        m_name = "."; // a path ending in a separator names a folder
#endif
}

void AtomicFileWriter::AllowUnnamedFiles(bool allow)
{
    g_allowUnnamed = allow;
}

bool AtomicFileWriter::UnnamedFilesAllowed()
{
    return g_allowUnnamed;
}

AtomicFileWriter::Result AtomicFileWriter::Failure(long errorCode, const char* format) const
{
    // The format is translated here, so callers pass it untranslated, with one place for the
    // target's path.
    wxLogSysError(errorCode, wxGetTranslation(format), m_target);
    return Result::Failed;
}

AtomicFileWriter::Result AtomicFileWriter::NotAFile() const
{
    orvFileCommon::NotAFileMessage(m_target);
    return Result::NotAFile;
}

AtomicFileWriter::Result AtomicFileWriter::Open()
{
    Result result = OpenFolder();
    if (result == Result::Done)
        result = CheckTarget();
    if (result == Result::Done)
        result = MakeFile();
    return result;
}

// The file's bytes reach the disk before it takes the target's name, so
// that a power cut cannot leave an empty file where a good one was.
AtomicFileWriter::Result AtomicFileWriter::Commit()
{
    Result result = Result::Failed;
    if (m_file.Flush() && SyncFile())
        result = PlaceFile();
    // Checked after placing, since another program can take the name in between.
    if (result == Result::Done && !IsTargetOurs())
    {
        wxLogError(_("Error - Another program replaced the file as it was written:\n%s"), m_target);
        result = Result::Failed;
    }
    if (result != Result::Done)
    {
        Discard();
        return result;
    }
    // The new name is an entry in the folder, stored apart from the file's bytes, so this follows
    // PlaceFile().
    SyncFolder();
    m_file.Close();
    m_committed = true;
    return result;
}

void AtomicFileWriter::ForgetTemporaryName()
{
    PendingTemporaryFiles::Remove(m_pendingSlot);
    // -1 means that no slot is held.
    m_pendingSlot = -1;
    m_temporary.clear();
}
