/*
 * Reads a Google Health weight CSV into memory, sorts it by instant and passes each reading
 * through a chain of checks against what the run already holds. Readings that pass go to a
 * WeightLineFormatter, whose weigh-ins travel through NotedWeighIns to the caller's sink. The
 * shared state is the run's ExportWeighIns: it is asked for each reading and told about this file
 * only at the end, so the order in which files are read decides which of them writes a given
 * weigh-in.
 */
#include "GoogleHealthConverter.h"

#include "ExportFile.h"
#include "ExportWeighIns.h"
#include "FileFailure.h"
#include "GoogleHealthCsv.h"
#include "LocalClock.h"
#include "WeighIn.h"
#include "WeighInSink.h"
#include "WeighInTime.h"
#include "WeightLineFormatter.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Passes each weigh-in on, noting the day (or second) it was written at.
class NotedWeighIns : public WeighInSink
{
public:
    NotedWeighIns(WeighInSink& sink, bool includeTime) : m_sink(sink), m_includeTime(includeTime) {}
    // Sits behind the formatter, so a key is noted only for a weigh-in the formatter really hands
    // on, not for each reading it is given.
    void Take(const WeighIn& weighIn) override
    {
        m_written.push_back(ExportWeighIns::WrittenKey(weighIn.local, m_includeTime));
        m_sink.Take(weighIn);
    }
    const std::vector<std::string>& Written() const { return m_written; }

private:
    // Held by reference, so the sink has to outlive this object.
    WeighInSink& m_sink;
    bool m_includeTime;
    std::vector<std::string> m_written;
};
} // namespace

// The options are copied but the export is kept by reference, so it must outlive the converter.
GoogleHealthConverter::GoogleHealthConverter(const ConversionOptions& options, const ExportWeighIns& export_)
    : m_options(options), m_export(export_)
{
}

