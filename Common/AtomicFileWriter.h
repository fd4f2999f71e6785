#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

// Writes a file under a temporary name in the target's folder and moves it
// over the target only once it is complete, flushed and closed. A write that
// fails leaves an existing target exactly as it was and no partial file.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(const wxString& targetPath);
    ~AtomicFileWriter(); // removes the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false when the target could not be
    // written, with the system's reason logged under the target's name.
    bool Open();

    // The open temporary file, in binary mode. The toolkit's messages about
    // it name the target.
    wxFFile& File() { return m_file; }

    // Flushes and closes the file and puts it in the target's place; false
    // (temporary file removed) when any of it fails.
    bool Commit();

private:
    bool CheckTargetWritable() const;
    bool CreateTemporaryFile(int& errorCode);
    void KeepTargetPermissions() const;
    bool ReplaceTarget() const;
    void Discard();

    wxString m_target;
    wxString m_temporary;
    wxFFile m_file;
    bool m_committed = false;
};
