#include "WeightFileConverter.h"

#include "FileModTime.h"
#include "WeightCsvWriter.h"
#include "WeightRecordStream.h"
#include "orvwxFileCommon.h"
#include "orvwxJSON.h"

#include <wx/log.h>

using nlohmann::ordered_json;

wxFileName WeightFileConverter::OutputFileNameFor(const wxString& inputPath, const wxString& outputFolder)
{
    const wxString name = orvFileCommon::RemoveExtension(orvFileCommon::GetFileNamePart(inputPath), wxEmptyString);
    return wxFileName(outputFolder, name + ".csv");
}

bool WeightFileConverter::UseNumberedName(wxFileName& output)
{
    if (orvFileCommon::MakeNumberedFileName(output))
        return true;
    wxLogError("Error saving to duplicate file name:\n%s", output.GetFullPath());
    return false;
}

bool WeightFileConverter::ConvertFile(const wxString& inputPath, const wxString& outputPath, bool includeTime,
                                      bool keepFileTime)
{
    return Convert(inputPath, outputPath, includeTime, keepFileTime, true) == Outcome::Converted;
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

// The records were read: says why nothing can be written, or, once the CSV
// is written, what was left out or changed.
bool HasWeighIns(const RecordCounts& counts, const wxString& inputPath)
{
    if (counts.records == 0 || counts.written > 0)
        return true;
    wxLogError("Error - Not one weigh-in could be read: no record has a readable date and a weight:\n%s", inputPath);
    return false;
}
} // namespace

// Loading and writing are done in one pass (WeightRecordStream): the same
// messages and results as loading the whole document and then writing it,
// at a fraction of the time and memory for large files. The lines are kept
// until the input has been read to its end, so that nothing is written for
// an input that turns out to be broken.
WeightFileConverter::Outcome WeightFileConverter::Convert(const wxString& inputPath, const wxString& outputPath,
                                                          bool includeTime, bool keepFileTime, bool replaceExisting)
{
    FileModTime inputTime;
    const bool timeRead = keepFileTime && inputTime.Read(inputPath);

    WeightRecordStream records(includeTime);
    const bool parsed = orvJSON::ParseJSONFile(wxFileName(inputPath), records);
    const Outcome outcome = Write(records, parsed, inputPath, outputPath, includeTime, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime)
        GiveTime(inputTime, timeRead, inputPath, outputPath);
    return outcome;
}

// Without the input's time the output keeps the time of its writing: there
// is no valid time to give it.
void WeightFileConverter::GiveTime(const FileModTime& inputTime, bool timeRead, const wxString& inputPath,
                                   const wxString& outputPath)
{
    if (timeRead)
        inputTime.ApplyTo(outputPath);
    else
        wxLogWarning("%s: its modification time could not be read; the CSV file has the time it was written.",
                     inputPath);
}

WeightFileConverter::Outcome WeightFileConverter::ConvertStream(wxInputStream& input, const wxString& inputName,
                                                                const wxString& outputPath, bool includeTime,
                                                                bool replaceExisting)
{
    WeightRecordStream records(includeTime);
    const bool parsed = orvJSON::ParseJSONFromFile(input, records);
    return Write(records, parsed, inputName, outputPath, includeTime, replaceExisting);
}

WeightFileConverter::Outcome WeightFileConverter::Write(const WeightRecordStream& records, bool parsed,
                                                        const wxString& inputName, const wxString& outputPath,
                                                        bool includeTime, bool replaceExisting)
{
    if (!parsed)
    {
        wxLogError("Failed to load JSON file:\n%s", inputName);
        return Outcome::Failed;
    }
    const ordered_json::value_t type = records.TopLevelType();
    if (type == ordered_json::value_t::null || type == ordered_json::value_t::discarded)
    {
        wxLogError("No JSON contents to save:\n%s", inputName);
        return Outcome::Failed;
    }
    if (type != ordered_json::value_t::array)
    {
        wxLogError("Error - The file holds %s, not a list of weigh-in records:\n%s", TypeName(type), inputName);
        return Outcome::Failed;
    }
    if (!HasWeighIns(records.Counts(), inputName))
        return Outcome::Failed;

    const Outcome outcome = SaveLines(records.Lines(), outputPath, includeTime, replaceExisting);
    const wxString remarks = records.Counts().Remarks(inputName);
    if (outcome == Outcome::Converted && !remarks.empty())
        wxLogWarning("%s", remarks);
    return outcome;
}

WeightFileConverter::Outcome WeightFileConverter::SaveLines(const std::string& lines, const wxString& outputPath,
                                                            bool includeTime, bool replaceExisting)
{
    switch (WeightCsvWriter(includeTime).SaveCSVLines(outputPath, lines, replaceExisting))
    {
    case AtomicFileWriter::Result::Done:
        return Outcome::Converted;
    case AtomicFileWriter::Result::TargetTaken:
        return Outcome::OutputTaken;
    case AtomicFileWriter::Result::Failed:
        wxLogError("Error saving CSV file:\n%s", outputPath);
        return Outcome::Failed;
    case AtomicFileWriter::Result::NotAFile:
        break;
    }
    return Outcome::Failed;
}
