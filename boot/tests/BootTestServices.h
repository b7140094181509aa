#pragma once
// What the boot systems' tests install in the service locator: an engine runtime on a manual clock, an in-memory
// secure store, a system manager that only records registrations, and the plug-in's device manager delivering
// fixes by hand. Test-only.

#include "core/ISystem.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "engine/ISecureStore.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Testing
{

class MemorySecureStore final : public Engine::ISecureStore
{
public:
    std::optional<std::string> GetString(std::string_view key) const override
    {
        const auto found = m_values.find(std::string(key));
        return found != m_values.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    bool SetString(std::string_view key, std::string_view value) override
    {
        m_values[std::string(key)] = std::string(value);
        return true;
    }
    bool DeleteKey(std::string_view key) override { return m_values.erase(std::string(key)) > 0; }

private:
    std::map<std::string, std::string> m_values;
};

// The plug-in's device manager as far as the location system uses it: fixes delivered to every listener, in order.
class FakeDeviceManager final : public Corvane::Platform::Mirrin::IDeviceManager
{
public:
    std::int64_t AddLocationUpdate(Corvane::Platform::Mirrin::LocationListener listener) override
    {
        m_listeners[m_nextId] = std::move(listener);
        return m_nextId++;
    }
    void RemoveLocationUpdate(std::int64_t listener) override { m_listeners.erase(listener); }
    Corvane::Platform::Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    Corvane::Platform::Mirrin::Location CurrentLocation() const override { return {}; }
    std::string CountryCode() const override { return {}; }
    std::string LanguageCode() const override { return {}; }
    std::string Timezone() const override { return {}; }

    void Push(const Corvane::Platform::Mirrin::Location& fix)
    {
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            listener(fix);
    }
    [[nodiscard]] std::size_t Listeners() const { return m_listeners.size(); }

private:
    std::map<std::int64_t, Corvane::Platform::Mirrin::LocationListener> m_listeners;
    std::int64_t m_nextId = 1;
};

// Records each system's name and dependencies; starts nothing.
class RecordingSystemManager final : public Core::ISystemManager
{
public:
    void Register(std::string_view name, Core::ISystem& system) override
    {
        Systems.push_back({std::string(name), &system, {}});
    }
    void AddDependency(Core::ISystem& system, std::string_view dependsOn) override
    {
        for (auto& entry : Systems)
            if (entry.System == &system)
                entry.DependsOn.emplace_back(dependsOn);
    }
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    bool IsBusy() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    bool IsStopping() const override { return false; }
    std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}

    struct Entry
    {
        std::string Name;
        Core::ISystem* System;
        std::vector<std::string> DependsOn;
    };
    std::vector<Entry> Systems;
};

// The locator entries every boot system test needs, swapped for the fixture's lifetime.
struct BootTestServices
{
    BootTestServices()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        Runtime = std::make_shared<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    }

    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> Runtime;
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap;
    MemorySecureStore SecureStore;
    Core::Singleton<Engine::ISecureStore>::Restore SecureStoreSwap =
        Core::Singleton<Engine::ISecureStore>::Temp(SecureStore);
    RecordingSystemManager Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
};

} // namespace Ruvadi::Boot::Testing
