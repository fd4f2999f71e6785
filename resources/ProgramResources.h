#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// The program's pictures, looked up by their resource names ("programicon",
// "programiconbmp", "tessarin", "aboutback"). On Windows they come from the
// executable's resources; elsewhere from PNG data compiled into the binary.
// A name that is not known gives an invalid bitmap or icon.
namespace ProgramResources
{
wxBitmap LoadBitmap(const wxString& name);
wxIcon LoadIcon(const wxString& name);
}
