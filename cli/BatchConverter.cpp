#include "BatchConverter.h"

#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "ExportPreview.h"
#include "ReadingProgressLines.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

// Names are used as given, only made absolute, so that messages name files
// by their full path as the GUI's do.
BatchConverter::BatchConverter(const CommandLine& commandLine) : m_commandLine(commandLine)
{
    if (!commandLine.outputFolder.empty())
        m_outputFolder = orvFileCommon::AbsolutePath(commandLine.outputFolder);
    else if (!commandLine.inputFiles.empty())
        m_outputFolder = ExportDiscovery::HoldingFolder(orvFileCommon::AbsolutePath(commandLine.inputFiles[0]));
}

bool BatchConverter::Run(wxString& summary)
{
    ExportDiscovery found;
    Discover(found);
    BatchRun run(found, {m_outputFolder, m_commandLine.conversion}, *this);
    ReadingProgressLines progress;
    run.SetProgress(&progress);
    // The unit goes first, before anything is read in it; with no weight
    // file there is nothing to say about it.
    const ExportUnit& unit = run.DecideUnit();
    if (!found.WeightFiles().empty())
        wxLogMessage("%s", unit.Note("--weight-unit"));
    if (!unit.Warning().empty())
        wxLogWarning("%s", unit.Warning());
    run.Run();
    summary = run.Summary();
    return run.Total() > 0 && run.Converted() == run.Total();
}

// A file the run would fail on shows "-" for its weigh-ins and dates and,
// after another tab, why in a few words (its failure, as the window's file
// table shows it); the readers' messages go to standard error as they are
// read. The list succeeds only when the run would: every file shown will
// convert (as the preview, reading with the run's own readers, decides)
// and nothing chosen was unreadable.
bool BatchConverter::List(wxString& list)
{
    ExportDiscovery found;
    Discover(found);
    const ExportPreview preview(found, m_commandLine.conversion, ExportPreview::Messages::Logged);
    bool allConvert = true;
    preview.Read([] { return false; }, [&list, &allConvert](FilePreview&& file) {
        list << file.input.file.DisplayName() << "\t";
        allConvert = allConvert && !file.fails;
        if (file.fails)
        {
            list << "-\t-\t-\t" << file.failure << "\n";
            return;
        }
        const PreviewWeighIn* first = file.First();
        list << file.Count() << "\t" << (first ? first->DateText() : "-") << "\t"
             << (first ? file.Last()->DateText() : "-") << "\n";
    });
    return allConvert && !preview.Inputs().empty() && found.NotRead() == 0;
}

// What was found goes to standard error with the other messages, so that
// standard output holds the list or the summary only.
void BatchConverter::Discover(ExportDiscovery& found) const
{
    for (const wxString& input : m_commandLine.inputFiles)
        found.Add(orvFileCommon::AbsolutePath(input));
    for (const ExportDiscovery::ContainerCount& container : found.Containers())
        wxLogMessage("%s", container.Describe());
}

// Nothing is overwritten unasked; the options answer for every file.
ExistingOutputPolicy::Answer BatchConverter::Decide(const wxString& path, bool /*severalFiles*/)
{
    switch (m_commandLine.existingOutput)
    {
    case CommandLine::ExistingOutput::Overwrite:
        return {Choice::Overwrite};
    case CommandLine::ExistingOutput::Rename:
        return {Choice::Rename};
    case CommandLine::ExistingOutput::Keep:
        break;
    }
    wxLogError(_("File already exists, left unchanged (use %s or %s):\n%s"), "--overwrite", "--rename", path);
    return {Choice::Keep};
}
