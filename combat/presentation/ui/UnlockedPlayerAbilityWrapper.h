#pragma once
// An ability the player's avatar has unlocked, with its level. Plain record; no screen of this client uses it yet.

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct UnlockedPlayerAbilityWrapper
{
    std::string Id;
    std::int32_t Level = 0;
};

} // namespace Ruvadi::Combat::Presentation
