#pragma once

#include "WeighInFormat.h"

#include <string>

struct WeighIn;

// Where the weigh-ins chosen from a file go, one after another in the order
// its output holds them: into a format's bytes (FormattedWeighIns), or into
// a list that keeps them. WeighInSelector has decided everything about
// them; a sink only takes them.
class WeighInSink
{
public:
    virtual ~WeighInSink() = default;
    virtual void Take(const WeighIn& weighIn) = 0;
};

// Appends the bytes `format` writes for each weigh-in to `bytes`; both must
// outlive this.
class FormattedWeighIns : public WeighInSink
{
public:
    FormattedWeighIns(WeighInFormat& format, std::string& bytes) : m_format(format), m_bytes(bytes) {}
    void Take(const WeighIn& weighIn) override { m_format.Append(weighIn, m_bytes); }

private:
    WeighInFormat& m_format;
    std::string& m_bytes;
};
