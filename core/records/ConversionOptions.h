#pragma once

#include <cstdint>
#include <optional>

// The settings of one conversion, as the person chose them in the window or
// on the command line. They are handed down together, from the run to the
// writer, so that a new setting is added here and nowhere else on the way.
enum class WeightUnit
{
    Pounds, // the unit of most Fitbit accounts
    Kilograms,
    // Worked out once per run from the weigh-ins' weight and BMI
    // (ExportUnit); a run decides it before anything is read in a unit,
    // and anything handed this undecided reads pounds.
    Automatic
};

// How the outputs are cut: one per weight file found (a Google Health file
// by month), or all weigh-ins of the run in one file per calendar year.
enum class OutputGrouping
{
    PerFile,
    PerYear
};

enum class OutputFormat
{
    Csv, // the default: body-composition CSV for Garmin Connect's import
    Fit  // Garmin's FIT weight file
};

// "lb" or "kg", as the weights of `unit` are labelled (pounds while
// undecided).
inline const char* UnitSymbol(WeightUnit unit)
{
    return unit == WeightUnit::Kilograms ? "kg" : "lb";
}

// "auto", "lb" or "kg": the choice of unit as the command line and the
// remembered choices name it.
inline const char* UnitName(WeightUnit unit)
{
    return unit == WeightUnit::Automatic ? "auto" : UnitSymbol(unit);
}

// "file" or "year", as the command line names the grouping.
inline const char* GroupingName(OutputGrouping grouping)
{
    return grouping == OutputGrouping::PerYear ? "year" : "file";
}

// "CSV" or "FIT", as messages name the files of `format`.
inline const char* FormatName(OutputFormat format)
{
    return format == OutputFormat::Fit ? "FIT" : "CSV";
}

// The extension of the files of `format`, without the dot.
inline const char* FormatExtension(OutputFormat format)
{
    return format == OutputFormat::Fit ? "fit" : "csv";
}

struct ConversionOptions
{
    // The date and time of day of each weigh-in; without it the date only,
    // and the first weigh-in of each day.
    bool includeTime = false;
    // Each output gets its input's modification time.
    bool keepFileTime = false;
    // The unit of the weights in the export's Fitbit files.
    WeightUnit weightUnit = WeightUnit::Automatic;
    OutputFormat format = OutputFormat::Csv;
    OutputGrouping grouping = OutputGrouping::PerFile;
    // The weigh-ins kept: those whose local date lies from `fromDay` to
    // `toDay`, both included, as day numbers (WeighInTime::DaysFromCivil);
    // no limit on a side that is not set.
    std::optional<std::int64_t> fromDay;
    std::optional<std::int64_t> toDay;

    bool HasRange() const { return fromDay.has_value() || toDay.has_value(); }
    bool InRange(std::int64_t day) const { return (!fromDay || day >= *fromDay) && (!toDay || day <= *toDay); }
};
