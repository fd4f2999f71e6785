#include "FileWeighIns.h"

#include "AppleHealthInRun.h"
#include "ExportFile.h"
#include "ExportWeighIns.h"
#include "FileFailure.h"
#include "GoogleHealthConverter.h"
#include "StoppableInputStream.h"
#include "WeighInSink.h"
#include "WeightFileConverter.h"

#include <wx/log.h>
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
// The weigh-ins of an Apple Health export, from its records read once for
// the run, less those another file of the run gives (AppleHealthInRun).
// An export without a single body-mass record, or whose records give not
// one weigh-in, fails: there is nothing to write for it (one whose every
// weigh-in another file gives does not).
bool ReadAppleHealthWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_,
                             WeighInSink& sink, RecordCounts& counts)
{
    const ExportWeighIns::AppleHealthRead& read = export_.AppleHealth(file);
    const wxString name = file.MessageName();
    if (!read.read)
    {
        FileFailure::Log(read.failure, read.failure + ":\n" + name);
        return false;
    }
    if (read.records.MassCount() == 0)
    {
        FileFailure::Log(_("This Apple Health export holds no weigh-ins"),
                         wxString::Format(_("This Apple Health export holds no weigh-ins:\n%s"), name));
        return false;
    }
    CountedWeighIns counted(sink, counts.written);
    AppleHealthInRun inRun(export_, name, options.includeTime, counted);
    const RecordCounts made = read.records.WeighIns(options, inRun);
    counts.outsideRange += made.outsideRange;
    counts.inOtherFiles += inRun.LeftOut();
    if (made.written + made.outsideRange == 0)
    {
        FileFailure::Log(wxString::Format(_("Not one weigh-in could be written: %s"), made.Described()),
                         wxString::Format(_("Error - Not one weigh-in could be written: %s:\n%s"),
                                          made.Described(), name));
        return false;
    }
    inRun.Finish();
    if (read.records.Unreadable() > 0)
        wxLogWarning(wxPLURAL("%d weight, BMI, body-fat or height record that could not be read was left out "
                              "of:\n%s",
                              "%d weight, BMI, body-fat or height records that could not be read were left out "
                              "of:\n%s",
                              read.records.Unreadable()),
                     read.records.Unreadable(), name);
    const wxString remarks = made.Remarks(name);
    if (!remarks.empty())
        wxLogWarning("%s", remarks);
    return true;
}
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
    if (file.GetKind() == ExportFile::Kind::AppleHealthXml)
        return ReadAppleHealthWeighIns(file, options, export_, sink, counts);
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
    counts.inOtherFiles += readingCounts.inOtherFiles;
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
