#pragma once
// Audio as authored: small shared action contexts (post this event, load this bank, set this switch, inject the
// contexts chosen for the acting object), the nodes that pair a context with an authored target, and the ordered
// lists that handlers run through IAudioManager::ExecuteActions. A list is context-processed for an object before
// it runs: each injector node is replaced by the contexts its injector chooses (one level deep). Main thread only.
//
//     auto post = std::make_shared<AudioEventActionContext>(AudioEventID(id));
//     AudioActionList list;
//     list.audioActions.emplace_back(post);
//     const AudioActionList ready = AudioActionList::GetContextProcessedActions(list, source);

#include "cinematics/audio/api/AudioContextDefinitionList.h"
#include "cinematics/audio/api/AudioID.h"
#include "cinematics/audio/api/AudioUtils.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/sound/SoundBankManager.h"
#include "engine/sound/SoundIds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

enum class AudioAction : std::int32_t
{
    LoadBank = 0,
    UnloadBank = 1,
    PostEvent = 2,
    UpdateEvent = 3,
    UpdateSwitch = 4,
    UpdateState = 5,
    UpdateGameParameter = 6,
    InjectContext = 7,
};

enum class AudioActionTargetObject : std::int32_t
{
    Self = 0,
    Explicit = 1,
    Global_Listener = 2,
    Global_No_Target = 3,
    Scene_Receiver = 4,
};

// When a handler runs its list by itself. Compared whole: a combined value names no moment.
enum class AutomaticExecuteCondition : std::int32_t
{
    None = 0,
    OnAwake = 1,
    OnStart = 2,
    OnEnable = 4,
    OnDisable = 8,
    OnDestroy = 16,
};

[[nodiscard]] inline std::string_view AudioActionName(AudioAction action)
{
    static constexpr std::string_view kNames[] = {
        "LoadBank",     "UnloadBank",  "PostEvent",           "UpdateEvent",
        "UpdateSwitch", "UpdateState", "UpdateGameParameter", "InjectContext"};
    const auto index = static_cast<std::size_t>(action);
    return index < std::size(kNames) ? kNames[index] : std::string_view("Unknown");
}

// One authored action: its kind and the rule that picks the object it acts on. Shared by every list that names it.
class AudioActionContext : public Engine::DataAsset
{
public:
    AudioActionContext(AudioAction action, AudioActionTargetObject target, std::string name = {})
        : Engine::DataAsset(std::move(name)), _audioAction(action), _actionTargetObjectType(target)
    {
    }

    [[nodiscard]] virtual AudioAction Action() const { return _audioAction; }
    [[nodiscard]] virtual AudioActionTargetObject ActionTargetObjectType() const { return _actionTargetObjectType; }
    // What the audio manager logs for the entry; empty for a context that names no object.
    [[nodiscard]] virtual std::string ToString() const { return {}; }

private:
    AudioAction _audioAction;
    AudioActionTargetObject _actionTargetObjectType;
};

// A context that names one sound-engine object by its id.
template <typename T> class TemplateAudioActionContext : public AudioActionContext
{
public:
    [[nodiscard]] const AudioID& AudioIDTarget() const { return _audioObjectID; }
    [[nodiscard]] const T& AudioObjectID() const { return _audioObjectID; }
    // The id as the kind U; a U the id is not is a std::bad_cast (the processor that asked fails its run).
    template <typename U> [[nodiscard]] const U& GetSpecificAudioIDTarget() const
    {
        return dynamic_cast<const U&>(AudioIDTarget());
    }

    // "PostEvent using AudioID: AudioEventID : 7".
    [[nodiscard]] std::string ToString() const override
    {
        std::string text(AudioActionName(Action()));
        text += " using AudioID: ";
        text += _audioObjectID.ToString();
        return text;
    }

protected:
    TemplateAudioActionContext(AudioAction action, T id, AudioActionTargetObject target, std::string name)
        : AudioActionContext(action, target, std::move(name)), _audioObjectID(std::move(id))
    {
    }

private:
    T _audioObjectID;
};

