// libFuzzer target: arbitrary bytes as an Apple Health export's
// export.xml through the Expat reader and the making of its weigh-ins,
// with and without times, as CSV and FIT. Beyond not crashing: a document
// that fails keeps no record; the weigh-ins come in ascending time, one a
// local day without times; every one is a weight a person can have; and
// no two of them are the same mass within two minutes (those are one
// weigh-in written by several sources).

#include "FuzzToolkit.h"
#include "AppleHealthRecords.h"
#include "AppleHealthXml.h"
#include "WeighIn.h"
#include "WeighInSink.h"

#include <wx/mstream.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
class Kept : public WeighInSink
{
public:
    void Take(const WeighIn& weighIn) override { list.push_back(weighIn); }
    std::vector<WeighIn> list;
};

void Check(const AppleHealthRecords& records, bool includeTime, OutputFormat format)
{
    ConversionOptions options;
    options.includeTime = includeTime;
    options.format = format;
    options.weightUnit = WeightUnit::Kilograms;
    Kept kept;
    const RecordCounts counts = records.WeighIns(options, kept);
    if (counts.written != static_cast<int>(kept.list.size()))
        std::abort();
    std::set<std::int64_t> days;
    for (std::size_t index = 0; index < kept.list.size(); ++index)
    {
        const WeighIn& weighIn = kept.list[index];
        if (!weighIn.instantKnown || !(weighIn.kilograms > 0) || weighIn.kilograms > 681 ||
            weighIn.weight != weighIn.kilograms)
            std::abort();
        if (index > 0 && weighIn.utcSeconds < kept.list[index - 1].utcSeconds)
            std::abort(); // not in time order
        if (!includeTime && !days.insert(weighIn.local.Days()).second)
            std::abort(); // two of one day
        for (std::size_t before = index; before-- > 0;)
        {
            const WeighIn& earlier = kept.list[before];
            if (weighIn.utcSeconds - earlier.utcSeconds > AppleHealthRecords::kSameWeighInSeconds)
                break;
            if (std::fabs(weighIn.kilograms - earlier.kilograms) <= AppleHealthRecords::kSameMassKilograms)
                std::abort(); // one weigh-in of several sources written twice
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartToolkit();
    (void)started;
    wxMemoryInputStream stream(data, size);
    AppleHealthRecords records;
    if (!AppleHealthXml::Read(stream, "export.xml", records))
    {
        if (records.MassCount() != 0 || records.Unreadable() != 0)
            std::abort(); // a document that fails keeps nothing
        return 0;
    }
    for (const bool includeTime : {false, true})
        for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Fit})
            Check(records, includeTime, format);
    return 0;
}
