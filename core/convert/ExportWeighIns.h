#pragma once

#include "ConversionOptions.h"
#include "ExportFile.h"
#include "UtcInstant.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class WeighInTime;

// What the Google Health weight files of a run need from the rest of the
// export: the minutes at which the Fitbit weight files hold a weigh-in
// (a Google Health reading at such a minute is already written from the
// JSON), the heights the Fitbit weigh-ins give (weight / BMI) by day, and
// the body-fat readings by their timestamp. Everything chosen
// for one run counts as one export: Takeout may put the JSON, the weight
// CSV and the body-fat CSV of one account into different parts of a
// split archive.
class ExportWeighIns
{
public:
    // Reads what the Google Health files need from `weightFiles` and
    // `bodyFatFiles`; nothing at all when no Google Health weight file is
    // among `weightFiles`. A Fitbit file that cannot be read adds nothing
    // (its conversion reports it); a body-fat file that cannot be read is
    // reported here. `unit`: the unit of the Fitbit files' weights.
    void Collect(const std::vector<ExportFile>& weightFiles, const std::vector<ExportFile>& bodyFatFiles,
                 WeightUnit unit);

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
    // year (the earlier of two as near); 0 when there is none.
    double BmiFor(const WeighInTime& moment, double kilograms) const;
    // A year, in days, either side of a reading: how far a height is taken.
    static const int kHeightDays = 365;

private:
    void AddFitbitFile(const ExportFile& file, WeightUnit unit);
    void AddBodyFatFile(const ExportFile& file);

    std::unordered_set<std::string> m_fitbitMinutes;
    std::unordered_set<std::string> m_fitbitDays; // "YYYY-MM-DD"
    std::map<std::int64_t, double> m_heights;     // metres, by day number: the first of each day
    std::map<UtcInstant, double> m_fat;
};
