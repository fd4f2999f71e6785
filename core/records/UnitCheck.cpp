#include "UnitCheck.h"

#include "WeightUnits.h"

#include <wx/intl.h>

#include <cmath>

namespace
{
bool IsAdultHeight(double kilograms, double bmi)
{
    const double height = std::sqrt(kilograms / bmi);
    return height >= UnitCheck::kShortestAdult && height <= UnitCheck::kTallestAdult;
}

WeightUnit Other(WeightUnit unit)
{
    return unit == WeightUnit::Pounds ? WeightUnit::Kilograms : WeightUnit::Pounds;
}
} // namespace

void UnitCheck::Add(double weight, double bmi)
{
    if (!(bmi > 0) || !(weight > 0) || !std::isfinite(bmi) || !std::isfinite(weight))
        return;
    ++m_withBmi;
    if (!IsAdultHeight(WeightUnits::ToKilograms(weight, m_chosen), bmi) &&
        IsAdultHeight(WeightUnits::ToKilograms(weight, Other(m_chosen)), bmi))
        ++m_otherUnit;
}

bool UnitCheck::LooksLikeOtherUnit() const
{
    return m_withBmi > 0 && m_otherUnit * 2 > m_withBmi;
}

wxString UnitCheck::Warning(const wxString& file) const
{
    if (!LooksLikeOtherUnit())
        return wxString();
    return m_chosen == WeightUnit::Pounds
               ? wxString::Format(_("%s: the weights look like kilograms, but pounds were chosen (with them, weight "
                                    "and BMI give heights no adult has). The file was converted in pounds; if its "
                                    "weights are in kilograms, convert it again with kilograms chosen."),
                                  file)
               : wxString::Format(_("%s: the weights look like pounds, but kilograms were chosen (with them, weight "
                                    "and BMI give heights no adult has). The file was converted in kilograms; if "
                                    "its weights are in pounds, convert it again with pounds chosen."),
                                  file);
}
