#pragma once
// What every feature the decoder makes carries besides its geometry.

#include "mapskit/FeatureKind.h"
#include "mapskit/LayerKind.h"

#include <string>

namespace Corvane::Platform::Keelmark
{

struct FeatureHeader
{
    FeatureKind Kind = FeatureKind::KIND_UNDEFINED;
    LayerKind Layer = LayerKind::LAYER_UNDEFINED;
    std::string Label;
};

} // namespace Corvane::Platform::Keelmark
