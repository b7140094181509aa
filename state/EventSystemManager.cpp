/*
 * Creates one scene object with an event system component at construction and afterwards only
 * flips that component's enabled flag. The constructor keeps a weak reference, which each later
 * call resolves again, so the object may be destroyed between calls.
 */
#include "state/EventSystemManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystemComponent.h"

#include <memory>

namespace Ruvadi::State
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.eventsystem", Core::LogLevel::Error);
    return s_log;
}
} // namespace

EventSystemManager::EventSystemManager()
    : EventSystemManager(Core::Singleton<Engine::Runtime>::Get()) // Get: tests run without an engine; logged below
{
}

EventSystemManager::EventSystemManager(Engine::Runtime* runtime)
{
    // Registration comes before the runtime check, so the system is registered even when there is
    // nothing to switch.
    Core::SystemHelper::Register(*this, "eventsystem_manager");
    if (runtime == nullptr)
    {
        Log().Error("no engine runtime: the interface's input cannot be switched");
        return;
    }
    auto& object = runtime->CreateObject(kObjectName, &runtime->PersistentScene());
    m_eventSystem = Engine::MakeWeakRef(&object.AddComponent<Engine::EventSystemComponent>());
}

void EventSystemManager::Create()
{
    Core::Singleton<IEventSystemManager>::Set(std::make_shared<EventSystemManager>());
}

void EventSystemManager::ToggleEventSystemActive(bool shouldBeActive)
{
    auto* component = m_eventSystem.Get();
    if (component == nullptr)
    {
        Log().Error("the interface's input was not switched {0}: its event system object is gone",
                    shouldBeActive ? "on" : "off");
        // The request is not kept: a switch asked for while the object is missing is lost.
        return;
    }
    component->SetEnabled(shouldBeActive);
}

// Also null when the manager was built without a runtime, since the weak reference was then never
// set.
Engine::GameObject* EventSystemManager::EventSystemObject() const
{
    const auto* component = m_eventSystem.Get();
    return component == nullptr ? nullptr : &component->Owner();
}

} // namespace Ruvadi::State
