/*
 * Holds what the files of a run must know of one another, to keep the same weigh-in from being
 * written from two of them and to supply heights and body fat. Collect comes first and gathers the
 * Fitbit minutes, days and heights and the body fat readings. Each file converted then asks the
 * lookups and afterwards reports through AddGoogleHealthFile or AddAppleHealthExport. These two
 * are const yet change the shared maps, so the order of the files decides which one keeps a
 * weigh-in.
 */
#include "ExportWeighIns.h"

#include "FileFailure.h"
#include "GoogleHealthCsv.h"
#include "NearestHeight.h"
#include "UnitCheck.h"
#include "WeighIn.h"
#include "WeighInTime.h"
#include "WeighInSelector.h"
#include "WeightRecordSource.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace
{
bool IsGoogleWeightCsv(const ExportFile& file)
{
    return file.GetKind() == ExportFile::Kind::GoogleWeightCsv;
}

// The kinds whose weigh-ins are compared with the Fitbit ones. Without a file of either kind,
// Collect reads no file at all.
bool MeetsFitbitFiles(const ExportFile& file)
{
    return IsGoogleWeightCsv(file) || file.GetKind() == ExportFile::Kind::AppleHealthXml;
}
} // namespace

void ExportWeighIns::Collect(const std::vector<ExportFile>& weightFiles, const std::vector<ExportFile>& bodyFatFiles,
                             WeightUnit unit, const StopRequest& stop)
{
    m_googleHealthReadings.clear();
    m_appleHealthWeighIns.clear();
    m_readFiles.clear();
    m_readKinds.clear();
    m_written.clear();
    if (std::none_of(weightFiles.begin(), weightFiles.end(), MeetsFitbitFiles))
        return;
    for (const ExportFile& file : weightFiles)
    {
        if (file.GetKind() == ExportFile::Kind::FitbitWeightJson)
            AddFitbitFile(file, unit, stop);
    }
    // With Apple Health exports alone no body fat file is opened, so none is warned about either.
    if (std::none_of(weightFiles.begin(), weightFiles.end(), IsGoogleWeightCsv))
        return;
    for (const ExportFile& file : bodyFatFiles)
        AddBodyFatFile(file);
}

std::string ExportWeighIns::MinuteKey(const WeighInTime& moment)
{
    std::string key;
    moment.AppendTo(key, true);
    // 07:41:05 and 07:41:50 share the key of 07:41 and match; 07:41:59 and 07:42:00 do not, though
    // they are a second apart.
    key.resize(16); // "YYYY-MM-DD HH:MM"
    return key;
}

bool ExportWeighIns::HasFitbitWeighIn(const WeighInTime& moment, bool includeTime) const
{
    // A Fitbit record without a time is found only by the second question: it holds back its whole
    // day there and nothing here.
    if (includeTime)
        return m_fitbitMinutes.count(MinuteKey(moment)) > 0;
    std::string day;
    moment.AppendTo(day, false);
    return m_fitbitDays.count(day) > 0;
}

double ExportWeighIns::BmiFor(const WeighInTime& moment, double kilograms) const
{
    return NearestHeight::Bmi(m_heights, moment.Days(), kilograms);
}

double ExportWeighIns::FatAt(const UtcInstant& instant) const
{
    // Only a reading of the same instant counts; no nearest one is looked for, and 0.0 is the
    // answer without one.
    const auto found = m_fat.find(instant);
    return found == m_fat.end() ? 0.0 : found->second;
}

