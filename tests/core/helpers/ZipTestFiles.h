#pragma once

// Zip archives for tests, made in the test with the toolkit's zip writer,
// and the places in their bytes where a test damages or alters them.

#include <cstdint>
#include <string>
#include <vector>

struct ZipItem
{
    std::string name; // UTF-8, "/" between folders
    std::string bytes;
    bool stored = false; // kept as they are instead of deflated
};

// The bytes of an archive holding `items` in this order; with `zip64` in
// the Zip64 form whatever its size.
std::string ZipBytes(const std::vector<ZipItem>& items, bool zip64 = false);

// Where the local header and the central directory record of the entry
// called `name` start; throws when there is none.
std::size_t LocalHeaderOf(const std::string& zip, const std::string& name);
std::size_t CentralRecordOf(const std::string& zip, const std::string& name);

// Stores a little-endian value at `offset`.
void Put16(std::string& zip, std::size_t offset, std::uint16_t value);
void Put32(std::string& zip, std::size_t offset, std::uint32_t value);

// Field offsets within a local header and a central directory record.
const std::size_t kLocalFlags = 6;
const std::size_t kLocalSize = 22;
const std::size_t kCentralFlags = 8;
const std::size_t kCentralSize = 24;

// Contents of a Fitbit weight file with one weigh-in a day from `day`
// (1 to 28) of January 2023 onwards; the weights go up by 0.1 a day.
std::string FitbitJson(int firstDay, int days);
