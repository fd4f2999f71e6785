#pragma once

#include "AtomicFileWriter.h"
#include "ConversionOptions.h"

#include <nlohmann/json.hpp>

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class wxFFile;

// Writes the body-composition CSV file: a UTF-8 byte-order mark, the lines
// "Body" and "Date,Weight,BMI,Fat", then one line per distinct weigh-in.
// Every line ends CR LF, written as such in binary mode, so the bytes are
// the same on every platform.
class WeightCsvWriter
{
public:
    explicit WeightCsvWriter(const ConversionOptions& options);
    ~WeightCsvWriter();

    // Writes the CSV file for a parsed export; true when it has been written
    // completely. A document that is not an array gives false at once, with
    // no file and no message; an array without one weigh-in gives the
    // header lines only. File errors are logged. An existing file is
    // replaced only by a complete new one.
    bool SaveCSVFile(wxString path, const nlohmann::ordered_json& doc);

    // Writes the header lines and one line per distinct weigh-in of the
    // array `doc` to `file`; false as soon as a write fails.
    bool WriteWeightRecords(wxFFile& file, const nlohmann::ordered_json& doc);

    // Writes the CSV file around data lines already formatted by
    // WeightLineFormatter, as SaveCSVFile does. Without `replaceExisting`
    // nothing at `path` is replaced: the result is then TargetTaken, with
    // nothing written or logged. NotAFile and Failed have been logged.
    // When lines were written early (WriteEarly), it finishes that file.
    AtomicFileWriter::Result SaveCSVLines(const wxString& path, const std::string& lines, bool replaceExisting);

    // For more lines than are worth holding in memory: the first call
    // creates the file SaveCSVLines would create, unfinished and not yet
    // visible, and each call appends `lines` to it. Nothing is logged, so
    // that messages come where SaveCSVLines gives them; false when the
    // file could not be created (nothing was written: the lines are to be
    // held) or a write failed (EarlyWriteFailed). A file never finished is
    // removed.
    bool WriteEarly(const wxString& path, bool replaceExisting, const std::string& lines);

    // True when lines were written early and then writing or finishing the
    // file failed, unlogged: the file is then to be written again without
    // writing early, which gives the failure its messages.
    bool EarlyWriteFailed() const { return m_earlyFailed; }

private:
    static bool WriteHeader(wxFFile& file);
    static AtomicFileWriter::Result Save(const wxString& path, bool replaceExisting,
                                         const std::function<bool(wxFFile&)>& writeContent);

    AtomicFileWriter::Result FinishEarly(const std::string& lines);

    ConversionOptions m_options;
    std::unique_ptr<AtomicFileWriter> m_early; // while lines are written early
    bool m_earlyFailed = false;
};
