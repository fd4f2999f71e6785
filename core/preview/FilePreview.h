#pragma once

#include "BatchInput.h"
#include "ExportUnit.h"
#include "PreviewWeighIn.h"

#include <wx/string.h>

#include <deque>
#include <vector>

// What a run will make of one weight file, found before the run: the
// weigh-ins its CSV will hold, or that the file will fail and why.
struct FilePreview
{
    explicit FilePreview(BatchInput input_) : input(std::move(input_)) {}

    BatchInput input;
    // The run reports this file as an error and writes nothing for it.
    bool fails = false;
    // Why, in a few words (FileFailure), when it fails.
    wxString failure;
    // The run's messages for the file: its error when it fails, otherwise
    // what it says was left out or changed (empty when nothing was, and
    // when the preview logs them instead: ExportPreview::Messages).
    std::vector<wxString> messages;
    // The weigh-ins of its CSV, in the order of its lines: in pieces, so
    // that millions of them are never moved to a larger block as they come.
    std::deque<PreviewWeighIn> weighIns;

    // The unit the weights are in, as the reading decided it for the run
    // (an Apple Health export's records are read before it is known).
    ExportUnit unit;

    int Count() const { return static_cast<int>(weighIns.size()); }
    // The earliest and the latest weigh-in; null when there is none.
    const PreviewWeighIn* First() const;
    const PreviewWeighIn* Last() const;
    // Why the file fails (`failure`), or what was left out of it, in a few
    // words: the first line of the run's first warning for it, without
    // the file's name that opens it.
    wxString Reason() const;
};
