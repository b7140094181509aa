#pragma once
// The four bases of the cutscene model, kept in one header because each one's inline steps use the others: the
// authored action and actor (components of a cutscene's object tree) and their running instances of one playback.
// Include the header named after the class you use.

#include "cinematics/api/ActionState.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IAttributeList.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "core/TypeName.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextTypes.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- AbstractAction
// An authored cutscene action: a component on an action object, a child of its actor's object. It runs in one
// segment, starts _relStartFrame frames after the actions it follows have ended (or after the segment's start when
// it follows none) and makes its running instance once per playback. The authored objects are shared by every
// playback of the cutscene; what one playback changes belongs in the instance. Main thread only.
//
//     action.RelStartFrame(10);
//     action.SegmentId(1);
//     auto instance = action.InstantiateAction();
namespace Ruvadi::Cinematics
{

class AbstractActionInstance;
class AbstractActor;

class AbstractAction : public Engine::Component
{
public:
    // Segment ids index the actor instances' segment lists: larger ids are stored as this.
    static constexpr int kMaxSegmentId = 255;

    // Whether the segment waits for this action; a step that may still run when its segment ends answers false.
    [[nodiscard]] virtual bool IsRequiredAction() const { return true; }
    // The running instance of one playback, bound to this action.
    [[nodiscard]] virtual std::unique_ptr<AbstractActionInstance> InstantiateAction() const = 0;
    // Called by the authoring tool before a cutscene is stored; playback never calls it.
    virtual void OnCutsceneSaved() {}
    // The kind's name, as logs and the road lines show it.
    [[nodiscard]] virtual std::string ActionName() const = 0;

    [[nodiscard]] int RelStartFrame() const { return _relStartFrame; }
    // A negative offset is stored as 0.
    void RelStartFrame(int frames) { _relStartFrame = std::max(frames, 0); }
    [[nodiscard]] int SegmentId() const { return _segmentId; }
    // Kept within 0 to kMaxSegmentId.
    void SegmentId(int id) { _segmentId = std::clamp(id, 0, kMaxSegmentId); }
    [[nodiscard]] int TimelineY() const { return _timelineY; }
    void TimelineY(int row) { _timelineY = row; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    void IsEnabled(bool enabled) { _isEnabled = enabled; }
    // The actions that must have ended before this one starts, of any actor of the same cutscene.
    [[nodiscard]] const std::vector<const AbstractAction*>& Previous() const { return _previous; }
    void SetPrevious(std::vector<const AbstractAction*> previous) { _previous = std::move(previous); }

    // The fields every action has, for a kind's Clone: the previous actions stay the originals' (a copy of a whole
    // cutscene is made from its template, not by copying components).
    void CopyAuthoredFrom(const AbstractAction& other)
    {
        _relStartFrame = other._relStartFrame;
        _segmentId = other._segmentId;
        _timelineY = other._timelineY;
        _previous = other._previous;
        _isEnabled = other._isEnabled;
    }

    // The actor component of the action object's parent object; null without a parent or an actor there.
    [[nodiscard]] AbstractActor* Actor() const;

    // The context's instances of the previous actions, element by element (null where the context has none);
    // empty when the action follows none.
    [[nodiscard]] std::vector<AbstractActionInstance*> GetPreviousInstances(IPlaybackContext& context) const
    {
        std::vector<AbstractActionInstance*> instances;
        instances.reserve(_previous.size());
        for (const AbstractAction* previous : _previous)
            instances.push_back(previous != nullptr ? context.GetActionInstance(*previous) : nullptr);
        return instances;
    }

private:
    int _relStartFrame = 0;
    int _segmentId = 0;
    int _timelineY = 0;
    std::vector<const AbstractAction*> _previous;
    bool _isEnabled = true;
};

} // namespace Ruvadi::Cinematics

// ---- AbstractActionInstance
// The running instance of one authored cutscene action in one playback. It waits until every action it follows
// has ended and the segment's frame has reached its start frame (decided once: the latest end frame of those
// actions plus the authored offset, never earlier than the tick that decides it), then steps once a tick through
// DoTick until it reports Done. A disabled action passes from Waiting to Done at its start frame without stepping.
// The frames at which it started, left Running and reached Done are kept (-1 until then). Dispose releases what
// the instance holds, once. Main thread only.
//
//     instance->Fixup(context);
//     instance->Tick(actorInstance, frame);
//     if (instance->State() == ActionState::Done) ...
namespace Ruvadi::Cinematics
{

class AbstractActorInstance;

class AbstractActionInstance
{
public:
    explicit AbstractActionInstance(const AbstractAction& data) : _data(data) {}
    virtual ~AbstractActionInstance() = default;
    AbstractActionInstance(const AbstractActionInstance&) = delete;
    AbstractActionInstance& operator=(const AbstractActionInstance&) = delete;

