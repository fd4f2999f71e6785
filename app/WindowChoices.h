#pragma once

#include "ConversionOptions.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

// What the person has chosen in the main window, as a plain value: read
// from the window in one call (MainFrame::Choices) and given back to it in
// one (MainFrame::ApplyChoices). RememberedChoices keeps it from one run to
// the next. The files chosen are not part of it: they are chosen anew.
struct WindowChoices
{
    // Where the input chooser opens.
    wxString inputFolder;
    // Where EXECUTE writes; empty until there is one.
    wxString outputFolder;
    // The output folder was chosen with its "Browse..." (or remembered from
    // such a choice), not taken from the input.
    bool outputFolderChosen = false;
    // Every option of the run, as the window's controls show them.
    ConversionOptions conversion;
    // The window's place and size on the screen; empty while it is
    // minimized or maximized, and for the window's own place.
    wxRect place;
};
