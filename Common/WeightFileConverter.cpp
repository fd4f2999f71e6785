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

// Loading and writing are done in one pass (WeightRecordStream): the same
// messages and results as loading the whole document and then writing it,
// at a fraction of the time and memory for large files. The lines are kept
// until the input has been read to its end, so that nothing is written for
// an input that turns out to be broken.
WeightFileConverter::Outcome WeightFileConverter::Convert(const wxString& inputPath, const wxString& outputPath,
                                                          bool includeTime, bool keepFileTime,
                                                          bool /*replaceExisting*/)
{
    // When the input's time cannot be read the output simply keeps the
    // time of its writing: there is no valid time to give it.
    FileModTime inputTime;
    if (keepFileTime)
        inputTime.Read(inputPath);

    WeightRecordStream records(includeTime);
    if (!orvJSON::ParseJSONFile(wxFileName(inputPath), records))
    {
        wxLogError("Failed to load JSON file:\n%s", inputPath);
        return Outcome::Failed;
    }
    if (records.TopLevelType() == ordered_json::value_t::null ||
        records.TopLevelType() == ordered_json::value_t::discarded)
    {
        wxLogError("No JSON contents to save:\n%s", inputPath);
        return Outcome::Failed;
    }
    // A document that is not an array gives no file and only this message.
    if (records.TopLevelType() != ordered_json::value_t::array ||
        !WeightCsvWriter(includeTime).SaveCSVLines(outputPath, records.Lines()))
    {
        wxLogError("Error saving CSV file:\n%s", outputPath);
        return Outcome::Failed;
    }
    if (keepFileTime)
        inputTime.ApplyTo(outputPath);
    return Outcome::Converted;
}
