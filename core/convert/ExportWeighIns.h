#pragma once

#include "AppleHealthRecords.h"
#include "AppleHealthXml.h"
#include "ConversionOptions.h"
#include "ExportFile.h"
#include "ReadingStop.h"
#include "UtcInstant.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WeighInTime;
struct WeighIn;
namespace GoogleHealthCsv
{
struct Reading;
}

// What the Google Health weight files and Apple Health exports of a run
// need from the rest of the export: the minutes at which the Fitbit weight
// files hold a weigh-in (a reading at such a minute is already written
// from the JSON), the heights the Fitbit weigh-ins give (weight / BMI) by day, and
// the body-fat readings by their timestamp. Everything chosen
// for one run counts as one export: Takeout may put the JSON, the weight
// CSV and the body-fat CSV of one account into different parts of a
// split archive.
class ExportWeighIns
{
public:
    // Reads what the Google Health files and Apple Health exports need
    // from `weightFiles` and `bodyFatFiles`; nothing at all when neither is
    // among `weightFiles`, and no body fat without a Google Health file. A Fitbit file that cannot be read adds nothing
    // (its conversion reports it); a body-fat file that cannot be read is
    // reported here. `unit`: the unit of the Fitbit files' weights. `stop`
    // is asked as the Fitbit files are read (ReadingStopped).
    void Collect(const std::vector<ExportFile>& weightFiles, const std::vector<ExportFile>& bodyFatFiles,
                 WeightUnit unit, const StopRequest& stop = {});

    // "YYYY-MM-DD HH:MM" of a local date and time.
    static std::string MinuteKey(const WeighInTime& moment);

    // Whether a Fitbit weight file of the export gives a weigh-in at the
    // local minute of `moment`, or without `includeTime` on its day (one
    // weigh-in a day is written, and the Fitbit one comes first).
    bool HasFitbitWeighIn(const WeighInTime& moment, bool includeTime) const;
    // The body-fat percentage read at exactly `instant`, or 0.
    double FatAt(const UtcInstant& instant) const;
    // The BMI of `kilograms` weighed on the local date of `moment`, with
    // the height of the Fitbit weigh-in nearest to that date within a
    // year (the earlier of two as near, NearestHeight); 0 when there is none.
    double BmiFor(const WeighInTime& moment, double kilograms) const;

    // The readings of the run's Google Health weight files are one set: an
    // old and a new export converted together hold the same readings, and
    // each is written once, from the first file in the run's order. True
    // when another file, handed to AddGoogleHealthFile before, holds a
    // reading of the same instant and weight. Files are told apart by
    // `fileName` (ExportFile::MessageName): a file read again gives the
    // same readings again.
    bool InEarlierGoogleHealthFile(const GoogleHealthCsv::Reading& reading, const wxString& fileName) const;
    // Whether another file, handed to AddGoogleHealthFile or
    // AddAppleHealthExport before, wrote a weigh-in on the local day of
    // `moment` (with `includeTime`: at its second), and of which kind that
    // file is; none when no such file did. One weigh-in a day is written
    // across the run's Google Health files and Apple Health exports, as
    // within one of them: a file written per file, or per month, beside
    // another's output would otherwise give Garmin two readings of one day.
    std::optional<ExportFile::Kind> WrittenByEarlierFile(const WeighInTime& moment, bool includeTime,
                                                         const wxString& fileName) const;
    // "YYYY-MM-DD", or with `includeTime` "YYYY-MM-DD HH:MM:SS", of a
    // weigh-in written: what WrittenByEarlierFile compares.
    static std::string WrittenKey(const WeighInTime& moment, bool includeTime);
    // The readings of one Google Health file, once it has been read, and
    // the WrittenKey of each weigh-in it gave.
    void AddGoogleHealthFile(const std::vector<GoogleHealthCsv::Reading>& readings,
                             const std::vector<std::string>& written, const wxString& fileName) const;

    // The weigh-ins of the run's Apple Health exports are one set, as the
    // readings of its Google Health files are: an export.zip and the folder
    // it was unpacked into, or an old and a new export, hold the same
    // weigh-ins. True when another export, handed to AddAppleHealthExport
    // before, gave a weigh-in of the same instant and mass (to the gram).
    bool InEarlierAppleHealthExport(const WeighIn& weighIn, const wxString& fileName) const;
    // The weigh-ins an Apple Health export gave once read, and the
    // WrittenKey of each of them it wrote.
    void AddAppleHealthExport(const std::vector<WeighIn>& given, const std::vector<std::string>& written,
                              const wxString& fileName) const;

    // What the document of an Apple Health export gave: its records, or
    // why it could not be read (a FileFailure reason, the message being
    // that reason and the file's name).
    struct AppleHealthRead
    {
        bool read = false;
        wxString failure;
        AppleHealthRecords records;
    };
    // The records of an Apple Health export, read once for the run: the
    // unit is decided from them before its weigh-ins are made, and a
    // document of gigabytes is not read twice. Nothing is logged here; the
    // reading of its weigh-ins says why it failed. The reading asks the
    // stop and tells the progress given to WatchAppleHealth; a stop is not
    // kept (the document is read again when asked again).
    const AppleHealthRead& AppleHealth(const ExportFile& file) const;
    void WatchAppleHealth(StopRequest stop, AppleHealthXml::Progress progress);

private:
    void AddFitbitFile(const ExportFile& file, WeightUnit unit, const StopRequest& stop);
    void AddBodyFatFile(const ExportFile& file);
    // The number of the file named `fileName` among those read so far,
    // given it the first time.
    std::size_t FileNumber(const wxString& fileName, ExportFile::Kind kind) const;
    // Whether the file that holds something, `holder`, is another than the
    // file named `fileName`: one read before it.
    bool IsEarlierFile(std::size_t holder, const wxString& fileName) const;

    std::unordered_set<std::string> m_fitbitMinutes;
    std::unordered_set<std::string> m_fitbitDays; // "YYYY-MM-DD"
    std::map<std::int64_t, double> m_heights;     // metres, by day number: the first of each day
    std::map<UtcInstant, double> m_fat;
    // What the files read so far hold: a record of the run's progress
    // rather than of the export, which the converters add to as they read.
    // Each reading (seconds, nanoseconds, grams) with the number of the
    // first file that held it, in m_readFiles.
    mutable std::map<std::tuple<std::int64_t, std::int32_t, double>, std::size_t> m_googleHealthReadings;
    // Each Apple Health weigh-in (seconds, grams) with the number of the
    // first export that gave it.
    mutable std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> m_appleHealthWeighIns;
    // The Google Health files and Apple Health exports read so far: each
    // name's number, and the kind of each number's file.
    mutable std::map<wxString, std::size_t> m_readFiles;
    mutable std::vector<ExportFile::Kind> m_readKinds;
    // Each WrittenKey with the number of the first file that wrote it.
    mutable std::unordered_map<std::string, std::size_t> m_written;
    // By ExportFile::IdentityKey: a month of the file is the same file.
    mutable std::map<wxString, std::shared_ptr<const AppleHealthRead>> m_appleHealth;
    StopRequest m_appleStop;
    AppleHealthXml::Progress m_appleProgress;
};
