#pragma once

#include "WeighInSink.h"

#include <wx/string.h>

#include <string>
#include <vector>

class ExportWeighIns;
struct WeighIn;

// Passes on the weigh-ins of one Apple Health export that no other file of
// the run gives, as GoogleHealthConverter does for a Google Health file:
// one at a minute (without the time option: on a day) at which a Fitbit
// file of the run has a weigh-in is written from that file; one of the
// same instant and mass as a weigh-in of an Apple Health export read
// before is written from that export (ExportWeighIns::InEarlierAppleHealthExport);
// one on a day (with the time option: at a second) at which a Google Health
// file or an Apple Health export read before wrote a weigh-in is left out
// too (ExportWeighIns::WrittenByEarlierFile). Fitbit first, then the
// others in the run's order, so that Garmin gets one weigh-in a day.
class AppleHealthInRun : public WeighInSink
{
public:
    // `fileName`: the export's ExportFile::MessageName; `sink` takes the
    // weigh-ins kept. Both must outlive this.
    AppleHealthInRun(const ExportWeighIns& export_, const wxString& fileName, bool includeTime, WeighInSink& sink);

    void Take(const WeighIn& weighIn) override;

    // Once the export has given all its weigh-ins: tells the run what it
    // gave and wrote, and warns of what it left out (written from the
    // Fitbit files, as for Google Health, it is not said).
    void Finish() const;
    // The weigh-ins left out, whichever file gives them.
    int LeftOut() const { return m_inFitbitFiles + m_inEarlierExports + m_onEarlierDays; }

private:
    const ExportWeighIns& m_export;
    wxString m_fileName;
    bool m_includeTime;
    WeighInSink& m_sink;
    std::vector<WeighIn> m_given;
    std::vector<std::string> m_written;
    int m_inFitbitFiles = 0;
    int m_inEarlierExports = 0;
    int m_onEarlierDays = 0;
};
