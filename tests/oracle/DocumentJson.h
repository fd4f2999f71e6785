#pragma once

#include <nlohmann/json.hpp>

#include <wx/string.h>

#include <string>

class wxInputStream;

// The whole JSON document, read by the programs' own parser
// (orvJSON::ParseJSONFromFile, with its checks, bounds and messages) into
// the library's document: what the document-based oracle (DocumentCsv)
// converts, and how the tests see what the parser read.
namespace DocumentJson
{
// Parses the whole file into `json`. On failure the reason is logged and
// `json` is left as it was. A name that is no file (a folder, a pipe, a
// device) is reported as what it is and never opened (InputFile).
bool LoadFile(const wxString& path, nlohmann::ordered_json& json);

// Parses everything `stream` delivers into `json`; same contract.
bool Load(wxInputStream& stream, nlohmann::ordered_json& json);

// The member called `utf8Name`, or null when `object` is not an object or
// has no such member.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, const std::string& utf8Name);
} // namespace DocumentJson
