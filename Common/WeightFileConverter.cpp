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
    if (!orvJSON::ParseJSONFile(wxFileName(inputPath), records))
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

    switch (WeightCsvWriter(includeTime).SaveCSVLines(outputPath, records.Lines(), replaceExisting))
    {
    case AtomicFileWriter::Result::Done:
        break;
    case AtomicFileWriter::Result::TargetTaken:
        return Outcome::OutputTaken;
    case AtomicFileWriter::Result::Failed:
        wxLogError("Error saving CSV file:\n%s", outputPath);
        return Outcome::Failed;
    case AtomicFileWriter::Result::NotAFile:
        return Outcome::Failed;
    }
    const wxString remarks = records.Counts().Remarks(inputPath);
    if (!remarks.empty())
        wxLogWarning("%s", remarks);
    // Without the input's time the output keeps the time of its writing:
    // there is no valid time to give it.
    if (timeRead)
        inputTime.ApplyTo(outputPath);
    else if (keepFileTime)
        wxLogWarning("%s: its modification time could not be read; the CSV file has the time it was written.",
                     inputPath);
    return Outcome::Converted;
}
