#pragma once

#include <wx/apptrait.h>

// Makes the toolkit use MyLogGui as the program's log target.
class MyAppTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override;
};
