#include "RememberedChoices.h"

#include "ConversionOptions.h"

#include <wx/app.h>
#include <wx/config.h>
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
// Stored by name, as on the command line: the unit's symbol, the format's
// extension.
const char kWeightUnit[] = "/Options/WeightUnit";
const char kFormat[] = "/Options/Format";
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

template <typename Value>
Value RememberedChoices::ReadNamed(const wxString& key, std::initializer_list<Value> values,
                                   const char* (*name)(Value), Value fallback) const
{
    wxString text;
    if (!m_config.Read(key, &text))
        return fallback;
    for (const Value value : values)
    {
        if (text == name(value))
            return value;
    }
    return fallback;
}

WindowChoices RememberedChoices::Read(const WindowChoices& defaults) const
{
    // A value that is missing or of another type (edited by hand) gives way
    // to the program's own choice; the store's complaint about it is not
    // worth a message.
    wxLogNull quiet;
    WindowChoices choices = defaults;
    const wxString inputFolder = ReadFolder(kInputFolder);
    if (!inputFolder.empty())
        choices.inputFolder = inputFolder;
    const wxString outputFolder = ReadFolder(kOutputFolder);
    if (!outputFolder.empty())
    {
        choices.outputFolder = outputFolder;
        choices.outputFolderChosen = true;
    }
    ConversionOptions& options = choices.conversion;
    options.includeTime = ReadFlag(kIncludeTime, options.includeTime);
    options.keepFileTime = ReadFlag(kKeepFileTime, options.keepFileTime);
    options.weightUnit =
        ReadNamed(kWeightUnit, {WeightUnit::Pounds, WeightUnit::Kilograms}, UnitSymbol, options.weightUnit);
    options.format = ReadNamed(kFormat, {OutputFormat::Csv, OutputFormat::Fit}, FormatExtension, options.format);
    choices.place = ReadPlace(defaults.place);
    return choices;
}

// A place without its size keeps the size of `fallback`.
wxRect RememberedChoices::ReadPlace(const wxRect& fallback) const
{
    long left = 0;
    long top = 0;
    if (!ReadNumber(m_config, kLeft, left) || !ReadNumber(m_config, kTop, top))
        return fallback;
    wxRect place(wxPoint(left, top), fallback.GetSize());
    long width = 0;
    long height = 0;
    if (ReadNumber(m_config, kWidth, width) && ReadNumber(m_config, kHeight, height))
        place.SetSize(wxSize(width, height));
    return place;
}

void RememberedChoices::Save(const WindowChoices& choices)
{
    wxLogNull quiet;
    m_config.Write(kInputFolder, choices.inputFolder);
    m_config.Write(kOutputFolder, choices.outputFolderChosen ? choices.outputFolder : wxString());
    const ConversionOptions& options = choices.conversion;
    m_config.Write(kIncludeTime, options.includeTime ? "1" : "0");
    m_config.Write(kKeepFileTime, options.keepFileTime ? "1" : "0");
    m_config.Write(kWeightUnit, UnitSymbol(options.weightUnit));
    m_config.Write(kFormat, FormatExtension(options.format));
    if (!choices.place.IsEmpty())
    {
        const wxRect& place = choices.place;
        m_config.Write(kLeft, static_cast<long>(place.x));
        m_config.Write(kTop, static_cast<long>(place.y));
        m_config.Write(kWidth, static_cast<long>(place.width));
        m_config.Write(kHeight, static_cast<long>(place.height));
    }
    if (!m_folder.empty() && !wxFileName::DirExists(m_folder))
        wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL);
    m_config.Flush();
}
