#pragma once

#include <wx/filedlg.h>

// The toolkit's file chooser, whose chosen files can also be given by the
// program: automated runs (the GUI tests) answer the modal dialog through a
// hook, where no person clicks, and hand it the files "chosen".
class MultiFileDialog : public wxFileDialog
{
public:
    using wxFileDialog::wxFileDialog;

    void GetPaths(wxArrayString& paths) const override;
    void SetChosenPaths(const wxArrayString& paths) { m_chosenPaths = paths; }

private:
    wxArrayString m_chosenPaths;
};
