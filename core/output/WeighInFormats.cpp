/*
 * Chooses the output format: Fit has its own class, any other value ends at CSV, which alone takes
 * includeTime.
 */
#include "WeighInFormats.h"

#include "CsvWeighInFormat.h"
#include "FitWeighInFormat.h"

std::unique_ptr<WeighInFormat> MakeWeighInFormat(const ConversionOptions& options)
{
    switch (options.format)
    {
    case OutputFormat::Fit:
        return std::make_unique<FitWeighInFormat>();
    case OutputFormat::Csv:
        break;
    }
    return std::make_unique<CsvWeighInFormat>(options.includeTime);
}
