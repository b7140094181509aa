#pragma once
// Limits of a heroic choice. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <cstdint>

namespace Ruvadi::Core::Constants
{

struct HeroicChoiceConst
{
    static constexpr std::int32_t MaxHeroicChoiceOptionsCount = 4;
    static constexpr std::int32_t MaxHeroicChoiceCostPerOptionCount = 4;
};

} // namespace Ruvadi::Core::Constants
