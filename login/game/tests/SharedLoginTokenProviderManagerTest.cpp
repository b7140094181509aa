/*
 * Checks when the manager asks for a token and when it withdraws one, using a recording provider
 * component and a scripted authentication service. The fixture installs a fake login system as the
 * auth manager, and each test decides whether that system offers the service. Two tables drive
 * most of the cases: one varies the conditions for creation, the other the way the session ends.
 * The expected results are whole call lists, so an extra, absent or misplaced call fails the test.
 */
#include "login/game/SharedLoginTokenProviderManager.h"

#include "boot/tests/BootTestServices.h"
#include "boot/tests/FakeLoginSystem.h"
#include "core/EvtPlayerLogout.h"
#include "core/LocalSettings.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "login/tests/ScriptedAuthService.h"
#include "platform/promises/PromiseUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Login::Game
{
namespace
{

using Corvane::Platform::Mirrin::AuthEvent;
using Corvane::Platform::Promises::PromiseUtil;
using Strings = std::vector<std::string>;

// Writes down each call in order, as in "create google" followed by "delete". Creation here
// succeeds with true every time, so a false result in a test must come from the manager's own
// checks.
class RecordingProducer final : public Corvane::Platform::Auth::ISharedLoginProviderManager
{
public:
    Corvane::Platform::Promises::Future<bool> CreateSharedLoginToken(const std::string& authProviderId) override
    {
        Calls.push_back("create " + authProviderId);
        return PromiseUtil::GetSucceededFuture(true);
    }
    void DeleteSharedLoginToken() override { Calls.push_back("delete"); }
    Strings Calls;
};

class SharedLoginTokenProviderManagerTest : public testing::Test
{
protected:
    // Writes through the fixture's own stores, which the manager has to be reading for the flag to
    // count. Set it before Startup or a creation, as the flag is read at that moment.
    void SetFlag(bool on)
    {
        Core::LocalSettings(m_services.Runtime->Prefs(), m_services.SecureStore).SetSharedLoginEnabled(on);
    }
    // The optional keeps three outcomes apart: true, false, and empty when the future had not
    // succeeded by the time this returns. An empty one equals neither bool, so the comparison in
    // the test fails.
    [[nodiscard]] std::optional<bool> Create(SharedLoginTokenProviderManager& manager)
    {
        std::optional<bool> made;
        manager.CreateSharedLoginToken().OnSucceeded([&](bool value) { made = value; }).Dispose();
        return made;
    }

    Boot::Testing::BootTestServices m_services;
    Corvane::Platform::Auth::Testing::ScriptedAuthService m_service;
    Boot::Testing::FakeLoginSystem m_login;
    // Declared after m_login so that it is destroyed first; the singleton then no longer refers to
    // the fake when the fake goes.
    Core::Singleton<Boot::IAuthManager>::Restore m_loginSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_login);
    std::shared_ptr<RecordingProducer> m_producer = std::make_shared<RecordingProducer>();
};

TEST_F(SharedLoginTokenProviderManagerTest, RegistersAfterThePlayerSystemAndCreateInstallsIt)
{
    auto restore = Core::Singleton<Corvane::Platform::Auth::ISharedLoginTokenProviderManager>::Temp(nullptr);
    SharedLoginTokenProviderManager::Create();
    EXPECT_NE(dynamic_cast<SharedLoginTokenProviderManager*>(
                  Core::Singleton<Corvane::Platform::Auth::ISharedLoginTokenProviderManager>::Get()),
              nullptr);
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, "shared_login_token_provider_manager");
    EXPECT_EQ(m_services.Systems.Systems[0].DependsOn, Strings{"player_manager"});
    Core::Singleton<Corvane::Platform::Auth::ISharedLoginTokenProviderManager>::Set(nullptr);
}

// The first switches set the scene; Made is the expected result and Calls the expected record of
// the producer.
struct CreateCase
{
    const char* Name;
    bool FlagOn;
    bool Producer;
    bool Service;
    const char* ActiveProvider;
    bool Made;
    Strings Calls;
};

class TokenCreation : public SharedLoginTokenProviderManagerTest, public testing::WithParamInterface<CreateCase>
{
};

