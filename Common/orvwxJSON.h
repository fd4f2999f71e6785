#pragma once

// orvJSON: loading JSON files and reading members of parsed objects.

#include "InputBytes.h"

#include <nlohmann/json.hpp>

#include <wx/filename.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class wxInputStream;

namespace orvJSON
{
using JsonSax = nlohmann::json_sax<nlohmann::ordered_json>;

// Parses the whole file into `json`. On failure the reason is logged and
// `json` is left as it was. A name that is no file (a folder, a pipe, a
// device) is reported as what it is and never opened (InputFile), and
// bytes after the document, a NUL byte included, make the text unreadable.
bool LoadJSONFile(wxFileName fileName, nlohmann::ordered_json& json);

// Parses everything `stream` delivers into `json`; same contract.
bool LoadJSONFromFile(wxInputStream& stream, nlohmann::ordered_json& json);

// The text of a string member, the compact JSON text of any other member,
// or an empty string when there is no such member.
wxString GetString(const nlohmann::ordered_json& object, wxString name);

// Stores a numeric member's value through `value`; leaves it untouched when
// there is no such member or it is not a JSON number.
void GetNumber(const nlohmann::ordered_json& object, wxString name, double* value);

// The member called `utf8Name`, or null when `object` is not an object or
// has no such member.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, const std::string& utf8Name);

// The loaders' checks and messages, with the parser's events going to
// `handler` instead of into a document: for reading a file in one pass
// without holding all of it.
bool ParseJSONFromFile(wxInputStream& stream, JsonSax& handler);

// A string may unescape to at most this many bytes. The texts of a weigh-in
// record are a date, a time and a source name, a few bytes each; 64 KiB is
// far beyond any of them, and a file that holds a longer text (a name or a
// value) is no export: it fails with a message instead of holding text of
// any size.
constexpr std::size_t kLongestText = 64 * 1024;
// The parser's lexer keeps every byte since the last string or number
// began (for its messages): a long number, or a long run of brackets,
// commas and literals (a list of many empty records), costs it a byte for
// each. The fast reader takes any number of records, each up to a few MB,
// and the text it refuses is held whole for this parser, so the lexer may
// hold as much as the largest input the program holds whole
// (InputBytes::kMaxSize): whatever the fast reader takes, this parser
// takes too, and it never holds more than that rule allows. Spaces do not
// count: a long run of them is left out of what the lexer reads.
constexpr std::size_t kLongestRun = static_cast<std::size_t>(InputBytes::kMaxSize);

// Arrays and objects may nest this deep. Copying and writing JSON text are
// recursive in the library, so deeper documents are refused when read.
constexpr int kMaxNestingDepth = 512;
} // namespace orvJSON
