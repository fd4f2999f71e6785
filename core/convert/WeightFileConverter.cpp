#include "WeightFileConverter.h"

#include "FileFailure.h"
#include "FileModTime.h"
#include "HeldWeighIns.h"
#include "WeighInFileWriter.h"
#include "WeighInFormats.h"
#include "WeightRecordSource.h"
#include "WeightRecordStream.h"
#include "orvwxFileCommon.h"
#include "orvwxJSON.h"

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/translation.h>

#include <optional>

using nlohmann::ordered_json;

bool WeightFileConverter::UseNumberedName(wxFileName& output)
{
    if (orvFileCommon::MakeNumberedFileName(output))
        return true;
    FileFailure::Log(_("No free name for the output file"),
                     wxString::Format(_("Error saving to duplicate file name:\n%s"), output.GetFullPath()));
    return false;
}

namespace
{
// The error for a document that is not a list, naming what it is.
void LogNotAList(nlohmann::ordered_json::value_t type, const wxString& inputPath)
{
    switch (type)
    {
    case ordered_json::value_t::object:
        FileFailure::Log(_("The file holds an object, not a list of weigh-in records"),
                         wxString::Format(_("Error - The file holds an object, not a list of weigh-in records:\n%s"),
                                          inputPath));
        return;
    case ordered_json::value_t::string:
        FileFailure::Log(_("The file holds a string, not a list of weigh-in records"),
                         wxString::Format(_("Error - The file holds a string, not a list of weigh-in records:\n%s"),
                                          inputPath));
        return;
    case ordered_json::value_t::boolean:
        FileFailure::Log(
            _("The file holds true or false, not a list of weigh-in records"),
            wxString::Format(_("Error - The file holds true or false, not a list of weigh-in records:\n%s"),
                             inputPath));
        return;
    default:
        FileFailure::Log(_("The file holds a number, not a list of weigh-in records"),
                         wxString::Format(_("Error - The file holds a number, not a list of weigh-in records:\n%s"),
                                          inputPath));
        return;
    }
}

// A list with records of which not one is a weigh-in is an error (an
// empty list is not): its CSV would hold the header lines only. When
// records had a date and a weight, the error says what left them out (a
// date a FIT file cannot hold, a weight no person has...). Weigh-ins left
// out for their dates were weigh-ins all the same.
bool HasWeighIns(const RecordCounts& counts, const wxString& inputPath)
{
    if (counts.records == 0 || counts.written > 0 || counts.outsideRange > 0)
        return true;
    if (counts.withoutDate + counts.withoutWeight == counts.records)
        FileFailure::Log(
            _("Not one weigh-in could be read: no record has a readable date and a weight"),
            wxString::Format(
                _("Error - Not one weigh-in could be read: no record has a readable date and a weight:\n%s"),
                inputPath));
    else
        FileFailure::Log(wxString::Format(_("Not one weigh-in could be written: %s"), counts.Described()),
                         // TRANSLATORS: %s says what became of the records, as "1 record skipped (...)".
                         wxString::Format(_("Error - Not one weigh-in could be written: %s:\n%s"),
                                          counts.Described(), inputPath));
    return false;
}

// Lines beyond this size go into the unfinished output file while the
// input is read, so that the lines of a large file are never held whole.
const std::size_t kLinesHeld = 1024 * 1024;
using Outcome = WeightFileConverter::Outcome;

Outcome OutcomeOf(AtomicFileWriter::Result result, const wxString& outputPath, OutputFormat format)
{
    switch (result)
    {
    case AtomicFileWriter::Result::Done:
        return Outcome::Converted;
    case AtomicFileWriter::Result::TargetTaken:
        return Outcome::OutputTaken;
    case AtomicFileWriter::Result::Failed:
        FileFailure::Log(wxString::Format(_("The %s file could not be saved"), FormatName(format)),
                         wxString::Format(_("Error saving %s file:\n%s"), FormatName(format), outputPath));
        return Outcome::Failed;
    case AtomicFileWriter::Result::NotAFile:
        break;
    }
    return Outcome::Failed;
}

// What a conversion has to say about its input once it is read. Whether
// its weights look like the other unit is said once for the whole run
// (ExportUnit), not here.
struct Remarks
{
    RecordCounts counts;
};

// Reads the whole input into `records`: Failed, logged, when it does not
// read or is not a list that gives a weigh-in; ReadAgain when the fast
// reader refused it (read again into fresh records).
WeightRecordSource::Result ReadRecords(WeightRecordSource& input, const wxString& inputPath,
                                       WeightRecordStream& records)
{
    using Result = WeightRecordSource::Result;
    const Result result = input.ReadInto(records);
    if (result == Result::ReadAgain)
        return result;
    if (result == Result::Failed)
    {
        FileFailure::Log(_("Failed to load JSON file"),
                         wxString::Format(_("Failed to load JSON file:\n%s"), inputPath));
        return Result::Failed;
    }
    const ordered_json::value_t type = records.TopLevelType();
    if (type == ordered_json::value_t::null || type == ordered_json::value_t::discarded)
    {
        FileFailure::Log(_("No JSON contents to save"), wxString::Format(_("No JSON contents to save:\n%s"), inputPath));
        return Result::Failed;
    }
    if (type != ordered_json::value_t::array)
    {
        LogNotAList(type, inputPath);
        return Result::Failed;
    }
    return HasWeighIns(records.Counts(), inputPath) ? Result::Read : Result::Failed;
}

Remarks RemarksOf(const WeightRecordStream& records, const wxString& /*inputName*/)
{
    return {records.Counts()};
}

void WarnOfRemarks(const Remarks& remarks, const wxString& inputName)
{
    const wxString counted = remarks.counts.Remarks(inputName);
    if (!counted.empty())
        wxLogWarning("%s", counted);
}

// The weigh-ins of a whole input handed to `sink`, and nothing written.
bool ReadParsedWeighIns(WeightRecordSource& input, const wxString& inputName, const ConversionOptions& options,
                        WeighInSink& sink, RecordCounts& counts, const WeightFileConverter::ReadControl& control)
{
    for (;;)
    {
        HeldWeighIns held;
        WeightRecordStream records(options, control.restart ? sink : held);
        records.StopWhen(control.stop);
        switch (ReadRecords(input, inputName, records))
        {
        case WeightRecordSource::Result::ReadAgain:
            if (control.restart)
                control.restart();
            continue;
        case WeightRecordSource::Result::Failed:
            return false;
        case WeightRecordSource::Result::Read:
            break;
        }
        held.HandTo(sink);
        const Remarks remarks = RemarksOf(records, inputName);
        WarnOfRemarks(remarks, inputName);
        counts = remarks.counts;
        return true;
    }
}

// One conversion; no outcome when the input is to be read again or writing
// early failed (`earlyWriteFailed`).
std::optional<Outcome> ConvertOnce(WeightRecordSource& input, const wxString& inputPath, const wxString& outputPath,
                                   const ConversionOptions& options, bool replaceExisting, bool writeEarly,
                                   Remarks& remarks, bool& earlyWriteFailed)
{
    const std::unique_ptr<WeighInFormat> format = MakeWeighInFormat(options);
    WeighInFileWriter writer(*format);
    WeightRecordStream records(options, *format);
    if (writeEarly)
        records.HandLinesTo(kLinesHeld, [&](const std::string& lines)
                            { return writer.WriteEarly(outputPath, replaceExisting, lines); });
    switch (ReadRecords(input, inputPath, records))
    {
    case WeightRecordSource::Result::Read:
        break;
    case WeightRecordSource::Result::ReadAgain:
        return std::nullopt;
    case WeightRecordSource::Result::Failed:
        return Outcome::Failed;
    }
    remarks = RemarksOf(records, inputPath);
    if (records.Counts().written == 0 && records.Counts().outsideRange > 0)
        return Outcome::NothingToWrite;

    const AtomicFileWriter::Result result = writer.Save(outputPath, records.Lines(), replaceExisting);
    earlyWriteFailed = writer.EarlyWriteFailed();
    if (earlyWriteFailed)
        return std::nullopt;
    return OutcomeOf(result, outputPath, options.format);
}

// Writing while reading logs nothing; when it fails the input is converted
// again holding its lines, which logs the failure as it was met. An input
// the fast reader refused is converted again from the start by the library
// parser, whatever was written early discarded with its writer.
Outcome ConvertParsed(WeightRecordSource& input, const wxString& inputName, const wxString& outputPath,
                      const ConversionOptions& options, bool replaceExisting, RecordCounts* counts)
{
    Remarks remarks;
    std::optional<Outcome> outcome;
    for (bool writeEarly = true; !outcome;)
    {
        bool earlyWriteFailed = false;
        outcome = ConvertOnce(input, inputName, outputPath, options, replaceExisting, writeEarly, remarks,
                              earlyWriteFailed);
        writeEarly = writeEarly && !earlyWriteFailed;
    }
    if (counts)
        *counts = remarks.counts;
    if (outcome != Outcome::Converted && outcome != Outcome::NothingToWrite)
        return *outcome;
    WarnOfRemarks(remarks, inputName);
    return *outcome;
}

} // namespace

