#include "GoogleHealthConverter.h"

#include "CsvWeighInFormat.h"
#include "ExportWeighIns.h"
#include "GoogleHealthCsv.h"
#include "LocalClock.h"
#include "WeighInTime.h"
#include "WeightLineFormatter.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>

GoogleHealthConverter::GoogleHealthConverter(const ConversionOptions& options, const ExportWeighIns& export_)
    : m_options(options), m_export(export_)
{
}

bool GoogleHealthConverter::AppendLines(wxInputStream& stream, const wxString& messageName, std::string& lines) const
{
    CsvWeighInFormat csv(m_options.includeTime);
    return AppendWeighIns(stream, messageName, csv, lines);
}

bool GoogleHealthConverter::AppendWeighIns(wxInputStream& stream, const wxString& messageName, WeighInFormat& format,
                                           std::string& body) const
{
    std::vector<GoogleHealthCsv::Reading> readings;
    if (!GoogleHealthCsv::ReadReadings(stream, GoogleHealthCsv::kWeightHeader, messageName, readings))
        return false;
    std::stable_sort(readings.begin(), readings.end(),
                     [](const GoogleHealthCsv::Reading& a, const GoogleHealthCsv::Reading& b) {
                         return a.instant < b.instant;
                     });
    WeightLineFormatter formatter(m_options, format);
    int outOfRange = 0;
    int inFitbitFiles = 0; // written from the export's Fitbit files instead
    for (const GoogleHealthCsv::Reading& reading : readings)
    {
        WeighInTime local;
        if (!LocalClock::FromUtc(reading.instant.seconds, local))
        {
            ++outOfRange;
            continue;
        }
        if (m_export.HasFitbitWeighIn(local, m_options.includeTime))
        {
            ++inFitbitFiles;
            continue;
        }
        formatter.AppendReading(local, reading.instant.seconds, reading.value, m_export.FatAt(reading.instant), body);
    }
    // As for a Fitbit file: readings of which not one gives a weigh-in
    // would make a file without weigh-ins, which is no conversion.
    if (!readings.empty() && formatter.Counts().written + inFitbitFiles == 0)
    {
        wxLogError(_("Not one weigh-in could be read: no reading has a weight and a time this computer can "
                   "show:\n%s"),
                   messageName);
        return false;
    }
    if (outOfRange > 0)
        wxLogWarning(wxPLURAL("%d reading at a time this computer cannot show was left out of:\n%s",
                              "%d readings at times this computer cannot show were left out of:\n%s", outOfRange),
                     outOfRange, messageName);
    // As for a Fitbit file: what was left out is said; the later readings
    // of a day without the time option are left out by rule.
    const wxString remarks = formatter.Counts().Remarks(messageName);
    if (!remarks.empty())
        wxLogWarning("%s", remarks);
    return true;
}
