#include "ExportPreview.h"

#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "ExportWeighIns.h"
#include "FileWeighIns.h"
#include "ThreadLogCapture.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <new>
#include <stdexcept>

ExportPreview::ExportPreview(const ExportDiscovery& found, const ConversionOptions& options)
    : m_inputs(BatchRun::InRunOrder(found)), m_bodyFatFiles(found.BodyFatFiles()), m_options(options)
{
}

namespace
{
// A file the run would fail on for a reason of its own is read to the
// same end here: its error, and no weigh-ins.
void ReadOne(const ExportWeighIns& export_, const ConversionOptions& options, FilePreview& preview)
{
    ThreadLogCapture log;
    try
    {
        const FileWeighIns read = ReadFileWeighIns(preview.input.file, options, export_);
        preview.fails = !read.read;
        for (const WeighIn& weighIn : read.weighIns)
            preview.weighIns.push_back(PreviewWeighIn::Of(weighIn, options.includeTime));
    }
    catch (const std::bad_alloc&)
    {
        wxLogError(_("Error - Not enough memory to convert this file:\n%s"), preview.input.name);
        preview.fails = true;
    }
    catch (const std::exception& error)
    {
        wxLogError(_("Error - This file could not be converted (%s):\n%s"), wxString::FromUTF8(error.what()),
                   preview.input.name);
        preview.fails = true;
    }
    if (preview.fails)
        preview.weighIns.clear();
    preview.messages = log.Take();
}
} // namespace

void ExportPreview::Read(const std::function<bool()>& stop, const std::function<void(FilePreview&&)>& onFile) const
{
    std::vector<ExportFile> weightFiles;
    for (const BatchInput& input : m_inputs)
        weightFiles.push_back(input.file);
    ConversionOptions options = m_options;
    ExportWeighIns weighIns;
    {
        // What the run says of the body-fat files belongs to the run.
        ThreadLogCapture quiet;
        m_unit = ExportUnit::Decide(weightFiles, m_options.weightUnit);
        options.weightUnit = m_unit.Unit();
        weighIns.Collect(weightFiles, m_bodyFatFiles, options.weightUnit);
    }

    for (const BatchInput& input : m_inputs)
    {
        if (stop())
            return;
        FilePreview preview(input);
        ReadOne(weighIns, options, preview);
        onFile(std::move(preview));
    }
}

std::vector<FilePreview> ExportPreview::ReadAll() const
{
    std::vector<FilePreview> previews;
    Read([] { return false; }, [&previews](FilePreview&& preview) { previews.push_back(std::move(preview)); });
    return previews;
}
