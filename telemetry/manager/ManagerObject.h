#pragma once
// A telemetry manager's scene object: made in the persistent scene, so it survives scene loads, it moves the
// manager's timers with the frame clock and passes the application's pause and quit on. The manager answers
// AdvanceTimers(), OnApplicationPause(bool paused) and OnApplicationQuit(); the object holds it weakly. Main thread
// only.
//
//     m_object = ManagerObject<TelemetryManager>::Attach(runtime, kObjectName, manager);

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Telemetry
{

template <typename Manager> class ManagerObject final : public Engine::Component
{
public:
    explicit ManagerObject(std::weak_ptr<Manager> manager) : m_manager(std::move(manager)) {}

    // Makes the object, named name, in the runtime's persistent scene.
    static Engine::WeakRef<ManagerObject> Attach(Engine::Runtime& runtime, std::string name,
                                                 const std::shared_ptr<Manager>& manager)
    {
        auto& object = runtime.CreateObject(std::move(name), &runtime.PersistentScene());
        return Engine::MakeWeakRef(&object.AddComponent<ManagerObject>(manager));
    }

    void Update() override
    {
        if (const auto manager = m_manager.lock())
            manager->AdvanceTimers();
    }
    void OnApplicationPause(bool paused) override
    {
        if (const auto manager = m_manager.lock())
            manager->OnApplicationPause(paused);
    }
    void OnApplicationQuit() override
    {
        if (const auto manager = m_manager.lock())
            manager->OnApplicationQuit();
    }

private:
    std::weak_ptr<Manager> m_manager;
};

} // namespace Ruvadi::Telemetry
