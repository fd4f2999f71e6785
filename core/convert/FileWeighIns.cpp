#include "FileWeighIns.h"

#include "ExportFile.h"
#include "FileFailure.h"
#include "GoogleHealthConverter.h"
#include "StoppableInputStream.h"
#include "WeighInSink.h"
#include "WeightFileConverter.h"

#include <wx/stream.h>
#include <wx/translation.h>

namespace
{
// Keeps the weigh-ins instead of writing them.
class WeighInList : public WeighInSink
{
public:
    explicit WeighInList(std::vector<WeighIn>& list) : m_list(list) {}
    void Take(const WeighIn& weighIn) override { m_list.push_back(weighIn); }

private:
    std::vector<WeighIn>& m_list;
};

// Hands the weigh-ins on, counting them: of a Google Health file only the
// weigh-ins kept are counted as such.
class CountedWeighIns : public WeighInSink
{
public:
    CountedWeighIns(WeighInSink& sink, int& count) : m_sink(sink), m_count(count) {}
    void Take(const WeighIn& weighIn) override
    {
        ++m_count;
        m_sink.Take(weighIn);
    }

private:
    WeighInSink& m_sink;
    int& m_count;
};
} // namespace

bool ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_,
                      WeighInSink& sink, RecordCounts& counts, const WeightFileConverter::ReadControl& control)
{
    if (file.GetKind() == ExportFile::Kind::FitbitWeightJson)
    {
        if (!file.IsInArchive())
            return WeightFileConverter::ReadWeighIns(file.Path(), options, sink, counts, control);
        return WeightFileConverter::ReadStreamWeighIns([&file] { return file.Open(); }, file.MessageName(), options,
                                                       sink, counts, control);
    }
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (!stream)
        return false;
    StoppableInputStream stoppable(*stream, control.stop);
    CountedWeighIns counted(sink, counts.written);
    // Of the rest only those left out for their dates are counted.
    RecordCounts readingCounts;
    const bool read =
        GoogleHealthConverter(options, export_).ReadWeighIns(stoppable, file.MessageName(), counted, &readingCounts);
    counts.outsideRange += readingCounts.outsideRange;
    return read;
}

FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_)
{
    FileWeighIns result;
    FileFailure failure;
    WeighInList list(result.weighIns);
    result.read = ReadFileWeighIns(file, options, export_, list, result.counts,
                                   {{}, [&result] { result.weighIns.clear(); }});
    if (result.read)
        return result;
    result.weighIns.clear();
    result.failure = failure.Reason();
    // A file that could not even be opened, as its opening logged.
    if (result.failure.empty())
        result.failure = _("The file could not be opened");
    return result;
}
