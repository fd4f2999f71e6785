#pragma once

// The settings of one conversion, as the person chose them in the window or
// on the command line. They are handed down together, from the run to the
// writer, so that a new setting is added here and nowhere else on the way.
enum class WeightUnit
{
    Pounds, // the default: the unit of most Fitbit accounts
    Kilograms
};

enum class OutputFormat
{
    Csv, // the default: body-composition CSV for Garmin Connect's import
    Fit  // Garmin's FIT weight file
};

// "lb" or "kg", as the weights of `unit` are labelled.
inline const char* UnitSymbol(WeightUnit unit)
{
    return unit == WeightUnit::Kilograms ? "kg" : "lb";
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
    WeightUnit weightUnit = WeightUnit::Pounds;
    OutputFormat format = OutputFormat::Csv;
};