// Loading and writing are done in one pass (WeightRecordSource,
// WeightRecordStream): the same
// messages and results as loading the whole document and then writing it,
// at a fraction of the time and memory for large files. The output file
// stays unfinished and invisible until the input has been read to its end,
// so that nothing is written for an input that turns out to be broken.
WeightFileConverter::Outcome WeightFileConverter::Convert(const wxString& inputPath, const wxString& outputPath,
                                                          const ConversionOptions& options, bool replaceExisting,
                                                          RecordCounts* counts)
{
    const bool keepFileTime = options.keepFileTime;
    FileModTime inputTime;
    const bool timeRead = keepFileTime && inputTime.Read(inputPath);
    WeightRecordSource input(WeightRecordSource::FileOpener(inputPath));
    const Outcome outcome = ConvertParsed(input, inputPath, outputPath, options, replaceExisting, counts);
    if (outcome == Outcome::Converted && keepFileTime)
        GiveTime(inputTime, timeRead, inputPath, outputPath, options.format);
    return outcome;
}

WeightFileConverter::Outcome WeightFileConverter::ConvertStream(const Opener& open, const wxString& inputName,
                                                                const wxString& outputPath,
                                                                const ConversionOptions& options,
                                                                bool replaceExisting, RecordCounts* counts)
{
    WeightRecordSource input(open);
    return ConvertParsed(input, inputName, outputPath, options, replaceExisting, counts);
}

