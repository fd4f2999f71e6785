#pragma once

#include "WeighIn.h"
#include "WeighInFormat.h"

#include <string>
#include <vector>

// Keeps the weigh-ins of one reading of a file, to hand them to `sink` only
// once that reading is the one that counts: a reading that simdjson gave
// up part-way (WeightRecordSource::Result::ReadAgain) is dropped with what
// it gave, instead of giving the sink those weigh-ins twice.
class HeldWeighIns : public WeighInFormat
{
public:
    explicit HeldWeighIns(const WeighInFormat& sink) : m_needsInstants(sink.NeedsInstants()) {}

    void Append(const WeighIn& weighIn, std::string&) override { m_weighIns.push_back(weighIn); }
    void Frame(const std::string&, std::string& head, std::string& tail) override
    {
        head.clear();
        tail.clear();
    }
    bool NeedsWholeBody() const override { return false; }
    bool NeedsInstants() const override { return m_needsInstants; }

    void HandTo(WeighInFormat& sink) const
    {
        std::string body;
        for (const WeighIn& weighIn : m_weighIns)
            sink.Append(weighIn, body);
    }

private:
    bool m_needsInstants;
    std::vector<WeighIn> m_weighIns;
};
