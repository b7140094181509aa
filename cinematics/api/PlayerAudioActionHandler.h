#pragma once
// The audio handler a screen's sequences play their authored sound lists through: Execute replaces the handler's
// current list with a copy of the one given and runs it at once on the installed audio manager, with the handler's
// object as the Self target. Without an installed manager the list is kept and nothing plays. Main thread only.
//
//     auto& player = object.AddComponent<PlayerAudioActionHandler>();
//     player.Execute(onShowStarAudio[i]);

#include "cinematics/api/AudioActionList.h"
#include "cinematics/api/IAudioManager.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Cinematics
{

class PlayerAudioActionHandler final : public Engine::Component, public IAudioActionHandler
{
public:
    void Execute(const AudioActionList& list)
    {
        m_current = list;
        ExecuteActions();
    }

    [[nodiscard]] AutomaticExecuteCondition ExecutionCondition() const override
    {
        return AutomaticExecuteCondition::None;
    }
    [[nodiscard]] const AudioActionList& AudioActions() const override { return m_current; }
    void ExecuteActions() override
    {
        if (auto* manager = Core::Singleton<IAudioManager>::Get()) // none: a run without sound keeps the list
            manager->ExecuteActions(m_current, this);
    }
    [[nodiscard]] Engine::GameObject* GetActionTarget(const IAudioManager& /*manager*/,
                                                      const AudioActionNode& node) const override
    {
        const auto* context = node.ActionContext();
        if (context == nullptr || IsDestroyed())
            return nullptr;
        switch (context->ActionTargetObjectType())
        {
        case AudioActionTargetObject::Self:
            return &Owner();
        case AudioActionTargetObject::Explicit:
            return node.ActionTarget();
        default:
            return nullptr;
        }
    }
    [[nodiscard]] std::string HandlerName() const override { return IsDestroyed() ? std::string() : Owner().Name(); }
    [[nodiscard]] const AudioActionList& Current() const { return m_current; }

private:
    AudioActionList m_current;
};

} // namespace Ruvadi::Cinematics
