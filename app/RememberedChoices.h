#pragma once

#include <wx/string.h>

#include <memory>

class MainFrame;
class wxConfigBase;

// What the window remembers from one run to the next, per user: the last
// input folder, the output folder the person chose, the options (the time
// options, the weights' unit and the kind of output file), and the
// window's size and position. A stored value that no longer fits (a folder
// that is gone, a value that is not one of the choices, a place off every
// screen, a damaged file) leaves the window's default, without a word.
class RememberedChoices
{
public:
    // Keeps them in `store`; `folder`, if given, is made (with its parents)
    // before the first save.
    explicit RememberedChoices(std::unique_ptr<wxConfigBase> store, const wxString& folder = wxString());
    ~RememberedChoices();

    // The person's own: the file quillory/quillory.conf under the XDG
    // configuration folder ($XDG_CONFIG_HOME, else ~/.config) on Linux,
    // the registry under the current user on Windows. A file that cannot
    // be read is taken as empty.
    static std::unique_ptr<RememberedChoices> ForUser();
    // Kept in the file `path` (made when first saved, with its folder).
    static std::unique_ptr<RememberedChoices> InFile(const wxString& path);

    void Restore(MainFrame& frame) const;
    // Problems saving (a read-only folder, a full disk) are not reported:
    // the next run starts with the defaults.
    void Save(const MainFrame& frame);

private:
    wxString ReadFolder(const wxString& key) const;
    bool ReadFlag(const wxString& key, bool fallback) const;
    // The index of the stored name among `names`, else `fallback`.
    int ReadChoice(const wxString& key, const char* const (&names)[2], int fallback) const;
    void RestorePlace(MainFrame& frame) const;

    std::unique_ptr<wxConfigBase> m_store;
    wxConfigBase& m_config;
    wxString m_folder;
};
