#pragma once

#include "WeighInFormat.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Garmin's FIT weight file: a file_id message (type weight, manufacturer
// development, time_created), then one weight_scale message per weigh-in
// with its time, weight and, when the record has them, body fat and BMI.
// What goes in is decided before (WeighInSelector leaves out what FIT
// cannot hold); a field that has no true value is not written.
//
// The weigh-ins are written in ascending time, whatever order they come
// in: Garmin's import needs it. time_created is the last weigh-in's time,
// not the time of writing, so that the same weigh-ins always give the
// same bytes, and Garmin Connect refuses a file imported a second time
// as a duplicate.
class FitWeighInFormat : public WeighInFormat
{
public:
    // Holds the weigh-in's message; nothing is appended to `body`.
    void Append(const WeighIn& weighIn, std::string& body) override;
    // Everything, the weigh-ins included, goes into `head`: `body` is
    // empty, as Append left it.
    void Frame(const std::string& body, std::string& head, std::string& tail) override;
    bool NeedsWholeBody() const override { return true; }

private:
    // Each weigh-in's FIT timestamp and data message, in the order given.
    std::vector<std::pair<std::uint32_t, std::string>> m_messages;
    // Which of the weight_scale layouts (with or without fat, with or
    // without BMI) the weigh-ins use: each has its definition message.
    bool m_layoutUsed[4] = {false, false, false, false};
};
