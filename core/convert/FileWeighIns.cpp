#include "FileWeighIns.h"

#include "ExportFile.h"
#include "GoogleHealthConverter.h"
#include "WeighInFormat.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/log.h>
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
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (!stream)
        return result;
    std::string nothing;
    if (file.GetKind() != ExportFile::Kind::FitbitWeightJson)
    {
        result.read = GoogleHealthConverter(options, export_).AppendWeighIns(*stream, file.MessageName(), list,
                                                                              nothing);
        result.counts.written = static_cast<int>(result.weighIns.size());
        return result;
    }
    WeightRecordStream records(options, list);
    if (!orvJSON::ParseJSONFromFile(*stream, records) ||
        records.TopLevelType() != nlohmann::ordered_json::value_t::array)
    {
        wxLogError("Failed to load JSON file:\n%s", file.MessageName());
        result.weighIns.clear();
        return result;
    }
    result.read = true;
    result.counts = records.Counts();
    return result;
}
