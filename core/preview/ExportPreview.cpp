#include "ExportPreview.h"

#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "ExportWeighIns.h"
#include "FileFailure.h"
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
    FileFailure failure;
    try
    {
        const FileWeighIns read = ReadFileWeighIns(preview.input.file, options, export_);
        preview.fails = !read.read;
        preview.failure = read.failure;
        for (const WeighIn& weighIn : read.weighIns)
            preview.weighIns.push_back(PreviewWeighIn::Of(weighIn, options.includeTime));
    }
    catch (const std::bad_alloc&)
    {
        FileFailure::Log(_("Not enough memory to convert this file"),
                         wxString::Format(_("Error - Not enough memory to convert this file:\n%s"),
                                          preview.input.name));
        preview.fails = true;
    }
    catch (const std::exception& error)
    {
        const wxString what = wxString::FromUTF8(error.what());
        FileFailure::Log(wxString::Format(_("This file could not be converted (%s)"), what),
                         wxString::Format(_("Error - This file could not be converted (%s):\n%s"), what,
                                          preview.input.name));
        preview.fails = true;
    }
    if (preview.fails)
    {
        preview.weighIns.clear();
        if (!failure.Reason().empty())
            preview.failure = failure.Reason();
    }
    preview.messages = log.Take();
}
} // namespace

void ExportPreview::Read(const std::function<bool()>& stop, const std::function<void(FilePreview&&)>& onFile) const
{
    std::vector<ExportFile> weightFiles;
    for (const BatchInput& input : m_inputs)
        weightFiles.push_back(input.file);
    ExportWeighIns weighIns;
    {
        // What the run says of the body-fat files belongs to the run.
        ThreadLogCapture quiet;
        weighIns.Collect(weightFiles, m_bodyFatFiles, m_options.weightUnit);
    }

    for (const BatchInput& input : m_inputs)
    {
        if (stop())
            return;
        FilePreview preview(input);
        ReadOne(weighIns, m_options, preview);
        onFile(std::move(preview));
    }
}

std::vector<FilePreview> ExportPreview::ReadAll() const
{
    std::vector<FilePreview> previews;
    Read([] { return false; }, [&previews](FilePreview&& preview) { previews.push_back(std::move(preview)); });
    return previews;
}
