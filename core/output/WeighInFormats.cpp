#include "WeighInFormats.h"

#include "CsvWeighInFormat.h"
#include "FitWeighInFormat.h"

#include <ctime>

std::unique_ptr<WeighInFormat> MakeWeighInFormat(const ConversionOptions& options)
{
    switch (options.format)
    {
    case OutputFormat::Fit:
        return std::make_unique<FitWeighInFormat>(static_cast<std::int64_t>(std::time(nullptr)));
    case OutputFormat::Csv:
        break;
    }
    return std::make_unique<CsvWeighInFormat>(options.includeTime);
}
