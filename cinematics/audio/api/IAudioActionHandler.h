#pragma once
// What runs an audio action list: it holds the list and the moment it runs by itself, and picks the object each
// entry acts on. The audio manager asks GetActionTarget once per entry, as the run reaches it. Main thread only.
//
//     Engine::GameObject* target = handler.GetActionTarget(manager, node);   // none: the entry acts on no object

#include "cinematics/audio/api/AudioActionList.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Audio
{

class IAudioManager;

class IAudioActionHandler
{
public:
    virtual ~IAudioActionHandler() = default;

    [[nodiscard]] virtual AutomaticExecuteCondition ExecutionCondition() const = 0;
    [[nodiscard]] virtual const AudioActionList& AudioActions() const = 0;
    virtual void ExecuteActions() = 0;
    // The object the node's entry acts on, by its context's target rule; none when it has none.
    [[nodiscard]] virtual Engine::GameObject* GetActionTarget(const IAudioManager& manager,
                                                              const AudioActionNode& node) const = 0;
    // The name log lines give the handler (its object's); empty when it has none.
    [[nodiscard]] virtual std::string HandlerName() const { return {}; }
};

} // namespace Ruvadi::Cinematics::Audio