// Post the event; only once per target per run when asked.
class AudioEventActionContext final : public TemplateAudioActionContext<AudioEventID>
{
public:
    explicit AudioEventActionContext(AudioEventID id, bool onlyOnce = false,
                                     AudioActionTargetObject target = AudioActionTargetObject::Self,
                                     std::string name = {})
        : TemplateAudioActionContext(AudioAction::PostEvent, id, target, std::move(name)), _onlyOnce(onlyOnce)
    {
    }
    // The context of a named event: its id the name's, the asset named after the event.
    [[nodiscard]] static std::shared_ptr<AudioEventActionContext>
    Named(std::string eventName, bool onlyOnce = false, AudioActionTargetObject target = AudioActionTargetObject::Self)
    {
        const AudioEventID id(Engine::SoundIdFromName(eventName));
        return std::make_shared<AudioEventActionContext>(id, onlyOnce, target, std::move(eventName));
    }
    [[nodiscard]] bool OnlyOnce() const { return _onlyOnce; }

private:
    bool _onlyOnce;
};

// Stop, pause, resume, break or release the event on the target, with a fade.
class AudioUpdateEventActionContext final : public TemplateAudioActionContext<AudioEventID>
{
public:
    AudioUpdateEventActionContext(AudioEventID id, AudioEventActionType action, int transitionTimeMs = 0,
                                  TransitionCurve curve = TransitionCurve::TransCurve_Linear,
                                  AudioActionTargetObject target = AudioActionTargetObject::Self, std::string name = {})
        : TemplateAudioActionContext(AudioAction::UpdateEvent, id, target, std::move(name)), _updateEventAction(action),
          _transTimeMs(transitionTimeMs), _transitioncurve(curve)
    {
    }
    [[nodiscard]] AudioEventActionType UpdateEventAction() const { return _updateEventAction; }
    [[nodiscard]] int TransitionTimeMs() const { return _transTimeMs; }
    [[nodiscard]] TransitionCurve TransitioningCurve() const { return _transitioncurve; }

private:
    AudioEventActionType _updateEventAction;
    int _transTimeMs;
    TransitionCurve _transitioncurve;
};

// Load (kind LoadBank) or unload (UnloadBank) a bank; the reference is what the sound engine's bank manager takes.
class AudioBankActionContext final : public TemplateAudioActionContext<AudioBankID>
{
public:
    AudioBankActionContext(AudioAction action, AudioBankID id, Engine::SoundBankReference bankRef,
                           AudioActionTargetObject target = AudioActionTargetObject::Global_No_Target,
                           std::string name = {})
        : TemplateAudioActionContext(action, id, target, std::move(name)), _bankRef(std::move(bankRef))
    {
    }
    // Loads (or unloads) the named bank: its id the name's, the asset named after the bank.
    [[nodiscard]] static std::shared_ptr<AudioBankActionContext> Named(AudioAction action, std::string bankName)
    {
        const AudioBankID id(Engine::SoundIdFromName(bankName));
        Engine::SoundBankReference bank{bankName, {}};
        return std::make_shared<AudioBankActionContext>(action, id, std::move(bank),
                                                        AudioActionTargetObject::Global_No_Target, std::move(bankName));
    }
    [[nodiscard]] const Engine::SoundBankReference& BankRef() const { return _bankRef; }

private:
    Engine::SoundBankReference _bankRef;
};

// Set the state group to the state (global: the target takes no part).
class AudioStateActionContext final : public TemplateAudioActionContext<AudioStateID>
{
public:
    explicit AudioStateActionContext(AudioStateID id,
                                     AudioActionTargetObject target = AudioActionTargetObject::Global_No_Target,
                                     std::string name = {})
        : TemplateAudioActionContext(AudioAction::UpdateState, id, target, std::move(name))
    {
    }
};

