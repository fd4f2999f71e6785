#include "FileWeighIns.h"

#include "ExportFile.h"
#include "GoogleHealthConverter.h"
#include "StoppableInputStream.h"
#include "WeighInFormat.h"
#include "WeightFileConverter.h"

#include <wx/stream.h>

namespace
{
// Keeps the weigh-ins instead of writing them.
class WeighInList : public WeighInFormat
{
public:
    explicit WeighInList(std::vector<WeighIn>& list) : m_list(list) {}
    void Append(const WeighIn& weighIn, std::string&) override { m_list.push_back(weighIn); }
    void Frame(const std::string&, std::string& head, std::string& tail) override
    {
        head.clear();
        tail.clear();
    }
    bool NeedsWholeBody() const override { return false; }

private:
    std::vector<WeighIn>& m_list;
};

// Hands the weigh-ins on, counting them: of a Google Health file only the
// weigh-ins kept are counted as such.
class CountedWeighIns : public WeighInFormat
{
public:
    CountedWeighIns(WeighInFormat& sink, int& count) : m_sink(sink), m_count(count) {}
    void Append(const WeighIn& weighIn, std::string& body) override
    {
        ++m_count;
        m_sink.Append(weighIn, body);
    }
    void Frame(const std::string&, std::string& head, std::string& tail) override
    {
        head.clear();
        tail.clear();
    }
    bool NeedsWholeBody() const override { return false; }
    bool NeedsInstants() const override { return m_sink.NeedsInstants(); }

private:
    WeighInFormat& m_sink;
    int& m_count;
};
} // namespace

bool ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_,
                      WeighInFormat& sink, RecordCounts& counts, const WeightFileConverter::ReadControl& control)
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
    std::string nothing;
    CountedWeighIns counted(sink, counts.written);
    return GoogleHealthConverter(options, export_).AppendWeighIns(stoppable, file.MessageName(), counted, nothing);
}

FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_)
{
    FileWeighIns result;
    WeighInList list(result.weighIns);
    result.read = ReadFileWeighIns(file, options, export_, list, result.counts,
                                   {{}, [&result] { result.weighIns.clear(); }});
    if (!result.read)
        result.weighIns.clear();
    return result;
}
