/*
 * Streams an XML document through Expat block by block and passes Record elements of four quantity
 * types to AppleHealthRecords. Read owns the parser and the loop; Expat calls the handlers from
 * inside XML_ParseBuffer, and they share one Reading through the user-data pointer. A handler that
 * refuses the document notes why and stops the parser, which makes XML_ParseBuffer fail, and Read
 * then logs the reason. Where Read returns false it has emptied the records, so no partial result
 * is left.
 */
#include "AppleHealthXml.h"

#include "AppleHealthRecords.h"
#include "FileFailure.h"

#include <wx/stream.h>
#include <wx/translation.h>

#include <expat.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

namespace
{
// While this is None, a failed parse is Expat's own error, and LogRefusal shows Expat's
// description of it.
enum class Refusal
{
    None,
    Entity,
    Depth,
    LongToken
};

// Positions as Expat counts them; modular, so that a build whose index is
// 32 bits wide still tells how far apart two positions are.
using Position = std::make_unsigned_t<XML_Index>;

struct Reading
{
    XML_Parser parser = nullptr;
    AppleHealthRecords& records;
    int depth = 0;
    Refusal refusal = Refusal::None;
    Position lastElement = 0; // where the last element began or ended
};

const std::string_view kQuantityPrefix = "HKQuantityTypeIdentifier";

bool TypeOf(const char* name, AppleHealthRecords::Type& type)
{
    if (std::strncmp(name, kQuantityPrefix.data(), kQuantityPrefix.size()) != 0)
        return false;
    // The whole remainder is compared, so BodyMassIndex is not taken for BodyMass.
    const std::string_view rest(name + kQuantityPrefix.size());
    if (rest == "BodyMass")
        type = AppleHealthRecords::Type::BodyMass;
    else if (rest == "BodyMassIndex")
        type = AppleHealthRecords::Type::BodyMassIndex;
    else if (rest == "BodyFatPercentage")
        type = AppleHealthRecords::Type::BodyFat;
    else if (rest == "Height")
        type = AppleHealthRecords::Type::Height;
    else
        return false;
    return true;
}

void Refuse(Reading& reading, Refusal refusal)
{
    // The first reason stands, because Expat may still deliver some callbacks after
    // XML_StopParser, such as the end of an empty element.
    if (reading.refusal == Refusal::None)
        reading.refusal = refusal;
    // XML_FALSE makes the stop final, not a pause that could be resumed.
    XML_StopParser(reading.parser, XML_FALSE);
}

// Most records are heart rates and steps: their type is looked at, and
// nothing more.
void TakeRecord(Reading& reading, const XML_Char** attributes)
{
    const char* typeName = nullptr;
    // Empty text, not null, because Add takes string views. A wanted record without a unit matches
    // no known one and is counted as unreadable; a record without a type is passed over uncounted.
    const char* unit = "";
    const char* value = "";
    const char* startDate = "";
    // Expat's array alternates names and values and ends with a null. Its strings last only for
    // the duration of the callback.
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2)
    {
        const char* name = attribute[0];
        if (std::strcmp(name, "type") == 0)
            typeName = attribute[1];
        else if (std::strcmp(name, "unit") == 0)
            unit = attribute[1];
        else if (std::strcmp(name, "value") == 0)
            value = attribute[1];
        else if (std::strcmp(name, "startDate") == 0)
            startDate = attribute[1];
    }
    AppleHealthRecords::Type type;
    if (typeName && TypeOf(typeName, type))
        reading.records.Add(type, unit, value, startDate);
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Reading& reading = *static_cast<Reading*>(data);
    reading.lastElement = static_cast<Position>(XML_GetCurrentByteIndex(reading.parser));
    // The level is counted before the test, so kMostDepth levels are accepted and the next is
    // refused. EndElement takes the level off again.
    if (++reading.depth > AppleHealthXml::kMostDepth)
    {
        Refuse(reading, Refusal::Depth);
        return;
    }
    if (std::strcmp(name, "Record") == 0)
        TakeRecord(reading, attributes);
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    Reading& reading = *static_cast<Reading*>(data);
    reading.lastElement = static_cast<Position>(XML_GetCurrentByteIndex(reading.parser));
    --reading.depth;
}

// Refusing at the declaration ends the parse before the entity can be expanded, so entities built
// from one another cannot grow into huge text.
void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    Refuse(*static_cast<Reading*>(data), Refusal::Entity);
}

