#pragma once

#include "WindowChoices.h"

#include <wx/string.h>

#include <initializer_list>
#include <memory>

class wxConfigBase;

// What the window remembers from one run to the next, per user: the last
// input folder, the output folder the person chose, the options (the time
// options, the weights' unit and the kind of output file), and the
// window's size and position, as one WindowChoices. A stored value that
// no longer fits (a folder that is gone, a value that is not one of the
// choices, a damaged file) leaves the window's default, without a word;
// the window itself decides whether a place is on a screen.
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

    // `defaults` with each value stored in place of its own.
    WindowChoices Read(const WindowChoices& defaults) const;
    // Problems saving (a read-only folder, a full disk) are not reported:
    // the next run starts with the defaults. An empty place leaves the one
    // stored before (the window was minimized or maximized).
    void Save(const WindowChoices& choices);

private:
    wxString ReadFolder(const wxString& key) const;
    bool ReadFlag(const wxString& key, bool fallback) const;
    // The value among `values` whose name (as `name` gives it) is stored,
    // else `fallback`.
    template <typename Value>
    Value ReadNamed(const wxString& key, std::initializer_list<Value> values, const char* (*name)(Value),
                    Value fallback) const;
    wxRect ReadPlace(const wxRect& fallback) const;

    std::unique_ptr<wxConfigBase> m_store;
    wxConfigBase& m_config;
    wxString m_folder;
};
