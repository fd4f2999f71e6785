#include "FileWeighIns.h"

#include "ExportFile.h"
#include "FileFailure.h"
#include "GoogleHealthConverter.h"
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
} // namespace

FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_)
{
    FileWeighIns result;
    FileFailure failure;
    WeighInList list(result.weighIns);
    if (file.GetKind() != ExportFile::Kind::FitbitWeightJson)
    {
        const std::unique_ptr<wxInputStream> stream = file.Open();
        result.read =
            stream && GoogleHealthConverter(options, export_).ReadWeighIns(*stream, file.MessageName(), list);
        result.counts.written = static_cast<int>(result.weighIns.size());
    }
    else if (!file.IsInArchive())
        result.read = WeightFileConverter::ReadWeighIns(file.Path(), options, list, result.counts);
    else
        result.read = WeightFileConverter::ReadStreamWeighIns([&file] { return file.Open(); }, file.MessageName(),
                                                              options, list, result.counts);
    if (result.read)
        return result;
    result.weighIns.clear();
    result.failure = failure.Reason();
    // A file that could not even be opened, as its opening logged.
    if (result.failure.empty())
        result.failure = _("The file could not be opened");
    return result;
}
