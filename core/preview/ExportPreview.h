#pragma once

#include "BatchInput.h"
#include "ConversionOptions.h"
#include "ExportUnit.h"
#include "FilePreview.h"

#include <functional>
#include <vector>

class ExportDiscovery;

// What a run over the weight files found would write, read before the run
// by the run's own readers and decisions: the files in the order the run
// converts them, each with the weigh-ins of its CSV or the error the run
// will report for it. Nothing is written.
class ExportPreview
{
public:
    // What becomes of the run's messages for each file.
    enum class Messages
    {
        Kept,  // in FilePreview::messages, nothing logged (the window, on a worker thread)
        Logged // logged as the files are read, none kept (the command line)
    };

    ExportPreview(const ExportDiscovery& found, const ConversionOptions& options, Messages messages = Messages::Kept);

    // The files, in the order of the run.
    const std::vector<BatchInput>& Inputs() const { return m_inputs; }

    // Reads the files one after another, handing each one's preview to
    // `onFile` as soon as it is read. `stop` is asked before each file and
    // every few thousand records (or each piece of a CSV file) as it is
    // read: true ends the reading there, the file being read not handed on.
    void Read(const std::function<bool()>& stop, const std::function<void(FilePreview&&)>& onFile) const;

private:
    std::vector<BatchInput> m_inputs;
    std::vector<ExportFile> m_bodyFatFiles;
    ConversionOptions m_options;
    Messages m_messages;
};
