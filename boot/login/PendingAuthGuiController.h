#pragma once
// The waiting screen of every provider login: while enabled it listens to the login system's outcomes and logs
// each ("Received auth event from platform plugin: " and the status; Trace for Authorized, Error otherwise); its
// back hides the screen and tells the waiting state. Main thread only.

#include "boot/IAuthManager.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <optional>

namespace Ruvadi::Boot::Login
{

class PendingAuthGuiController final : public Engine::Component
{
public:
    PendingAuthGuiController();
    ~PendingAuthGuiController() override;

    Engine::UiEvent<> Dismissed;

    void Dismiss();
    void OnExternalAuthResponse(Boot::IAuthManager::AuthEvent status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Boot::IAuthManager::ListenerId> m_listener;
    std::shared_ptr<PendingAuthGuiController*> m_self;
};

} // namespace Ruvadi::Boot::Login
