#include "BatchRun.h"

#include "BatchProgress.h"
#include "ExportDiscovery.h"
#include "ExportFileConverter.h"
#include "FileFailure.h"
#include "FileWeighIns.h"
#include "FolderFlushBatch.h"
#include "YearFiles.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <map>
#include <new>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace
{
// A name taken by someone else each time the run is about to write it:
// after this many tries the file is given up rather than tried forever.
const int kMostTries = 100;

// A file or a link: what an output may replace when the user says so.
bool IsFileOrLink(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_REGULAR | wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

// The order of orvFileCommon::NameOrder, equal names kept in their order;
// each name's key is made once instead of at every comparison.
void SortByName(std::vector<BatchInput>& inputs)
{
    std::vector<std::pair<wxString, std::size_t>> keys;
    keys.reserve(inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index)
        keys.emplace_back(orvFileCommon::NameOrderKey(inputs[index].name), index);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& first, const auto& second) {
        return first.first.compare(second.first) < 0;
    });
    std::vector<BatchInput> sorted;
    sorted.reserve(inputs.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(inputs[key.second]));
    inputs.swap(sorted);
}

// Unknown identities are equal to nothing: they are neither kept nor found.
bool Contains(const std::set<FileIdentity>& identities, const FileIdentity& identity)
{
    return identity.IsKnown() && identities.count(identity) > 0;
}

void Add(std::set<FileIdentity>& identities, const FileIdentity& identity)
{
    if (identity.IsKnown())
        identities.insert(identity);
}
} // namespace

BatchRun::BatchRun(std::vector<BatchInput> inputs, const Options& options, ExistingOutputPolicy& policy)
    : m_inputs(std::move(inputs)), m_options(options), m_outputFolder(wxFileName::DirName(options.outputFolder)),
      m_policy(policy)
{
    m_convert = [this](const BatchInput& input, const wxString& outputPath, const ConversionOptions& conversion,
                       bool replaceExisting) {
        if (input.weighIns)
            return ExportFileConverter::SaveGoogleHealth(input.file, *input.weighIns, outputPath, conversion,
                                                         replaceExisting);
        RecordCounts counts;
        const Outcome outcome =
            ExportFileConverter(m_weighIns).Convert(input.file, outputPath, conversion, replaceExisting, &counts);
        if (outcome != Outcome::OutputTaken) // read again under the name settled next
            m_outsideRange += counts.outsideRange;
        return outcome;
    };
    SortByName(m_inputs);
}

namespace
{
std::vector<BatchInput> InputsOf(const ExportDiscovery& found)
{
    std::vector<BatchInput> inputs;
    for (const ExportFile& file : found.WeightFiles())
        inputs.push_back(BatchInput::From(file));
    return inputs;
}
} // namespace

std::vector<BatchInput> BatchRun::InRunOrder(const ExportDiscovery& found)
{
    std::vector<BatchInput> inputs = InputsOf(found);
    SortByName(inputs);
    return inputs;
}

BatchRun::BatchRun(const ExportDiscovery& found, const Options& options, ExistingOutputPolicy& policy)
    : BatchRun(InputsOf(found), options, policy)
{
    m_bodyFatFiles = found.BodyFatFiles();
    m_notRead = found.NotRead();
    m_otherInputs = found.Given();
    for (const ExportFile& file : m_bodyFatFiles)
        m_otherInputs.push_back(file.Path());
}

const char BatchRun::kImportPage[] = "https://connect.garmin.com/modern/import-data";

// The stop and progress of the run are those of an Apple Health export's
// reading too.
void BatchRun::WatchReading()
{
    m_weighIns.WatchAppleHealth([this] { return m_progress && m_progress->StopRequested(); },
                                [this](std::int64_t done, std::int64_t total) {
                                    if (m_progress)
                                        m_progress->Reading(done, total);
                                });
}

const ExportUnit& BatchRun::DecideUnit()
{
    if (!m_unit)
    {
        std::vector<ExportFile> weightFiles;
        for (const BatchInput& input : m_inputs)
            weightFiles.push_back(input.file);
        WatchReading();
        try
        {
            m_unit = ExportUnit::Decide(weightFiles, m_options.conversion.weightUnit, &m_weighIns);
        }
        catch (const ReadingStopped&)
        {
            m_stopped = true;
            m_unit = ExportUnit::Decide({}, m_options.conversion.weightUnit);
        }
        m_options.conversion.weightUnit = m_unit->Unit();
    }
    return *m_unit;
}

