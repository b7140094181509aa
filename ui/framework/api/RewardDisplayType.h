#pragma once
// The style in which cached rewards are shown (EvtDisplayRewards).

#include <cstdint>

namespace Ruvadi::UI::Framework
{

enum class RewardDisplayType : std::int32_t
{
    SIMPLE = 0,
    SCALED = 1,
    HEROIC = 2,
};

} // namespace Ruvadi::UI::Framework
