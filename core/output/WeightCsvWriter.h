#pragma once

#include "AtomicFileWriter.h"
#include "ConversionOptions.h"
#include "CsvWeighInFormat.h"
#include "WeighInFileWriter.h"

#include <nlohmann/json.hpp>

#include <wx/string.h>

#include <string>

class wxFFile;

// Writes the body-composition CSV file (CsvWeighInFormat): a UTF-8
// byte-order mark, the lines "Body" and "Date,Weight,BMI,Fat", then one
// line per distinct weigh-in.
class WeightCsvWriter
{
public:
    explicit WeightCsvWriter(const ConversionOptions& options);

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
    // WeightLineFormatter, as SaveCSVFile does, with the outcomes of
    // WeighInFileWriter::Save.
    AtomicFileWriter::Result SaveCSVLines(const wxString& path, const std::string& lines, bool replaceExisting)
    {
        return m_file.Save(path, lines, replaceExisting);
    }

    // As WeighInFileWriter::WriteEarly and EarlyWriteFailed.
    bool WriteEarly(const wxString& path, bool replaceExisting, const std::string& lines)
    {
        return m_file.WriteEarly(path, replaceExisting, lines);
    }
    bool EarlyWriteFailed() const { return m_file.EarlyWriteFailed(); }

private:
    ConversionOptions m_options;
    CsvWeighInFormat m_format;
    WeighInFileWriter m_file;
};
