// The frame's CSV writing: the shared writer with the window's options.

#include "MainFrame.h"

#include "WeightCsvWriter.h"

#include <nlohmann/json.hpp>

bool MainFrame::SaveCSVFile(wxString path, const nlohmann::ordered_json& doc)
{
    return WeightCsvWriter(ChosenOptions()).SaveCSVFile(path, doc);
}

bool MainFrame::WriteWeightRecords(wxFFile& file, const nlohmann::ordered_json& doc)
{
    return WeightCsvWriter(ChosenOptions()).WriteWeightRecords(file, doc);
}