    // Resolves references once every instance of the playback exists: the owning actor's instance and the
    // instances of the previous actions. Overrides call the base first.
    virtual void Fixup(IPlaybackContext& context);
    virtual void Load() {}
    [[nodiscard]] virtual bool IsLoaded() const { return true; }
    // Releases what the instance holds; a second call does nothing.
    void Dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
        OnDispose();
    }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }
    // Ends the instance at once: Done, with the end frame set and the done frame left as it was.
    virtual void ForceEnd(float frame)
    {
        _state = ActionState::Done;
        _endFrame = frame;
    }

    // One step of the state machine at the segment's frame; dest is the owning actor's instance.
    void Tick(IAttributeList& dest, float frame)
    {
        if (_state == ActionState::Waiting)
        {
            if (_startFrame < 0.0f)
            {
                float base = 0.0f;
                for (const AbstractActionInstance* previous : _previous)
                {
                    if (previous == nullptr)
                        continue;
                    if (!previous->IsDone())
                        return;
                    base = std::max(base, previous->_endFrame);
                }
                _startFrame = std::max(base + static_cast<float>(_data.RelStartFrame()), frame);
            }
            if (_startFrame > frame)
                return;
            _state = ActionState::Running;
        }
        const ActionState result = _data.IsEnabled() ? DoTick(dest, frame) : ActionState::Done;
        // The step may have forced itself to end.
        if (result != ActionState::Running && _state == ActionState::Running)
            _endFrame = frame;
        if (result == ActionState::Done)
            _doneFrame = frame;
        _state = result;
    }

    [[nodiscard]] const AbstractAction& Data() const { return _data; }
    // The owning actor's instance; null before Fixup.
    [[nodiscard]] AbstractActorInstance* Actor() const { return _actor; }
    [[nodiscard]] const std::vector<AbstractActionInstance*>& Previous() const { return _previous; }
    // No longer waits for that instance (one that can never end where this one runs).
    void ForgetPrevious(const AbstractActionInstance& previous) { std::erase(_previous, &previous); }
    [[nodiscard]] ActionState State() const { return _state; }
    [[nodiscard]] bool IsDone() const { return _state == ActionState::Ending || _state == ActionState::Done; }
    [[nodiscard]] float StartFrame() const { return _startFrame; }
    [[nodiscard]] float EndFrame() const { return _endFrame; }
    [[nodiscard]] float DoneFrame() const { return _doneFrame; }

protected:
    // One step while running: Running to be called again, Ending when its own part is over but it still wants
    // ticks, Done when finished.
    virtual ActionState DoTick(IAttributeList& dest, float frame) = 0;
    // What Dispose releases; called once.
    virtual void OnDispose() {}

private:
    const AbstractAction& _data;
    AbstractActorInstance* _actor = nullptr;
    std::vector<AbstractActionInstance*> _previous;
    ActionState _state = ActionState::Waiting;
    float _startFrame = -1.0f;
    float _endFrame = -1.0f;
    float _doneFrame = -1.0f;
    bool m_disposed = false;
};

} // namespace Ruvadi::Cinematics

