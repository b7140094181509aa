#pragma once
// The start-of-combat health check of the start-combat screen: may the player begin a fight with the health their
// avatar has left? Reads the combat constants "Default" and the avatar version "PlayerAvatar_Default". Stateless;
// main thread.
//
//     auto ok = CombatHealthCheck::CanBeginCombat(gmt, playerLevel, &avatarData, history.health_damage);
//     startButton.SetEnabled(ok && *ok);

#include "core/Result.h"

namespace Ruvadi::State
{
class IGmtManager;
}
namespace Ruvadi::State::Rules
{
class ICharacterData;
}

namespace Ruvadi::Combat::Core
{

struct CombatHealthCheck
{
    static constexpr const char* kAvatarVersion = "PlayerAvatar_Default";

    // True while MinHealthPctToBeginCombat percent of the avatar's maximum health at playerLevel is at most what
    // is left after healthDamage. A missing constants template or avatar version (or one without an avatar block)
    // is an error naming it.
    [[nodiscard]] static Ruvadi::Core::Result<bool> CanBeginCombat(const State::IGmtManager& gmt, int playerLevel,
                                                                   const State::Rules::ICharacterData* characterData,
                                                                   int healthDamage);
};

} // namespace Ruvadi::Combat::Core
