#include "BatchConverter.h"

#include "BatchRun.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>

// Names are used as given, only made absolute, so that messages name files
// by their full path as the GUI's do.
BatchConverter::BatchConverter(const CommandLine& commandLine) : m_commandLine(commandLine)
{
    if (!commandLine.outputFolder.empty())
        m_outputFolder = orvFileCommon::AbsolutePath(commandLine.outputFolder);
    else if (!commandLine.inputFiles.empty())
        m_outputFolder = wxFileName(orvFileCommon::AbsolutePath(commandLine.inputFiles[0])).GetPath();
}

bool BatchConverter::Run(wxString& summary)
{
    std::vector<BatchInput> inputs;
    for (const wxString& input : m_commandLine.inputFiles)
        inputs.push_back(BatchInput::FromPath(orvFileCommon::AbsolutePath(input)));
    BatchRun run(inputs, {m_outputFolder, m_commandLine.includeTime, m_commandLine.keepFileTime}, *this);
    run.Run();
    summary = run.Summary();
    return run.Converted() == run.Total();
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
    wxLogError("File already exists, left unchanged (use --overwrite or --rename):\n%s", path);
    return {Choice::Keep};
}
