/*
 * Returns the files set by the program, else the dialog's own.
 */
#include "MultiFileDialog.h"

void MultiFileDialog::GetPaths(wxArrayString& paths) const
{
    if (m_chosenPaths.IsEmpty())
        wxFileDialog::GetPaths(paths);
    else
        paths = m_chosenPaths;
}
