#pragma once

// Small Health app exports for tests, written as the app writes them.

#include <string>
#include <vector>

// One <Record> line: `type` without its HKQuantityTypeIdentifier prefix
// ("BodyMass"), `startDate` as the app writes it ("2021-03-13 07:00:00 -0500").
std::string AppleHealthRecord(const std::string& type, const std::string& unit, const std::string& value,
                              const std::string& startDate, const std::string& source = "Scale");

// A whole export.xml holding `records` (AppleHealthRecord lines).
std::string AppleHealthDocument(const std::vector<std::string>& records);

// A body-mass record in kilograms, the most common record of an export.
std::string AppleHealthMass(const std::string& kilograms, const std::string& startDate);
