/*
 * Starts several boot systems under the real system manager on a fake frame loop, restarts them
 * three times and checks that no round leaves a hook behind or loses one. Frames are stepped by
 * hand until the manager reports that it is done. Each round must ask for the client config once
 * more, and a location pushed by the fake device must arrive on the static channel exactly once.
 * The order of the fixture's members matters, since the system manager has to be in its singleton
 * before the systems are made.
 */
#include "boot/ClientConfigManager.h"
#include "boot/EnvironmentManager.h"
#include "boot/GameSettingsManager.h"
#include "boot/LocationManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/SystemManager.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/Compass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

// A system of another part of the boot chain that is up at once.
class UpAtOnce final : public Core::ISystem
{
public:
    // No manager is named in the registration, so the fixture puts its own into the singleton
    // before it makes one of these.
    explicit UpAtOnce(std::string_view name) { Core::SystemHelper::Register(*this, name); }
    Core::RepeatCall Startup(float) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

// An active answer at once.
class ActiveAnswer final : public IClientConfigRequest
{
public:
    Result GetResult() const override { return Result::Success; }
    const std::string& Text() const override { return m_body; }

private:
    // The serverURL in this answer is what ServerBaseURL has to return after every start.
    std::string m_body = R"({"serverURL":"127.0.0.1:4443","serverStatus":"ACTIVE","message":""})";
};

// These systems under the real system manager, started and restarted as a logout does.
class BootChainRestart : public testing::Test
{
protected:
    BootChainRestart()
    {
        // The channel is static and outlasts a test, so it is cleared before and after; leftovers
        // from elsewhere could disturb the count.
        Core::StaticCh<Mirrin::Location>::Clear();
        m_fixes = Core::StaticCh<Mirrin::Location>::Subscribe([this](const Mirrin::Location&) { ++Published; });
    }
    ~BootChainRestart() override
    {
        // The callback captures this fixture, so it has to be gone before the fixture is.
        m_fixes.Dispose();
        Core::StaticCh<Mirrin::Location>::Clear();
    }

    // Frames until the system manager has finished what it was asked (bounded).
    void RunUntil(const bool& done)
    {
        // The flag is taken by reference because the manager's callback sets it during a frame; a
        // copy would never change. A manager that hangs is given up after 100 frames.
        for (int frame = 0; frame < 100 && !done; ++frame)
            m_loop.Frame(0.1f);
        // A failure here returns from this helper only; the calling test runs on.
        ASSERT_TRUE(done);
    }

    void ExpectEverySystemUp() const
    {
        for (const auto& info : m_systems->AllSystemStatusesInfo())
            EXPECT_EQ(info.Status, Core::SystemStatus::Up) << info.SystemName;
    }

    // Members are made in this order and destroyed in reverse. The singletons are therefore
    // swapped before the systems below are built, and put back after those are gone.
    Testing::BootTestServices m_services;
    Core::Testing::FakeFrameLoop m_loop;
    std::shared_ptr<Core::SystemManager> m_systems = std::make_shared<Core::SystemManager>(m_services.Clock);
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    Testing::FakeDeviceManager m_devices;
    Core::Singleton<Mirrin::IDeviceManager>::Restore m_devicesSwap =
        Core::Singleton<Mirrin::IDeviceManager>::Temp(m_devices);

    int Queries = 0;
    int Published = 0;
    Core::ChList m_fixes;

    UpAtOnce m_scenes{"scene_manager"};
    UpAtOnce m_plugin{"mirrin_manager"};
    // The function is called for each query, so counting in it shows how often the config was
    // asked for.
    std::shared_ptr<ClientConfigManager> m_config = std::make_shared<ClientConfigManager>(
        [this](const ClientConfigQuery&)
        {
            ++Queries;
            return std::make_unique<ActiveAnswer>();
        });
    Core::Singleton<IClientConfigService>::Restore m_configSwap = Core::Singleton<IClientConfigService>::Temp(m_config);
    EnvironmentManager m_environment;
    GameSettingsManager m_gameSettings;
    LocationManager m_location;
};

TEST_F(BootChainRestart, EveryRestartAsksAgainAndAttachesEachHookOnce)
{
    bool started = false;
    m_systems->Startup([&] { started = true; });
    RunUntil(started);
    ExpectEverySystemUp();
    EXPECT_EQ(m_environment.ServerBaseURL(), "127.0.0.1:4443");

    for (int restart = 1; restart <= 3; ++restart)
    {
        bool restarted = false;
        m_systems->Restart([&] { restarted = true; });
        RunUntil(restarted);
        ExpectEverySystemUp();

        // The first start asks once and each restart once more, so the third restart ends with 4
        // queries.
        EXPECT_EQ(Queries, restart + 1);
        EXPECT_EQ(m_environment.ServerBaseURL(), "127.0.0.1:4443");
        // A listener not removed at shutdown would make this 2 after the first restart.
        EXPECT_EQ(m_devices.Listeners(), 1u) << "restart " << restart;
        m_loop.Frame(0.1f); // clears the slots of removed callbacks
        EXPECT_EQ(m_loop.Count(), 1u) << "only the compass poll stays registered";
        EXPECT_TRUE(m_services.Runtime->Extension<Engine::Compass>().Enabled());

        // Reset so that the check below counts this round's push alone; a hook attached twice
        // would publish it twice.
        Published = 0;
        m_devices.Push(
            Mirrin::Location{1, 2, 3, 10, 4, Mirrin::ProviderStatus::Running, Mirrin::LocationType::Measured});
        EXPECT_EQ(Published, 1) << "restart " << restart;
    }
}

} // namespace
} // namespace Ruvadi::Boot
