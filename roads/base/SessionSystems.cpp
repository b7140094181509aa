#include "roads/base/SessionSystems.h"

#include "core/ISystemManager.h"

#include <algorithm>
#include <vector>

namespace Ruvadi::App
{

std::set<std::string, std::less<>> SessionSystems::Of(const Core::ISystemManager& systems)
{
    const auto all = systems.AllSystemStatusesInfo();
    std::set<std::string, std::less<>> waiting;
    const bool loginRegistered = std::any_of(
        all.begin(), all.end(), [](const Core::SystemStatusInfo& info) { return info.SystemName == kLoginSystem; });
    if (!loginRegistered)
        return waiting;
    waiting.emplace(kLoginSystem);
    // The start order puts every system after its dependencies: one pass in that order sees each dependency's
    // verdict before the systems that wait for it.
    for (const auto& info : all)
    {
        const auto dependencies = systems.DependenciesOf(info.SystemName);
        const bool waitsForOne = std::any_of(dependencies.begin(), dependencies.end(),
                                             [&waiting](const std::string& name) { return waiting.contains(name); });
        if (waitsForOne)
            waiting.insert(info.SystemName);
    }
    return waiting;
}

} // namespace Ruvadi::App
