// The game newsfeed system: the facade's answer remembered, the new-articles notice relayed to each registered
// screen once, the map's unread in-app message, and the disable at shutdown.

#include "device/marketing/NewsfeedManager.h"

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "device/marketing/PlexoRunState.h"
#include "device/marketing/PlexoWrapper.h"
#include "device/marketing/tests/NewsfeedTestKit.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Device::Marketing
{
namespace
{
using Corvane::Platform::Analytics::Telemetry::ManualPeriodicTimer;
using Corvane::Platform::Analytics::Telemetry::Testing::FakeAuthService;
using Corvane::Platform::Marketing::Notifications::IPlexoRunState;
using Corvane::Platform::Marketing::Notifications::PlexoRunState;
using Corvane::Platform::Marketing::Notifications::PlexoWrapper;
using namespace Plexo::Testing;

class NewsfeedManagerTest : public PlexoLogFixture
{
protected:
    void SetUp() override
    {
        PlexoLogFixture::SetUp();
        m_stateSwap = Core::Singleton<IPlexoRunState>::Temp(std::make_shared<PlexoRunState>(
            [](Plexo::Utilities::Poller::TimerCallback) { return std::make_unique<ManualPeriodicTimer>(); },
            [](std::function<void()>) {}));
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    }
    // The facade enabled as the system's start-up enables it, with this manager's callbacks.
    void Enable()
    {
        PlexoWrapper::EnablePlexo(
            &Auth, NewsfeedManager::kLanguage, &Rpc, [this](bool enabled) { Manager.OnAuthorization(enabled); },
            [this] { Manager.OnNewArticles(); }, Scratch.Path().string());
    }

    Engine::Testing::ScratchFolder Scratch{"newsfeed-manager-"};
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    FakeAuthService Auth;
    RecordingRpcManager Rpc;
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    NewsfeedManager Manager;

private:
    Core::Singleton<IPlexoRunState>::Restore m_stateSwap;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
};

TEST_F(NewsfeedManagerTest, RegistersAsNewsfeedManagerAfterTheAuthAndPlugInSystems)
{
    ASSERT_EQ(Systems.Systems.count("newsfeed_manager"), 1U);
    EXPECT_EQ(Systems.Dependencies["newsfeed_manager"], (std::vector<std::string>{"auth_manager", "mirrin_manager"}));
}

TEST_F(NewsfeedManagerTest, AMinorLeavesItDisabledWithNoInAppMessage)
{
    Auth.Connected = true;
    Auth.Minor = true;
    Enable();
    EXPECT_FALSE(Manager.IsPlexoEnabled());
    EXPECT_EQ(Manager.GetUnreadInAppMessage(), nullptr);
}

TEST_F(NewsfeedManagerTest, TheUnreadInAppMessageIsTheFirstInAppArticleNotRead)
{
    Auth.Connected = true;
    Enable();
    EXPECT_TRUE(Manager.IsPlexoEnabled());
    Rpc.Reply(0, Rpc::RpcStatus::Success,
              FetchReply({{.Id = "read", .Channels = {2}, .Read = true},
                          {.Id = "news", .Channels = {1}},
                          {.Id = "unread", .Channels = {2}}}));
    const auto article = Manager.GetUnreadInAppMessage();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->ID, "unread");
}

TEST_F(NewsfeedManagerTest, ACallbackRegisteredTwiceIsCalledOncePerNoticeAndOnlyForNewIds)
{
    Auth.Connected = true;
    Enable();
    int calls = 0;
    const auto refresh = std::make_shared<const std::function<void()>>([&] { ++calls; });
    Manager.RegisterFetchCallback(refresh);
    Manager.RegisterFetchCallback(refresh);
    Rpc.Reply(0, Rpc::RpcStatus::Success, FetchReply({{.Id = "a"}}));
    EXPECT_EQ(calls, 1);

    PlexoWrapper::FetchAllNews({});
    Rpc.Reply(1, Rpc::RpcStatus::Success, FetchReply({{.Id = "a", .Title = "changed only"}}));
    EXPECT_EQ(calls, 1) << "changed fields bring no new id";

    Manager.UnregisterFetchCallback(refresh);
    PlexoWrapper::FetchAllNews({});
    Rpc.Reply(2, Rpc::RpcStatus::Success, FetchReply({{.Id = "a"}, {.Id = "b"}}));
    EXPECT_EQ(calls, 1);
}

TEST_F(NewsfeedManagerTest, DisposeDisablesTheFacadeAndForgetsTheCallbacks)
{
    Auth.Connected = true;
    int calls = 0;
    Manager.RegisterFetchCallback(std::make_shared<const std::function<void()>>([&] { ++calls; }));
    Enable();
    Manager.BeforeShutdown();
    EXPECT_FALSE(Manager.IsPlexoEnabled());
    EXPECT_FALSE(PlexoWrapper::PlexoEnabled());
    EXPECT_EQ(Manager.GetUnreadInAppMessage(), nullptr);
    Manager.OnNewArticles();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Ruvadi::Device::Marketing
