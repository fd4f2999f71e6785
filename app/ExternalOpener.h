#pragma once

#include <wx/string.h>

// Opens what lies outside the program: a folder in the system's file
// manager, a page in the browser. The window opens through one of these,
// so that its tests can put in one that only notes what it was asked.
class ExternalOpener
{
public:
    virtual ~ExternalOpener() = default;

    // Each says so, naming the folder or the page, when nothing could be
    // started.
    virtual void OpenFolder(const wxString& folder);
    virtual void OpenPage(const wxString& address);
};