// An output folder that is not there is said once, before the run: every
// file would fail the same way, with three messages each. It is not made:
// the run writes only where it was asked to.
bool BatchRun::OutputFolderIsThere() const
{
    if (m_options.outputFolder.empty() || m_inputs.empty() || wxFileName::DirExists(m_options.outputFolder))
        return true;
    wxLogError(_("Error - The output folder does not exist; no file was converted:\n%s"), m_options.outputFolder);
    return false;
}

void BatchRun::Run()
{
    if (!OutputFolderIsThere())
        return;
    DecideUnit();
    if (m_stopped)
        return;
    try
    {
        RunInputs();
    }
    catch (const ReadingStopped&)
    {
        m_stopped = true; // within an Apple Health export, before anything of it was written
    }
}

void BatchRun::RunInputs()
{
    m_inputFiles.clear();
    std::vector<ExportFile> weightFiles;
    std::unordered_set<wxString> inputPaths;
    bool fromArchive = false;
    for (const BatchInput& input : m_inputs)
    {
        Add(m_inputFiles, FileIdentity::Of(input.path, true));
        inputPaths.insert(input.path);
        weightFiles.push_back(input.file);
        fromArchive = fromArchive || input.file.IsInArchive();
    }
    // A weight file named on the command line is one of both: looked at once.
    for (const wxString& path : m_otherInputs)
    {
        if (inputPaths.count(path) == 0)
            Add(m_inputFiles, FileIdentity::Of(path, true));
    }
    if (m_options.conversion.keepFileTime && fromArchive)
        wxLogWarning(_("The %s files of weight files read from a zip archive have the time they were written."),
                     FormatName(m_options.conversion.format));
    m_weighIns.Collect(weightFiles, m_bodyFatFiles, m_options.conversion.weightUnit);

    // The output folder is flushed to disk once, at the end of the run.
    FolderFlushBatch folderFlushes;
    if (m_options.conversion.grouping == OutputGrouping::PerYear)
    {
        RunByYear();
        return;
    }
    for (std::size_t index = 0; index < m_inputs.size(); ++index)
    {
        if (m_progress)
            m_progress->Starting(static_cast<int>(index));
        const int keptBefore = m_kept;
        FileFailure failure;
        if (ConvertReported(m_inputs[index]))
            ++m_converted;
        // A file whose outputs were only kept as they were did not fail.
        else if (!failure.Reason().empty() || m_kept == keptBefore)
            m_failures.push_back({m_inputs[index].name, failure.Reason()});
        if (m_progress && m_progress->StopRequested())
            break;
    }
}

// Every weigh-in of the run, read file by file, then written by year.
void BatchRun::RunByYear()
{
    std::vector<WeighIn> weighIns;
    for (std::size_t index = 0; index < m_inputs.size(); ++index)
    {
        if (m_progress)
            m_progress->Starting(static_cast<int>(index));
        FileFailure failure;
        wxString reason;
        if (ReadReported(m_inputs[index], weighIns, reason))
            ++m_converted;
        else
            m_failures.push_back({m_inputs[index].name, reason.empty() ? failure.Reason() : reason});
        if (m_progress && m_progress->StopRequested())
            return;
    }
    // A year's file has many inputs: none of their times is its own.
    ConversionOptions conversion = m_options.conversion;
    conversion.keepFileTime = false;
    for (YearFiles::Part& part : YearFiles::Split(weighIns, conversion))
    {
        BatchInput one = m_inputs.front();
        one.name = part.name;
        one.outputName = part.name;
        one.weighIns = std::move(part.weighIns);
        ConvertPart(one, conversion);
    }
}

