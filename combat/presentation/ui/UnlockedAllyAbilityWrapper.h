#pragma once
// An ability a hero has unlocked, with its level and its hero. Plain record; no screen of this client uses it yet.

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct UnlockedAllyAbilityWrapper
{
    std::string Id;
    std::int32_t Level = 0;
    std::string OwnerId;
};

} // namespace Ruvadi::Combat::Presentation
