#include "app/MainRoad.h"

#include "app/SessionPlaceholders.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
} // namespace

struct MainRoad::State
{
    Mirrin::ListenerId Listener = 0;
    bool Authorized = false;
};

MainRoad::MainRoad() : m_state(std::make_shared<State>()) {}

MainRoad::~MainRoad() = default;

void MainRoad::Start(Mirrin::IAuthManager& auth)
{
    // The session listener holds the road only weakly: the plug-in may outlive it.
    m_state->Listener = auth.AddAuthEvents(
        [weak = std::weak_ptr<State>(m_state)](Mirrin::AuthEvent event)
        {
            const auto self = weak.lock();
            if (!self || event != Mirrin::AuthEvent::Authorized)
                return;
            self->Authorized = true;
            SessionPlaceholders::MarkAuthorized();
        });
}

int MainRoad::StepsDone() const
{
    // Get: a run whose boot failed has no system manager.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    if (!m_state->Authorized || systems == nullptr)
        return 0;
    const auto all = systems->AllSystemStatusesInfo();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [](const Core::SystemStatusInfo& info) {
                                              return info.Status == Core::SystemStatus::Up &&
                                                     SessionPlaceholders::IsSessionSystem(info.SystemName);
                                          }));
}

bool MainRoad::IsDone() const
{
    return StepsDone() == static_cast<int>(SessionPlaceholders::kSessionSystems.size());
}

} // namespace Ruvadi::App
