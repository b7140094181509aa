#pragma once
// The system "boot_sequence_manager" (IBootSequenceManager): takes the client from its first scene to the login
// screen. Once the login system has built its auth service it activates "Login" (and "LoadingScreen" when cached
// credentials exist, with a one-shot auth listener that hides the loading screen again on the first event that is
// not Authorized), retires "Boot" and reports done; it does not wait for the cached login. Created at boot; main
// thread (the listener runs in the login system's completion callbacks).

#include "boot/IBootSequenceManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "platform/mirrin/AuthEvent.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Boot
{

class BootSequenceManager final : public IBootSequenceManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "boot_sequence_manager";

    // The boot method: constructs the manager and installs it under IBootSequenceManager.
    static void Create();
    BootSequenceManager();
    ~BootSequenceManager() override;
    BootSequenceManager(const BootSequenceManager&) = delete;
    BootSequenceManager& operator=(const BootSequenceManager&) = delete;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override;

    // The one-shot auth listener: sees only the first event after the cached-credentials activation.
    void OnCachedLoginResponse(Corvane::Platform::Mirrin::AuthEvent authEvent);

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void RemoveListener();

    std::optional<std::int64_t> m_listener;
    // The login system's callbacks may outlive the manager: they hold this weakly.
    std::shared_ptr<BootSequenceManager*> m_self;
};

} // namespace Ruvadi::Boot
