/*
 * Builds export XML by joining strings: records are made one at a time, then wrapped in a
 * document. Texts go in unescaped, so a caller passes "&amp;amp;" where the XML needs an
 * ampersand.
 */
#include "AppleHealthTestFiles.h"

std::string AppleHealthRecord(const std::string& type, const std::string& unit, const std::string& value,
                              const std::string& startDate, const std::string& source)
{
    // One date serves as creation, start and end, so a record made here spans no time.
    return " <Record type=\"HKQuantityTypeIdentifier" + type + "\" sourceName=\"" + source + "\" unit=\"" + unit +
           "\" creationDate=\"" + startDate + "\" startDate=\"" + startDate + "\" endDate=\"" + startDate +
           "\" value=\"" + value + "\"/>\n";
}

std::string AppleHealthDocument(const std::vector<std::string>& records)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE HealthData [\n"
                      "<!ELEMENT HealthData (ExportDate,Me,(Record|Correlation|Workout|ActivitySummary)*)>\n"
                      "]>\n"
                      "<HealthData locale=\"en_US\">\n"
                      " <ExportDate value=\"2022-02-01 10:00:00 -0500\"/>\n"
                      " <Me HKCharacteristicTypeIdentifierBiologicalSex=\"HKBiologicalSexMale\"/>\n";
    // Records keep the caller's order and bring their own line ends; with none, the document still
    // closes properly.
    for (const std::string& record : records)
        xml += record;
    return xml + "</HealthData>\n";
}

std::string AppleHealthMass(const std::string& kilograms, const std::string& startDate)
{
    // The source is left to its default, "Scale".
    return AppleHealthRecord("BodyMass", "kg", kilograms, startDate);
}
