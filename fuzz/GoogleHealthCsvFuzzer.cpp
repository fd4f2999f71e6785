// libFuzzer target: arbitrary bytes as a Google Health weight file through
// the CSV reader, the converter (with and without times, in a zone with
// daylight saving time) and the split into calendar months. Beyond not
// crashing: every line written is a date (and time), a weight a person
// can have, BMI 0.00 and a body fat a person can have, in the layout
// Garmin reads; the months together hold exactly the lines of the whole
// file, each line in the month of its date; a file that converts has at
// most one line a day without times, one a second with them.

#include "FuzzToolkit.h"
#include "ExportFileConverter.h"
#include "ExportWeighIns.h"
#include "GoogleHealthConverter.h"
#include "CsvWeighInFormat.h"
#include "WeighInSink.h"

#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace
{
// Europe/London: daylight saving time, and an autumn hour that comes twice.
bool StartInLondon()
{
    setenv("TZ", "Europe/London", 1);
    tzset();
    return StartToolkit();
}

bool Digits(const std::string& text, std::size_t at, std::size_t count)
{
    for (std::size_t index = at; index < at + count; ++index)
    {
        if (index >= text.size() || text[index] < '0' || text[index] > '9')
            return false;
    }
    return true;
}

// "D.DD" with at least one digit before the point; its value.
bool Fixed2(const std::string& text, double& value)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || point + 3 != text.size() || !Digits(text, 0, point) ||
        !Digits(text, point + 1, 2))
        return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

// One line as Garmin reads it: its date (and time) as the key of its day
// or second, or empty when the line is not in that layout.
std::string KeyOf(const std::string& line, bool includeTime)
{
    const std::size_t dateLength = includeTime ? 19 : 10;
    if (line.size() < dateLength + 2 || line.compare(line.size() - 2, 2, "\r\n") != 0 || !Digits(line, 0, 4) ||
        line[4] != '-' || !Digits(line, 5, 2) || line[7] != '-' || !Digits(line, 8, 2))
        return std::string();
    if (includeTime && (line[10] != ' ' || !Digits(line, 11, 2) || line[13] != ':' || !Digits(line, 14, 2) ||
                        line[16] != ':' || !Digits(line, 17, 2)))
        return std::string();
    std::string fields = line.substr(dateLength, line.size() - 2 - dateLength);
    double weight = 0;
    double bmi = 0;
    double fat = 0;
    const std::size_t first = fields.find(',', 1);
    const std::size_t second = first == std::string::npos ? first : fields.find(',', first + 1);
    if (fields.empty() || fields[0] != ',' || second == std::string::npos ||
        !Fixed2(fields.substr(1, first - 1), weight) || !Fixed2(fields.substr(first + 1, second - first - 1), bmi) ||
        !Fixed2(fields.substr(second + 1), fat))
        return std::string();
    if (weight <= 0 || weight > 1500 || bmi != 0 || fat < 0 || fat >= 100)
        return std::string();
    return line.substr(0, dateLength);
}

// The weigh-ins the converter gives, kept in order, each also written as
// the CSV file writes it: the months are split from the weigh-ins, and the
// lines show what Garmin would read.
class CollectedWeighIns : public WeighInSink
{
public:
    explicit CollectedWeighIns(bool includeTime) : m_csv(includeTime) {}
    void Take(const WeighIn& weighIn) override
    {
        weighIns.push_back(weighIn);
        m_csv.Append(weighIn, lines);
    }

    std::vector<WeighIn> weighIns;
    std::string lines;

private:
    CsvWeighInFormat m_csv;
};

void Check(const uint8_t* data, size_t size, bool includeTime)
{
    static const ExportWeighIns noOtherFiles;
    wxMemoryInputStream stream(data, size);
    CollectedWeighIns collected(includeTime);
    if (!GoogleHealthConverter(ConversionOptions{includeTime}, noOtherFiles).ReadWeighIns(stream, "in.csv", collected))
        return; // what was taken is dropped by every caller
    const std::string& lines = collected.lines;
    std::set<std::string> keys;
    for (std::size_t start = 0; start < lines.size();)
    {
        const std::size_t end = lines.find('\n', start) + 1;
        if (end == 0)
            std::abort(); // a line without its end
        const std::string key = KeyOf(lines.substr(start, end - start), includeTime);
        if (key.empty() || !keys.insert(key).second)
            std::abort(); // not Garmin's layout, or a day (a second) twice
        start = end;
    }
    std::string joined;
    CsvWeighInFormat csv(includeTime);
    for (const auto& [month, monthWeighIns] : ExportFileConverter::ByMonth(collected.weighIns))
    {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04d-%02d", month / 100, month % 100);
        for (const WeighIn& weighIn : monthWeighIns)
        {
            const std::size_t start = joined.size();
            csv.Append(weighIn, joined);
            if (joined.compare(start, 7, prefix) != 0)
                std::abort(); // a weigh-in in another month's output
        }
    }
    if (joined != lines)
        std::abort(); // the months do not hold the weigh-ins of the whole file, in order
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartInLondon();
    (void)started;
    for (const bool includeTime : {false, true})
        Check(data, size, includeTime);
    return 0;
}
