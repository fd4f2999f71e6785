/*
 * Returns the folder set by the program, else the dialog's own.
 */
#include "FolderDialog.h"

wxString FolderDialog::GetPath() const
{
    return m_chosenPath.IsEmpty() ? wxDirDialog::GetPath() : m_chosenPath;
}
