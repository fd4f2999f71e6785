#pragma once

#include <string>

namespace FixedDecimal
{
// Appends `value` as printf's "%4.2f" writes it in the C locale: at least
// four characters, two decimals, a full stop as the separator whatever the
// process locale is; except that a value written as zero has no sign
// ("0.00", never "-0.00").
void AppendFixed2(std::string& out, double value);

// `value` × `factor` (10 or 100: tenths or hundredths, at most 128)
// rounded to the nearest integer, ties to even, exactly as AppendFixed2
// rounds: the one rounding of a stored value that every format and every
// limit uses. False for NaN, infinities and magnitudes of 9e16 or more.
bool Round(double value, unsigned factor, long long& rounded);
} // namespace FixedDecimal
