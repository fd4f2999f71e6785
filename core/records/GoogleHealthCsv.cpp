/*
 * Recognises and reads a CSV file with one reading per line; weight and body fat go through the
 * same code and differ only in the header passed in. StartsWithHeader looks at the first line
 * alone, while ReadReadings checks that line itself and turns the rest into readings, each line
 * going through ParseReading and NextField. Trouble with the file as a whole is logged through
 * FileFailure and ends in false; single unusable lines are counted and reported in one warning.
 */
#include "GoogleHealthCsv.h"

#include "ByteOrderMark.h"
#include "FileFailure.h"
#include "PlainNumber.h"
#include "StreamLineReader.h"

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/translation.h>

#include <cstring>

namespace
{
// Real lines are about 50 bytes; a longer one means the file is no CSV.
const std::size_t kMaxLineLength = 4096;
void DropByteOrderMark(std::string& line)
{
    if (line.compare(0, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) == 0)
        line.erase(0, kUtf8ByteOrderMark.size());
}

std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end)
{
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.substr(begin, end - begin);
}

// The field that starts at `pos`, without its quotes; `pos` moves past the
// comma after it. False for a quoted field that does not end.
bool NextField(const std::string& line, std::size_t& pos, std::string& field)
{
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    if (pos < line.size() && line[pos] == '"')
    {
        const std::size_t close = line.find('"', pos + 1);
        if (close == std::string::npos)
            return false;
        field = line.substr(pos + 1, close - pos - 1);
        // The comma is looked for from the closing quote on, so commas inside the quotes do not
        // split the field: in "a,b",5 the field is a,b and `pos` becomes 6, the index of the 5.
        pos = line.find(',', close);
        pos = pos == std::string::npos ? line.size() : pos + 1;
        return true;
    }
    const std::size_t comma = std::min(line.find(',', pos), line.size());
    field = Trimmed(line, pos, comma);
    // Without a comma this lands one past the end of the line, which tells the caller that no
    // further field follows.
    pos = comma + 1;
    return true;
}

bool ParseReading(const std::string& line, GoogleHealthCsv::Reading& reading)
{
    std::size_t pos = 0;
    std::string timestamp;
    std::string value;
    // The check of `pos` must stay between the two calls: for the line abc the first field leaves
    // `pos` at 4 with a size of 3, and substr would throw std::out_of_range from there. The data
    // source column is never looked at.
    return NextField(line, pos, timestamp) && pos <= line.size() && NextField(line, pos, value) &&
           reading.instant.Parse(timestamp) && ParsePlainNumber(value, reading.value);
}
} // namespace

namespace GoogleHealthCsv
{
const char kWeightHeader[] = "timestamp,weight grams,data source";
const char kBodyFatHeader[] = "timestamp,body fat percentage,data source";

// Consumes the start of the stream, so ReadReadings needs a stream that is back at its beginning.
bool StartsWithHeader(wxInputStream& stream, const char* header)
{
    // A byte-order mark, the header and its line end: no more is read.
    const std::size_t length = std::strlen(header) + 5;
    StreamLineReader reader(stream, length, length);
    std::string line;
    if (reader.Next(line) != StreamLineReader::Result::Line)
        return false;
    DropByteOrderMark(line);
    return line == header;
}

bool ReadReadings(wxInputStream& stream, const char* header, const wxString& messageName,
                  std::vector<Reading>& readings)
{
    StreamLineReader reader(stream, kMaxLineLength);
    std::string line;
    StreamLineReader::Result result = reader.Next(line);
    DropByteOrderMark(line);
    if (result != StreamLineReader::Result::Line || line != header)
    {
        FileFailure::Log(wxString::Format(_("The first line of this file is not \"%s\""), header),
                         wxString::Format(_("The first line of this file is not \"%s\":\n%s"), header, messageName));
        return false;
    }
    // Empty lines and lines of spaces are not counted, so a file with nothing but its header
    // succeeds with no readings.
    int leftOut = 0;
    while ((result = reader.Next(line)) == StreamLineReader::Result::Line)
    {
        Reading reading;
        if (ParseReading(line, reading))
            readings.push_back(reading);
        else if (line.find_first_not_of(' ') != std::string::npos)
            ++leftOut;
    }
    if (result == StreamLineReader::Result::TooLong)
    {
        FileFailure::Log(_("This file holds a line far too long for a reading"),
                         wxString::Format(_("This file holds a line far too long for a reading:\n%s"), messageName));
        return false;
    }
    // Asks the stream itself, so that a file cut short by a failed read is not taken for a
    // complete one. Readings appended before the failure stay in the vector.
    if (stream.GetLastError() == wxSTREAM_READ_ERROR)
    {
        FileFailure::Log(_("This file could not be read to its end"),
                         wxString::Format(_("This file could not be read to its end:\n%s"), messageName));
        return false;
    }
    // Lines, but not one reading: the file is not what its header says.
    if (readings.empty() && leftOut > 0)
    {
        FileFailure::Log(_("Not one line of this file holds a reading"),
                         wxString::Format(_("Not one line of this file holds a reading:\n%s"), messageName));
        return false;
    }
    if (leftOut > 0)
        wxLogWarning(wxPLURAL("%d line that holds no reading was left out of:\n%s",
                              "%d lines that hold no reading were left out of:\n%s", leftOut),
                     leftOut, messageName);
    return true;
}
} // namespace GoogleHealthCsv
