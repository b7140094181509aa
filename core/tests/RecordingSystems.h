#pragma once
// A system manager that records the systems registered with it and their dependencies, and starts nothing: for
// tests, benchmarks and fuzz targets that call the system steps themselves (and, set by a test, says a stop is under
// way). Test-only.

#include "core/ISystemManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core::Testing
{

// Records the systems and their dependencies; starts nothing.
class RecordingSystems final : public ISystemManager
{
public:
    void Register(std::string_view name, ISystem& system) override { Systems[std::string(name)] = &system; }
    void AddDependency(ISystem& system, std::string_view dependsOn) override
    {
        for (const auto& [name, registered] : Systems)
            if (registered == &system)
                Dependencies[name].emplace_back(dependsOn);
    }
    void Keep(std::shared_ptr<ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    [[nodiscard]] bool IsStopping() const override { return Stopping; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}

    bool Stopping = false; // what IsStopping answers: a test's shutdown under way
    std::map<std::string, ISystem*> Systems;
    std::map<std::string, std::vector<std::string>> Dependencies;
};

} // namespace Ruvadi::Core::Testing
