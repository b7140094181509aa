#pragma once
// The registry of systems: works out their start order from their dependencies once, starts them from the frame
// loop as soon as each one's dependencies are up, and stops or restarts them all. Installed at boot before any
// system is constructed; main thread only.

#include "core/SystemStatus.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

class ISystem;

struct SystemStatusInfo
{
    SystemStatus Status = SystemStatus::Boot;
    std::string SystemName;
    bool operator==(const SystemStatusInfo&) const = default;
};

class ISystemManager
{
public:
    using OnDone = std::function<void()>;

    virtual ~ISystemManager() = default;
    // Before the first Startup only. The system is borrowed and must outlive the manager.
    virtual void Register(std::string_view name, ISystem& system) = 0;
    // The registered system needs the one named dependsOn; declaring a name twice records it once.
    virtual void AddDependency(ISystem& system, std::string_view dependsOn) = 0;
    // Owns a registered system that offers no service, so that no slot holds it, until the manager goes.
    virtual void Keep(std::shared_ptr<ISystem> system) = 0;
    // True while a start, shutdown or restart is running.
    [[nodiscard]] virtual bool IsBusy() const = 0;
    // True while the systems are being stopped: a shutdown, or the stopping half of a restart.
    [[nodiscard]] virtual bool IsStopping() const = 0;
    // onDone runs once every system is up and its AfterStartup has run.
    virtual void Startup(OnDone onDone) = 0;
    virtual void Restart(OnDone onDone) = 0;
    virtual void Shutdown(OnDone onDone) = 0;
    // One entry per system in start order.
    [[nodiscard]] virtual std::vector<SystemStatusInfo> AllSystemStatusesInfo() const = 0;
    // The names the system registered as name declared it depends on, in declared order; none for a name nobody
    // registered.
    [[nodiscard]] virtual std::vector<std::string> DependenciesOf(std::string_view name) const = 0;
    // Disposes every system.
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Core
