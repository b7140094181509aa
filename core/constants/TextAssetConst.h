#pragma once
// Material ids of the display font. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct TextAssetConst
{
    static constexpr std::string_view ZuumeSemiBoldDefaultMaterialId = "Zuume-SemiBoldItalic Default";
    static constexpr std::string_view ZuumeSemiBoldBlackShadowMaterialId = "Zuume-SemiBoldItalic Black Shadow";
};

} // namespace Ruvadi::Core::Constants
