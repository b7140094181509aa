#pragma once
// What a combat cutscene was given to play: sent on their StaticCh when a state has cast the fight's characters
// into a cutscene's roles, just before it plays. The app's road prints them; nothing in the fight depends on them.
// Main thread only.
//
//     Ruvadi::Core::StaticCh<EvtCombatOutroCast>::Subscribe([](const EvtCombatOutroCast& e) { ... });

#include "combat/presentation/board/ActorRole.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

// (role, character name), in the order the characters were cast.
using CutsceneCast = std::vector<std::pair<ActorRole, std::string>>;

// An ability's cutscene: the attacker's name, the ability's task and the cutscene chosen for it.
struct EvtCombatAbilityCast
{
    std::string Character;
    Protos::Gmt::Combat::CCOTaskType TaskType{};
    std::string CutsceneId;
    CutsceneCast Roles;
};

// The victory's or the defeat's outro cinematic.
struct EvtCombatOutroCast
{
    std::string Cinematic;
    CutsceneCast Cast;
};

} // namespace Ruvadi::Combat::Presentation
