#include "DocumentJson.h"

#include "InputFile.h"
#include "JsonDomBuilder.h"
#include "orvwxJSON.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

using nlohmann::ordered_json;

// The document is stored in `json` only when the whole input was read: a
// failure leaves `json` as it was.
bool DocumentJson::Load(wxInputStream& stream, ordered_json& json)
{
    ordered_json parsed;
    JsonDomBuilder builder(parsed);
    if (!orvJSON::ParseJSONFromFile(stream, builder))
        return false;
    json = std::move(parsed);
    return true;
}

bool DocumentJson::LoadFile(const wxString& path, ordered_json& json)
{
    wxFFile file;
    if (!InputFile::Open(wxFileName(path).GetFullPath(), file))
        return false;
    wxFFileInputStream stream(file);
    return Load(stream, json);
}

const ordered_json* DocumentJson::FindMember(const ordered_json& object, const std::string& utf8Name)
{
    if (!object.is_object())
        return nullptr;
    const auto member = object.find(utf8Name);
    return member == object.end() ? nullptr : &*member;
}
