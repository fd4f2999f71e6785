#include "FitWeighInFormat.h"

#include "FitCrc.h"
#include "FitLimits.h"
#include "FixedDecimal.h"
#include "WeighIn.h"

#include <algorithm>
#include <cmath>

// Message and field numbers, base types and scales are those of Garmin's
// FIT profile (Profile.xlsx of the FIT SDK, developer.garmin.com/fit):
//   file_id (global 0):       0 type (enum, file 9 = weight),
//                             1 manufacturer (uint16, 255 = development),
//                             4 time_created (uint32 date_time)
//   weight_scale (global 30): 253 timestamp (uint32 date_time, s),
//                             0 weight (uint16, scale 100, kg),
//                             1 percent_fat (uint16, scale 100, %),
//                             13 bmi (uint16, scale 10, kg/m^2)
// The file and record layout is that of the FIT protocol: a 14-byte
// header (size, protocol version, profile version, data size, ".FIT",
// header CRC), definition messages before the data messages of their
// local type, all little-endian, and the CRC of everything before it.
namespace
{
const unsigned char kProtocolVersion = 0x10; // 1.0: no developer data
const std::uint16_t kProfileVersion = 2100;  // 21.00
const unsigned char kHeaderSize = 14;

const std::uint16_t kFileIdMessage = 0;
const std::uint16_t kWeightScaleMessage = 30;
const unsigned char kFileWeight = 9;
const std::uint16_t kManufacturerDevelopment = 255;

const unsigned char kBaseEnum = 0x00;
const unsigned char kBaseUint16 = 0x84;
const unsigned char kBaseUint32 = 0x86;
const long kLargestUint16 = 0xFFFE; // 0xFFFF is the invalid value

const unsigned char kFileIdLocal = 0;
// weight_scale messages use local types 1 to 4, one per layout: the
// layout's number, plus 1, with bit 0 for fat and bit 1 for BMI.
const int kFatBit = 1;
const int kBmiBit = 2;

void Put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

struct FieldDefinition
{
    unsigned char number;
    unsigned char size;
    unsigned char baseType;
};

void PutDefinition(std::string& out, unsigned char localType, std::uint16_t globalMessage,
                   std::initializer_list<FieldDefinition> fields)
{
    out += static_cast<char>(0x40 | localType); // definition message
    out += '\0';                                // reserved
    out += '\0';                                // little-endian
    Put16(out, globalMessage);
    out += static_cast<char>(fields.size());
    for (const FieldDefinition& field : fields)
    {
        out += static_cast<char>(field.number);
        out += static_cast<char>(field.size);
        out += static_cast<char>(field.baseType);
    }
}

// `value` × `scale`, when it is above 0 and fits a uint16, rounded as the
// CSV format rounds (FixedDecimal::Round), so that both formats write the
// same number: 29.615 is 29.61 in either (the double is 29.6149999...),
// where rounding 29.615 × 100 would give 2962.
bool Scaled(double value, unsigned scale, std::uint16_t& scaled)
{
    long long rounded = 0;
    if (!(value > 0) || !FixedDecimal::Round(value, scale, rounded))
        return false;
    if (rounded < 1 || rounded > kLargestUint16)
        return false;
    scaled = static_cast<std::uint16_t>(rounded);
    return true;
}
} // namespace

void FitWeighInFormat::Append(const WeighIn& weighIn, std::string& /*body*/)
{
    std::uint32_t timestamp = 0;
    std::uint16_t weight = 0;
    // The selector has left out what FIT cannot hold.
    if (!weighIn.instantKnown || !FitLimits::Timestamp(weighIn.utcSeconds, timestamp) ||
        !Scaled(weighIn.kilograms, 100, weight) || weight > FitLimits::kLargestWeight)
        return;
    std::uint16_t fat = 0;
    std::uint16_t bmi = 0;
    const bool hasFat = Scaled(weighIn.fat, 100, fat);
    const bool hasBmi = Scaled(weighIn.bmi, 10, bmi);
    const int layout = (hasFat ? kFatBit : 0) | (hasBmi ? kBmiBit : 0);
    m_layoutUsed[layout] = true;

    std::string message;
    message += static_cast<char>(layout + 1);
    Put32(message, timestamp);
    Put16(message, weight);
    if (hasFat)
        Put16(message, fat);
    if (hasBmi)
        Put16(message, bmi);
    m_messages.emplace_back(timestamp, std::move(message));
}

// A weight file keeps all its definitions at its start, before the data.
void FitWeighInFormat::Frame(const std::string& /*body*/, std::string& head, std::string& tail)
{
    // Weigh-ins of the same second keep the order they came in.
    std::stable_sort(m_messages.begin(), m_messages.end(),
                     [](const auto& first, const auto& second) { return first.first < second.first; });
    std::string definitions;
    if (!m_messages.empty())
    {
        const std::uint32_t created = m_messages.back().first;
        PutDefinition(definitions, kFileIdLocal, kFileIdMessage,
                      {{0, 1, kBaseEnum}, {1, 2, kBaseUint16}, {4, 4, kBaseUint32}});
        definitions += static_cast<char>(kFileIdLocal);
        definitions += static_cast<char>(kFileWeight);
        Put16(definitions, kManufacturerDevelopment);
        Put32(definitions, created);
    }
    else
    {
        PutDefinition(definitions, kFileIdLocal, kFileIdMessage, {{0, 1, kBaseEnum}, {1, 2, kBaseUint16}});
        definitions += static_cast<char>(kFileIdLocal);
        definitions += static_cast<char>(kFileWeight);
        Put16(definitions, kManufacturerDevelopment);
    }
    for (int layout = 0; layout < 4; ++layout)
    {
        if (!m_layoutUsed[layout])
            continue;
        const unsigned char local = static_cast<unsigned char>(layout + 1);
        const FieldDefinition timestamp{253, 4, kBaseUint32};
        const FieldDefinition weight{0, 2, kBaseUint16};
        const FieldDefinition fat{1, 2, kBaseUint16};
        const FieldDefinition bmi{13, 2, kBaseUint16};
        switch (layout)
        {
        case 0:
            PutDefinition(definitions, local, kWeightScaleMessage, {timestamp, weight});
            break;
        case kFatBit:
            PutDefinition(definitions, local, kWeightScaleMessage, {timestamp, weight, fat});
            break;
        case kBmiBit:
            PutDefinition(definitions, local, kWeightScaleMessage, {timestamp, weight, bmi});
            break;
        default:
            PutDefinition(definitions, local, kWeightScaleMessage, {timestamp, weight, fat, bmi});
        }
    }

    for (const auto& message : m_messages)
        definitions += message.second;

    head.clear();
    head += static_cast<char>(kHeaderSize);
    head += static_cast<char>(kProtocolVersion);
    Put16(head, kProfileVersion);
    Put32(head, static_cast<std::uint32_t>(definitions.size()));
    head += ".FIT";
    Put16(head, FitCrc::Update(0, head.data(), head.size()));
    head += definitions;

    const std::uint16_t crc = FitCrc::Update(0, head.data(), head.size());
    tail.clear();
    Put16(tail, crc);
}
