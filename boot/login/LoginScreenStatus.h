#pragma once
// The login scene's status: on an authorised login it sets the login screen's "IsLoading" and activates the
// already loaded "LoadingScreen"; once templates and the inventory have arrived and no system is starting or
// stopping, it starts attribution and the first player experience: the landing, at most once per login scene.
// Main thread only.

#include "boot/IAuthManager.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class Animator;
}

namespace Ruvadi::Boot::Login
{

class LoginScreenStatus final : public Engine::Component
{
public:
    LoginScreenStatus();
    ~LoginScreenStatus() override;

    void SetLoginUIAnimator(Engine::Animator* animator) { _loginUIAnimator = animator; }

    [[nodiscard]] bool HasReceivedGmt() const { return _hasReceivedGmt; }
    [[nodiscard]] bool HasReceivedInventory() const { return _hasReceivedInventory; }
    [[nodiscard]] bool SystemMgrReady() const { return _systemMgrReady; }
    [[nodiscard]] bool InitiatedLandingScreen() const { return _initiatedLandingScreen; }

    void OnAuthEvent(Boot::IAuthManager::AuthEvent status);
    void RequestTrackingAuth();
    void TrackingAuthCallback(int status);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CallLandingScreenIfReady();
    void StartAttribution();

    Engine::Animator* _loginUIAnimator = nullptr;
    bool _hasReceivedGmt = false;
    bool _hasReceivedInventory = false;
    bool _systemMgrReady = false;
    bool _initiatedLandingScreen = false;
    Core::ChList _ch;
    std::optional<Boot::IAuthManager::ListenerId> m_listener;
    std::shared_ptr<LoginScreenStatus*> m_self;
};

} // namespace Ruvadi::Boot::Login
