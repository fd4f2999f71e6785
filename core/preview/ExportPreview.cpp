#include "ExportPreview.h"

#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "ExportWeighIns.h"
#include "FileFailure.h"
#include "FileWeighIns.h"
#include "ThreadLogCapture.h"
#include "WeighInSink.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <new>
#include <optional>
#include <stdexcept>

ExportPreview::ExportPreview(const ExportDiscovery& found, const ConversionOptions& options, Messages messages)
    : m_inputs(BatchRun::InRunOrder(found)), m_bodyFatFiles(found.BodyFatFiles()), m_options(options),
      m_messages(messages)
{
}

namespace
{
// Keeps each weigh-in as the preview shows it, as soon as it is read: the
// whole WeighIns of a file are never held.
class PreviewList : public WeighInSink
{
public:
    PreviewList(std::deque<PreviewWeighIn>& list, bool withTime) : m_list(list), m_withTime(withTime) {}
    void Take(const WeighIn& weighIn) override { m_list.push_back(PreviewWeighIn::Of(weighIn, m_withTime)); }

private:
    std::deque<PreviewWeighIn>& m_list;
    bool m_withTime;
};

// A file the run would fail on for a reason of its own is read to the
// same end here: its error, and no weigh-ins. A stop asked for leaves
// through ReadingStopped, the file unfinished. The file's messages are
// kept in the preview when `keep` is given, and logged otherwise.
void ReadOne(const ExportWeighIns& export_, const ConversionOptions& options, const StopRequest& stop,
             FilePreview& preview, std::optional<ThreadLogCapture>& keep)
{
    FileFailure failure;
    try
    {
        PreviewList list(preview.weighIns, options.includeTime);
        RecordCounts counts;
        preview.fails = !ReadFileWeighIns(preview.input.file, options, export_, list, counts,
                                          {stop, [&preview] { preview.weighIns.clear(); }});
    }
    catch (const std::bad_alloc&)
    {
        preview.weighIns = {}; // its memory given back before the message is made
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
        preview.weighIns = {};
        preview.failure = failure.Reason();
        // A file that could not even be opened, as its opening logged.
        if (preview.failure.empty())
            preview.failure = _("The file could not be opened");
    }
    if (keep)
        preview.messages = keep->Take();
}
} // namespace

// `stop` is asked before each file and as each is read, so that a large
// file is left within moments of the request.
void ExportPreview::Read(const std::function<bool()>& stop, const std::function<void(FilePreview&&)>& onFile) const
{
    std::vector<ExportFile> weightFiles;
    for (const BatchInput& input : m_inputs)
        weightFiles.push_back(input.file);
    ConversionOptions options = m_options;
    try
    {
        ExportWeighIns weighIns;
        ExportUnit unit;
        {
            // What the run says of the body-fat files belongs to the run.
            ThreadLogCapture quiet;
            // An Apple Health export is read here, once, its records kept
            // for its weigh-ins.
            weighIns.WatchAppleHealth(stop, {});
            unit = ExportUnit::Decide(weightFiles, m_options.weightUnit, &weighIns);
            options.weightUnit = unit.Unit();
            weighIns.Collect(weightFiles, m_bodyFatFiles, options.weightUnit, stop);
        }

        for (const BatchInput& input : m_inputs)
        {
            if (stop())
                return;
            FilePreview preview(input);
            std::optional<ThreadLogCapture> keep;
            if (m_messages == Messages::Kept)
                keep.emplace();
            preview.unit = unit;
            ReadOne(weighIns, options, stop, preview, keep);
            onFile(std::move(preview));
        }
    }
    catch (const ReadingStopped&)
    {
    }
}
