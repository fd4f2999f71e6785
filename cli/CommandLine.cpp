/*
 * Turns the program's arguments into a request and the options that go with it. A static table
 * describes the options to wxWidgets' parser, which checks their form and builds the help text;
 * the constructor then checks values and combinations through two helpers that log what they
 * refuse. The request becomes Convert only at the very end, so after a refusal it keeps its
 * initial value and callers must look at it before using the options, some of which may already be
 * filled in.
 */
#include "CommandLine.h"

#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "WeighInTime.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// wxTRANSLATE only marks the texts for translation; they are looked up when a parser is built from
// the table, since the table itself exists before any language is loaded. INPUT is optional here
// so that --version works alone, and the constructor reports its absence itself. The
// wxCMD_LINE_NONE entry ends the table and must stay last. An option's name here must match the
// one the constructor asks for.
const wxCmdLineEntryDesc kEntries[] = {
    {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("show this help and exit"), wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", wxTRANSLATE("show the program's version and exit"), wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "list", wxTRANSLATE("list the weight files found, one a line in the order of conversion, and convert nothing: each line gives, separated by tabs, the file's name, the number of weigh-ins it gives and its first and last date, or for a file that will not convert \"-\" three times and why (exit status 1 then)"),
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "include-time", wxTRANSLATE("include the time of day in the output dates"), wxCMD_LINE_VAL_NONE,
     0},
    {wxCMD_LINE_SWITCH, nullptr, "keep-time",
     wxTRANSLATE("give each output file its input file's modification time (not for files read from a zip archive)"),
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, nullptr, "weight-unit",
     wxTRANSLATE("the unit of the weights in the export's Fitbit files, and of the weights written: auto (worked out from their BMI, or the unit of most Apple Health weights; the default), lb (pounds) or kg (kilograms)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "per",
     wxTRANSLATE("one output file for each: file (weight file found, the default) or year (all weigh-ins of a calendar year, at most 500 a file)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "from", wxTRANSLATE("convert only weigh-ins on or after this date (YYYY-MM-DD)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "to", wxTRANSLATE("convert only weigh-ins on or before this date (YYYY-MM-DD)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "format",
     wxTRANSLATE("the output files: csv (Garmin Connect's body-composition CSV, the default) or fit (Garmin's FIT weight file)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_SWITCH, nullptr, "overwrite", wxTRANSLATE("replace output files that exist"), wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "rename", wxTRANSLATE("write a numbered new file beside an output file that exists"),
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, "o", "output", wxTRANSLATE("output folder (default: the folder that holds the first INPUT)"),
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "INPUT", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_MULTIPLE | wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};

// The joined literals are a single message, looked up whole in the constructor: a change to any
// character makes a new message, for which existing translations no longer match.
const char kLogo[] = wxTRANSLATE(
    "Converts the weigh-ins of a Fitbit or Google Takeout export (Fitbit's or Google's\n"
    "export of your account's data) and of an Apple Health export (the Health app's\n"
    "\"Export All Health Data\", export.zip) into Garmin body-composition CSV files,\n"
    "or with --format=fit Garmin FIT weight files (named as the CSV files, ending\n"
    ".fit). Each INPUT is a weight file, a folder (searched through all its\n"
    "subfolders) or a zip archive (read in place, never unpacked), in any mix.\n"
    "Weight files are Fitbit weight-YYYY-MM-DD.json files, Google Health\n"
    "weight_YYYY-MM-DD.csv files and the Health app's apple_health_export/export.xml;\n"
    "the output of weight_2026-05-27.csv is weight_2026-05-27-garmin.csv, of\n"
    "weight-2023-01-01.json weight-2023-01-01.csv, of an Apple Health export one\n"
    "file a month, apple-health-2026-05.csv. How many weight files each folder and\n"
    "archive held goes to standard error, and how far an Apple Health export has\n"
    "been read while it is. Files are converted in name order. An output file that\n"
    "exists is left alone unless --overwrite or --rename is given, and never\n"
    "replaced when it cannot be written, was written earlier in the same run, or is\n"
    "one of the input files.");

// The value of --`name`, one of `values`, into `choice` (left as it is
// when the option is not given); false, logged, for any other value.
template <typename Choice>
bool ReadChoice(const wxCmdLineParser& parser, const char* name,
                std::initializer_list<std::pair<const char*, Choice>> values, Choice& choice)
{
    wxString given;
    if (!parser.Found(name, &given))
        return true;
    wxString names;
    for (const auto& value : values)
    {
        // The comparison is exact, so "KG" is refused where "kg" is accepted.
        if (given == value.first)
        {
            choice = value.second;
            return true;
        }
        // Gathers the values passed over so far; when none matches, the list is complete for the
        // error message, such as "file, year" for --per.
        names << (names.empty() ? "" : ", ") << value.first;
    }
    wxLogError(_("Unknown value for --%s: '%s' (use one of: %s)."), name, given, names);
    return false;
}

// The date of --`name`, YYYY-MM-DD, as a day number into `day` (left unset
// when the option is not given); false, logged, for anything else.
bool ReadDate(const wxCmdLineParser& parser, const char* name, std::optional<std::int64_t>& day)
{
    wxString given;
    if (!parser.Found(name, &given))
        return true;
    int year = 0, month = 0, dayOfMonth = 0;
    WeighInTime date;
    const std::string text = given.utf8_string();
    char end = 0;
    // sscanf alone would be too lenient. A result of 3 means `%c` found nothing after the day, and
    // the character test refuses blanks and plus signs, which `%d` skips or accepts: "2024-04- 5"
    // has the right length and dashes but fails on its blank. Whether the numbers make a date is
    // left to date.Set.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' &&
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &dayOfMonth, &end) == 3 &&
        text.find_first_not_of("0123456789-") == std::string::npos && date.Set(year, month, dayOfMonth, 0, 0, 0))
    {
        day = date.Days();
        return true;
    }
    wxLogError(_("Not a date for --%s: '%s' (write it as YYYY-MM-DD, for example 2024-04-30)."), name, given);
    return false;
}
} // namespace

// The program's name and options go in as arguments of the translated texts, so a translation
// cannot alter them.
wxString CommandLine::ShortUsage()
{
    // The second line of the usage lines up under the first's options,
    // however long "Usage:" is in the language shown.
    const wxString first = wxString::Format(
        _("Usage: %s"), "quillory-cli [--list] [--include-time] [--keep-time] [--weight-unit=auto|lb|kg] [--format=csv|fit]");
    const wxString indent(' ', first.find("quillory-cli") + wxStrlen("quillory-cli"));
    return first + "\n" + indent + "[--per=file|year] [--from=YYYY-MM-DD] [--to=YYYY-MM-DD]\n" + indent +
           "[--overwrite | --rename] [-o DIR] INPUT...\n" +
           wxString::Format(_("Try '%s' for more information."), "quillory-cli --help") + "\n";
}

// The first argument must be the program's name, as in argv: the parser skips it. Checks run from
// help and version to option values and then inputs, and the first that fails ends the
// construction with its one message.
CommandLine::CommandLine(const std::vector<wxString>& arguments)
{
    // The parser copies the arguments; it takes them as argv-like pointers.
    std::vector<std::wstring> texts;
    // All strings are stored before any pointer is taken. Filling both vectors in one loop would
    // leave dangling pointers, because a growing vector moves its strings, and short ones keep
    // their characters inside the object.
    for (const wxString& argument : arguments)
        texts.push_back(argument.ToStdWstring());
    std::vector<wchar_t*> argv;
    for (std::wstring& text : texts)
        argv.push_back(text.data());
    // Ends the array as argv ends; the count passed to the parser leaves it out.
    argv.push_back(nullptr);

    wxCmdLineParser parser(kEntries, static_cast<int>(texts.size()), argv.data());
    // Options start with "-" everywhere, as the usage line shows them; on
    // Windows the parser would also take "/" and show the short options so.
    parser.SetSwitchChars("-");
    // Has to precede GetUsageString, which puts this text above the options.
    parser.SetLogo(wxGetTranslation(kLogo));
    m_usage = parser.GetUsageString();

    // The parser itself reports an unknown option or a missing value.
    const int result = parser.Parse(false);
    // Parse gives -1 when help was asked for, 0 on success and a positive number for an error. The
    // false keeps it from showing the usage itself; the text is in `m_usage`.
    if (result == -1)
    {
        m_request = Request::ShowHelp;
        return;
    }
    if (result != 0)
        return;
    // Answered before the remaining checks, so that it needs no INPUT and no valid option values.
    if (parser.Found("version"))
    {
        m_request = Request::ShowVersion;
        return;
    }
    // Without this check --overwrite would silently win, as it is tested first further down.
    if (parser.Found("overwrite") && parser.Found("rename"))
    {
        wxLogError(_("The options %s and %s cannot be used together."), "--overwrite", "--rename");
        return;
    }
    // The values are the units' symbols and the formats' extensions.
    const WeightUnit pounds = WeightUnit::Pounds, kilograms = WeightUnit::Kilograms;
    const OutputFormat csv = OutputFormat::Csv, fit = OutputFormat::Fit;
    // ReadChoice leaves its target alone when the option is missing, so the default has to be in
    // place beforehand. Format and grouping keep the defaults that ConversionOptions gives them.
    conversion.weightUnit = WeightUnit::Automatic;
    // The chain stops at the first bad value, so only that one is reported even if several are
    // wrong.
    if (!ReadChoice(parser, "weight-unit",
                    {std::pair<const char*, WeightUnit>{"auto", WeightUnit::Automatic},
                     {UnitSymbol(pounds), pounds},
                     {UnitSymbol(kilograms), kilograms}},
                    conversion.weightUnit) ||
        !ReadChoice(parser, "format", {std::pair<const char*, OutputFormat>{FormatExtension(csv), csv}, {FormatExtension(fit), fit}},
                    conversion.format) ||
        !ReadChoice(parser, "per",
                    {std::pair<const char*, OutputGrouping>{"file", OutputGrouping::PerFile},
                     {"year", OutputGrouping::PerYear}},
                    conversion.grouping) ||
        !ReadDate(parser, "from", conversion.fromDay) || !ReadDate(parser, "to", conversion.toDay))
        return;
    // Equal dates pass and select a single day. With only one of the two given there is nothing to
    // compare.
    if (conversion.fromDay && conversion.toDay && *conversion.fromDay > *conversion.toDay)
    {
        wxLogError(_("The date of %s is after the date of %s."), "--from", "--to");
        return;
    }
    if (parser.GetParamCount() == 0)
    {
        wxLogError(_("No input file given."));
        return;
    }

    list = parser.Found("list");
    conversion.includeTime = parser.Found("include-time");
    conversion.keepFileTime = parser.Found("keep-time");
    // With neither option, `existingOutput` keeps its initial value.
    if (parser.Found("overwrite"))
        existingOutput = ExistingOutput::Overwrite;
    else if (parser.Found("rename"))
        existingOutput = ExistingOutput::Rename;
    // Leaves `outputFolder` untouched when -o is missing; BatchConverter then takes the folder
    // that holds the first input.
    parser.Found("o", &outputFolder);
    // Keeps the order given, which matters because the first INPUT decides the default output
    // folder.
    for (size_t index = 0; index < parser.GetParamCount(); ++index)
        inputFiles.Add(parser.GetParam(index));
    // Set last, so that Convert stands only for a command line that passed every check above.
    m_request = Request::Convert;
}