bool GoogleHealthConverter::ReadWeighIns(wxInputStream& stream, const wxString& messageName, WeighInSink& sink,
                                         RecordCounts* counts) const
{
    std::vector<GoogleHealthCsv::Reading> readings;
    if (!GoogleHealthCsv::ReadReadings(stream, GoogleHealthCsv::kWeightHeader, messageName, readings))
        return false;
    // The formatter keeps the first reading of a day or second, so time order decides which one
    // that is. The sort is stable: readings of the same instant stay in file order, and the result
    // is the same on each run.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const GoogleHealthCsv::Reading& a, const GoogleHealthCsv::Reading& b) {
                         return a.instant < b.instant;
                     });
    // Each reading has its instant already.
    NotedWeighIns noted(sink, m_options.includeTime);
    WeightLineFormatter formatter(m_options, noted, false);
    // Each reading left out raises exactly one of these counters, since each check ends in
    // continue. A reading that several checks would catch is counted under the first.
    int outOfRange = 0;
    int inFitbitFiles = 0;  // written from the export's Fitbit files instead
    int inEarlierFiles = 0; // written from an earlier Google Health file of the run
    int onEarlierDays = 0;  // on a day (a second) an earlier Google Health file of the run wrote
    int onAppleDays = 0;    // on a day (a second) an earlier Apple Health export of the run wrote
    for (const GoogleHealthCsv::Reading& reading : readings)
    {
        // Compares instant and weight, so it needs no local time and can come before the
        // conversion below.
        if (m_export.InEarlierGoogleHealthFile(reading, messageName))
        {
            ++inEarlierFiles;
            continue;
        }
        WeighInTime local;
        if (!LocalClock::FromUtc(reading.instant.seconds, local))
        {
            ++outOfRange;
            continue;
        }
        // With a Fitbit weigh-in at 07:30, a reading at 21:00 that day is left out without the
        // time option. With it, only readings within the minute 07:30 are, such as one at
        // 07:30:45.
        if (m_export.HasFitbitWeighIn(local, m_options.includeTime))
        {
            ++inFitbitFiles;
            continue;
        }
        // The file's own name is passed so that keys from a previous reading of this same file do
        // not count against it.
        if (const auto earlier = m_export.WrittenByEarlierFile(local, m_options.includeTime, messageName))
        {
            ++(*earlier == ExportFile::Kind::AppleHealthXml ? onAppleDays : onEarlierDays);
            continue;
        }
        // The value is in grams and BmiFor wants kilograms: 72500 becomes 72.5. BMI and body fat
        // are 0 when the export has none to give.
        formatter.TakeReading(local, reading.instant.seconds, reading.value,
                              m_export.BmiFor(local, reading.value / 1000.0), m_export.FatAt(reading.instant));
    }
    // Readings at times that cannot be shown are not part of this sum, so they do not save a file
    // from the failure below.
    const int inOtherFiles = inFitbitFiles + inEarlierFiles + onEarlierDays + onAppleDays;
    // Overwrites the caller's counts rather than adding to them, and does so before the failure
    // check, so they are also set when that check returns false.
    if (counts)
    {
        *counts = formatter.Counts();
        counts->inOtherFiles = inOtherFiles;
    }
    // As for a Fitbit file: readings of which not one gives a weigh-in
    // would make a file without weigh-ins, which is no conversion (those
    // left out for their dates were weigh-ins).
    if (!readings.empty() &&
        formatter.Counts().written + formatter.Counts().outsideRange + inOtherFiles == 0)
    {
        // Three readings that all have unshowable times add up to 0 and end here; if a Fitbit file
        // held one of them, the sum would be 1 and the file would pass.
        FileFailure::Log(_("Not one weigh-in could be read: no reading has a weight and a time this computer "
                           "can show"),
                         wxString::Format(_("Not one weigh-in could be read: no reading has a weight and a time this "
                                            "computer can show:\n%s"),
                                          messageName));
        return false;
    }
    // Must follow the loop and the failure check, so a file that failed leaves no trace in the
    // run. All readings are handed over, even those left out, but only the keys of weigh-ins
    // actually written.
    m_export.AddGoogleHealthFile(readings, noted.Written(), messageName);
    if (inEarlierFiles > 0)
        wxLogWarning(wxPLURAL("%d reading that an earlier Google Health file of this run holds too was left out "
                              "of:\n%s",
                              "%d readings that earlier Google Health files of this run hold too were left out of:\n%s",
                              inEarlierFiles),
                     inEarlierFiles, messageName);
    // The wording follows the time option because the keys compared are whole days without it and
    // seconds with it.
    if (onEarlierDays > 0)
        wxLogWarning(m_options.includeTime
                         ? wxPLURAL("%d reading at a second an earlier Google Health file of this run gives a "
                                    "weigh-in at was left out of:\n%s",
                                    "%d readings at seconds earlier Google Health files of this run give a weigh-in "
                                    "at were left out of:\n%s",
                                    onEarlierDays)
                         : wxPLURAL("%d reading on a day an earlier Google Health file of this run gives a weigh-in "
                                    "on was left out of:\n%s",
                                    "%d readings on days earlier Google Health files of this run give a weigh-in on "
                                    "were left out of:\n%s",
                                    onEarlierDays),
                     onEarlierDays, messageName);
    if (onAppleDays > 0)
        wxLogWarning(m_options.includeTime
                         ? wxPLURAL("%d reading at a second an earlier Apple Health export of this run gives a "
                                    "weigh-in at was left out of:\n%s",
                                    "%d readings at seconds earlier Apple Health exports of this run give a weigh-in "
                                    "at were left out of:\n%s",
                                    onAppleDays)
                         : wxPLURAL("%d reading on a day an earlier Apple Health export of this run gives a weigh-in "
                                    "on was left out of:\n%s",
                                    "%d readings on days earlier Apple Health exports of this run give a weigh-in on "
                                    "were left out of:\n%s",
                                    onAppleDays),
                     onAppleDays, messageName);
    if (outOfRange > 0)
        wxLogWarning(wxPLURAL("%d reading at a time this computer cannot show was left out of:\n%s",
                              "%d readings at times this computer cannot show were left out of:\n%s", outOfRange),
                     outOfRange, messageName);
    // As for a Fitbit file: what was left out is said; the later readings
    // of a day without the time option are left out by rule.
    const wxString remarks = formatter.Counts().Remarks(messageName);
    if (!remarks.empty())
        wxLogWarning("%s", remarks);
    // Success does not mean the sink received anything: a file whose readings were all given by
    // other files also ends here.
    return true;
}
