#pragma once
// The shared login on the app's road (--shared-login): turns "feature.shared_login" on, has the player choose the
// shared login on the login-choice screen and confirm the returning-player screen, and prints what it sees:
// "shared login: settings downloaded", "shared login: token of APP via PROVIDER" (never the token),
// "shared login: screen NAME", "shared login: result RESULT", and "shared login: token published" / "shared login:
// token withdrawn" as this app's own token comes to and goes from the Android token store. A start with the private
// copy signs in through the cached flow without a screen. The step ends once a flow succeeded and the token is
// published (with --scenario logout: withdrawn at the logout and published again after the second login). A
// component on a persistent object, a step of the run's RoadSteps. Main thread only.
//
//     SharedLoginRoad::InstallFixture(*login.SharedLoginApi(), scenario, clock.UnixMillis());
//     SharedLoginRoad::Attach(runtime, options, login.SharedLoginApi());

#include "app/common/AppOptions.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::SharedLogin
{
class FakeSharedLoginManagedApi;
class SharedLoginConsumerManager;
} // namespace Corvane::Platform::SharedLogin

namespace Ruvadi::App
{

class IScenarioServer;

class SharedLoginRoad final : public Engine::Component
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "shared login";
    // The other app of the fixture, the provider id it publishes under (the settings' androidProviderId) and the
    // login it was signed in with when it made its token.
    static constexpr const char* kFixtureAppKey = "fixture-other-app";
    static constexpr const char* kFixtureProviderId = "com.corvanelabs.fixtureotherapp.sharedlogin";
    static constexpr const char* kFixtureAuthProviderId = "google";

    // The fixture of the run: the server accepts the shared login of the token store's device, and the other
    // app's token that it accepts is published in the token store when that app has published nothing. newPlayer
    // (--shared-new-player): the token's account has no player in this game yet.
    static void InstallFixture(Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi& api,
                               IScenarioServer& scenario, std::int64_t nowMillis, bool newPlayer = false);
    // Nothing without --shared-login.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options,
                       std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> api);
    // The player's choice of the shared login on the login-choice screen; false when the login scene has no
    // shared-login step.
    [[nodiscard]] static bool Choose(Engine::Runtime& runtime);

    [[nodiscard]] static std::string TokenLine(std::string_view appKey, std::string_view authProviderId);

    void LateUpdate() override;

private:
    void Follow(Corvane::Platform::SharedLogin::SharedLoginConsumerManager& consumer);
    void AnswerScreen(Corvane::Platform::SharedLogin::SharedLoginConsumerManager& consumer);
    void WatchOwnToken();
    [[nodiscard]] bool Pending() const;

    std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> m_api;
    bool m_logoutScenario = false;
    Engine::ObjectRef m_consumer; // the consumer followed now
    bool m_settingsLine = false;  // printed for the consumer followed now
    Engine::ObjectRef m_screen;   // the screen seen last
    bool m_screenAnswered = false;
    int m_successes = 0;
    std::optional<std::string> m_ownToken; // this app's token in the store as last seen; compared, never printed
    bool m_published = false;
    int m_publications = 0;
    bool m_withdrawn = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
