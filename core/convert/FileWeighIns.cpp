#include "FileWeighIns.h"

#include "ExportFile.h"
#include "GoogleHealthConverter.h"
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
} // namespace

FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_)
{
    FileWeighIns result;
    WeighInList list(result.weighIns);
    if (file.GetKind() != ExportFile::Kind::FitbitWeightJson)
    {
        const std::unique_ptr<wxInputStream> stream = file.Open();
        std::string nothing;
        RecordCounts counts;
        result.read = stream && GoogleHealthConverter(options, export_).AppendWeighIns(*stream, file.MessageName(),
                                                                                        list, nothing, &counts);
        result.counts.written = static_cast<int>(result.weighIns.size());
        result.counts.outsideRange = counts.outsideRange;
    }
    else if (!file.IsInArchive())
        result.read = WeightFileConverter::ReadWeighIns(file.Path(), options, list, result.counts);
    else
        result.read = WeightFileConverter::ReadStreamWeighIns([&file] { return file.Open(); }, file.MessageName(),
                                                              options, list, result.counts);
    if (!result.read)
        result.weighIns.clear();
    return result;
}
