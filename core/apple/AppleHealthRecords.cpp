/*
 * Collects body masses, BMIs, body fats and heights in common units, then turns them into
 * weigh-ins once all have been added. Add converts and stores one record, keying BMI and fat by
 * UTC second and height by local day. WeighIns sorts a copy of the masses, Groups gathers the
 * copies of one weigh-in, and ValueAt looks up their BMI and fat by exact instant.
 */
#include "AppleHealthRecords.h"

#include "NearestHeight.h"
#include "PlainNumber.h"
#include "WeightLineFormatter.h"

#include <algorithm>
#include <cstdlib>

namespace
{
struct UnitFactor
{
    std::string_view unit;
    double factor; // to kilograms, or to metres
    bool pounds;   // an imperial mass
};
// Multiplying by the factor gives kilograms: 180 lb becomes 180 * 0.45359237, about 81.647 kg.
// Stones count with the pounds in MostCommonUnit.
const UnitFactor kMassUnits[] = {
    {"kg", 1.0, false}, {"g", 0.001, false}, {"lb", 0.45359237, true}, {"st", 6.35029318, true}};
const UnitFactor kHeightUnits[] = {
    {"cm", 0.01, false}, {"m", 1.0, false}, {"mm", 0.001, false}, {"in", 0.0254, false}, {"ft", 0.3048, false}};

template <std::size_t N>
const UnitFactor* Find(const UnitFactor (&units)[N], std::string_view unit)
{
    for (const UnitFactor& known : units)
    {
        if (known.unit == unit)
            return &known;
    }
    return nullptr;
}
} // namespace

bool AppleHealthRecords::Add(Type type, std::string_view unit, std::string_view value, std::string_view startDate)
{
    AppleHealthTime time;
    double number = 0;
    const UnitFactor* factor = nullptr;
    bool unitKnown = false;
    switch (type)
    {
    case Type::BodyMass:
        factor = Find(kMassUnits, unit);
        unitKnown = factor != nullptr;
        break;
    case Type::BodyMassIndex:
        unitKnown = unit == "count";
        break;
    case Type::BodyFat:
        unitKnown = unit == "%";
        break;
    case Type::Height:
        factor = Find(kHeightUnits, unit);
        unitKnown = factor != nullptr;
        break;
    }
    // A record is stored only when unit, number and time all pass; a failed one just raises the
    // unreadable count. Past this point factor is non-null for masses and heights, the two cases
    // that use it.
    if (!unitKnown || !ParsePlainNumber(value, number) || !time.Parse(startDate))
    {
        ++m_unreadable;
        return false;
    }
    switch (type)
    {
    case Type::BodyMass:
        m_masses.push_back({time, number * factor->factor});
        ++(factor->pounds ? m_pounds : m_kilograms);
        break;
    case Type::BodyMassIndex:
        // emplace leaves an existing entry alone, so of two records at the same second the one
        // added first wins.
        m_bmi.emplace(time.utcSeconds, number);
        break;
    case Type::BodyFat:
        m_fat.emplace(time.utcSeconds, number * 100.0);
        break;
    case Type::Height:
        m_heights.emplace(time.local.Days(), number * factor->factor);
        break;
    }
    return true;
}

std::optional<WeightUnit> AppleHealthRecords::MostCommonUnit() const
{
    if (m_masses.empty())
        return std::nullopt;
    return m_pounds > m_kilograms ? WeightUnit::Pounds : WeightUnit::Kilograms;
}

// A mass joins the weigh-in of the same mass begun at most two minutes
// before it; the masses are in time order, so only the last few weigh-ins
// are looked at.
std::vector<AppleHealthRecords::WeighInGroup> AppleHealthRecords::Groups(const std::vector<Mass>& sorted) const
{
    std::vector<WeighInGroup> groups;
    for (std::size_t index = 0; index < sorted.size(); ++index)
    {
        const Mass& mass = sorted[index];
        WeighInGroup* joined = nullptr;
        // Goes from the newest group back: their first masses are in time order, so once one lies
        // over 120 seconds back, the earlier ones do too. The gap runs from the group's first
        // mass, not its latest: equal masses at 0, 100 and 150 seconds make two groups, the third
        // mass starting its own.
        for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        {
            const Mass& first = sorted[group->first];
            if (mass.time.utcSeconds - first.time.utcSeconds > kSameWeighInSeconds)
                break;
            if (std::fabs(mass.kilograms - first.kilograms) <= kSameMassKilograms)
            {
                joined = &*group;
                break;
            }
        }
        if (joined)
            joined->instants.push_back(mass.time.utcSeconds);
        else
            groups.push_back({index, {mass.time.utcSeconds}});
    }
    return groups;
}

// The value of the earliest record of the group that has one at its instant.
double AppleHealthRecords::ValueAt(const std::map<std::int64_t, double>& values, const WeighInGroup& group) const
{
    for (const std::int64_t instant : group.instants)
    {
        const auto found = values.find(instant);
        if (found != values.end())
            return found->second;
    }
    // Zero means that no record matched; WeighIns tests for it before working out a BMI from a
    // height.
    return 0;
}

RecordCounts AppleHealthRecords::WeighIns(const ConversionOptions& options, WeighInSink& sink) const
{
    std::vector<Mass> sorted = m_masses;
    // Groups relies on this order. The sort is stable, so among masses of the same second the one
    // added first comes first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Mass& a, const Mass& b) { return a.time.utcSeconds < b.time.utcSeconds; });
    // Each weigh-in has its instant already.
    WeightLineFormatter formatter(options, sink, false);
    for (const WeighInGroup& group : Groups(sorted))
    {
        const Mass& mass = sorted[group.first];
        double bmi = ValueAt(m_bmi, group);
        if (bmi == 0)
            bmi = NearestHeight::Bmi(m_heights, mass.time.local.Days(), mass.kilograms);
        formatter.TakeReading(mass.time.local, mass.time.utcSeconds, mass.kilograms * 1000.0, bmi,
                              ValueAt(m_fat, group));
    }
    return formatter.Counts();
}