bool BatchRun::ReadReported(const BatchInput& input, std::vector<WeighIn>& weighIns, wxString& reason)
{
    try
    {
        FileWeighIns read = ReadFileWeighIns(input.file, m_options.conversion, m_weighIns);
        reason = read.failure;
        if (!read.read)
            return false;
        m_outsideRange += read.counts.outsideRange;
        weighIns.insert(weighIns.end(), read.weighIns.begin(), read.weighIns.end());
        return true;
    }
    catch (const std::bad_alloc&)
    {
        FileFailure::Log(_("Not enough memory to convert this file"),
                         wxString::Format(_("Error - Not enough memory to convert this file:\n%s"), input.name));
    }
    catch (const std::exception& error)
    {
        const wxString what = wxString::FromUTF8(error.what());
        FileFailure::Log(wxString::Format(_("This file could not be converted (%s)"), what),
                         wxString::Format(_("Error - This file could not be converted (%s):\n%s"), what, input.name));
    }
    return false;
}

namespace
{
wxString IsoDate(std::int64_t day)
{
    return wxString::FromAscii(WeighInTime::IsoDate(day).c_str());
}
} // namespace

wxString BatchRun::RangeNote() const
{
    const ConversionOptions& conversion = m_options.conversion;
    if (m_outsideRange == 0)
        return wxString();
    if (conversion.fromDay && conversion.toDay)
        return wxString::Format(wxPLURAL("%d weigh-in outside %s to %s left out.", "%d weigh-ins outside %s to %s left out.",
                                         m_outsideRange),
                                m_outsideRange, IsoDate(*conversion.fromDay), IsoDate(*conversion.toDay));
    if (conversion.fromDay)
        return wxString::Format(wxPLURAL("%d weigh-in before %s left out.", "%d weigh-ins before %s left out.",
                                         m_outsideRange),
                                m_outsideRange, IsoDate(*conversion.fromDay));
    return wxString::Format(wxPLURAL("%d weigh-in after %s left out.", "%d weigh-ins after %s left out.",
                                     m_outsideRange),
                            m_outsideRange, IsoDate(conversion.toDay.value_or(0)));
}

wxString BatchRun::Summary() const
{
    wxString summary;
    if (m_options.conversion.grouping == OutputGrouping::PerYear)
        // TRANSLATORS: both forms are the same in English; the number of
        // files is the second number.
        summary = wxString::Format(wxPLURAL("Read %i out of %i weight files.\n", "Read %i out of %i weight files.\n",
                                            Total()),
                                   m_converted, Total());
    else
        // TRANSLATORS: both forms are the same in English; the number of
        // files is the second number.
        summary = wxString::Format(wxPLURAL("Converted %i out of %i files.\n", "Converted %i out of %i files.\n",
                                            Total()),
                                   m_converted, Total());
    // Each file that failed, with why in a few words: what the file
    // table's State column says of it.
    if (!m_failures.empty())
        summary << (m_options.conversion.grouping == OutputGrouping::PerYear ? _("Not read:") : _("Not converted:"))
                << "\n";
    for (const Failure& failure : m_failures)
        // TRANSLATORS: a file's name and why it was not converted.
        summary << (failure.reason.empty() ? failure.name : wxString::Format(_("%s: %s"), failure.name, failure.reason))
                << "\n";
    if (m_stopped)
        summary << _("Stopped while an Apple Health export was read: nothing of it was written.") << "\n";
    const wxString range = RangeNote();
    if (!range.empty())
        summary << range << "\n";
    // The outputs are counted on their own: they are not one for each file
    // converted when a file is written by month or by year, or when outputs
    // that existed were kept as they were (said first, so that the files
    // written and what to do with them end the summary).
    if (m_kept > 0)
        summary += wxString::Format(wxPLURAL("%i existing output file was kept as it was.",
                                             "%i existing output files were kept as they were.", m_kept),
                                    m_kept) +
                   "\n";
    if (m_written == 0)
        return summary;
    summary += wxString::Format(wxPLURAL("%i file written to:\n%s\n", "%i files written to:\n%s\n", m_written),
                                m_written, OutputFolder());
    // A CSV file holds the weights in the run's unit, and Garmin's import
    // asks which one that is.
    if (m_options.conversion.format == OutputFormat::Csv)
        summary += m_options.conversion.weightUnit == WeightUnit::Kilograms
                       ? _("In Garmin Connect's import dialog, choose kilograms (kg) as the weight unit.\n")
                       : _("In Garmin Connect's import dialog, choose pounds (lb) as the weight unit.\n");
    summary += wxString::Format(_("Import them on Garmin Connect's Import Data page:\n%s\n"), kImportPage);
    return summary;
}

