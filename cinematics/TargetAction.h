#pragma once
// An authored reference from a cutscene action to another action of the same cutscene, and its running form in one
// playback: what that action's instance is doing now. A reference to no action reads as Done, so an action that
// waits on it goes on. Main thread only.
//
//     TargetAction follow;
//     follow._action = &walk;
//     const TargetAction::Instance resolved = follow.Instantiate(context);
//     if (resolved.State() == ActionState::Done) ...

#include "cinematics/api/ActionState.h"

namespace Ruvadi::Cinematics
{

class AbstractAction;
class AbstractActionInstance;
class AbstractActor;
class IPlaybackContext;

class TargetAction
{
public:
    class Instance
    {
    public:
        Instance() = default;
        Instance(const TargetAction& data, AbstractActionInstance* action) : _data(&data), _action(action) {}

        [[nodiscard]] AbstractActionInstance* Action() const { return _action; }
        // The instance's state; Done without one.
        [[nodiscard]] ActionState State() const;

    private:
        const TargetAction* _data = nullptr;
        AbstractActionInstance* _action = nullptr;
    };

    [[nodiscard]] AbstractAction* Action() const { return _action; }
    // The action's running instance in this playback; none when no action is named.
    [[nodiscard]] Instance Instantiate(IPlaybackContext& context) const;

    AbstractActor* _actor = nullptr;
    AbstractAction* _action = nullptr;
};

} // namespace Ruvadi::Cinematics
