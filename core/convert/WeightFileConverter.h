#pragma once

#include "ConversionOptions.h"
#include "ReadingStop.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class FileModTime;
struct RecordCounts;
class WeighInFormat;
class WeighInSink;
class wxInputStream;

// The conversion of one export file into its output file (CSV or FIT, as
// the options say), as EXECUTE and the command-line converter do it. Every
// failure is logged.
class WeightFileConverter
{
public:
    // Moves `output` to the first free numbered name (unchanged when it
    // names no existing file); false, logged, when all numbers are taken.
    static bool UseNumberedName(wxFileName& output);

    enum class Outcome
    {
        Converted,
        OutputTaken,    // nothing written: a file exists at the output path
        Failed,         // logged
        NothingToWrite  // read, but not one weigh-in lies within the chosen dates: no output, no failure
    };

    // Reads the input and writes its output file (CSV or FIT, as the
    // options say) to `outputPath`. With `replaceExisting` what is there
    // is replaced (a link is replaced, not followed). Without it a file
    // found at the output path, one that appeared while the input was read
    // included, is never replaced: the result is then OutputTaken, with nothing logged, and
    // the caller settles it as it settles any existing output. A folder,
    // pipe, socket or device there is never opened or replaced: Failed.
    // A list without one weigh-in is Failed, and no CSV is written. When
    // records were left out or changed, or the input's time could not be
    // read for the keep-time option, a warning naming the input says so; the
    // file is still Converted. With the keep-time option the output gets
    // the input's modification time, its access time left as it was.
    // `counts`, when given, gets what became of the input's records.
    static Outcome Convert(const wxString& inputPath, const wxString& outputPath, const ConversionOptions& options,
                           bool replaceExisting, RecordCounts* counts = nullptr);

    // Opens the input's stream: null, logged, when it cannot be opened.
    using Opener = std::function<std::unique_ptr<wxInputStream>()>;

    // As Convert, for an input read from the stream `open` gives (an entry
    // of an archive), named `inputName` in the messages. No time is
    // given to the output.
    static Outcome ConvertStream(const Opener& open, const wxString& inputName, const wxString& outputPath,
                                 const ConversionOptions& options, bool replaceExisting,
                                 RecordCounts* counts = nullptr);

    // How a reading that gathers weigh-ins without writing them is watched.
    struct ReadControl
    {
        // Asked as the records are read (WeightRecordStream::StopWhen):
        // true ends the reading with ReadingStopped.
        StopRequest stop;
        // When given, the weigh-ins go to the sink as they are read, and
        // this is called before the input is read again from its start
        // (the fast reader refused it), for the sink to drop what it was
        // given. Otherwise they are held until the reading that counts
        // has ended, which costs a copy of them all.
        std::function<void()> restart;
    };

    // Reads the input as Convert does and hands `sink` the weigh-ins it
    // would write, writing nothing: false, logged as Convert logs it, when
    // Convert fails for the input itself. What Convert warns of the
    // records it warns of too; `counts` says what became of them.
    static bool ReadWeighIns(const wxString& inputPath, const ConversionOptions& options, WeighInSink& sink,
                             RecordCounts& counts, const ReadControl& control = {});
    // The same for an input read from the streams `open` gives.
    static bool ReadStreamWeighIns(const Opener& open, const wxString& inputName, const ConversionOptions& options,
                                   WeighInSink& sink, RecordCounts& counts, const ReadControl& control = {});

    // Writes the file of `format` around `body`, the bytes of its
    // weigh-ins, to `outputPath`, with the outcomes and messages of Convert.
    static Outcome SaveWeighIns(WeighInFormat& format, const std::string& body, const wxString& outputPath,
                                const ConversionOptions& options, bool replaceExisting);

    // With the keep-time option: gives `outputPath` the input's time, or
    // says it could not be read.
    static void GiveTime(const FileModTime& inputTime, bool timeRead, const wxString& inputPath,
                         const wxString& outputPath, OutputFormat format);

};