bool WeightFileConverter::ReadWeighIns(const wxString& inputPath, const ConversionOptions& options,
                                       WeighInSink& sink, RecordCounts& counts, const ReadControl& control)
{
    WeightRecordSource input(WeightRecordSource::FileOpener(inputPath));
    return ReadParsedWeighIns(input, inputPath, options, sink, counts, control);
}

bool WeightFileConverter::ReadStreamWeighIns(const Opener& open, const wxString& inputName,
                                             const ConversionOptions& options, WeighInSink& sink,
                                             RecordCounts& counts, const ReadControl& control)
{
    WeightRecordSource input(open);
    return ReadParsedWeighIns(input, inputName, options, sink, counts, control);
}

WeightFileConverter::Outcome WeightFileConverter::SaveWeighIns(WeighInFormat& format, const std::string& body,
                                                               const wxString& outputPath,
                                                               const ConversionOptions& options, bool replaceExisting)
{
    return OutcomeOf(WeighInFileWriter(format).Save(outputPath, body, replaceExisting), outputPath, options.format);
}

// Without the input's time the output keeps the time of its writing: there
// is no valid time to give it.
void WeightFileConverter::GiveTime(const FileModTime& inputTime, bool timeRead, const wxString& inputPath,
                                   const wxString& outputPath, OutputFormat format)
{
    if (timeRead)
        inputTime.ApplyTo(outputPath);
    else
        wxLogWarning(_("%s: its modification time could not be read; the %s file has the time it was written."),
                     inputPath, FormatName(format));
}
