#pragma once

#include "ConversionOptions.h"

#include <wx/string.h>


class ExportWeighIns;
struct RecordCounts;
class WeighInSink;
class wxInputStream;

// Turns a Google Health weight file into the weigh-ins a Fitbit weight
// file gives: weight in the unit chosen for the export's weights (so that
// one unit choice at the import fits every file), the local date and time
// of the computer's time zone at the reading's exact instant, a BMI from
// the nearest height the export's Fitbit weigh-ins give within a year
// (ExportWeighIns::BmiFor) or none, body fat from the export's body-fat
// reading of the same instant or none.
// Readings are taken in time order; the first of each day is kept, or
// with the time option the first of each second (a reading that two apps
// both recorded is written once). A reading at a minute (without the time
// option: on a day) at which a Fitbit file of the export has a weigh-in is
// left out: that weigh-in is written from the Fitbit file. A reading of
// the same instant and weight as one of a Google Health file read before
// in the run is left out too (ExportWeighIns::InEarlierGoogleHealthFile),
// and so is one on a day (with the time option: at a second) at which such
// a file, or an Apple Health export read before, wrote a weigh-in: one
// weigh-in a day across all the run's files
// (ExportWeighIns::WrittenByEarlierFile).
// Every reading left out is counted in the file's warnings.
class GoogleHealthConverter
{
public:
    GoogleHealthConverter(const ConversionOptions& options, const ExportWeighIns& export_);

    // Hands the file's weigh-ins to `sink`, in time order; false, logged
    // naming `messageName`, when it cannot be read. `counts`, when given,
    // gets how many were kept, how many left out for their dates and how
    // many because another file of the run gives them (inOtherFiles).
    bool ReadWeighIns(wxInputStream& stream, const wxString& messageName, WeighInSink& sink,
                      RecordCounts* counts = nullptr) const;

private:
    ConversionOptions m_options;
    const ExportWeighIns& m_export;
};
