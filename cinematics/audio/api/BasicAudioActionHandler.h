#pragma once
// A scene component that holds an authored audio action list and runs it through the audio manager, by itself at
// the one moment its condition names (created, started, enabled, disabled, destroyed) or when asked. It picks each
// entry's object by the entry's target rule. Lives with its object; main thread only.
//
//     auto& handler = object.AddComponent<BasicAudioActionHandler>();
//     handler.SetAudioActions(list);
//     handler.SetExecutionCondition(AutomaticExecuteCondition::OnEnable);   // runs at each enabling

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/IAudioActionHandler.h"
#include "cinematics/audio/api/IAudioManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Cinematics::Audio
{

class BasicAudioActionHandler : public Engine::RoutineHost, public IAudioActionHandler
{
public:
    [[nodiscard]] static const Core::LogGroup& Logger()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("Audio.Action", Core::LogLevel::Error);
        return s_log;
    }

    [[nodiscard]] AutomaticExecuteCondition ExecutionCondition() const override { return _automaticExecuteCondition; }
    void SetExecutionCondition(AutomaticExecuteCondition condition) { _automaticExecuteCondition = condition; }
    [[nodiscard]] const AudioActionList& AudioActions() const override { return _audioActions; }
    void SetAudioActions(AudioActionList list) { _audioActions = std::move(list); }

    // Runs the list through the installed audio manager (none: a run without sound plays nothing).
    void ExecuteActions() override
    {
        Logger().Trace("AudioActionHandler on {0}:{1}: Executing audio actions", Owner().Name(), Owner().InstanceId());
        if (auto* manager = Core::Singleton<IAudioManager>::Get()) // Get: the samples run without sound
            manager->ExecuteActions(_audioActions, this);
    }
    virtual void Execute() { ExecuteActions(); }

    // The handler's own object.
    [[nodiscard]] virtual Engine::GameObject* SelfTarget() const { return &Owner(); }

    // Self: the run's own Self object when the run carries one, else SelfTarget; Explicit: the node's authored
    // object; the two global rules: the owner of the manager's global or most recent active receiver; the others
    // (Global_No_Target included) none.
    [[nodiscard]] Engine::GameObject* GetActionTarget(const IAudioManager& manager,
                                                      const AudioActionNode& node) const override
    {
        const auto* context = node.ActionContext();
        if (context == nullptr)
            return nullptr;
        switch (context->ActionTargetObjectType())
        {
        case AudioActionTargetObject::Self:
            return node.HasSelfTargetOverride() ? node.SelfTargetOverride() : SelfTarget();
        case AudioActionTargetObject::Explicit:
            return node.ActionTarget();
        case AudioActionTargetObject::Global_Listener:
            return OwnerOf(manager.GlobalReceiver());
        case AudioActionTargetObject::Scene_Receiver:
            return OwnerOf(manager.MostRecentActiveReceiver());
        case AudioActionTargetObject::Global_No_Target:
            return nullptr;
        }
        return nullptr;
    }

    [[nodiscard]] std::string HandlerName() const override { return IsDestroyed() ? std::string() : Owner().Name(); }

protected:
    void Awake() override { RunAt(AutomaticExecuteCondition::OnAwake); }
    void Start() override { RunAt(AutomaticExecuteCondition::OnStart); }
    void OnEnable() override { RunAt(AutomaticExecuteCondition::OnEnable); }
    void OnDisable() override
    {
        RunAt(AutomaticExecuteCondition::OnDisable);
        Engine::RoutineHost::OnDisable();
    }
    void OnDestroy() override
    {
        RunAt(AutomaticExecuteCondition::OnDestroy);
        Engine::RoutineHost::OnDestroy();
    }

    // A copy for a copy of its object: the authored condition and list.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<BasicAudioActionHandler>();
        CopyAuthoredTo(*copy);
        return copy;
    }
    void CopyAuthoredTo(BasicAudioActionHandler& copy) const
    {
        copy._automaticExecuteCondition = _automaticExecuteCondition;
        copy._audioActions = _audioActions;
    }

    // The whole condition is compared: a combined value names no moment.
    void RunAt(AutomaticExecuteCondition moment)
    {
        if (ExecutionCondition() == moment)
            ExecuteActions();
    }

    AudioActionList _audioActions;

private:
    [[nodiscard]] static Engine::GameObject* OwnerOf(const IAudioReceiver* receiver)
    {
        return receiver != nullptr ? receiver->Owner() : nullptr;
    }

    AutomaticExecuteCondition _automaticExecuteCondition = AutomaticExecuteCondition::None;
};

} // namespace Ruvadi::Cinematics::Audio
