#pragma once

#include <string>

namespace FixedDecimal
{
// Appends `value` as printf's "%4.2f" writes it in the C locale: at least
// four characters, two decimals, a full stop as the separator whatever the
// process locale is.
void AppendFixed2(std::string& out, double value);
} // namespace FixedDecimal
