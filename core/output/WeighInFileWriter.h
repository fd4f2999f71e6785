#pragma once

#include "AtomicFileWriter.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class WeighInFormat;
class wxFFile;

// Writes one output file from the bytes of its weigh-ins, in any format:
// what the format puts before and after them, the weigh-ins between. The
// file is written beside its target and takes the target's name only once
// complete and on disk (AtomicFileWriter).
class WeighInFileWriter
{
public:
    // `format` must outlive the writer.
    explicit WeighInFileWriter(WeighInFormat& format) : m_format(format) {}
    ~WeighInFileWriter();
    WeighInFileWriter(const WeighInFileWriter&) = delete;
    WeighInFileWriter& operator=(const WeighInFileWriter&) = delete;

    // Writes the file around `body`, the weigh-ins' bytes. Without
    // `replaceExisting` nothing at `path` is replaced: the result is then
    // TargetTaken, with nothing written or logged. NotAFile and Failed have
    // been logged. When bytes were written early (WriteEarly), it finishes
    // that file with `body`, the bytes since.
    AtomicFileWriter::Result Save(const wxString& path, const std::string& body, bool replaceExisting);

    // For more weigh-ins than are worth holding in memory, in a format
    // that does not need them whole: the first call creates the file Save
    // would create, unfinished and not yet visible, and each call appends
    // `body` to it. Nothing is logged, so that messages come where Save
    // gives them; false when the file could not be created (nothing was
    // written: the bytes are to be held) or a write failed
    // (EarlyWriteFailed). A file never finished is removed.
    bool WriteEarly(const wxString& path, bool replaceExisting, const std::string& body);

    // True when bytes were written early and then writing or finishing the
    // file failed, unlogged: the file is then to be written again without
    // writing early, which gives the failure its messages.
    bool EarlyWriteFailed() const { return m_earlyFailed; }

    // The atomic write of `path` with `writeContent`, its failures logged.
    static AtomicFileWriter::Result SaveWith(const wxString& path, bool replaceExisting,
                                             const std::function<bool(wxFFile&)>& writeContent);

private:
    AtomicFileWriter::Result FinishEarly(const std::string& body);

    WeighInFormat& m_format;
    std::unique_ptr<AtomicFileWriter> m_early; // while bytes are written early
    bool m_earlyFailed = false;
};