// ---- AbstractActorInstance
// The running instance of one authored cutscene actor in one playback, and the attribute list its actions write
// to. It owns its action instances, filed per segment id in the order they were added. Each frame of a segment the
// playback calls OnTickStart, Tick (which steps the segment's instances in order, disposes and drops those that
// are Done, and answers whether the actor has finished the segment), then OnTickDone. Attributes an actor does not
// keep read 0, the zero vectors, the identity rotation and nothing; writes to them do nothing. Main thread only.
//
//     actor.OnTickStart();
//     const bool finished = actor.Tick(frame, segment);
//     actor.OnTickDone();
namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics
{

class AbstractActor;

class AbstractActorInstance : public IAttributeList
{
public:
    explicit AbstractActorInstance(const AbstractActor& data) : _data(data) {}
    AbstractActorInstance(const AbstractActorInstance&) = delete;
    AbstractActorInstance& operator=(const AbstractActorInstance&) = delete;
    ~AbstractActorInstance() override { m_kept.Dispose(); }

    // Fixup of every action instance, segments in ascending order, instances in list order.
    virtual void Fixup(IPlaybackContext& context)
    {
        for (auto& segment : _actions)
            for (AbstractActionInstance* action : segment)
                action->Fixup(context);
    }
    // Load of every action instance; an actor that loads assets of its own starts them here and calls the base.
    virtual void Load()
    {
        for (auto& segment : _actions)
            for (AbstractActionInstance* action : segment)
                action->Load();
    }
    [[nodiscard]] virtual bool IsLoaded() const
    {
        for (const auto& segment : _actions)
            for (const AbstractActionInstance* action : segment)
                if (!action->IsLoaded())
                    return false;
        return true;
    }
    // The scene object of the running actor, or null.
    [[nodiscard]] virtual Engine::GameObject* GetRootGameObject() const = 0;
    // Before the actor's actions tick in a frame.
    virtual void OnTickStart() {}
    // After every actor has ticked in a frame: the place to apply what the actions wrote.
    virtual void OnTickDone() {}
    // ForceEnd on every Running instance of the segment; Waiting ones stay.
    virtual void ForceEndSegment(float frame, int segment)
    {
        if (segment < 0 || static_cast<std::size_t>(segment) >= _actions.size())
            return;
        for (AbstractActionInstance* action : _actions[static_cast<std::size_t>(segment)])
            if (action->State() == ActionState::Running)
                action->ForceEnd(frame);
    }
    // Disposes every action instance (they stay in their lists) and ends the subscriptions kept here. Overrides
    // call the base.
    virtual void Dispose()
    {
        DisposeAllActions();
        m_kept.Dispose();
    }

    [[nodiscard]] float GetFloat(Attribute /*attribute*/) const override { return 0.0f; }
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute /*attribute*/) const override { return {}; }
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute /*attribute*/) const override { return {}; }
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute /*attribute*/) const override
    {
        return Engine::Quaternion::Identity();
    }
    [[nodiscard]] std::any GetObject(Attribute /*attribute*/) const override { return {}; }
    void Set(Attribute /*attribute*/, float /*value*/) override {}
    void Set(Attribute /*attribute*/, Engine::Vector3 /*value*/) override {}
    void Set(Attribute /*attribute*/, Engine::Vector4 /*value*/) override {}
    void Set(Attribute /*attribute*/, Engine::Quaternion /*value*/) override {}
    void Set(Attribute /*attribute*/, const std::any& /*value*/) override {}

    // Files the instance under the segment (lists up to it are made as needed) and keeps it.
    AbstractActionInstance& AddAction(std::unique_ptr<AbstractActionInstance> instance, int segment)
    {
        const auto index = static_cast<std::size_t>(segment < 0 ? 0 : segment);
        while (_actions.size() <= index)
            _actions.emplace_back();
        AbstractActionInstance& added = *instance;
        _actions[index].push_back(&added);
        m_owned.push_back(std::move(instance));
        return added;
    }

    // Steps the segment's instances in list order, so an earlier action's writes are what a later one reads in
    // the same frame; a Done one is disposed and dropped. True when the actor has finished the segment: nothing
    // is left that is required and not Ending.
    bool Tick(float frame, int segment)
    {
        if (segment < 0 || static_cast<std::size_t>(segment) >= _actions.size())
            return true;
        auto& list = _actions[static_cast<std::size_t>(segment)];
        for (std::size_t i = 0; i < list.size();)
        {
            AbstractActionInstance* action = list[i];
            action->Tick(*this, frame);
            if (action->State() == ActionState::Done)
            {
                action->Dispose();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                ++i;
            }
        }
        for (const AbstractActionInstance* action : list)
            if (action->State() != ActionState::Ending && action->Data().IsRequiredAction())
                return false;
        return true;
    }
    // Disposes the segment's instances without dropping them.
    void DisposeActions(int segment)
    {
        if (segment < 0 || static_cast<std::size_t>(segment) >= _actions.size())
            return;
        for (AbstractActionInstance* action : _actions[static_cast<std::size_t>(segment)])
            action->Dispose();
    }
    void DisposeAllActions()
    {
        for (auto& segment : _actions)
            for (AbstractActionInstance* action : segment)
                action->Dispose();
    }

    [[nodiscard]] const AbstractActor& Data() const { return _data; }
    // The instances still filed under a segment; empty for a segment without a list.
    [[nodiscard]] const std::vector<AbstractActionInstance*>& Actions(int segment) const
    {
        static const std::vector<AbstractActionInstance*> none;
        if (segment < 0 || static_cast<std::size_t>(segment) >= _actions.size())
            return none;
        return _actions[static_cast<std::size_t>(segment)];
    }
    [[nodiscard]] int SegmentCount() const { return static_cast<int>(_actions.size()); }

    // A subscription that writes to this instance: ends when the instance is disposed, never later.
    void KeepUntilDisposed(Core::ChList subscription) { m_kept.Move(std::move(subscription)); }

