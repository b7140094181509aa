// The boot sequence on the chain of start-up systems: the real system manager, the login system over a scripted
// auth service and the real plug-in client, and named systems for the rest of the chain.
#include "boot/AuthManager.h"
#include "boot/BootSequenceManager.h"
#include "boot/tests/BootTestFakes.h"
#include "core/ChList.h"
#include "core/EvtPlayerLogin.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Testing
{
namespace
{

class BootChainTest : public BootChainFixture
{
protected:
    void SetUp() override
    {
        BootChainFixture::SetUp();
        StartPlugin();
        m_logins =
            Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([this](const Core::EvtPlayerLogin&) { ++m_loginCount; });
    }
    void TearDown() override
    {
        m_authSwap.Dispose();
        m_logins.Dispose();
        m_chain.reset();
        BootChainFixture::TearDown();
    }
    // The chain in the table's order of registration; every system but the login system is up when called.
    void Build()
    {
        m_chain = std::make_unique<Chain>(AuthFactory());
        m_systems->Startup({});
    }
    // Runs frames and records each status change as "frame: name Status".
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++m_frame;
            m_loop.Frame(0.03F);
            for (const auto& info : m_systems->AllSystemStatusesInfo())
            {
                auto& last = m_status[info.SystemName];
                if (last != info.Status)
                    m_changes.push_back(std::to_string(m_frame) + ": " + info.SystemName + " " +
                                        std::string(Core::ToString(info.Status)));
                last = info.Status;
            }
        }
    }
    [[nodiscard]] Core::SystemStatus Status(std::string_view name) const
    {
        for (const auto& info : m_systems->AllSystemStatusesInfo())
            if (info.SystemName == name)
                return info.Status;
        return Core::SystemStatus::Boot;
    }

    struct Chain
    {
        explicit Chain(AuthManager::AuthServiceFactory factory) : Auth(std::move(factory)) {}
        GateSystem Scenes{"scene_manager", {}};
        GateSystem Ccs{"ccs_manager", {"scene_manager"}};
        GateSystem Mirrin{"mirrin_manager", {"scene_manager"}};
        GateSystem Environment{"environment_manager", {"ccs_manager"}};
        GateSystem Telemetry{"prelogin_telemetry_manager", {"mirrin_manager"}};
        AuthManager Auth;
        BootSequenceManager Boot;
    };
    Core::Testing::LogCapture m_capture;
    std::unique_ptr<Chain> m_chain;
    Core::Singleton<Boot::IAuthManager>::Restore m_authSwap;
    std::map<std::string, Core::SystemStatus> m_status;
    std::vector<std::string> m_changes;
    int m_frame = 0;
    int m_loginCount = 0;
    Core::ChList m_logins;
};

TEST_F(BootChainTest, WithoutCachedCredentialsOnlyLoginIsActivatedAndTheBootSequenceIsDoneBeforeAnyLogin)
{
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    Frames(3);
    EXPECT_EQ(m_scenes.Calls, (std::vector<std::string>{"Activate Login", "UnloadBootScene"}));
    EXPECT_EQ(Status("boot_sequence_manager"), Core::SystemStatus::Up);
    EXPECT_EQ(Status("auth_manager"), Core::SystemStatus::Startup);
    // The login system comes up on the frame after the first Authorized event.
    m_chain->Auth.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    Frames(1);
    EXPECT_EQ(Status("auth_manager"), Core::SystemStatus::Up);
    EXPECT_EQ(m_loginCount, 1);
}

TEST_F(BootChainTest, StatusChangesFollowTheDependencies)
{
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    Frames(2);
    const auto frameOf = [&](const std::string& change)
    {
        for (const auto& line : m_changes)
            if (line.ends_with(change))
                return std::stoi(line);
        return -1;
    };
    EXPECT_NE(frameOf("boot_sequence_manager Up"), -1);
    EXPECT_LE(frameOf("ccs_manager Up"), frameOf("boot_sequence_manager Up"));
    EXPECT_LE(frameOf("environment_manager Up"), frameOf("auth_manager Startup"));
    EXPECT_LE(frameOf("prelogin_telemetry_manager Up"), frameOf("auth_manager Startup"));
    // The boot sequence polls the login system: it is done at its first call after the auth service exists.
    EXPECT_GE(frameOf("boot_sequence_manager Up"), frameOf("auth_manager Startup"));
    EXPECT_LE(frameOf("boot_sequence_manager Up"), frameOf("auth_manager Startup") + 1);
}

struct CachedLoginCase
{
    const char* Name;
    std::optional<AuthEvent> First; // none: the cached login fails
    int Hides;
};

