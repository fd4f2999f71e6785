#pragma once

#include "ConversionOptions.h"
#include "WeighInFormat.h"

#include <memory>

// The format `options` ask for; a FIT file made now.
std::unique_ptr<WeighInFormat> MakeWeighInFormat(const ConversionOptions& options);