private:
    const AbstractActor& _data;
    std::vector<std::vector<AbstractActionInstance*>> _actions;
    std::vector<std::unique_ptr<AbstractActionInstance>> m_owned; // every instance made for this actor
    Core::ChList m_kept;
};

} // namespace Ruvadi::Cinematics

// ---- AbstractActor
// An authored cutscene actor: a component on an actor object, a child of the cutscene's object, with its actions
// (child objects of its own) in authored order and the mask of cutscene layers it shows on (-1 for none). At
// playback it makes its running instance (DoInstantiate) and one instance per action, filed under the action's
// segment. Main thread only.
//
//     auto instance = actor.InstantiateActor(context);
//     actor.InstantiateActions(context, **instance);
namespace Ruvadi::Cinematics
{

class Cutscene;

class AbstractActor : public Engine::Component
{
public:
    // The prefix that model and actor names carry and that name lookups strip.
    static constexpr std::string_view MESH_ACTOR_PREFIX = "Ent_";

    // The cutscene's log, "Cinematics.Cutscene".
    [[nodiscard]] static Core::LogGroup& Log() { return Cutscene::Log(); }

    // The scene object that stands for the actor: its own object unless a kind says otherwise.
    [[nodiscard]] virtual Engine::GameObject* GameObjectInstance() { return &Owner(); }
    // The running actor of one playback (a mesh actor's model instance under the context's root).
    [[nodiscard]] virtual std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) = 0;
    // The name dialogue shows for the actor: the character text key of its kind's name, or with ignoreCharInfo
    // that name without "Ent_". Kinds backed by a model use the model's name.
    [[nodiscard]] virtual std::string GetActorName(bool ignoreCharInfo) const
    {
        const std::string className = KindName();
        if (ignoreCharInfo)
            return StripMeshPrefix(className);
        const std::string key = GetLocalizedNameKey(className, Ruvadi::UI::Framework::CharacterFieldEnum::HeroName);
        return key.empty() ? StripMeshPrefix(className) : key;
    }
    // The authoring hook, forwarded to every action in order.
    virtual void OnCutsceneSaved()
    {
        for (AbstractAction* action : _actions)
            if (action != nullptr)
                action->OnCutsceneSaved();
    }
    // The kind's class name, as GetActorName starts from.
    [[nodiscard]] virtual std::string KindName() const
    {
        std::string name = Core::TypeNameOf(*this);
        const auto scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }

    // DoInstantiate; while a segment already plays, the actions at once too; then the pair is registered. A
    // refused registration or a kind that makes nothing is an error value.
    Core::Result<std::unique_ptr<AbstractActorInstance>> InstantiateActor(IPlaybackContext& context)
    {
        std::unique_ptr<AbstractActorInstance> instance = DoInstantiate(context);
        if (instance == nullptr)
            return Core::Error{Core::ErrorCode::Internal, Owner().Name() + ": the actor made no instance"};
        if (context.SegmentId() >= 0)
            if (auto made = InstantiateActions(context, *instance); !made)
                return made.Error();
        if (auto added = context.AddActorInstance(*this, *instance); !added)
            return added.Error();
        return instance;
    }
    // One instance per authored action, in order: registered with the context and filed under its segment.
    Core::Result<void> InstantiateActions(IPlaybackContext& context, AbstractActorInstance& instance)
    {
        for (const AbstractAction* action : _actions)
        {
            if (action == nullptr)
                continue;
            std::unique_ptr<AbstractActionInstance> made = action->InstantiateAction();
            if (made == nullptr)
                return Core::Error{Core::ErrorCode::Internal, action->Owner().Name() + ": the action made no instance"};
            AbstractActionInstance& filed = instance.AddAction(std::move(made), action->SegmentId());
            if (auto added = context.AddActionInstance(*action, filed); !added)
                return added.Error();
        }
        return Core::Result<void>::Ok();
    }