// Only weigh-ins the file's own conversion writes count, as the selector
// decides them, from a file that reads to its end (a file that does not is
// not converted at all). A record without a time names no minute to match,
// only its day.
void ExportWeighIns::AddFitbitFile(const ExportFile& file, WeightUnit unit, const StopRequest& stop)
{
    wxLogNull quiet; // the file's own conversion reports what is wrong with it
    WeightRecordSource input([&file] { return file.Open(); });
    WeightRecordSource::Result result = WeightRecordSource::Result::ReadAgain;
    // Gathered aside and added to the members only after a complete read, so a file with any other
    // result leaves no trace in them.
    std::unordered_set<std::string> minutes;
    std::unordered_set<std::string> days;
    std::map<std::int64_t, double> heights;
    while (result == WeightRecordSource::Result::ReadAgain)
    {
        // A repeated read begins at the first record again, so the sets are emptied and the
        // selector is made anew; nothing from the pass given up may influence this one.
        minutes.clear();
        days.clear();
        heights.clear();
        ConversionOptions options;
        // Set whatever the run's own option is, because the sets gathered here answer questions by
        // minute as well as by day.
        options.includeTime = true;
        options.weightUnit = unit;
        WeighInSelector selector(options, false);
        WeightRecordStream records([&](const RecordMembers& record) {
            WeighIn weighIn;
            if (!selector.FromRecord(record.Date(), record.Time(), record.Weight(), record.Bmi(), record.Fat(),
                                     weighIn))
                return;
            // The date as the record gives it, which a CSV without times
            // writes, and its minute when its time reads.
            WeighInTime moment;
            // The dereference relies on FromRecord having refused a record without a date.
            moment.ParseDate(*record.Date());
            std::string day;
            moment.AppendTo(day, false);
            days.insert(day);
            if (record.Time() && moment.ParseTime(*record.Time()))
                minutes.insert(MinuteKey(moment));
            // Only a height an adult has: a broken BMI gives none.
            const double height = weighIn.bmi > 0 ? std::sqrt(weighIn.kilograms / weighIn.bmi) : 0;
            // BMI is kilograms over the height in metres squared, so 80 kg with a BMI of 25 give
            // the root of 3.2, about 1.79 m. Of several heights on one day the first is kept.
            if (height >= UnitCheck::kShortestAdult && height <= UnitCheck::kTallestAdult)
                heights.emplace(weighIn.local.Days(), height);
        });
        // Each pass has a stream of its own, so the stop request is given to each.
        records.StopWhen(stop);
        result = input.ReadInto(records);
    }
    if (result == WeightRecordSource::Result::Read)
    {
        m_fitbitMinutes.insert(minutes.begin(), minutes.end());
        m_fitbitDays.insert(days.begin(), days.end());
        m_heights.insert(heights.begin(), heights.end());
    }
}

// The first reading of an instant is the one used, as for weights.
void ExportWeighIns::AddBodyFatFile(const ExportFile& file)
{
    const std::unique_ptr<wxInputStream> stream = file.Open();
    std::vector<GoogleHealthCsv::Reading> readings;
    // All readings are parsed before one is kept, so a file that breaks off midway gives no body
    // fat at all. That costs only the body fat: it is a warning, and the weights are still
    // written.
    if (!stream || !GoogleHealthCsv::ReadReadings(*stream, GoogleHealthCsv::kBodyFatHeader, file.MessageName(), readings))
    {
        wxLogWarning(_("Body fat is written as 0.00 for the readings this file would give:\n%s"), file.MessageName());
        return;
    }
    int impossible = 0;
    for (const GoogleHealthCsv::Reading& reading : readings)
    {
        // Tested before the emplace, so an impossible value does not take the place of a later
        // possible one of the same instant.
        if (WeighInSelector::IsBodyFat(reading.value))
            m_fat.emplace(reading.instant, reading.value);
        else
            ++impossible;
    }
    if (impossible > 0)
        wxLogWarning(wxPLURAL("%d reading of a body fat no person has was left out of:\n%s",
                              "%d readings of a body fat no person has were left out of:\n%s", impossible),
                     impossible, file.MessageName());
}

namespace
{
// The value goes in unrounded: two readings are the same only when seconds, nanoseconds and value
// all agree.
std::tuple<std::int64_t, std::int32_t, double> KeyOf(const GoogleHealthCsv::Reading& reading)
{
    return {reading.instant.seconds, reading.instant.nanoseconds, reading.value};
}
} // namespace

// Numbers the files in the order they report: the first gets 0, the next 1. The number is also the
// index of the file's kind in m_readKinds, so the two containers must grow and be cleared
// together. A name already known keeps its number and its first kind.
std::size_t ExportWeighIns::FileNumber(const wxString& fileName, ExportFile::Kind kind) const
{
    const auto [file, added] = m_readFiles.emplace(fileName, m_readKinds.size());
    if (added)
        m_readKinds.push_back(kind);
    return file->second;
}

// A file read again gives what it gave again: only another file is earlier.
bool ExportWeighIns::IsEarlierFile(std::size_t holder, const wxString& fileName) const
{
    // A file without a number has not reported yet, so whoever holds the entry came before it.
    // When file 1 is converted again, entries held by 1 are its own and do not stop it, while
    // those held by 0 still do.
    const auto file = m_readFiles.find(fileName);
    return file == m_readFiles.end() || file->second != holder;
}

bool ExportWeighIns::InEarlierGoogleHealthFile(const GoogleHealthCsv::Reading& reading, const wxString& fileName) const
{
    const auto found = m_googleHealthReadings.find(KeyOf(reading));
    return found != m_googleHealthReadings.end() && IsEarlierFile(found->second, fileName);
}

