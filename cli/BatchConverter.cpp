#include "BatchConverter.h"

#include "WeightFileConverter.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// Messages name files by their full path, as the GUI's do.
wxString AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

wxString AbsoluteFolder(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    name.MakeAbsolute();
    return name.GetPath();
}
} // namespace

BatchConverter::BatchConverter(const CommandLine& commandLine) : m_commandLine(commandLine)
{
    if (!commandLine.outputFolder.empty())
        m_outputFolder = AbsoluteFolder(commandLine.outputFolder);
    else if (!commandLine.inputFiles.empty())
        m_outputFolder = wxFileName(AbsolutePath(commandLine.inputFiles[0])).GetPath();
}

int BatchConverter::Run()
{
    int converted = 0;
    for (const wxString& input : m_commandLine.inputFiles)
    {
        if (ConvertOne(AbsolutePath(input)))
            ++converted;
    }
    return converted;
}

bool BatchConverter::ConvertOne(const wxString& inputPath)
{
    wxFileName output = WeightFileConverter::OutputFileNameFor(inputPath, m_outputFolder);
    if (output.FileExists() && !SettleExistingOutput(output))
        return false;
    return WeightFileConverter::ConvertFile(inputPath, output.GetFullPath(), m_commandLine.includeTime,
                                            m_commandLine.keepFileTime);
}

// Nothing is overwritten unasked.
bool BatchConverter::SettleExistingOutput(wxFileName& output) const
{
    switch (m_commandLine.existingOutput)
    {
    case CommandLine::ExistingOutput::Overwrite:
        return orvFileCommon::CanWriteFile(output);
    case CommandLine::ExistingOutput::Rename:
        return WeightFileConverter::UseNumberedName(output);
    case CommandLine::ExistingOutput::Keep:
        break;
    }
    wxLogError("File already exists, left unchanged (use --overwrite or --rename):\n%s", output.GetFullPath());
    return false;
}