    // The character text key of the id (meshName without "Ent_") and field.
    [[nodiscard]] static std::string GetLocalizedNameKey(std::string_view meshName,
                                                         Ruvadi::UI::Framework::CharacterFieldEnum field)
    {
        return Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Require().GetCharacterTextValueKey(
            field, StripMeshPrefix(meshName));
    }
    // The character-info template's name for the id (meshName without "Ent_"); empty, logged as a warning, when
    // the template is missing or unreadable, and empty without a word when no template manager is running (a
    // cutscene played before the templates are up, or in a tool: the caller falls back to another name).
    [[nodiscard]] static std::string GetActorNameFromCharacterInfo(std::string_view meshName)
    {
        const std::string id = StripMeshPrefix(meshName);
        // Get, not Require: no template manager is a state the name lookup answers, not a fault.
        State::IGmtManager* templates = Core::Singleton<State::IGmtManager>::Get();
        if (templates == nullptr)
            return {};
        const auto found = templates->Find<Protos::Gmt::CharacterInfoProto>(id);
        if (!found)
        {
            Log().Warning("{0}", found.Error().Message);
            return {};
        }
        if (*found == nullptr)
        {
            Log().Warning("No {0} entry named '{1}' found", "CharacterInfo", id);
            return {};
        }
        return (*found)->Name;
    }
    // The name with every "Ent_" removed.
    [[nodiscard]] static std::string StripMeshPrefix(std::string_view name)
    {
        std::string stripped(name);
        for (auto at = stripped.find(MESH_ACTOR_PREFIX); at != std::string::npos;
             at = stripped.find(MESH_ACTOR_PREFIX, at))
            stripped.erase(at, MESH_ACTOR_PREFIX.size());
        return stripped;
    }

    // The cutscene component of the actor object's parent object; null outside one.
    [[nodiscard]] Cutscene* OwningCutscene() const;
    [[nodiscard]] int LayerMask() const { return _layers; }
    // 0 to 255, or negative for none.
    void LayerMask(int mask) { _layers = mask < 0 ? -1 : mask; }
    [[nodiscard]] bool ShouldShowMotionPath() const { return _shouldShowMotionPath; }
    void ShouldShowMotionPath(bool show) { _shouldShowMotionPath = show; }
    [[nodiscard]] const std::vector<AbstractAction*>& AllActions() const { return _actions; }
    // Appends an authored action (a component on a child object of this actor's object).
    void AddAction(AbstractAction& action) { _actions.push_back(&action); }

private:
    std::vector<AbstractAction*> _actions;
    int _layers = -1;
    bool _shouldShowMotionPath = false;
    // The authoring tool's fold state of the actor's row; kept with the authored fields, never read in playback.
    [[maybe_unused]] bool _isExpanded = false;
};

inline AbstractActor* AbstractAction::Actor() const
{
    const Engine::Transform* parent = Owner().GetTransform().Parent();
    return parent != nullptr ? parent->Owner().GetComponent<AbstractActor>() : nullptr;
}

inline void AbstractActionInstance::Fixup(IPlaybackContext& context)
{
    const AbstractActor* actor = _data.Actor();
    _actor = actor != nullptr ? context.GetActorInstance(*actor) : nullptr;
    _previous = _data.GetPreviousInstances(context);
}

inline Cutscene* AbstractActor::OwningCutscene() const
{
    const Engine::Transform* parent = Owner().GetTransform().Parent();
    return parent != nullptr ? parent->Owner().GetComponent<Cutscene>() : nullptr;
}

} // namespace Ruvadi::Cinematics
