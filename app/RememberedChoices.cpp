#include "RememberedChoices.h"

#include "ConversionOptions.h"
#include "MainFrame.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <wx/fileconf.h>

namespace
{
const char kInputFolder[] = "/Folders/Input";
const char kOutputFolder[] = "/Folders/Output";
const char kIncludeTime[] = "/Options/IncludeTime";
const char kKeepFileTime[] = "/Options/KeepFileTime";
const char kWeightUnit[] = "/Options/WeightUnit";
const char kFormat[] = "/Options/Format";
// The names stored for the choices, in the order of the window's lists:
// the units' symbols and the formats' extensions, as on the command line.
const char* const kWeightUnits[] = {UnitSymbol(WeightUnit::Pounds), UnitSymbol(WeightUnit::Kilograms)};
const char* const kFormats[] = {FormatExtension(OutputFormat::Csv), FormatExtension(OutputFormat::Fit)};
const char kLeft[] = "/Window/Left";
const char kTop[] = "/Window/Top";
const char kWidth[] = "/Window/Width";
const char kHeight[] = "/Window/Height";

// A whole number as Save writes it: text in a file, a number in the
// registry (read there as text, it would be a type error).
bool ReadNumber(const wxConfigBase& config, const char* key, long& number)
{
    return config.Read(key, &number);
}
} // namespace

RememberedChoices::RememberedChoices(std::unique_ptr<wxConfigBase> store, const wxString& folder)
    : m_store(std::move(store)), m_config(*m_store), m_folder(folder)
{
}

// A store flushes what it has not saved yet as it goes; a failure then is
// not worth a message either.
RememberedChoices::~RememberedChoices()
{
    wxLogNull quiet;
    m_store.reset();
}

std::unique_ptr<RememberedChoices> RememberedChoices::ForUser()
{
#ifdef __WXMSW__
    return std::make_unique<RememberedChoices>(
        std::make_unique<wxConfig>(wxTheApp->GetAppName(), wxTheApp->GetVendorName()));
#else
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || !wxIsAbsolutePath(base))
        base = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    const wxString program = wxTheApp->GetAppName().Lower();
    return InFile(wxFileName(wxFileName(base, program).GetFullPath(), program + ".conf").GetFullPath());
#endif
}

std::unique_ptr<RememberedChoices> RememberedChoices::InFile(const wxString& path)
{
    // A damaged file is read as far as it makes sense; what it holds beyond
    // that is not worth a message, nor the toolkit's assertion about a
    // line with no name before its "=".
    wxLogNull quiet;
    const wxAssertHandler_t asserts = wxSetAssertHandler(nullptr);
    auto store = std::make_unique<wxFileConfig>(wxTheApp->GetAppName(), wxTheApp->GetVendorName(), path,
                                                wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxSetAssertHandler(asserts);
    return std::make_unique<RememberedChoices>(std::move(store), wxFileName(path).GetPath());
}

// Only a folder that is there now, named in full: a relative name would
// depend on where the program was started.
wxString RememberedChoices::ReadFolder(const wxString& key) const
{
    wxString folder;
    if (!m_config.Read(key, &folder) || !wxIsAbsolutePath(folder) || !wxFileName::DirExists(folder))
        return wxString();
    return folder;
}

bool RememberedChoices::ReadFlag(const wxString& key, bool fallback) const
{
    wxString text;
    if (!m_config.Read(key, &text))
        return fallback;
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return fallback;
}

int RememberedChoices::ReadChoice(const wxString& key, const char* const (&names)[2], int fallback) const
{
    wxString text;
    if (!m_config.Read(key, &text))
        return fallback;
    for (int index = 0; index < 2; ++index)
    {
        if (text == names[index])
            return index;
    }
    return fallback;
}

void RememberedChoices::Restore(MainFrame& frame) const
{
    // A value that is missing or of another type (edited by hand) gives way
    // to the program's own choice; the store's complaint about it is not
    // worth a message.
    wxLogNull quiet;
    const wxString inputFolder = ReadFolder(kInputFolder);
    if (!inputFolder.empty())
        frame.m_inputFolder = inputFolder;
    const wxString outputFolder = ReadFolder(kOutputFolder);
    if (!outputFolder.empty())
        frame.ChooseOutputFolder(outputFolder);
    frame.m_conversion.includeTime = ReadFlag(kIncludeTime, frame.m_conversion.includeTime);
    frame.m_conversion.keepFileTime = ReadFlag(kKeepFileTime, frame.m_conversion.keepFileTime);
    frame.m_weightUnitIndex = ReadChoice(kWeightUnit, kWeightUnits, frame.m_weightUnitIndex);
    frame.m_formatIndex = ReadChoice(kFormat, kFormats, frame.m_formatIndex);
    frame.TransferDataToWindow();
    RestorePlace(frame);
}

// The stored size if the window can take it and it fits on the screen; the
// stored place if the window's title bar is then on a screen, where the
// person can grab it.
void RememberedChoices::RestorePlace(MainFrame& frame) const
{
    long left = 0;
    long top = 0;
    if (!ReadNumber(m_config, kLeft, left) || !ReadNumber(m_config, kTop, top))
        return;
    wxRect place(wxPoint(left, top), frame.GetSize());
    long width = 0;
    long height = 0;
    if (frame.HasFlag(wxRESIZE_BORDER) && ReadNumber(m_config, kWidth, width) && ReadNumber(m_config, kHeight, height))
    {
        const wxSize smallest = frame.GetMinSize();
        if (width >= smallest.x && height >= smallest.y)
            place.SetSize(wxSize(width, height));
    }
    const int display = wxDisplay::GetFromPoint(wxPoint(place.x + place.width / 2, place.y + 10));
    if (display == wxNOT_FOUND)
        return;
    const wxRect screen = wxDisplay(display).GetClientArea();
    if (place.width > screen.width || place.height > screen.height)
        place.SetSize(frame.GetSize());
    if (!screen.Contains(wxPoint(place.x + place.width / 2, place.y + 10)))
        return;
    frame.SetSize(place);
}

void RememberedChoices::Save(const MainFrame& frame)
{
    wxLogNull quiet;
    m_config.Write(kInputFolder, frame.m_inputFolder);
    m_config.Write(kOutputFolder, frame.m_outputFolderChosen ? frame.m_outputFolder : wxString());
    m_config.Write(kIncludeTime, frame.m_includeTimeCheck->GetValue() ? "1" : "0");
    m_config.Write(kKeepFileTime, frame.m_keepFileTimeCheck->GetValue() ? "1" : "0");
    const int unit = frame.m_weightUnitChoice->GetSelection();
    if (unit == 0 || unit == 1)
        m_config.Write(kWeightUnit, kWeightUnits[unit]);
    const int format = frame.m_formatChoice->GetSelection();
    if (format == 0 || format == 1)
        m_config.Write(kFormat, kFormats[format]);
    if (!frame.IsIconized() && !frame.IsMaximized())
    {
        const wxRect place = frame.GetRect();
        m_config.Write(kLeft, static_cast<long>(place.x));
        m_config.Write(kTop, static_cast<long>(place.y));
        m_config.Write(kWidth, static_cast<long>(place.width));
        m_config.Write(kHeight, static_cast<long>(place.height));
    }
    if (!m_folder.empty() && !wxFileName::DirExists(m_folder))
        wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL);
    m_config.Flush();
}