// Whatever goes wrong with one file is an error of that file only.
bool BatchRun::ConvertReported(const BatchInput& input)
{
    try
    {
        return ConvertOne(input);
    }
    catch (const std::bad_alloc&)
    {
        FileFailure::Log(_("Not enough memory to convert this file"),
                         wxString::Format(_("Error - Not enough memory to convert this file:\n%s"), input.name));
    }
    catch (const std::exception& error)
    {
        const wxString what = wxString::FromUTF8(error.what());
        FileFailure::Log(wxString::Format(_("This file could not be converted (%s)"), what),
                         wxString::Format(_("Error - This file could not be converted (%s):\n%s"), what, input.name));
    }
    return false;
}

// A Google Health file or an Apple Health export is read once; its
// weigh-ins go into one output per local calendar month. A dated file of one month keeps its plain name; the
// whole history ("weight.csv") is always written by month, so that the
// names of its outputs stay the same as it grows from one month to more
// and a later run never writes a month beside a file that holds it. The
// file is converted when no output failed and at least one was written
// (the others kept as they were).
bool BatchRun::ConvertOne(const BatchInput& input)
{
    const ExportFile::Kind kind = input.file.GetKind();
    if ((kind != ExportFile::Kind::GoogleWeightCsv && kind != ExportFile::Kind::AppleHealthXml) || input.weighIns)
    {
        if (!input.weighIns && m_options.conversion.HasRange() && NothingInRange(input))
            return true;
        return IsConverted(ConvertPart(input, m_options.conversion));
    }
    std::vector<WeighIn> weighIns;
    RecordCounts counts;
    if (!ExportFileConverter(m_weighIns).GoogleHealthWeighIns(input.file, m_options.conversion, weighIns, &counts))
        return false;
    m_outsideRange += counts.outsideRange;
    // Nothing within the chosen dates, or nothing another file of the run
    // does not give already: no output, and no failure (a second copy of
    // an export writes no numbered copy of its outputs).
    if (weighIns.empty() && (counts.outsideRange > 0 || counts.inOtherFiles > 0))
        return true;
    const std::map<int, std::vector<WeighIn>> months = ExportFileConverter::ByMonth(weighIns);
    BatchInput one = input;
    // An Apple Health export holds the whole history too.
    const bool byMonth = input.file.IsWholeHistory() || kind == ExportFile::Kind::AppleHealthXml;
    if (months.empty() || (months.size() == 1 && !byMonth))
    {
        one.weighIns = std::move(weighIns);
        return IsConverted(ConvertPart(one, m_options.conversion));
    }
    bool failed = false;
    bool written = false;
    for (const auto& [month, monthWeighIns] : months)
    {
        one.file = input.file.InMonth(month);
        one.weighIns = monthWeighIns;
        const PartResult result = ConvertPart(one, m_options.conversion);
        failed = failed || result == PartResult::Failed;
        written = written || IsConverted(result);
    }
    return written && !failed;
}

// A weight file with no weigh-in within the chosen dates writes nothing,
// and no existing output of its name is asked about. Read quietly: its
// conversion says what is wrong with it.
bool BatchRun::NothingInRange(const BatchInput& input)
{
    FileWeighIns read;
    {
        wxLogNull quiet;
        read = ReadFileWeighIns(input.file, m_options.conversion, m_weighIns);
    }
    if (!read.read || !read.weighIns.empty() || read.counts.outsideRange == 0)
        return false;
    m_outsideRange += read.counts.outsideRange;
    return true;
}