// Set the switch group to the switch on the target.
class AudioSwitchActionContext final : public TemplateAudioActionContext<AudioSwitchID>
{
public:
    explicit AudioSwitchActionContext(AudioSwitchID id, AudioActionTargetObject target = AudioActionTargetObject::Self,
                                      std::string name = {})
        : TemplateAudioActionContext(AudioAction::UpdateSwitch, id, target, std::move(name))
    {
    }
};

// Set the real-time parameter on the target (none: the global value), with a fade. The sliders write the value
// before each run.
class AudioGameParameterActionContext final : public TemplateAudioActionContext<AudioGameParameterID>
{
public:
    AudioGameParameterActionContext(AudioGameParameterID id, float value, int transitionTimeMs = 0,
                                    TransitionCurve curve = TransitionCurve::TransCurve_Linear,
                                    AudioActionTargetObject target = AudioActionTargetObject::Self,
                                    std::string name = {})
        : TemplateAudioActionContext(AudioAction::UpdateGameParameter, id, target, std::move(name)),
          _parameterValue(value), _transitionTimeMs(transitionTimeMs), _transitionCurve(curve)
    {
    }
    [[nodiscard]] float ParameterValue() const { return _parameterValue; }
    [[nodiscard]] int TransitionTimeMs() const { return _transitionTimeMs; }
    [[nodiscard]] TransitionCurve TransitioningCurve() const { return _transitionCurve; }
    void UpdateTargetParameterValue(float value) { _parameterValue = value; }

private:
    float _parameterValue;
    int _transitionTimeMs;
    TransitionCurve _transitionCurve;
};

// Stands for the contexts chosen for an acting object when its list is processed (kind InjectContext).
class BaseAudioContextInjector : public AudioActionContext
{
public:
    [[nodiscard]] static Core::LogGroup& Logger()
    {
        static Core::LogGroup& s_log =
            Core::LogGroup::Create("Ruvadi.Audio.Actions", Core::LogLevel::Info, Core::LogStack::On);
        return s_log;
    }

    [[nodiscard]] const Cinematics::Audio::AudioContextDefinitionList& AudioContextDefinitionList() const
    {
        return audioContextDefinitionList;
    }
    [[nodiscard]] Cinematics::Audio::AudioContextDefinitionList& AudioContextDefinitionList()
    {
        return audioContextDefinitionList;
    }

    // The contexts chosen for the object of parent, in order; none when nothing matches.
    [[nodiscard]] virtual std::vector<std::shared_ptr<const AudioActionContext>>
    GetInjectedContexts(Engine::Transform& parent) const = 0;

protected:
    BaseAudioContextInjector(AudioActionTargetObject target, Cinematics::Audio::AudioContextDefinitionList definitions,
                             std::string name)
        : AudioActionContext(AudioAction::InjectContext, target, std::move(name)),
          audioContextDefinitionList(std::move(definitions))
    {
        audioContextDefinitionList.OnAfterLoad();
    }

private:
    Cinematics::Audio::AudioContextDefinitionList audioContextDefinitionList;
};

// One entry of a list: a shared context and the authored object an Explicit target names (also handed on to the
// entries an injector yields). The target reads as none once its object is gone.
class AudioActionNode
{
public:
    AudioActionNode() = default;
    explicit AudioActionNode(std::shared_ptr<const AudioActionContext> context, Engine::GameObject* target = nullptr)
        : _actionContext(std::move(context))
    {
        SetActionTarget(target);
    }

    [[nodiscard]] static Core::LogGroup& Logger()
    {
        static Core::LogGroup& s_log =
            Core::LogGroup::Create("Ruvadi.Audio.Action", Core::LogLevel::Info, Core::LogStack::On);
        return s_log;
    }

