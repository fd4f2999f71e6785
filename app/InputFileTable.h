#pragma once

#include "BatchInput.h"
#include "ConversionOptions.h"
#include "FileDays.h"

#include <wx/dataview.h>

#include <vector>

struct FilePreview;

// The weight files a run will convert, one row each in the run's order:
// where the file is, its kind, the weigh-ins it gives, its first and last
// date and its state in words. Rows are filled in as the files are read.
// Columns sort and resize; a long location is shortened in its middle and
// shown whole in a tooltip.
class InputFileTable : public wxDataViewListCtrl
{
public:
    enum Column
    {
        Location,
        Kind,
        WeighIns,
        FirstDate,
        LastDate,
        State
    };

    explicit InputFileTable(wxWindow* parent);

    // One row per file, each still being read.
    void ShowFiles(const std::vector<BatchInput>& inputs);
    // Fills in the row of the `row`-th file of the last ShowFiles, read
    // without a range of dates: its counts and dates are those within the
    // range last given to ShowRange.
    void ShowPreview(std::size_t row, const FilePreview& preview);
    // Counts again, within the range of `options`, the rows filled in.
    void ShowRange(const ConversionOptions& options);
    // Every row not filled in yet says it was not read: reading stopped.
    void ShowNotRead();

    // The location and the state share the width the other columns leave.
    void FitColumns();

    // The text of a cell, whatever the order the rows are shown in.
    wxString CellText(std::size_t row, Column column) const;

private:
    class Store;

    // What a row keeps of its file's preview.
    struct Read
    {
        bool filled = false;
        bool fails = false;
        wxString reason; // FilePreview::Reason
        FileDays days;
    };
    void ShowCounts(std::size_t row);
    void OnMotion(wxMouseEvent& event);

    Store* m_store = nullptr;
    std::vector<Read> m_read;
    ConversionOptions m_range;
    std::vector<wxString> m_tips;
    int m_narrowestState = 0;
};
