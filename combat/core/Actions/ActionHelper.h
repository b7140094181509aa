#pragma once
// Runs one action of a task: its limit, targets, required outcomes, chance and self conditions, the board order
// of its targets, the handler of its kind on each target and its status effect. Stateless; main thread only.

#include "combat/core/Actions/ActionContent.h"

#include <functional>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class EventResult;
class IActorState;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionHelper
{
    using OnActor = std::function<void(Actor&)>;
    using UndoStats = std::function<void()>;
    static void DoAction(const ActionContent& data, int actionIndex, EventResult& eventResult,
                         std::vector<Actor*>& prevTargets, int& prevLimit, const OnActor& onChar,
                         const UndoStats& undoStats);
    static void ProcessStatusEffects(const ActionContent& data, int actionIndex, EventResult& eventResult,
                                     IActorState& tempState);
    // The action's limit at the ability level: 1 without per-level entries.
    [[nodiscard]] static int GetLimit(const ActionContent& content);
};

} // namespace Ruvadi::Combat::Core::Actions
