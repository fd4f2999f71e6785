#pragma once

#include "WeighIn.h"
#include "WeighInSink.h"

#include <vector>

// Keeps the weigh-ins of one reading of a file, to hand them to a sink only
// once that reading is the one that counts: a reading that simdjson gave
// up part-way (WeightRecordSource::Result::ReadAgain) is dropped with what
// it gave, instead of giving the sink those weigh-ins twice.
class HeldWeighIns : public WeighInSink
{
public:
    void Take(const WeighIn& weighIn) override { m_weighIns.push_back(weighIn); }

    void HandTo(WeighInSink& sink) const
    {
        for (const WeighIn& weighIn : m_weighIns)
            sink.Take(weighIn);
    }

private:
    std::vector<WeighIn> m_weighIns;
};
