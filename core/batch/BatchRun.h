#pragma once

#include "BatchInput.h"
#include "ConversionOptions.h"
#include "ExistingOutputPolicy.h"
#include "ExportUnit.h"
#include "ExportWeighIns.h"
#include "FileIdentity.h"
#include "WeightFileConverter.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

class BatchProgress;
class ExportDiscovery;

// One batch run, the same for EXECUTE and quillory-cli: every input is
// converted into the output folder, in the order of the inputs' names,
// and every decision about an output is made here. Only what to do with
// an output that exists comes from outside, from the ExistingOutputPolicy
// (the window asks, the command line answers from its options).
//
// No file is ever lost to the run: an output is never one of its inputs,
// never a file this run wrote before, never a folder, pipe, socket or
// device, and it replaces an existing file only when the answer for that
// file was Overwrite.
class BatchRun
{
public:
    struct Options
    {
        wxString outputFolder;
        ConversionOptions conversion;
    };

    using Outcome = WeightFileConverter::Outcome;
    // Converts one input into one output: a Fitbit file through
    // ExportFileConverter::Convert, weigh-ins read before (a month of a
    // Google Health file or an Apple Health export, a year) through
    // ExportFileConverter::SaveGoogleHealth, or a stand-in given by a test.
    using Converter = std::function<Outcome(const BatchInput& input, const wxString& outputPath,
                                            const ConversionOptions& options, bool replaceExisting)>;

    BatchRun(std::vector<BatchInput> inputs, const Options& options, ExistingOutputPolicy& policy);
    // Every weight file found, with the body-fat files the Google Health
    // ones read their fat from.
    BatchRun(const ExportDiscovery& found, const Options& options, ExistingOutputPolicy& policy);
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // The weight files found, in the order a run takes them: what a list
    // of the files to be converted shows.
    static std::vector<BatchInput> InRunOrder(const ExportDiscovery& found);

    void SetProgress(BatchProgress* progress) { m_progress = progress; }
    void SetConverter(Converter converter) { m_convert = std::move(converter); }

    // Decides the unit of the export's weights, once for the run (read
    // from the files when it is automatic); Run decides it when this was
    // not called. Logs nothing: the front ends show ExportUnit's note.
    // An Apple Health export's document is read here, once for the run,
    // telling the progress how far it is; a stop asked for meanwhile ends
    // the run before it begins (Stopped).
    const ExportUnit& DecideUnit();

    // Converts the inputs one after another, after reading what the Google
    // Health files need from the others; none when the output folder does
    // not exist, which is said once. A file that fails, whatever
    // the reason (running out of memory included), is reported and the run
    // goes on with the next one. With one output per year every file is
    // read first, and the years are written after the last (nothing when
    // the run was stopped).
    void Run();

    // The weight files converted: each has no output that failed and at
    // least one written (the others kept, as the answer for them was).
    // With one output per year: the weight files read.
    int Converted() const { return m_converted; }
    // The run was stopped while an Apple Health export was read: nothing
    // of it was written.
    bool Stopped() const { return m_stopped; }
    // The outputs written, and the existing ones kept as they were.
    int Written() const { return m_written; }
    int Kept() const { return m_kept; }
    wxString OutputFolder() const { return m_outputFolder.GetPath(); }
    // The inputs, and the weight files, archives and folders found that
    // could not be read (ExportDiscovery::NotRead), which count as not
    // converted.
    int Total() const { return static_cast<int>(m_inputs.size()) + m_notRead; }
    // "Converted N out of M files." (with one output per year "Read N out
    // of M weight files."), for the end of the run; each weight file that
    // failed, with its reason in a few words; that it was stopped while an
    // Apple Health export was read; the weigh-ins left out
    // for their dates; when files were written, how many and where; the
    // existing outputs kept as they were; after CSV files which unit to
    // choose in Garmin Connect's import; and the address of its Import
    // Data page.
    wxString Summary() const;
    // The weigh-ins left out for their dates, said once for the run, or
    // nothing.
    wxString RangeNote() const;

    // Garmin Connect's page that imports the files.
    static const char kImportPage[];

private:
    // Where one input's CSV is to go, and how.
    struct Target
    {
        wxString path;
        bool replace = false;       // the answer was Overwrite
        bool numbered = false;      // a numbered name: if it is taken, the next number
        bool besideEarlier = false; // numbered because this run wrote the plain name
        bool kept = false;          // not written: the answer was to keep the existing file
    };
    enum class PartResult
    {
        Written,
        Kept,
        Failed,
        NothingToWrite // no weigh-in within the chosen dates: no output, no failure
    };

    void RunInputs();
    void RunByYear();
    void WatchReading();
    bool ReadReported(const BatchInput& input, std::vector<WeighIn>& weighIns, wxString& reason);
    bool OutputFolderIsThere() const;
    bool ConvertReported(const BatchInput& input);
    bool NothingInRange(const BatchInput& input);
    bool ConvertOne(const BatchInput& input);
    PartResult ConvertPart(const BatchInput& input, const ConversionOptions& conversion);
    // A file that wrote its output, or had no weigh-in within the chosen
    // dates to write, is converted.
    static bool IsConverted(PartResult result)
    {
        return result == PartResult::Written || result == PartResult::NothingToWrite;
    }
    bool Settle(const wxFileName& plainName, Target& target);
    bool SettleExisting(const wxFileName& plainName, Target& target);
    ExistingOutputPolicy::Choice Ask(const wxString& path);
    bool IsAnInput(const wxString& path) const;
    bool WasWrittenByThisRun(const wxString& path) const;

    std::vector<BatchInput> m_inputs;
    std::vector<ExportFile> m_bodyFatFiles;
    std::vector<wxString> m_otherInputs; // read by the run, or named to it, besides the weight files
    int m_notRead = 0;
    ExportWeighIns m_weighIns;
    Options m_options;
    wxFileName m_outputFolder; // taken apart once for all the run's files
    ExistingOutputPolicy& m_policy;
    BatchProgress* m_progress = nullptr;
    Converter m_convert;

    std::set<FileIdentity> m_inputFiles;
    std::set<FileIdentity> m_writtenFiles;
    std::optional<ExistingOutputPolicy::Choice> m_choiceForAll;
    // The weight files that failed, and why (FileFailure), for the summary.
    struct Failure
    {
        wxString name;
        wxString reason;
    };
    std::vector<Failure> m_failures;
    int m_converted = 0;
    int m_written = 0;
    int m_kept = 0;
    int m_outsideRange = 0; // weigh-ins left out for their dates
    bool m_stopped = false;
    std::optional<ExportUnit> m_unit;
};
