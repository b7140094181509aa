#pragma once
// Text keys of the alternate-reality screens. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct AltRealitiesLocsKeyConst
{
    static constexpr std::string_view NewRealityBanner = "UI.Alt_Realities.new_reality_txt";
};

} // namespace Ruvadi::Core::Constants
