#pragma once
// What the camera and effect control tests share: the control scene of the UI framework's tests (the UI manager,
// the frame loop, a template set and a runtime on a manual clock) with the animation step, the pooling manager and
// a trigger bus that writes into the test's event list. Each Frame moves the clock by a fixed frame time and runs
// one engine frame and one pass of the frame loop. Test-only.

#include "boot/services/PoolingManager.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/ParticleSystem.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

using Framework::Testing::GroupLog;

// Every trigger announced, as "trigger ELEMENT_ID" in the shared event list.
class EventTriggers final : public State::Rules::ITriggerManager
{
public:
    explicit EventTriggers(std::vector<std::string>& events) : m_events(events) {}
    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& trigger) override
    {
        m_events.push_back("trigger " + trigger.VfxTrigger().ElementId);
    }

private:
    std::vector<std::string>& m_events;
};

class EffectScene
{
public:
    static constexpr double kFrameSeconds = 0.25; // exact in binary, so sums of frame times are exact

    EffectScene()
    {
        m_animation.AttachTo(Runtime());
        EXPECT_EQ(m_pools->Startup(0.0f), Core::RepeatCall::Done);
        // The first frame of a runtime has no frame time; the tests start after it.
        Runtime().Tick();
    }
    ~EffectScene() { (void)m_pools->Shutdown(0.0f); }
    EffectScene(const EffectScene&) = delete;
    EffectScene& operator=(const EffectScene&) = delete;

    template <typename E, typename... Args>
    std::shared_ptr<E> Make(const std::string& controllerId, std::string id, Args&&... args)
    {
        return m_controls.Make<E>(controllerId, std::move(id), std::forward<Args>(args)...);
    }
    Engine::GameObject& Object(std::string name) { return m_controls.Object(std::move(name)); }
    // A particle system that emits for `seconds` once and whose particles die with the emission, on the
    // animation step.
    Engine::ParticleSystem& Particles(Engine::GameObject& object, double seconds)
    {
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.Main.Duration = seconds;
        system.Main.Loop = false;
        system.Main.PlayOnAwake = false;
        system.Main.StartLifetime = 0.0;
        m_animation.Add(object.GetComponentShared<Engine::ParticleSystem>());
        return system;
    }
    void Frame()
    {
        m_controls.Clock().Advance(kFrameSeconds);
        Runtime().Tick();
        m_controls.Pass();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_controls.Runtime(); }
    [[nodiscard]] Boot::Services::PoolingManager& Pools() { return *m_pools; }

    // What the triggers and the tests' callbacks reported, in order.
    std::vector<std::string> Events;

private:
    Framework::Testing::ControlScene m_controls;
    std::shared_ptr<EventTriggers> m_triggers = std::make_shared<EventTriggers>(Events);
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    // The pooling manager is a system and lists itself here.
    std::shared_ptr<Core::SystemManager> m_systems = std::make_shared<Core::SystemManager>(Runtime().SharedClock());
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    Engine::AnimationDriver m_animation;
    std::shared_ptr<Boot::Services::PoolingManager> m_pools =
        std::make_shared<Boot::Services::PoolingManager>(Runtime());
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap =
        Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools);
};

} // namespace Ruvadi::UI::Controls::Testing
