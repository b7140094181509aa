// The state managers brought up together by the real system manager, as the client's start-up does: the player,
// the templates, the clock, the inventory with its data system, the settings and the push listener, over the
// plug-in and the fake game server. The login and plug-in systems they wait for are stand-ins that are done at once.

#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/SystemManager.h"
#include "platform/mirrin/ViewPoint.h"
#include "platform/network/SasUpdateListener.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "state/ClockManager.h"
#include "state/GmtCache.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/PlayerManager.h"
#include "state/SettingsManager.h"
#include "state/tests/ReportRecorder.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::State::Testing
{
namespace
{
constexpr std::int32_t kPlayer = 2;
constexpr std::int32_t kCodename = 3;
constexpr std::int32_t kSettings = 10;
constexpr std::int32_t kLocation = 38;
constexpr std::int32_t kTemplates = 340000;
constexpr std::int32_t kInventory = 380000;

// A system that is up as soon as it is asked.
class DoneAtOnce final : public Core::ISystem
{
public:
    explicit DoneAtOnce(std::string_view name) { Core::SystemHelper::Register(*this, name); }
    Core::RepeatCall Startup(float) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

class StateRoadTest : public StateFixture
{
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        m_managerSwap = Core::Singleton<Core::ISystemManager>::Temp(Manager);
        Auth = std::make_unique<DoneAtOnce>("auth_manager");
        Mirrin = std::make_unique<DoneAtOnce>("mirrin_manager");
        Player =
            std::make_shared<PlayerManager>(PlayerManager::DeviceFacts{10, "Linux", "headless"}, [] { return 4242; });
        Gmt = std::make_shared<GmtManager>(Folder.string());
        Clock = std::make_shared<ClockManager>();
        Inventory = std::make_shared<InventoryManager>();
        Settings = std::make_shared<SettingsManager>();
        Push = std::make_unique<Platform::Network::SasUpdateListener>();
        m_swaps.push_back(Core::Singleton<IPlayerManager>::Temp(Player));
        m_swaps.push_back(Core::Singleton<IGmtManager>::Temp(Gmt));
        m_swaps.push_back(Core::Singleton<IClockManager>::Temp(Clock));
        m_swaps.push_back(Core::Singleton<IInventoryManager>::Temp(Inventory));
        m_swaps.push_back(Core::Singleton<ISettingsManager>::Temp(Settings));
        const Corvane::Platform::Mirrin::Native::LocationData fix{51.5, -0.12, 0, 10, 1, 3, 1};
        Fake.SetCurrentLocation(&fix);
    }
    void TearDown() override
    {
        bool down = false;
        Manager.Shutdown([&] { down = true; });
        (void)FramesUntil([&] { return down; });
        Manager.Dispose();
        for (auto it = m_swaps.rbegin(); it != m_swaps.rend(); ++it)
            it->Dispose();
        Push.reset();
        Settings.reset();
        Inventory.reset();
        Clock.reset();
        Gmt.reset();
        Player.reset();
        m_managerSwap.Dispose();
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        StateFixture::TearDown();
    }
    bool BringUp(bool restart = false)
    {
        bool up = false;
        if (restart)
            Manager.Restart([&] { up = true; });
        else
            Manager.Startup([&] { up = true; });
        return FramesUntil([&] { return up; }, 200);
    }
    [[nodiscard]] std::int32_t Count(std::int32_t method, std::size_t fromBatch = 0) const
    {
        std::int32_t count = 0;
        const auto batches = SentBatches();
        for (std::size_t i = fromBatch; i < batches.size(); ++i)
            count += static_cast<std::int32_t>(std::count(batches[i].begin(), batches[i].end(), method));
        return count;
    }

    Core::SystemManager Manager{m_clock};
    std::unique_ptr<DoneAtOnce> Auth;
    std::unique_ptr<DoneAtOnce> Mirrin;
    std::shared_ptr<PlayerManager> Player;
    std::shared_ptr<GmtManager> Gmt;
    std::shared_ptr<ClockManager> Clock;
    std::shared_ptr<InventoryManager> Inventory;
    std::shared_ptr<SettingsManager> Settings;
    std::unique_ptr<Platform::Network::SasUpdateListener> Push;
    ReportRecorder Reports;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_managerSwap;
    // Holds one locator swap of any interface until disposed.
    struct AnySwap
    {
        template <class R> AnySwap(R restore) : m_hold(std::make_shared<R>(std::move(restore))) {}
        void Dispose() { m_hold.reset(); }
        std::shared_ptr<void> m_hold;
    };
    std::vector<AnySwap> m_swaps;
};

TEST_F(StateRoadTest, AStopEndsTheWaitForAFirstInventoryThatCannotCome)
{
    // Every whole-inventory request fails: "inventorydata_manager" waits while the rest of the state comes up.
    Fake.SetRpcFault(kInventory, 6, 0, 0);
    bool up = false;
    Manager.Startup([&] { up = true; });
    (void)FramesUntil([&] { return Count(kInventory) >= 1; }, 200);
    ASSERT_GE(Count(kInventory), 1);
    EXPECT_FALSE(up);
    bool down = false;
    Manager.Shutdown([&] { down = true; });
    EXPECT_TRUE(FramesUntil([&] { return down; }, 60));
    EXPECT_FALSE(up);
    Fake.SetRpcFault(kInventory, 0, 0, 0);
}

TEST_F(StateRoadTest, AColdStartComesUpWithTheFirstInventoryWithoutWaitingForItself)
{
    ASSERT_TRUE(BringUp());
    const auto batches = SentBatches();
    ASSERT_GE(batches.size(), 6u);
    // The player, its code name, the template pages (of the fake's default size); then the settings and the whole
    // inventory.
    EXPECT_EQ(batches[0], (std::vector<std::int32_t>{kPlayer}));
    EXPECT_EQ(batches[1], (std::vector<std::int32_t>{kCodename}));
    const auto fixtures = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(fixtures);
    const auto pages =
        Plugin::FakeGame::FakeGameServer::TemplatePageCount(fixtures->Templates, Plugin::FakeGame::TemplatePageSize{});
    EXPECT_EQ(Count(kTemplates), static_cast<int>(pages));
    EXPECT_EQ(Count(kInventory), 1);
    std::size_t firstSettings = batches.size();
    for (std::size_t i = 0; i < batches.size(); ++i)
        if (std::count(batches[i].begin(), batches[i].end(), kSettings) > 0 && firstSettings == batches.size())
            firstSettings = i;
    ASSERT_LT(firstSettings, batches.size());
    for (std::size_t i = firstSettings; i < batches.size(); ++i)
        EXPECT_EQ(std::count(batches[i].begin(), batches[i].end(), kSettings), 1) << "batch " << i;

    EXPECT_NE(Inventory->Get<Protos::Inventory::PlayerEntitlement>("EN_daily_bonus"), nullptr);
    EXPECT_NE(Settings->GetSettings(), nullptr);
    EXPECT_EQ(Player->PlayerCodename(), "Hero4242");
    for (const auto& status : Manager.AllSystemStatusesInfo())
        EXPECT_EQ(status.Status, Core::SystemStatus::Up) << status.SystemName;
    const auto cache = GmtCache::Load(Folder / "gmt.dat");
    ASSERT_TRUE(cache) << cache.Error().Message;
    EXPECT_NE(cache->BasisBatchId, 0);
    // What the road prints of it.
    EXPECT_EQ(Reports.Of("player"), (std::vector<std::string>{"player fake-player-1 new Hero4242"}));
    EXPECT_EQ(Reports.Of("codename"), (std::vector<std::string>{"codename Hero4242 ASSIGNED"}));
    EXPECT_EQ(Reports.Of("warp"), (std::vector<std::string>{"warp 0"}));
    EXPECT_EQ(Reports.Of("cache"), (std::vector<std::string>{"cache Missing"}));
    EXPECT_EQ(Reports.Of("request").size(), pages);
    EXPECT_EQ(Reports.Of("written"),
              (std::vector<std::string>{"written " + std::to_string(fixtures->Templates.size()) + " 7001"}));
    EXPECT_EQ(
        Reports.Of("delta"),
        (std::vector<std::string>{"delta 0 -> 1000, " + std::to_string(fixtures->InventoryItems.size()) + " first"}));
}

TEST_F(StateRoadTest, ALogoutRestartRegistersEverythingOnceAgain)
{
    ASSERT_TRUE(BringUp());
    const auto before = SentBatches().size();
    ASSERT_TRUE(BringUp(true));
    // The restarted start: one whole inventory, and every batch carries exactly one settings action.
    EXPECT_EQ(Count(kInventory, before), 1);
    const auto batches = SentBatches();
    for (std::size_t i = before; i < batches.size(); ++i)
        EXPECT_LE(std::count(batches[i].begin(), batches[i].end(), kSettings), 1) << "batch " << i;
    // One location report per five seconds: the report runs once, not once per start.
    const auto reports = Count(kLocation);
    Reports.Texts.clear();
    for (int i = 0; i < 50; ++i)
    {
        Frame();
        Loop.Frame(0.1F);
    }
    Frame();
    EXPECT_EQ(Count(kLocation) - reports, 1);
    EXPECT_EQ(Reports.Of("location"), (std::vector<std::string>{"location 51.5 -0.12"}));
    // Its reply's delta follows the restart's whole inventory.
    ASSERT_EQ(Reports.Of("delta").size(), 1u);
    EXPECT_FALSE(Reports.Of("delta")[0].ends_with("first"));
    EXPECT_EQ(Count(kTemplates, before), 1); // the warm start sends its basis and gets COMPLETE at once
}

TEST_F(StateRoadTest, AnOutageOfEveryGameCallDelaysTheStartButKeepsTheCache)
{
    ASSERT_TRUE(BringUp());
    const auto cached = GmtCache::Load(Folder / "gmt.dat");
    ASSERT_TRUE(cached);
    for (const auto method : {kPlayer, kTemplates, kSettings, kInventory})
        Fake.SetRpcFault(method, 6, 0, 0);
    bool up = false;
    Manager.Restart([&] { up = true; });
    EXPECT_FALSE(FramesUntil([&] { return up; }, 100, 0.1F));
    for (const auto method : {kPlayer, kTemplates, kSettings, kInventory})
        Fake.SetRpcFault(method, 0, 0, 0);
    EXPECT_TRUE(FramesUntil([&] { return up; }, 1500, 0.1F));
    const auto after = GmtCache::Load(Folder / "gmt.dat");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->BasisBatchId, cached->BasisBatchId);
    EXPECT_EQ(after->Templates.size(), cached->Templates.size());
}

} // namespace
} // namespace Ruvadi::State::Testing
