#pragma once
// How an actor performs a task: whether it may, which template it runs, what it costs and yields in energy, the
// roles handed out for stat modifiers, the actions one by one through the dispatcher, target switching, character
// swaps, and the turn hooks around it (turn start and end, a new action point, the end of a turn by a perform).
// Stateless; main thread only.

#include "combat/core/CombatTypes.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

#include <functional>
#include <memory>

namespace Ruvadi::Combat::Core
{

class Actor;
class Character;
class EventResult;
class Result;
class Session;

struct TaskPerformer
{
    [[nodiscard]] static bool GetActionStatus(Session& s, Actor& actor, Gmt::CCOTaskType of, bool useMainState,
                                              int charIndex);
    // None when the task has no template for that character.
    [[nodiscard]] static const Gmt::ActionTask* GetActionTask(const Actor& actor, const Character& character,
                                                              Gmt::CCOTaskType type);
    [[nodiscard]] static int GetAbilityLevel(const Actor& actor, Gmt::CCOTaskType type);
    static void Perform(Session& s, Actor& actor, Gmt::CCOTaskType taskType, Actor* on, int combo,
                        bool switchStateImmediately);
    static void DoPerform(Session& s, Actor& actor, Gmt::CCOTaskType taskType, Actor* on, const Gmt::ActionTask* a,
                          int combo, bool switchStateImmediately);
    static void DeductAPAndEnergy(Session& s, Actor& actor, Gmt::CCOTaskType taskType, EventResult& eventResult,
                                  int level, int combo);
    [[nodiscard]] static bool CanSwitchTarget(Session& s, const Actor& actor, Gmt::CCOTaskType type);
    static void SwitchTarget(Session& s, Actor& actor, Gmt::CCOTaskType taskType);
    static void SwapCharacter(Session& s, Actor& actor, int charIndex);

    // Turn hooks.
    static void OnTurnStart(Session& s, Actor& actor);
    static void OnTurnEnd(Session& s, Actor& actor);
    static std::shared_ptr<Result> CreateAPGenResult(Session& s, Actor& actor);
    // True when a stun or bind took the point (moveOn then runs).
    static bool OnNewActionPoint(Session& s, Actor& actor, const std::function<void()>& moveOn);
    static void EndOfTurn(Session& s, Actor& actor, int startRes, Actor* on);
    static void UpdateStatusEffect(Session& s, Actor& actor, Gmt::TurnOrActionPoint mode, Result* result);
};

} // namespace Ruvadi::Combat::Core