BatchRun::PartResult BatchRun::ConvertPart(const BatchInput& input, const ConversionOptions& conversion)
{
    wxFileName plainName = input.file.OutputFileName(m_outputFolder);
    if (!input.outputName.empty())
        plainName = wxFileName(m_outputFolder.GetPath(), input.outputName);
    plainName.SetExt(FormatExtension(conversion.format));
    Target target{plainName.GetFullPath()};
    for (int attempt = 0; attempt < kMostTries; ++attempt)
    {
        if (!Settle(plainName, target))
        {
            if (!target.kept)
                return PartResult::Failed;
            ++m_kept;
            return PartResult::Kept;
        }
        switch (m_convert(input, target.path, conversion, target.replace))
        {
        case Outcome::NothingToWrite:
            return PartResult::NothingToWrite;
        case Outcome::Converted:
            Add(m_writtenFiles, FileIdentity::Of(target.path, false));
            ++m_written;
            if (target.besideEarlier)
                wxLogWarning(_("Not replacing a file this run has just written:\n%s\nSaved instead as:\n%s"),
                             plainName.GetFullPath(), target.path);
            return PartResult::Written;
        case Outcome::Failed:
            return PartResult::Failed;
        case Outcome::OutputTaken:
            break; // the name was taken meanwhile: settled again
        }
    }
    FileFailure::Log(_("No free name for the output file"),
                     wxString::Format(_("Error saving to duplicate file name:\n%s"), plainName.GetFullPath()));
    return PartResult::Failed;
}

// Decides where the output goes; false (reported, unless the answer was to
// keep the existing file) when it goes nowhere.
bool BatchRun::Settle(const wxFileName& plainName, Target& target)
{
    if (target.numbered)
    {
        // The numbered name was taken meanwhile: the next free one.
        wxFileName next = plainName;
        if (!WeightFileConverter::UseNumberedName(next))
            return false;
        target.path = next.GetFullPath();
        return true;
    }
    if (!orvFileCommon::IsTaken(target.path))
    {
        target.replace = false;
        return true;
    }
    return SettleExisting(plainName, target);
}

bool BatchRun::SettleExisting(const wxFileName& plainName, Target& target)
{
    const wxString path = target.path;
    if (!IsFileOrLink(path))
    {
        orvFileCommon::NotAFileMessage(path);
        FileFailure::Note(_("The output's name is taken by a folder or another non-file"));
        return false;
    }
    if (IsAnInput(path))
    {
        FileFailure::Log(_("The output would replace an input file"),
                         wxString::Format(_("Error - The output file would replace an input file, left unchanged:\n%s"),
                                          path));
        return false;
    }
    const bool besideEarlier = WasWrittenByThisRun(path);
    const ExistingOutputPolicy::Choice choice = besideEarlier ? ExistingOutputPolicy::Choice::Rename : Ask(path);
    switch (choice)
    {
    case ExistingOutputPolicy::Choice::Keep:
        target.kept = true;
        return false;
    case ExistingOutputPolicy::Choice::Overwrite:
        // Only replacing the file needs it writable: a file kept, or left
        // beside a numbered one, may be read-only or open in another
        // program (last run's CSV still open in a spreadsheet).
        if (!orvFileCommon::CanWriteFile(wxFileName(path)))
        {
            FileFailure::Note(_("The existing output file cannot be replaced"));
            return false;
        }
        target.replace = true;
        return true;
    case ExistingOutputPolicy::Choice::Rename:
        break;
    }
    target.numbered = true;
    target.besideEarlier = besideEarlier;
    target.replace = false;
    target.path = plainName.GetFullPath();
    return Settle(plainName, target);
}

// An answer given for all remaining files stands for the rest of the run.
ExistingOutputPolicy::Choice BatchRun::Ask(const wxString& path)
{
    if (m_choiceForAll)
        return *m_choiceForAll;
    const ExistingOutputPolicy::Answer answer = m_policy.Decide(path, m_inputs.size() >= 2);
    if (answer.forAllRemaining)
        m_choiceForAll = answer.choice;
    return answer.choice;
}

// Compared as the system compares files: the output may name an input
// through a link, another spelling or a second hard link.
bool BatchRun::IsAnInput(const wxString& path) const
{
    return Contains(m_inputFiles, FileIdentity::Of(path, true)) || Contains(m_inputFiles, FileIdentity::Of(path, false));
}

bool BatchRun::WasWrittenByThisRun(const wxString& path) const
{
    return Contains(m_writtenFiles, FileIdentity::Of(path, false));
}
