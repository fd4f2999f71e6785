/*
 * Stands between the reading of one Apple Health export and the sink, and passes a weigh-in on
 * only when no other file of the run covers it. Take either keeps a weigh-in or adds it to one of
 * three counts, and gathers two lists on the way. Finish hands both lists to ExportWeighIns, which
 * compares later files with them, so it belongs after the last Take.
 */
#include "AppleHealthInRun.h"

#include "ExportWeighIns.h"
#include "WeighIn.h"

#include <wx/log.h>
#include <wx/translation.h>

AppleHealthInRun::AppleHealthInRun(const ExportWeighIns& export_, const wxString& fileName, bool includeTime,
                                   WeighInSink& sink)
    : m_export(export_), m_fileName(fileName), m_includeTime(includeTime), m_sink(sink)
{
}

void AppleHealthInRun::Take(const WeighIn& weighIn)
{
    // Noted before the tests, so that a weigh-in left out here still counts as given when a later
    // export holds it too.
    m_given.push_back(weighIn);
    if (m_export.HasFitbitWeighIn(weighIn.local, m_includeTime))
        ++m_inFitbitFiles;
    else if (m_export.InEarlierAppleHealthExport(weighIn, m_fileName))
        ++m_inEarlierExports;
    else if (m_export.WrittenByEarlierFile(weighIn.local, m_includeTime, m_fileName))
        ++m_onEarlierDays;
    else
    {
        // The key reaches the run only in Finish, so two weigh-ins of this export on one day do
        // not shut each other out.
        m_written.push_back(ExportWeighIns::WrittenKey(weighIn.local, m_includeTime));
        m_sink.Take(weighIn);
    }
}

void AppleHealthInRun::Finish() const
{
    m_export.AddAppleHealthExport(m_given, m_written, m_fileName);
    if (m_inEarlierExports > 0)
        wxLogWarning(wxPLURAL("%d weigh-in that an earlier Apple Health export of this run holds too was left out "
                              "of:\n%s",
                              "%d weigh-ins that earlier Apple Health exports of this run hold too were left out "
                              "of:\n%s",
                              m_inEarlierExports),
                     m_inEarlierExports, m_fileName);
    // The key compared is a second with the time option and a day without it, and the wording
    // follows.
    if (m_onEarlierDays > 0)
        wxLogWarning(m_includeTime
                         ? wxPLURAL("%d weigh-in at a second an earlier Google Health file or Apple Health export "
                                    "of this run gives a weigh-in at was left out of:\n%s",
                                    "%d weigh-ins at seconds earlier Google Health files or Apple Health exports "
                                    "of this run give a weigh-in at were left out of:\n%s",
                                    m_onEarlierDays)
                         : wxPLURAL("%d weigh-in on a day an earlier Google Health file or Apple Health export of "
                                    "this run gives a weigh-in on was left out of:\n%s",
                                    "%d weigh-ins on days earlier Google Health files or Apple Health exports of "
                                    "this run give a weigh-in on were left out of:\n%s",
                                    m_onEarlierDays),
                     m_onEarlierDays, m_fileName);
}
