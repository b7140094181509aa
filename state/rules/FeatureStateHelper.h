#pragma once
// The feature a screen belongs to, as a flag of FeatureState: the screen ids are exact (case-sensitive) and any
// other id belongs to no feature. Stateless; any thread.

#include <cstdint>
#include <string_view>

namespace Ruvadi::State::Rules
{

// A flag set; 2 and 256 are not assigned.
enum class FeatureState : std::int32_t
{
    None = 0,
    Campaign = 1,
    Cinematic = 4,
    Combat = 8,
    RiftRescue = 16,
    Incident = 32,
    Map = 64,
    Roster = 128,
    POIScreen = 512,
    MissionScreen = 1024,
    ARHeroReveal = 2048,
    PlayerProfile = 4096,
    CombatCharacterSelect = 8192,
};

class FeatureStateHelper
{
public:
    FeatureStateHelper() = delete;

    [[nodiscard]] static FeatureState GetFeatureStateBasedOnScreen(std::string_view screenId);
};

} // namespace Ruvadi::State::Rules
