#pragma once
// The one implementation of ISystemManager. Installed by the boot entry Create (priority 0) before any system is
// constructed; its per-frame step runs in the frame loop only while a start, shutdown or restart is in progress.
// Main thread only.

#include "core/ISystemManager.h"
#include "core/RepeatCall.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Ruvadi::Core
{

class LogGroup;

class SystemManager final : public ISystemManager
{
public:
    struct Entry
    {
        std::string Name;
        ISystem* System = nullptr;
        std::vector<std::string> DependsOnName;
        std::vector<Entry*> DependsOnEntry;
        std::vector<int> DependsOn;    // start positions of its dependencies, in declared order
        std::vector<int> DependedUpon; // start positions of the systems that depend on it
        SystemStatus Status = SystemStatus::Boot;
        std::int64_t StartupTimeStamp = 0; // Unix ms of the first Startup call of the current start; 0 when none
    };

    // clock gives the Unix time of the start stamps.
    explicit SystemManager(std::shared_ptr<const Engine::IClock> clock);
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

    // Boot entry (priority 0): installs a SystemManager under ISystemManager, on the engine runtime's clock.
    static void Create();

    void Register(std::string_view name, ISystem& system) override;
    void AddDependency(ISystem& system, std::string_view dependsOn) override;
    void Keep(std::shared_ptr<ISystem> system) override;
    [[nodiscard]] bool IsBusy() const override;
    [[nodiscard]] bool IsStopping() const override;
    void Startup(OnDone onDone) override;
    void Restart(OnDone onDone) override;
    void Shutdown(OnDone onDone) override;
    [[nodiscard]] std::vector<SystemStatusInfo> AllSystemStatusesInfo() const override;
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view name) const override;
    void Dispose() override;

    [[nodiscard]] SystemStatus Status() const { return m_status; }

    // The frame-loop step; answers Done when the running start, shutdown or restart has finished.
    RepeatCall Step(float frameTime);

    [[nodiscard]] static const LogGroup& Log();

private:
    bool Resolve();
    void Place(Entry& entry, std::vector<int> dependsOn, std::map<const Entry*, int>& positions);
    void SetStatus(SystemStatus status);
    void BeginStop(SystemStatus status, OnDone onDone);
    void Schedule();
    RepeatCall StartPhase(float frameTime);
    RepeatCall StopPhase(float frameTime);
    void CallStartup(Entry& entry, float time);
    void CallShutdown(Entry& entry, float time);
    void RunOnDone();

    std::shared_ptr<const Engine::IClock> m_clock;
    std::vector<std::unique_ptr<Entry>> m_entries; // registration order; owns the entries
    std::map<std::string, Entry*, std::less<>> m_id2entry;
    std::map<const ISystem*, std::string> m_system2id;
    std::vector<Entry*> m_startOrder;
    SystemStatus m_status = SystemStatus::Boot;
    OnDone m_onDone;
    // The systems no slot holds; last, so that they go first, while the entries that name them are still there.
    std::vector<std::shared_ptr<ISystem>> m_kept;
};

} // namespace Ruvadi::Core
