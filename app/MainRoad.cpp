#include "app/MainRoad.h"

#include "app/PlaceholderSystems.h"
#include "core/EvtPlayerLogin.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"

#include <algorithm>

namespace Ruvadi::App
{

void MainRoad::Start()
{
    m_subscription =
        Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([this](const Core::EvtPlayerLogin&) { ++m_logins; });
}

int MainRoad::StepsDone() const
{
    // Get: a run whose boot failed has no system manager.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    if (m_logins == 0 || systems == nullptr)
        return 0;
    const auto all = systems->AllSystemStatusesInfo();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [](const Core::SystemStatusInfo& info) {
                                              return info.Status == Core::SystemStatus::Up &&
                                                     PlaceholderSystems::IsSessionSystem(info.SystemName);
                                          }));
}

bool MainRoad::IsDone() const
{
    return StepsDone() == static_cast<int>(PlaceholderSystems::kSessionSystems.size());
}

} // namespace Ruvadi::App