// Keys stored and keys looked up must be made with the same `includeTime`: a key of the day alone
// never equals one with a time.
std::string ExportWeighIns::WrittenKey(const WeighInTime& moment, bool includeTime)
{
    std::string key;
    moment.AppendTo(key, includeTime);
    return key;
}

std::optional<ExportFile::Kind> ExportWeighIns::WrittenByEarlierFile(const WeighInTime& moment, bool includeTime,
                                                                     const wxString& fileName) const
{
    const auto found = m_written.find(WrittenKey(moment, includeTime));
    // Both kinds of file share m_written, so a Google Health file can hold back an Apple Health
    // weigh-in and the other way round. The kind returned tells the caller which it was.
    if (found == m_written.end() || !IsEarlierFile(found->second, fileName))
        return std::nullopt;
    return m_readKinds[found->second];
}

void ExportWeighIns::AddGoogleHealthFile(const std::vector<GoogleHealthCsv::Reading>& readings,
                                         const std::vector<std::string>& written, const wxString& fileName) const
{
    const std::size_t number = FileNumber(fileName, ExportFile::Kind::GoogleWeightCsv);
    // The emplace leaves an entry with its first holder, so a reading that two files give stays
    // with the one that reported first.
    for (const GoogleHealthCsv::Reading& reading : readings)
        m_googleHealthReadings.emplace(KeyOf(reading), number);
    for (const std::string& key : written)
        m_written.emplace(key, number);
}

namespace
{
std::pair<std::int64_t, std::int64_t> KeyOf(const WeighIn& weighIn)
{
    // The mass is compared in whole grams, so small differences from converting units do not
    // matter: 80.0004 kg and 80 kg both give 80000, while 80.0006 kg gives 80001.
    return {weighIn.utcSeconds, std::llround(weighIn.kilograms * 1000.0)};
}
} // namespace

bool ExportWeighIns::InEarlierAppleHealthExport(const WeighIn& weighIn, const wxString& fileName) const
{
    const auto found = m_appleHealthWeighIns.find(KeyOf(weighIn));
    return found != m_appleHealthWeighIns.end() && IsEarlierFile(found->second, fileName);
}

void ExportWeighIns::AddAppleHealthExport(const std::vector<WeighIn>& given, const std::vector<std::string>& written,
                                          const wxString& fileName) const
{
    const std::size_t number = FileNumber(fileName, ExportFile::Kind::AppleHealthXml);
    for (const WeighIn& weighIn : given)
        m_appleHealthWeighIns.emplace(KeyOf(weighIn), number);
    for (const std::string& key : written)
        m_written.emplace(key, number);
}

// Applies to exports read from now on; one that AppleHealth already holds is not read again for
// it.
void ExportWeighIns::WatchAppleHealth(StopRequest stop, AppleHealthXml::Progress progress)
{
    m_appleStop = std::move(stop);
    m_appleProgress = std::move(progress);
}

const ExportWeighIns::AppleHealthRead& ExportWeighIns::AppleHealth(const ExportFile& file) const
{
    const wxString key = file.IdentityKey();
    const auto known = m_appleHealth.find(key);
    // A failed read is kept like a good one: later calls get the same failure, with no second
    // attempt.
    if (known != m_appleHealth.end())
        return *known->second;
    auto read = std::make_shared<AppleHealthRead>();
    {
        // Nothing is logged here; the reason is kept in `failure` of the result for the caller to
        // report.
        wxLogNull quiet;
        FileFailure failure;
        try
        {
            const std::unique_ptr<wxInputStream> stream = file.Open();
            read->read = stream && AppleHealthXml::Read(*stream, file.MessageName(), read->records, m_appleStop,
                                                        m_appleProgress);
            read->failure = failure.Reason();
        }
        catch (const std::bad_alloc&)
        {
            // The records read so far are dropped, so a part of an export is not taken for the
            // whole.
            read->records = AppleHealthRecords();
            read->failure = _("Not enough memory to convert this file");
        }
        catch (const std::exception& error)
        {
            read->records = AppleHealthRecords();
            read->failure =
                wxString::Format(_("This file could not be converted (%s)"), wxString::FromUTF8(error.what()));
        }
        // A last resort, so that a failed read never comes without a reason.
        if (!read->read && read->failure.empty())
            read->failure = _("The file could not be opened");
    }
    // The map holds a pointer to the result, so the reference returned stays valid when further
    // exports are added.
    return *m_appleHealth.emplace(key, std::move(read)).first->second;
}
