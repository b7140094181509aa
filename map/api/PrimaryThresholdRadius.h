#pragma once
// The NEAR ranges of the current reality (the POI settings' largest and every spawn type's), each once, largest
// first; element 0 is the interaction radius drawn around the player. Set by the map manager on its StaticCh
// (sticky); readers Get it or subscribe. Before anything is set it reads [60].

#include <cstdint>
#include <vector>

namespace Ruvadi::Map
{

struct PrimaryThresholdRadius
{
    static constexpr std::int32_t kDefaultRadius = 60;

    std::vector<std::int32_t> radiusList{kDefaultRadius};

    friend bool operator==(const PrimaryThresholdRadius&, const PrimaryThresholdRadius&) = default;
};

} // namespace Ruvadi::Map
