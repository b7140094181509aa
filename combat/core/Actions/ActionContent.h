#pragma once
// The context of one action of a task: who acts, on whom, at which level and combo, the task's undo list and its
// cut-scene and tag lists. A value, copied whenever it is passed; the pointers are borrowed for the action.

#include "combat/core/CombatTypes.h"
#include "combat/core/StatModifierHelpers.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

class IActorState;
class SessionRunner;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionContent
{
    IActorState* owner = nullptr;
    IActorState* primary = nullptr;
    SessionRunner* session = nullptr;
    int char_level = 0;
    int combo = 0;
    int ability_level = 0;
    UndoList* didMod = nullptr;
    const Gmt::Action* data = nullptr;
    Gmt::CCOTaskType taskType{};
    const std::vector<std::string>* cutsceneData = nullptr;
    Gmt::CutsceneType cutsceneType{};
    const std::vector<Gmt::ActionResultsTag>* resultsTags = nullptr;
};

} // namespace Ruvadi::Combat::Core::Actions
