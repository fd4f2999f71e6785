#pragma once

#include <wx/string.h>

// Why a file cannot be converted, in a few words of the language shown: no
// file name and no "Error - ", as the file table's State column and the
// summaries show it beside the file. A reader that fails logs its error and
// gives this reason in one call (Log), so the reason is a value of its own
// and never read back out of the logged text: a translation may word its
// messages as it likes.
//
// While a FileFailure exists, the failures logged on its thread are noted
// in it (in the innermost when several are nested); the last one logged is
// the file's reason, as the run's own word on a file comes after what the
// parser met.
class FileFailure
{
public:
    FileFailure();
    ~FileFailure();
    FileFailure(const FileFailure&) = delete;
    FileFailure& operator=(const FileFailure&) = delete;

    // The reason of the last failure noted; empty when none was.
    const wxString& Reason() const { return m_reason; }

    // Logs `message` (which names the file) as an error, and notes
    // `reason` in the FileFailure of this thread, if there is one.
    static void Log(const wxString& reason, const wxString& message);
    // Notes `reason` alone, for a failure whose message was logged by a
    // helper that knows nothing of files being converted.
    static void Note(const wxString& reason);

private:
    FileFailure* m_outer;
    wxString m_reason;
};
