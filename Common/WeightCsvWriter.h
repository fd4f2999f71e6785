#pragma once

#include "AtomicFileWriter.h"

#include <nlohmann/json.hpp>

#include <wx/string.h>

#include <functional>
#include <string>

class wxFFile;

// Writes the body-composition CSV file: a UTF-8 byte-order mark, the lines
// "Body" and "Date,Weight,BMI,Fat", then one line per distinct weigh-in.
// Every line ends CR LF, written as such in binary mode, so the bytes are
// the same on every platform.
class WeightCsvWriter
{
public:
    explicit WeightCsvWriter(bool includeTime);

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
    AtomicFileWriter::Result SaveCSVLines(const wxString& path, const std::string& lines, bool replaceExisting);

private:
    static bool WriteHeader(wxFFile& file);
    static AtomicFileWriter::Result Save(const wxString& path, bool replaceExisting,
                                         const std::function<bool(wxFFile&)>& writeContent);

    bool m_includeTime;
};