    [[nodiscard]] const std::shared_ptr<const AudioActionContext>& actionContext() const { return _actionContext; }
    void set_actionContext(std::shared_ptr<const AudioActionContext> context) { _actionContext = std::move(context); }
    [[nodiscard]] const AudioActionContext* ActionContext() const { return _actionContext.get(); }
    [[nodiscard]] Engine::GameObject* ActionTarget() const
    {
        return m_targetLife.expired() || _actionTarget == nullptr || _actionTarget->IsDestroyed() ? nullptr
                                                                                                  : _actionTarget;
    }
    void SetActionTarget(Engine::GameObject* target)
    {
        _actionTarget = target;
        m_targetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
    }

    // The object a Self entry of this run acts on instead of its handler's own, as a scene receiver's run carries
    // it; it reads as none once the object is gone.
    [[nodiscard]] bool HasSelfTargetOverride() const { return m_hasSelfOverride; }
    [[nodiscard]] Engine::GameObject* SelfTargetOverride() const
    {
        return m_selfOverrideLife.expired() || m_selfOverride == nullptr || m_selfOverride->IsDestroyed()
                   ? nullptr
                   : m_selfOverride;
    }
    void SetSelfTargetOverride(Engine::GameObject* target)
    {
        m_hasSelfOverride = target != nullptr;
        m_selfOverride = target;
        m_selfOverrideLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
    }

    // The nodes this node stands for when its list is processed for parent: none for a node without a context (an
    // error), the injector's contexts with this node's target for an injector, else a copy of the node.
    [[nodiscard]] static std::vector<AudioActionNode> Process(const AudioActionNode* node, Engine::Transform* parent)
    {
        if (node == nullptr || node->_actionContext == nullptr)
        {
            Logger().Error("ERROR: AudioActionNode cannot process null == {0} AudioActionNode or null == {1} "
                           "ActionContext. ctxParent: {2}",
                           node == nullptr ? "True" : "False", "True",
                           parent != nullptr ? parent->Owner().Name() : std::string("null"));
            return {};
        }
        std::vector<AudioActionNode> nodes;
        const auto* injector = dynamic_cast<const BaseAudioContextInjector*>(node->_actionContext.get());
        if (injector == nullptr)
        {
            nodes.push_back(*node);
            return nodes;
        }
        if (parent == nullptr)
            return nodes;
        for (auto& context : injector->GetInjectedContexts(*parent))
            nodes.emplace_back(std::move(context), node->ActionTarget());
        return nodes;
    }

private:
    std::shared_ptr<const AudioActionContext> _actionContext;
    Engine::GameObject* _actionTarget = nullptr;
    std::weak_ptr<const void> m_targetLife;
    bool m_hasSelfOverride = false;
    Engine::GameObject* m_selfOverride = nullptr;
    std::weak_ptr<const void> m_selfOverrideLife;
};

class AudioActionList
{
public:
    [[nodiscard]] static Core::LogGroup& Logger() { return BaseAudioContextInjector::Logger(); }

    // A new list of every node's Process result, in order. Injected contexts are not processed again.
    [[nodiscard]] static AudioActionList GetContextProcessedActions(const AudioActionList& list,
                                                                    Engine::Transform* parent)
    {
        AudioActionList processed;
        for (const auto& node : list.audioActions)
            for (auto& out : AudioActionNode::Process(&node, parent))
                processed.audioActions.push_back(std::move(out));
        return processed;
    }

    std::vector<AudioActionNode> audioActions;
};

// A content asset holding one list; features load it and run its list.
class AudioActionContextSequence final : public Engine::DataAsset
{
public:
    explicit AudioActionContextSequence(std::string name, AudioActionList list = {})
        : Engine::DataAsset(std::move(name)), _actionList(std::move(list))
    {
    }
    [[nodiscard]] const AudioActionList& actions() const { return _actionList; }

private:
    AudioActionList _actionList;
};

// The content address of a context asset.
struct AudioActionContextReference
{
    explicit AudioActionContextReference(std::string id) : AssetId(std::move(id)) {}
    std::string AssetId;
};

} // namespace Ruvadi::Cinematics::Audio
