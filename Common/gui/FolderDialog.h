#pragma once

#include <wx/dirdlg.h>

// The toolkit's folder chooser, whose chosen folder can also be given by the
// program, for automated runs that answer the modal dialog through a hook.
class FolderDialog : public wxDirDialog
{
public:
    FolderDialog(wxWindow* parent, const wxString& title, const wxString& startFolder, long style)
        : wxDirDialog(parent, title, startFolder, style), m_startFolder(startFolder)
    {
    }

    wxString GetPath() const override;
    const wxString& GetStartFolder() const { return m_startFolder; }
    void SetChosenPath(const wxString& path) { m_chosenPath = path; }

private:
    wxString m_startFolder;
    wxString m_chosenPath;
};
