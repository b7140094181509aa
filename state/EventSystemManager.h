#pragma once
// Switches the user interface's input handling on and off for the whole game: a scene object "EventSystemManager"
// in the runtime's persistent scene (so scene changes keep it) carrying the engine's input event switch. System
// "eventsystem_manager" (no dependencies; its steps complete at once); installed as Singleton<IEventSystemManager>.
// Main thread only.

#include "core/ISystem.h"
#include "engine/WeakRef.h"
#include "state/api/IEventSystemManager.h"

namespace Ruvadi::Engine
{
class EventSystemComponent;
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::State
{

class EventSystemManager final : public IEventSystemManager, public Core::ISystem
{
public:
    static constexpr const char* kObjectName = "EventSystemManager";

    // Over the runtime of the locator.
    EventSystemManager();
    // Makes the object and its switch in the runtime; without one there is nothing to switch (logged once).
    explicit EventSystemManager(Engine::Runtime* runtime);
    EventSystemManager(const EventSystemManager&) = delete;
    EventSystemManager& operator=(const EventSystemManager&) = delete;

    static void Create();

    void ToggleEventSystemActive(bool shouldBeActive) override;

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    // The object carrying the switch; null once the engine destroyed it.
    [[nodiscard]] Engine::GameObject* EventSystemObject() const;

private:
    // Held weakly: the engine owns the object, and the runtime may go before the locator's managers.
    Engine::WeakRef<Engine::EventSystemComponent> m_eventSystem;
};

} // namespace Ruvadi::State
