#pragma once

#include "WeighInFormat.h"

#include <cstdint>

// Garmin's FIT weight file: a file_id message (type weight, manufacturer
// development, the time the file was made), then one weight_scale message
// per weigh-in with its time, weight and, when the record has them, body
// fat and BMI. What goes in is decided before (WeighInSelector leaves out
// what FIT cannot hold); a field that has no true value is not written.
class FitWeighInFormat : public WeighInFormat
{
public:
    // `createdUtcSeconds`: the file_id's time_created, in seconds since
    // 1970 UTC (left out when FIT cannot hold it).
    explicit FitWeighInFormat(std::int64_t createdUtcSeconds) : m_created(createdUtcSeconds) {}

    void Append(const WeighIn& weighIn, std::string& body) override;
    void Frame(const std::string& body, std::string& head, std::string& tail) override;
    bool NeedsWholeBody() const override { return true; }

private:
    std::int64_t m_created;
    // Which of the weight_scale layouts (with or without fat, with or
    // without BMI) the weigh-ins use: each has its definition message.
    bool m_layoutUsed[4] = {false, false, false, false};
};