// Expat calls this for a reference it leaves unexpanded because it has not read the entity's
// declaration.
void XMLCALL SkippedEntity(void* data, const XML_Char*, int)
{
    Refuse(*static_cast<Reading*>(data), Refusal::Entity);
}

// No external entity is ever read: the parser fails where one is referred to.
int XMLCALL ExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    return XML_STATUS_ERROR;
}

struct ParserFree
{
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

void LogRefusal(XML_Parser parser, Refusal refusal, const wxString& messageName)
{
    const unsigned long line = static_cast<unsigned long>(XML_GetCurrentLineNumber(parser));
    // Expat counts lines from 1 but columns from 0.
    const unsigned long column = static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1;
    wxString reason;
    switch (refusal)
    {
    case Refusal::Entity:
        reason = wxString::Format(_("This Apple Health export declares or uses an entity at line %lu, column %lu, "
                                    "which no export of the Health app does; it is not read"),
                                  line, column);
        break;
    case Refusal::Depth:
        reason = wxString::Format(_("This Apple Health export nests its elements deeper than any export of the "
                                    "Health app at line %lu, column %lu; it is not read"),
                                  line, column);
        break;
    case Refusal::LongToken:
        reason = wxString::Format(_("This Apple Health export holds a tag or text longer than any export of the "
                                    "Health app at line %lu, column %lu; it is not read"),
                                  line, column);
        break;
    case Refusal::None:
        // TRANSLATORS: the last part is the XML parser's own description, in English.
        reason = wxString::Format(_("This Apple Health export is damaged or cut short at line %lu, column %lu (%s)"),
                                  line, column, wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(parser))));
        break;
    }
    FileFailure::Log(reason, reason + ":\n" + messageName);
}
} // namespace

bool AppleHealthXml::Read(wxInputStream& stream, const wxString& messageName, AppleHealthRecords& records,
                          const StopRequest& stop, const Progress& progress)
{
    // The encoding given here overrides the one the document declares. The smart pointer frees the
    // parser on every way out, exceptions included.
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser)
        throw std::bad_alloc();
    Reading reading{parser.get(), records};
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetEntityDeclHandler(parser.get(), EntityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), SkippedEntity);
    XML_SetExternalEntityRefHandler(parser.get(), ExternalEntity);
    // An external DTD is not loaded; declarations inside the document itself are still parsed and
    // reach the handlers.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    const wxFileOffset length = stream.GetLength();
    // A stream that cannot tell its length gives -1 as the total passed to progress.
    const std::int64_t total = length == wxInvalidOffset ? -1 : static_cast<std::int64_t>(length);
    std::int64_t done = 0;
    for (;;)
    {
        // Reading straight into Expat's buffer saves a copy. The buffer has to be asked for again
        // before each XML_ParseBuffer.
        void* block = XML_GetBuffer(parser.get(), static_cast<int>(kBlockSize));
        if (!block)
            throw std::bad_alloc();
        const std::size_t count = stream.Read(block, kBlockSize).LastRead();
        // No bytes can mean the end or a failure. Only a failure leaves here; the end goes on to
        // the final parse.
        if (count == 0 && stream.GetLastError() == wxSTREAM_READ_ERROR)
        {
            FileFailure::Log(_("This file could not be read to its end"),
                             wxString::Format(_("This file could not be read to its end:\n%s"), messageName));
            records = AppleHealthRecords();
            return false;
        }
        // The empty last block tells Expat that the input is over. It then fails if elements are
        // still open, which is how a document cut short is noticed.
        const bool last = count == 0;
        if (XML_ParseBuffer(parser.get(), static_cast<int>(count), last) != XML_STATUS_OK)
        {
            LogRefusal(parser.get(), reading.refusal, messageName);
            records = AppleHealthRecords();
            return false;
        }
        if (last)
            return true;
        // Counts the bytes handed to Expat, on the same scale as lastElement. With 32-bit
        // positions the difference below survives wrapping: 4294967306 bytes done becomes 10, and
        // 10 minus a last element at 4294967290 is 16 modulo 2^32.
        done += static_cast<std::int64_t>(count);
        // What Expat holds of a token not yet complete is what came after
        // the last element's tag.
        if (static_cast<Position>(static_cast<Position>(done) - reading.lastElement) >
            static_cast<Position>(kLongestToken))
        {
            LogRefusal(parser.get(), Refusal::LongToken, messageName);
            records = AppleHealthRecords();
            return false;
        }
        if (progress)
            progress(done, total);
        // Asked once a block, after its records have been taken. If this throws, the records keep
        // what was read so far, unlike on the false returns.
        ThrowIfStopRequested(stop);
    }
}
