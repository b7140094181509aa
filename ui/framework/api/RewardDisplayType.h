#pragma once
// The style in which cached rewards are shown (EvtDisplayRewards).

#include <cstdint>
#include <string_view>

namespace Ruvadi::UI::Framework
{

enum class RewardDisplayType : std::int32_t
{
    SIMPLE = 0,
    SCALED = 1,
    HEROIC = 2,
};

// The style's name as written ("SIMPLE"); "?" for a value outside the three.
[[nodiscard]] constexpr std::string_view ToString(RewardDisplayType type)
{
    switch (type)
    {
    case RewardDisplayType::SIMPLE:
        return "SIMPLE";
    case RewardDisplayType::SCALED:
        return "SCALED";
    case RewardDisplayType::HEROIC:
        return "HEROIC";
    }
    return "?";
}

} // namespace Ruvadi::UI::Framework