TEST_P(TokenCreation, AsksTheProducerOnlyWhenEverythingIsInPlace)
{
    const auto& row = GetParam();
    SetFlag(row.FlagOn);
    m_service.ActiveProvider = row.ActiveProvider;
    m_login.Service = row.Service ? &m_service : nullptr;
    SharedLoginTokenProviderManager manager;
    // The producer exists in every row and is merely left unassigned here, so its empty call list
    // can still be checked.
    if (row.Producer)
        manager.SetSharedLoginProviderManager(m_producer);
    EXPECT_EQ(Create(manager), row.Made);
    EXPECT_EQ(m_producer->Calls, row.Calls);
}

// The first two rows pass every check, and the second shows that the provider id is handed on
// unfiltered. Each later row breaks a single condition and keeps the others, so a failing row
// points at one check.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenCreation,
    testing::Values(
        CreateCase{"Made", true, true, true, "google", true, {"create google"}},
        CreateCase{
            "SharedLoginItself", true, true, true, "cvx-shared-login-token", true, {"create cvx-shared-login-token"}},
        CreateCase{"FlagOff", false, true, true, "google", false, {}},
        CreateCase{"NoProducer", true, false, true, "google", false, {}},
        CreateCase{"NoAuthService", true, true, false, "google", false, {}},
        CreateCase{"NoActiveProvider", true, true, true, "", false, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// How selects the branch of the switch in the test, and Calls covers everything from Startup to
// that ending.
struct EndCase
{
    const char* Name;
    bool FlagOn;
    int How; // 0 player logout event, 1 the service's own logout, 2 revoked, 3 suspended
    Strings Calls;
};

class SessionEnd : public SharedLoginTokenProviderManagerTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(SessionEnd, WithdrawsThePublishedToken)
{
    const auto& row = GetParam();
    // The flag, service and producer must all be in place before Startup, which attaches the
    // listeners and requests the token in the same call.
    SetFlag(row.FlagOn);
    m_service.ActiveProvider = "google";
    m_login.Service = &m_service;
    SharedLoginTokenProviderManager manager;
    manager.SetSharedLoginProviderManager(m_producer);
    EXPECT_EQ(manager.Startup(0.f), Core::RepeatCall::Done);
    switch (row.How)
    {
    case 0:
        Core::StaticCh<Core::EvtPlayerLogout>::Send(Core::EvtPlayerLogout{});
        break;
    case 1:
        m_service.Logout().Dispose();
        break;
    case 2:
        // This case and the suspended one differ in the event sent, but both must end in the same
        // delete.
        m_service.Revoke(AuthEvent::AccessDenied);
        break;
    default:
        m_service.Revoke(AuthEvent::AccessSuspended);
        break;
    }
    // For the Revoked row, Startup records "create google" and the revocation adds "delete". A
    // second delete for the same ending would fail the comparison.
    EXPECT_EQ(m_producer->Calls, row.Calls);

    // After shutdown nothing withdraws any more.
    manager.BeforeShutdown();
    // Emptied so that the list holds only what arrives after the listeners were removed.
    m_producer->Calls.clear();
    Core::StaticCh<Core::EvtPlayerLogout>::Send(Core::EvtPlayerLogout{});
    m_service.Revoke(AuthEvent::AccessDenied);
    EXPECT_TRUE(m_producer->Calls.empty());
}

// The row with the flag off expects a lone "delete": creation is refused, yet the logout still
// withdraws a token that may date from earlier.
INSTANTIATE_TEST_SUITE_P(Cases, SessionEnd,
                         testing::Values(EndCase{"PlayerLogout", true, 0, {"create google", "delete"}},
                                         EndCase{"PlayerLogoutWithTheFlagOff", false, 0, {"delete"}},
                                         EndCase{"DirectLogout", true, 1, {"create google", "delete"}},
                                         EndCase{"Revoked", true, 2, {"create google", "delete"}},
                                         EndCase{"Suspended", true, 3, {"create google", "delete"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedLoginTokenProviderManagerTest, LogoutWithoutAProducerDoesNothing)
{
    SetFlag(true);
    m_login.Service = &m_service;
    SharedLoginTokenProviderManager manager;
    (void)manager.Startup(0.f);
    Core::StaticCh<Core::EvtPlayerLogout>::Send(Core::EvtPlayerLogout{});
    // Assigned only after the event, so the empty list also shows that a past logout is not
    // replayed to a late producer.
    manager.SetSharedLoginProviderManager(m_producer);
    EXPECT_TRUE(m_producer->Calls.empty());
    // The listeners refer to the manager, so they are removed before it goes out of scope.
    manager.BeforeShutdown();
}

} // namespace
} // namespace Ruvadi::Login::Game
