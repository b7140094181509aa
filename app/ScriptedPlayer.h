#pragma once
// The player of a headless run, until the login screens exist: accepts the location prompt when its event appears
// (as the prompt's button will, unless the scenario says no-prompt), and each time "boot_sequence_manager" comes up
// signs in through the login system: the cached login when there are cached credentials, else, once the age gate
// has had its answer (the first login of a data folder), the login of --login (none: no login). Then, by the options,
// it upgrades the guest (--link) or logs out once the login system is up and signs in again after the restart
// (--scenario logout). The one place where the app's logins are dispatched. Main thread; asked once per frame, before
// the frame runs.

#include "app/AppOptions.h"
#include "app/KidSafeRoad.h"
#include "core/ChList.h"
#include "core/SystemStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{
class AgeGate;
}

namespace Ruvadi::App
{

class ScriptedPlayer
{
public:
    // Starts the age gate's query; null when it cannot run (the login then goes ahead at once).
    using StartAgeGate = std::function<std::shared_ptr<Corvane::Platform::Auth::AgeGate>()>;
    // kidSafe: the account of --login kidsafe.
    ScriptedPlayer(AppOptions options, StartAgeGate startAgeGate, KidSafeRoad::Account kidSafe);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Subscribes to the prompt and to the login system's outcomes.
    void Start();
    // Acts on what the systems' statuses show at the start of a frame.
    void BeforeFrame();
    // Logins the player asked for that ended Authorized.
    [[nodiscard]] int Authorized() const;
    // Whether a login ended without authorising and no other login follows.
    [[nodiscard]] bool GaveUp() const;
    // The logout of the scenario has been asked for.
    [[nodiscard]] bool LoggedOut() const;

private:
    struct State;
    void SignIn();
    void SignInAsAsked();

    AppOptions m_options;
    StartAgeGate m_startAgeGate;
    KidSafeRoad::Account m_kidSafe;
    std::shared_ptr<State> m_state;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
