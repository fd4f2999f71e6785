#pragma once

#include "WeighInFormat.h"

// The body-composition CSV file that Garmin Connect imports: a UTF-8
// byte-order mark, the lines "Body" and "Date,Weight,BMI,Fat", then one
// line per weigh-in, "YYYY-MM-DD" (or "YYYY-MM-DD HH:MM:SS" with the time
// option), the weight in the export's unit, BMI and fat, two decimals
// each. Every line ends CR LF, so the bytes are the same on every platform.
class CsvWeighInFormat : public WeighInFormat
{
public:
    explicit CsvWeighInFormat(bool includeTime) : m_includeTime(includeTime) {}

    // The header lines, after the byte-order mark.
    static const char kHeader[];

    void Append(const WeighIn& weighIn, std::string& body) override;
    void Frame(const std::string& body, std::string& head, std::string& tail) override;
    bool NeedsWholeBody() const override { return false; }
    bool NeedsInstants() const override { return false; }

private:
    bool m_includeTime;
};
