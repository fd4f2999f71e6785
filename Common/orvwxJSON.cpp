#include "orvwxJSON.h"

#include "InputStreamBuffer.h"
#include "JsonDepthGuard.h"
#include "JsonLexerInput.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/translation.h>

using nlohmann::ordered_json;

namespace
{
// The library's messages start with a bracketed identifier such as
// "[json.exception.parse_error.101]"; the user gets the rest. A message may
// quote the broken input, bytes that are not UTF-8 included: those are
// shown as octal escapes rather than losing the whole message.
wxString WithoutErrorIdentifier(const char* libraryMessage)
{
    const wxMBConvUTF8 lenient(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    const wxString message(libraryMessage, lenient);
    const int closing = message.Find(']');
    return closing > 0 ? message.Mid(closing + 1).Trim(false) : message;
}

// The parser's "at line L, column C" counts the bytes it was given; long
// runs of spaces were left out of them, so the place is told in the text
// as written.
std::string AtTheTextsPosition(const nlohmann::json::parse_error& error, const JsonSkippedSpaces& skipped)
{
    std::string message = error.what();
    if (!skipped.Any())
        return message;
    const std::string kLine = " at line ";
    const std::string kColumn = ", column ";
    const std::size_t lineAt = message.find(kLine);
    const std::size_t columnAt = lineAt == std::string::npos ? lineAt : message.find(kColumn, lineAt);
    if (columnAt == std::string::npos)
        return message;
    const std::size_t columnEnd = message.find_first_not_of("0123456789", columnAt + kColumn.size());
    unsigned long long line = std::stoull(message.substr(lineAt + kLine.size()));
    unsigned long long column = std::stoull(message.substr(columnAt + kColumn.size()));
    skipped.InText(error.byte, line, column);
    return message.substr(0, lineAt) + kLine + std::to_string(line) + kColumn + std::to_string(column) +
           message.substr(columnEnd);
}
// The parser takes a NUL byte for the end of the input and ignores all
// after it; any bytes after the document are an error, so that a damaged
// or joined file is not taken for a complete export.
bool EndsWithTheDocument(const InputStreamBuffer& buffer)
{
    if (buffer.FirstNulAt() < 0)
        return true;
    wxLogError(_("JSON: unexpected NUL byte at byte %lld; expected end of input"), buffer.FirstNulAt() + 1);
    return false;
}

// A stream that failed (a read error, or a zip entry whose check sum or
// length is wrong) ends like the end of the file does, and what came
// before it may well parse: such bytes are never taken for the document.
// The stream has reported the failure, naming the file.
bool ReadToTheEnd(const wxInputStream& stream)
{
    return stream.GetLastError() != wxSTREAM_READ_ERROR;
}

void ReportHeldTooMuch(const JsonLexerBound& bound)
{
    switch (bound.WhichPassed())
    {
    case JsonLexerBound::Passed::Text:
        wxLogError(_("JSON: a text of %llu bytes, longer than any weigh-in record holds (at most %llu)"),
                   bound.TextLength(), static_cast<unsigned long long>(orvJSON::kLongestText));
        break;
    case JsonLexerBound::Passed::Number:
        wxLogError(_("JSON: a number written with more than %llu characters, at byte %llu; no weigh-in record holds one"),
                   static_cast<unsigned long long>(orvJSON::kLongestRun), bound.PassedAt());
        break;
    default:
        wxLogError(_("JSON: more than %llu bytes of brackets, commas or literals with no text or number among "
                     "them, at byte %llu; no weigh-in file holds that"),
                   static_cast<unsigned long long>(orvJSON::kLongestRun), bound.PassedAt());
        break;
    }
}
} // namespace

namespace orvJSON
{
bool ParseJSONFromFile(wxInputStream& stream, JsonSax& handler)
{
    if (!stream.IsOk())
    {
        wxLogError(_("JSON file input stream error!"));
        return false;
    }
    InputStreamBuffer buffer(stream);
    JsonLexerInput input(buffer, kLongestText, kLongestRun);
    JsonDepthGuard guard(handler, kMaxNestingDepth);
    try
    {
        if (ordered_json::sax_parse(input.Begin(), JsonLexerInput::End(), &guard))
            return EndsWithTheDocument(buffer) && ReadToTheEnd(stream);
        if (guard.TooDeep())
            wxLogError(_("JSON: arrays and objects nested deeper than %d levels"), kMaxNestingDepth);
        return false;
    }
    catch (const nlohmann::json::parse_error& error)
    {
        wxLogError("JSON: %s", WithoutErrorIdentifier(AtTheTextsPosition(error, input.Skipped()).c_str()));
        return false;
    }
    // Besides its parse errors the library throws out_of_range for a number
    // too large for a double; both mean the text cannot be read.
    catch (const nlohmann::json::exception& error)
    {
        wxLogError("JSON: %s", WithoutErrorIdentifier(error.what()));
        return false;
    }
    catch (const JsonLexerInput::HeldTooMuch&)
    {
        ReportHeldTooMuch(input.Bound());
        return false;
    }
}
} // namespace orvJSON