class CachedLoginScreen : public BootChainTest, public testing::WithParamInterface<CachedLoginCase>
{
};

// With cached credentials the loading screen covers the login; the first event that is not Authorized hides it,
// once, and a later manual login does not reach the boot sequence.
TEST_P(CachedLoginScreen, HidesTheLoadingScreenOnlyForTheFirstFailure)
{
    m_cachedProvider = "guest_login_token";
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    Frames(3);
    EXPECT_EQ(m_scenes.Calls,
              (std::vector<std::string>{"Activate Login", "Activate LoadingScreen", "UnloadBootScene"}));
    m_chain->Auth.DoLoginCached();
    if (GetParam().First)
        Service().Complete(*GetParam().First);
    else
        Service().Fail("the front end is down");
    m_chain->Auth.DoLoginGuest();
    Service().Complete(AuthEvent::Unauthorized);
    EXPECT_EQ(std::count(m_scenes.Calls.begin(), m_scenes.Calls.end(), "HideLoadingScreen"), GetParam().Hides);
}

INSTANTIATE_TEST_SUITE_P(Cases, CachedLoginScreen,
                         testing::Values(CachedLoginCase{"UserNotFound", AuthEvent::UserNotFound, 1},
                                         CachedLoginCase{"Unauthorized", AuthEvent::Unauthorized, 1},
                                         CachedLoginCase{"Failure", std::nullopt, 1},
                                         CachedLoginCase{"Authorized", AuthEvent::Authorized, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BootChainTest, WhileTheConfigurationWaitsTheBootSequenceIsNeverCalled)
{
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    m_chain->Ccs.Open = false;
    Frames(100);
    EXPECT_TRUE(m_scenes.Calls.empty());
    EXPECT_EQ(Status("boot_sequence_manager"), Core::SystemStatus::Down);
    EXPECT_EQ(m_chain->Auth.GetAuthService(), nullptr);
}

// A logout restarts every system: afterwards each listener is registered once, so one Authorized event sends one
// login and one failure hides the loading screen once.
TEST_F(BootChainTest, LogoutRestartsEverythingWithEachListenerOnce)
{
    m_cachedProvider = "guest_login_token";
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    Frames(3);
    m_chain->Auth.DoLoginCached();
    Service().Complete(AuthEvent::Authorized);
    Frames(2);
    ASSERT_EQ(Status("auth_manager"), Core::SystemStatus::Up);
    for (int logout = 0; logout < 2; ++logout)
    {
        m_chain->Auth.Logout();
        Service().CompleteLogout();
        Frames(6);
        ASSERT_EQ(Status("boot_sequence_manager"), Core::SystemStatus::Up) << logout;
        m_chain->Auth.DoLoginCached();
        Service().Complete(AuthEvent::Unauthorized);
        m_chain->Auth.DoLoginGuest();
        Service().Complete(AuthEvent::Authorized);
        Frames(2);
        ASSERT_EQ(Status("auth_manager"), Core::SystemStatus::Up) << logout;
    }
    EXPECT_EQ(m_services.size(), 3U); // the auth service rebuilt at each start
    EXPECT_EQ(m_loginCount, 3);
    EXPECT_EQ(std::count(m_scenes.Calls.begin(), m_scenes.Calls.end(), "HideLoadingScreen"), 2);
    EXPECT_EQ(std::count(m_scenes.Calls.begin(), m_scenes.Calls.end(), "Activate Login"), 3);
}

// A stop of the systems ends the login system's wait for a login, and with it the stop does not wait for ever.
TEST_F(BootChainTest, AStopEndsTheWaitForALogin)
{
    Build();
    m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_chain->Auth);
    Frames(3);
    ASSERT_EQ(Status("auth_manager"), Core::SystemStatus::Startup);
    bool stopped = false;
    m_systems->Shutdown([&stopped] { stopped = true; });
    Frames(10);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(m_loginCount, 0);
}

TEST_F(BootChainTest, TheBootSequenceIsDoneInTheCallThatFirstSeesTheService)
{
    AuthManager auth(AuthFactory());
    // Restored before auth goes out of scope: the restore names the instance it takes out.
    const auto authSwap = Core::Singleton<Boot::IAuthManager>::Temp(auth);
    BootSequenceManager boot;
    EXPECT_EQ(boot.Startup(0), Core::RepeatCall::Again);
    EXPECT_EQ(boot.Startup(0.03F), Core::RepeatCall::Again);
    EXPECT_TRUE(m_scenes.Calls.empty());
    (void)auth.Startup(0);
    EXPECT_EQ(boot.Startup(0.03F), Core::RepeatCall::Done);
}

} // namespace
} // namespace Ruvadi::Boot::Testing
