#pragma once
// What the event-handling tests share: a runtime on a manual clock, models with a handler, dispatcher templates
// whose entries run recording actions, and a loader that answers preloaded templates. Test-only.

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/IAnimEventCondition.h"
#include "animation/events/IAnimEventLoader.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

// Notes "name@source" for each event it is run for (with "!" when it had no engine event), and throws after noting
// when asked to.
class RecordingAction final : public IAnimEventAction
{
public:
    RecordingAction(std::shared_ptr<std::vector<std::string>> log, std::string name, bool throws = false)
        : m_log(std::move(log)), m_name(std::move(name)), m_throws(throws)
    {
    }
    void OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint /*defaultAttach*/) const override
    {
        m_log->push_back(m_name + "@" + (src != nullptr ? src->Owner().Name() : std::string("none")) +
                         (e == nullptr ? "!" : ""));
        if (m_throws)
            throw std::runtime_error(m_name + " broke");
    }

private:
    std::shared_ptr<std::vector<std::string>> m_log;
    std::string m_name;
    bool m_throws;
};

class FixedCondition final : public IAnimEventCondition
{
public:
    explicit FixedCondition(bool value) : m_value(value) {}
    [[nodiscard]] bool IsTrue(Engine::Transform*, const IAnimEventContextList*) const override { return m_value; }
    [[nodiscard]] const std::string& Name() const override { return m_name; }

private:
    bool m_value;
    std::string m_name = "fixed";
};

// The loader of a model whose templates are all preloaded: it answers the actions it was given, and notes the
// templates it is asked to load.
class PreloadedLoader final : public IAnimEventLoader
{
public:
    void AddAnimations(const std::vector<const Engine::AnimationClip*>&) override {}
    void RemoveAnimations(const std::vector<const Engine::AnimationClip*>&) override {}
    void LoadAnimEventsForAnimation(const Engine::AnimationClip*) override {}
    void LoadAnimEventForComponent(const ComponentReferenceAnimEventAction& reference) override
    {
        Requested.push_back(reference.AssetGUID());
    }
    void LoadAnimEvents(ReadyCallback) override {}
    [[nodiscard]] bool HasFinishedLoading() override { return true; }
    [[nodiscard]] IAnimEventAction*
    GetAnimEventAction(const ComponentReferenceAnimEventAction& reference) const override
    {
        const auto found = Loaded.find(reference.AssetGUID());
        return found != Loaded.end() ? found->second : nullptr;
    }
    [[nodiscard]] bool ContainsAnimEventKey(const ComponentReferenceAnimEventAction& reference) const override
    {
        return Loaded.contains(reference.AssetGUID());
    }

    std::map<std::string, IAnimEventAction*> Loaded;
    std::vector<std::string> Requested;
};

// A clip's game event for the dispatcher template (content that outlives the event: the pointer does not own).
inline Engine::AnimationEvent GameEventFor(const Engine::GameObject& dispatcher, float time = 0.0f)
{
    return Engine::AnimationEvent{"OnAnimationEvent",
                                  time,
                                  "",
                                  0.0f,
                                  0,
                                  std::shared_ptr<const Engine::Object>(std::shared_ptr<const void>(), &dispatcher)};
}

class EventTest : public testing::Test
{
protected:
    EventTest()
        : Clock(std::make_shared<Engine::ManualClock>()),
          Runtime(std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{}))
    {
        Runtime->Tick(); // the first frame has no length
    }

    void Frame(double seconds = 1.0 / 30)
    {
        Clock->Advance(seconds);
        Runtime->Tick();
    }

    // A model with an animator and an event handler.
    Engine::GameObject& Model(const std::string& name = "Hero")
    {
        auto& object = Runtime->CreateObject(name);
        object.AddComponent<Engine::Animator>();
        object.AddComponent<AnimEventHandler>();
        return object;
    }
    static AnimEventHandler& HandlerOf(Engine::GameObject& model) { return *model.GetComponent<AnimEventHandler>(); }

    // An action template: an object whose recording actions note into Log.
    Engine::GameObject& ActionTemplate(const std::string& name, std::vector<std::string> actions, bool throws = false)
    {
        auto& object = Runtime->CreateObject(name);
        for (auto& action : actions)
            object.AddComponent<RecordingAction>(Log, std::move(action), throws);
        return object;
    }

    // A dispatcher template with one entry per given condition (null: no condition), each running the template of
    // that index in actions (an empty GUID: no action).
    Engine::GameObject& Dispatcher(const std::string& name, EntryHandlingModes mode,
                                   const std::vector<std::pair<std::optional<bool>, std::string>>& entries)
    {
        auto& object = Runtime->CreateObject(name);
        object.AddComponent<AnimEventDispatcherPrefab>(mode);
        int index = 0;
        for (const auto& [condition, guid] : entries)
        {
            auto& child = Runtime->CreateObject(name + "/entry" + std::to_string(index++));
            child.GetTransform().SetParent(&object.GetTransform());
            AnimEventEntry::Conditions conditions;
            if (condition.has_value())
                conditions.push_back(std::make_shared<FixedCondition>(*condition));
            std::optional<ComponentReferenceAnimEventAction> action;
            if (!guid.empty())
                action = ComponentReferenceAnimEventAction(guid);
            child.AddComponent<AnimEventEntry>(std::move(conditions), std::move(action));
        }
        return object;
    }

    static Engine::AnimationEvent GameEvent(const Engine::GameObject& dispatcher, float time = 0.0f)
    {
        return GameEventFor(dispatcher, time);
    }

    std::shared_ptr<Engine::ManualClock> Clock;
    std::unique_ptr<Engine::Runtime> Runtime;
    std::shared_ptr<std::vector<std::string>> Log = std::make_shared<std::vector<std::string>>();
};

} // namespace Ruvadi::Animation::Events::Testing
