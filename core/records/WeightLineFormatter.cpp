/*
 * Lets the selector fill one weigh-in from each record or reading and passes it to the sink only
 * when the selector accepts it.
 */
#include "WeightLineFormatter.h"

WeightLineFormatter::WeightLineFormatter(const ConversionOptions& options, WeighInSink& sink, bool instants)
    : m_sink(sink), m_selector(options, instants)
{
}

void WeightLineFormatter::TakeRecord(const std::string* dateText, const std::string* timeText, double weight,
                                     double bmi, double fat)
{
    if (m_selector.FromRecord(dateText, timeText, weight, bmi, fat, m_weighIn))
        m_sink.Take(m_weighIn);
}

bool WeightLineFormatter::TakeReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi,
                                      double fat)
{
    if (!m_selector.FromReading(local, utcSeconds, grams, bmi, fat, m_weighIn))
        return false;
    // The sink sees the one m_weighIn that the next call fills again, so it must copy what it
    // keeps.
    m_sink.Take(m_weighIn);
    return true;
}
