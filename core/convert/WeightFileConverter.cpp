#include "WeightFileConverter.h"

#include "FileModTime.h"
#include "WeighInFileWriter.h"
#include "WeighInFormats.h"
#include "WeightRecordStream.h"
#include "orvwxFileCommon.h"
#include "orvwxJSON.h"

#include <wx/log.h>
#include <wx/stream.h>

#include <optional>

using nlohmann::ordered_json;

bool WeightFileConverter::UseNumberedName(wxFileName& output)
{
    if (orvFileCommon::MakeNumberedFileName(output))
        return true;
    wxLogError("Error saving to duplicate file name:\n%s", output.GetFullPath());
    return false;
}

bool WeightFileConverter::ConvertFile(const wxString& inputPath, const wxString& outputPath,
                                      const ConversionOptions& options)
{
    return Convert(inputPath, outputPath, options, true) == Outcome::Converted;
}

namespace
{
// How a document that is not a list is named in its message.
const char* TypeName(nlohmann::ordered_json::value_t type)
{
    switch (type)
    {
    case ordered_json::value_t::object:
        return "an object";
    case ordered_json::value_t::string:
        return "a string";
    case ordered_json::value_t::boolean:
        return "true or false";
    default:
        return "a number";
    }
}

// A list with records of which not one is a weigh-in is an error (an
// empty list is not): its CSV would hold the header lines only.
bool HasWeighIns(const RecordCounts& counts, const wxString& inputPath)
{
    if (counts.records == 0 || counts.written > 0)
        return true;
    wxLogError("Error - Not one weigh-in could be read: no record has a readable date and a weight:\n%s", inputPath);
    return false;
}

// Lines beyond this size go into the unfinished output file while the
// input is read, so that the lines of a large file are never held whole.
const std::size_t kLinesHeld = 1024 * 1024;
using Outcome = WeightFileConverter::Outcome;

// Reads the whole input into `records`; false, logged, when it cannot.
using Parse = std::function<bool(WeightRecordStream& records)>;

Outcome OutcomeOf(AtomicFileWriter::Result result, const wxString& outputPath, OutputFormat format)
{
    switch (result)
    {
    case AtomicFileWriter::Result::Done:
        return Outcome::Converted;
    case AtomicFileWriter::Result::TargetTaken:
        return Outcome::OutputTaken;
    case AtomicFileWriter::Result::Failed:
        wxLogError("Error saving %s file:\n%s", FormatName(format), outputPath);
        return Outcome::Failed;
    case AtomicFileWriter::Result::NotAFile:
        break;
    }
    return Outcome::Failed;
}

// What a conversion has to say about its input once it is written.
struct Remarks
{
    RecordCounts counts;
    wxString unitWarning;
};

// One conversion; no outcome when writing early failed.
std::optional<Outcome> ConvertOnce(const Parse& parse, const wxString& inputPath, const wxString& outputPath,
                                   const ConversionOptions& options, bool replaceExisting, bool writeEarly,
                                   Remarks& remarks)
{
    const std::unique_ptr<WeighInFormat> format = MakeWeighInFormat(options);
    WeighInFileWriter writer(*format);
    WeightRecordStream records(options, *format);
    if (writeEarly)
        records.HandLinesTo(kLinesHeld, [&](const std::string& lines)
                            { return writer.WriteEarly(outputPath, replaceExisting, lines); });
    if (!parse(records))
    {
        wxLogError("Failed to load JSON file:\n%s", inputPath);
        return Outcome::Failed;
    }
    const ordered_json::value_t type = records.TopLevelType();
    if (type == ordered_json::value_t::null || type == ordered_json::value_t::discarded)
    {
        wxLogError("No JSON contents to save:\n%s", inputPath);
        return Outcome::Failed;
    }
    if (type != ordered_json::value_t::array)
    {
        wxLogError("Error - The file holds %s, not a list of weigh-in records:\n%s", TypeName(type), inputPath);
        return Outcome::Failed;
    }
    if (!HasWeighIns(records.Counts(), inputPath))
        return Outcome::Failed;

    const AtomicFileWriter::Result result = writer.Save(outputPath, records.Lines(), replaceExisting);
    if (writer.EarlyWriteFailed())
        return std::nullopt;
    remarks.counts = records.Counts();
    remarks.unitWarning = records.Units().Warning(inputPath);
    return OutcomeOf(result, outputPath, options.format);
}

// Writing while reading logs nothing; when it fails the input is converted
// again holding its lines, which logs the failure as it was met.
Outcome ConvertParsed(const Parse& parse, const wxString& inputName, const wxString& outputPath,
                      const ConversionOptions& options, bool replaceExisting)
{
    Remarks remarks;
    std::optional<Outcome> outcome = ConvertOnce(parse, inputName, outputPath, options, replaceExisting, true, remarks);
    if (!outcome)
        outcome = ConvertOnce(parse, inputName, outputPath, options, replaceExisting, false, remarks);
    if (outcome != Outcome::Converted)
        return *outcome;
    const wxString counted = remarks.counts.Remarks(inputName);
    if (!counted.empty())
        wxLogWarning("%s", counted);
    if (!remarks.unitWarning.empty())
        wxLogWarning("%s", remarks.unitWarning);
    return Outcome::Converted;
}
} // namespace

// Loading and writing are done in one pass (WeightRecordStream): the same
// messages and results as loading the whole document and then writing it,
// at a fraction of the time and memory for large files. The output file
// stays unfinished and invisible until the input has been read to its end,
// so that nothing is written for an input that turns out to be broken.
WeightFileConverter::Outcome WeightFileConverter::Convert(const wxString& inputPath, const wxString& outputPath,
                                                          const ConversionOptions& options, bool replaceExisting)
{
    const bool keepFileTime = options.keepFileTime;
    FileModTime inputTime;
    const bool timeRead = keepFileTime && inputTime.Read(inputPath);
    const Parse parse = [&](WeightRecordStream& records) {
        return orvJSON::ParseJSONFile(wxFileName(inputPath), records);
    };
    const Outcome outcome = ConvertParsed(parse, inputPath, outputPath, options, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime)
        GiveTime(inputTime, timeRead, inputPath, outputPath, options.format);
    return outcome;
}

WeightFileConverter::Outcome WeightFileConverter::ConvertStream(const Opener& open, const wxString& inputName,
                                                                const wxString& outputPath,
                                                                const ConversionOptions& options,
                                                                bool replaceExisting)
{
    const Parse parse = [&](WeightRecordStream& records) {
        const std::unique_ptr<wxInputStream> stream = open();
        return stream && orvJSON::ParseJSONFromFile(*stream, records);
    };
    return ConvertParsed(parse, inputName, outputPath, options, replaceExisting);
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
        wxLogWarning("%s: its modification time could not be read; the %s file has the time it was written.",
                     inputPath, FormatName(format));
}
