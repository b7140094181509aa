#pragma once
// The feature a screen belongs to, as a flag set: what the screens report and the conditions and the UI manager read.
// Plain values; any thread.

#include <cstdint>

namespace Ruvadi::State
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

} // namespace Ruvadi::State
