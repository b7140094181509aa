/*
 * Measures how far a session has come after login: it counts login events and, on request,
 * compares the systems that are up with the set the session waits for.
 */
#include "roads/login/MainRoad.h"

#include "core/EvtPlayerLogin.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "roads/base/SessionSystems.h"

#include <algorithm>

namespace Ruvadi::App
{

void MainRoad::Start()
{
    // The handler captures this, so the subscription must not outlive the object.
    m_subscription =
        Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([this](const Core::EvtPlayerLogin&) { ++m_logins; });
}

MainRoad::Progress MainRoad::Count() const
{
    // Get: a run whose boot failed has no system manager.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    if (m_logins == 0 || systems == nullptr)
        return {};
    const auto waiting = SessionSystems::Of(*systems);
    const auto all = systems->AllSystemStatusesInfo();
    const auto up = std::count_if(all.begin(), all.end(),
                                  [&waiting](const Core::SystemStatusInfo& info) {
                                      // Systems outside the waited set are ignored, so Up cannot
                                      // exceed Total through unrelated ones.
                                      return info.Status == Core::SystemStatus::Up && waiting.contains(info.SystemName);
                                  });
    return {static_cast<int>(up), static_cast<int>(waiting.size())};
}

int MainRoad::StepsDone() const
{
    return Count().Up;
}

bool MainRoad::IsDone() const
{
    const auto progress = Count();
    // The check on Total keeps the empty progress before a login, 0 of 0, from counting as done.
    return progress.Total > 0 && progress.Up == progress.Total;
}

} // namespace Ruvadi::App
