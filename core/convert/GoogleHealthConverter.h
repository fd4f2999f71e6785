#pragma once

#include "ConversionOptions.h"

#include <wx/string.h>

#include <string>

class ExportWeighIns;
class wxInputStream;

// Turns a Google Health weight file into the CSV data lines a Fitbit
// weight file gives: weight in pounds (the unit of the Fitbit files, so
// that one unit choice at the import fits every file), the local date and
// time of the computer's time zone, BMI 0.00, body fat from the export's
// body-fat reading of the same instant or 0.00. Readings are taken in time
// order; the first of each day is written, or with the time option the first
// of each second (a reading that two apps both recorded is written once).
// Every reading left out is counted in the file's warning.
// A reading at a minute at which a Fitbit file of the export has a
// weigh-in is left out: that weigh-in is written from the Fitbit file.
class GoogleHealthConverter
{
public:
    GoogleHealthConverter(const ConversionOptions& options, const ExportWeighIns& export_);

    // Appends the lines of the file; false, logged naming `messageName`,
    // when it cannot be read.
    bool AppendLines(wxInputStream& stream, const wxString& messageName, std::string& lines) const;

private:
    ConversionOptions m_options;
    const ExportWeighIns& m_export;
};
