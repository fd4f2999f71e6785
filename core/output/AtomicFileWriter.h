#pragma once

#include "FileIdentity.h"

#include <wx/ffile.h>
#include <wx/string.h>

#include <string>

// Writes a file that takes the target's name only once it is complete and
// on disk. A write that fails leaves an existing target exactly as it was
// and no partial or temporary file. The file is written through the handle
// that created it, never opened again by name, and no link in the folder
// is ever followed: a link at the target's name is replaced, not written
// through.
//
// On Linux the file has no name at all until it is complete where the
// file system offers unnamed files (O_TMPFILE), so that nothing is left
// even when the process is killed (replacing a file, it has a temporary
// name for the moment of the rename); elsewhere it has a temporary name
// (".quillory-PID-N.tmp") in the target's folder, removed also when the
// process is ended by SIGINT, SIGTERM or SIGHUP (Windows: Ctrl+C, Ctrl+Break,
// closing the console).
class AtomicFileWriter
{
public:
    enum class Result
    {
        Done,
        TargetTaken, // without replacing: something holds the name; nothing logged
        NotAFile,    // a folder, pipe, socket or device holds the name; logged
        Failed       // logged with the system's reason
    };

    // Without `replaceExisting` nothing at the target's name is ever
    // replaced, also when it appears while the file is written.
    AtomicFileWriter(const wxString& targetPath, bool replaceExisting);
    ~AtomicFileWriter(); // removes the unfinished file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks the target and creates the file. An existing file that could
    // not be written (read-only, held open by another program) is refused
    // rather than replaced behind the user's back.
    Result Open();

    // The open file, in binary mode. The toolkit's messages about it name
    // the target.
    wxFFile& File() { return m_file; }

    // Flushes the file to disk and puts it in the target's place; anything
    // but Done leaves the target as it was and no file behind.
    Result Commit();

    // For tests: whether unnamed files may be used where the file system
    // offers them (the default), so that the named way can be tested on
    // any file system.
    static void AllowUnnamedFiles(bool allow);

private:
    // The steps, each platform's own (AtomicFileWriterUnix.cpp,
    // AtomicFileWriterWindows.cpp).
    Result OpenFolder();
    Result CheckTarget();
    Result ProbeTarget();
    Result MakeFile();
    bool SyncFile();
    Result PlaceFile();
    bool IsTargetOurs() const;
    void SyncFolder() const;
    void Discard();
    void ForgetTemporaryName();

    static bool UnnamedFilesAllowed();
    Result Failure(long errorCode, const char* format) const;
    Result NotAFile() const;

    wxString m_target;
    bool m_replace;
    wxFFile m_file;
    bool m_committed = false;
    int m_pendingSlot = -1; // in PendingTemporaryFiles
#ifdef __WINDOWS__
    bool NameTooLong() const;

    std::wstring m_temporary; // full path, while the file has it
    void* m_handle = nullptr; // the file's handle, owned by m_file
    FileIdentity m_written;   // taken while the file has its temporary name
#else
    template <class Make>
    int TakeTemporaryName(Make make);
    int LinkUnnamed(const std::string& name) const;
    int NameWithoutReplacing();
    int NameReplacing();
    int RenameTemporary();
    bool HoldsNonFile() const;

    std::string m_folderPath; // in the file system's encoding
    std::string m_name;       // the target's name in its folder
    std::string m_temporary;  // the temporary name, while the file has it
    int m_folder = -1;
    bool m_folderReadable = false;
    bool m_keepMode = false;
    unsigned m_mode = 0;
#endif
};
