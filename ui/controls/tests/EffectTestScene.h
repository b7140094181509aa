#pragma once
// What the camera and effect control tests share: a runtime on a manual clock with the UI manager, the frame loop,
// a template set, the animation step, the pooling manager and a trigger bus that writes into the test's event list.
// Each Frame moves the clock by a fixed frame time and runs one engine frame and one pass of the frame loop.
// Test-only.

#include "boot/services/PoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/ParticleSystem.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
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
        Core::StaticCh<Framework::EvtCurrentCharacter>::Clear();
        m_animation.AttachTo(*m_runtime);
        EXPECT_EQ(m_pools->Startup(0.0f), Core::RepeatCall::Done);
        // The first frame of a runtime has no frame time; the tests start after it.
        m_runtime->Tick();
    }
    ~EffectScene()
    {
        (void)m_pools->Shutdown(0.0f);
        Core::StaticCh<Framework::EvtCurrentCharacter>::Clear();
        m_manager->Clear();
    }
    EffectScene(const EffectScene&) = delete;
    EffectScene& operator=(const EffectScene&) = delete;

    template <typename E, typename... Args>
    std::shared_ptr<E> Make(const std::string& controllerId, std::string id, Args&&... args)
    {
        if (m_manager->GetController(controllerId) == nullptr)
            m_manager->AddController(controllerId);
        return Framework::MakeElement<E>(std::move(id), controllerId, std::forward<Args>(args)...);
    }
    Engine::GameObject& Object(std::string name) { return m_runtime->CreateObject(std::move(name)); }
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
        m_clock->Advance(kFrameSeconds);
        m_runtime->Tick();
        m_loop->Frame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    [[nodiscard]] Boot::Services::PoolingManager& Pools() { return *m_pools; }

    // What the triggers and the tests' callbacks reported, in order.
    std::vector<std::string> Events;

private:
    std::shared_ptr<Framework::Testing::ReadableFrameLoop> m_loop =
        std::make_shared<Framework::Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Framework::Testing::ControlUIManager> m_manager =
        std::make_shared<Framework::Testing::ControlUIManager>();
    Core::Singleton<Framework::IUIManager>::Restore m_managerSwap =
        Core::Singleton<Framework::IUIManager>::Temp(m_manager);
    Core::Singleton<Framework::IElementRegistry>::Restore m_registrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(m_manager);
    std::shared_ptr<State::Rules::GmtStore> m_templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap =
        Core::Singleton<State::IGmtManager>::Temp(m_templates);
    std::shared_ptr<EventTriggers> m_triggers = std::make_shared<EventTriggers>(Events);
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Engine::AnimationDriver m_animation;
    // The pooling manager is a system and lists itself here.
    std::shared_ptr<Core::SystemManager> m_systems = std::make_shared<Core::SystemManager>(m_clock);
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    std::shared_ptr<Boot::Services::PoolingManager> m_pools =
        std::make_shared<Boot::Services::PoolingManager>(*m_runtime);
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap =
        Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools);

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
};

} // namespace Ruvadi::UI::Controls::Testing
