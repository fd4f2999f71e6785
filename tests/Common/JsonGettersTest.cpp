/*
 * Runs the two getters over one shared record, then over documents that are not objects. They
 * report a miss differently: GetString returns empty text, while GetNumber leaves the caller's
 * variable as it was.
 */
#include "orvwxJSON.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace
{
// 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, so it is held as
// unsigned.
const ordered_json kRecord = ordered_json::parse(R"({
    "text": "01/15/23", "accent": "gewicht é", "float": 72.5, "int": -3, "unsigned": 18446744073709551615,
    "quoted": "72.5", "yes": true, "nothing": null, "list": [1, "a"], "object": {"k": 1}
})");

TEST(GetString, GivesTextForStringsAndJsonTextForOtherMembers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"text", "01/15/23"}, {"accent", "gewicht é"}, {"float", "72.5"}, {"int", "-3"},
        {"unsigned", "18446744073709551615"}, {"yes", "true"}, {"nothing", "null"}, {"list", "[1,\"a\"]"},
        {"object", "{\"k\":1}"}, {"missing", ""}, {"Text", ""}, // names are case-sensitive
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(orvJSON::GetString(kRecord, name), wxString::FromUTF8(expected)) << name;
    EXPECT_EQ(orvJSON::GetString(ordered_json::parse("[\"text\"]"), "text"), "");
    // A default-constructed document is null, which has no members to look in.
    EXPECT_EQ(orvJSON::GetString(ordered_json(), "text"), "");
}

TEST(GetString, FindsNonAsciiMemberNames)
{
    const ordered_json record = ordered_json::parse(R"({"größe": "1.80"})");
    EXPECT_EQ(orvJSON::GetString(record, wxString::FromUTF8("größe")), "1.80");
}

TEST(GetNumber, StoresOnlyJsonNumbers)
{
    // A double cannot hold 2^64 - 1; both sides round to 2^64, so the exact comparison still
    // works.
    const std::pair<const char*, double> cases[] = {
        {"float", 72.5}, {"int", -3.0}, {"unsigned", 18446744073709551615.0},
        {"quoted", 99.0}, {"yes", 99.0}, {"nothing", 99.0}, {"list", 99.0}, {"object", 99.0}, {"missing", 99.0},
    };
    for (const auto& [name, expected] : cases)
    {
        // 99 is no value in the record, so finding it afterwards shows that nothing was stored, as
        // for the quoted "72.5".
        double value = 99.0;
        orvJSON::GetNumber(kRecord, name, &value);
        EXPECT_EQ(value, expected) << name;
    }
    double value = 99.0;
    orvJSON::GetNumber(ordered_json::parse("[1]"), "float", &value);
    EXPECT_EQ(value, 99.0);
}
} // namespace
