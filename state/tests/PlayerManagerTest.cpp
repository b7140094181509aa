/*
 * Runs a PlayerManager against a scripted game server and checks how it gets its player, settles a
 * code name, logs punishments and reports locations. A test first scripts the replies or the
 * location fix, then starts the manager, lets frames pass so that replies can arrive, and last
 * compares getters, sent calls and recorded report lines. Other tests put an inventory or
 * templates in place of the shared singletons and read level and gear points from them. The
 * channel that publishes the player is static, so the fixture clears it around each test.
 */
#include "state/PlayerManager.h"

#include "boot/login/api/IHelpshiftManager.h"
#include "core/StaticCh.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/api/StateChannels.h"
#include "state/tests/ReportRecorder.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::State::Testing
{
namespace
{
namespace Rpc = Protos::Rpc;
namespace Mirrin = Corvane::Platform::Mirrin;
namespace Native = Corvane::Platform::Mirrin::Native;
using CodenameStatus = Rpc::SetCodenameResponseProto_Status;
namespace Platform = Corvane::Platform::Internal::Protos;

// Owns the manager under test and the number source it draws from, so generated code names are
// predictable.
class PlayerManagerTest : public StateFixture
{
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // The channel's value outlives a test, so a player published by an earlier one would
        // otherwise still be there.
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        // The location report is an inventory-changing call: it needs the inventory's hooks, here the fixture's.
        Client.SetInventoryUpdate([](const Ruvadi::Platform::Network::InventoryDeltaProto&)
                                  { return Core::Result<void>::Ok(); });
        Client.SetInventoryUpdateTime([] { return std::int64_t{0}; });
        // The number source hands out 7, 8, 9 and so on. The first generated name is therefore
        // Hero7, and NextRandom afterwards tells how many numbers were drawn.
        Player = std::make_unique<PlayerManager>(PlayerManager::DeviceFacts{14, "Linux", "headless"},
                                                 [this] { return NextRandom++; });
    }
    void TearDown() override
    {
        // The manager goes first, while the members its callback refers to and the base fixture's
        // services are still up.
        Player.reset();
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        StateFixture::TearDown();
    }
    // Counts one method over all batches sent so far in the test. The count is not reset by a
    // shutdown, so later expectations include earlier calls.
    [[nodiscard]] std::int32_t CallsOf(std::int32_t method) const
    {
        std::int32_t count = 0;
        for (const auto& batch : SentBatches())
            count += static_cast<std::int32_t>(std::count(batch.begin(), batch.end(), method));
        return count;
    }
    // Position, accuracy and status are what the tests vary; the remaining members of the fix stay
    // constant.
    void SetFix(double lat, double lng, double accuracy, Mirrin::ProviderStatus status)
    {
        const Native::LocationData fix{lat, lng, 0, accuracy, 1, static_cast<std::uint32_t>(status), 1};
        Fake.SetCurrentLocation(&fix);
    }

    std::int32_t NextRandom = 7;
    std::unique_ptr<PlayerManager> Player;
    ReportRecorder Reports;
};

// Nothing is started here, so the dependencies must be known before Startup. The vectors compare
// in order.
TEST_F(PlayerManagerTest, RegistersAsPlayerManagerAfterLoginAndThePlugIn)
{
    EXPECT_EQ(Systems.Dependencies["player_manager"], (std::vector<std::string>{"auth_manager", "mirrin_manager"}));
}

TEST_F(PlayerManagerTest, ANewPlayerComesUpWithAGeneratedCodeNameAndIsPublishedAtOnce)
{
    std::vector<std::string> published;
    // Subscribed before the start so that no publication is missed. The subscription is declared
    // after the vector and so destroyed before it, while the callback's target still exists.
    auto sub = Core::StaticCh<Protos::ClientPlayerProto>::Subscribe([&](const Protos::ClientPlayerProto& p)
                                                                    { published.push_back(p.PlayerId); });
    ASSERT_TRUE(StartSystem(*Player));
    Frame();
    EXPECT_EQ(Player->PlayerId(), "fake-player-1");
    EXPECT_EQ(Player->PlayerCodename(), "Hero7");
    // Compares the server's side as well, so the name was accepted there and not just kept
    // locally.
    EXPECT_EQ(Game->Codename(), "Hero7");
    // One entry means that settling the code name did not publish the player a second time.
    EXPECT_EQ(published, (std::vector<std::string>{"fake-player-1"}));
    const auto locale = Player->GetLocale();
    EXPECT_EQ(locale.Language, "fr");
    // The player is reported once its code name is settled.
    EXPECT_EQ(Reports.Texts, (std::vector<std::string>{"codename Hero7 ASSIGNED", "player fake-player-1 new Hero7"}));
}

// Counts the desk logins.
class FakeDesk final : public Boot::Login::IHelpshiftManager
{
public:
    void Login() override { ++Logins; }
    void ShowFaqs(std::string_view) override {}
    // Turns false with the first Login.
    bool IsPrelogin() const override { return Logins == 0; }
    int Logins = 0;
};

TEST_F(PlayerManagerTest, LogsThePlayerIntoTheSupportDeskWhenOneIsInstalled)
{
    FakeDesk desk;
    // The desk must be in place before StartSystem, because the login is expected by the time the
    // start is done. The swap is declared after the desk and so ends before it.
    auto swap = Core::Singleton<Boot::Login::IHelpshiftManager>::Temp(desk);
    ASSERT_TRUE(StartSystem(*Player));
    EXPECT_EQ(desk.Logins, 1);
}

TEST_F(PlayerManagerTest, ARejectedCodeNameIsTriedFiveTimesInAll)
{
    // Six rejections are scripted, one more than the manager may use. A sixth try would be
    // rejected too and show up in the counts, so the limit is the manager's own.
    Game->ScriptCodenameStatuses(std::vector<CodenameStatus>(6, CodenameStatus::INVALID));
    ASSERT_TRUE(StartSystem(*Player));
    // Ten frames leave room for more than five tries, so a retry without a limit would be noticed.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(CallsOf(3), 5);
    EXPECT_EQ(Player->CodenameAttempts(), 5);
    // Each try draws a new number: 7 + 5 = 12. The rejected names run from Hero7 to Hero11.
    EXPECT_EQ(NextRandom, 12);
    EXPECT_EQ(Player->PlayerCodename(), "");
    // After the last rejection the player is still reported, with an empty code name at the end of
    // the line.
    EXPECT_EQ(Reports.Texts, (std::vector<std::string>{"codename Hero7 INVALID", "codename Hero8 INVALID",
                                                       "codename Hero9 INVALID", "codename Hero10 INVALID",
                                                       "codename Hero11 INVALID", "player fake-player-1 new "}));
    // Cleared so that the comparison after the second start sees the new lines alone.
    Reports.Texts.clear();

    // An existing player without a code name gets one after the next start; the count starts again.
    ASSERT_EQ(Player->Shutdown(0), Core::RepeatCall::Done);
    // Takes the scripted rejections away, so the next name is accepted.
    Game->ScriptCodenameStatuses({});
    ASSERT_TRUE(StartSystem(*Player));
    Frame();
    // The five earlier calls plus one. The number source went on from 12, hence Hero12.
    EXPECT_EQ(CallsOf(3), 6);
    EXPECT_EQ(Player->PlayerCodename(), "Hero12");
    EXPECT_EQ(Reports.Texts,
              (std::vector<std::string>{"codename Hero12 ASSIGNED", "player fake-player-1 existing Hero12"}));
}

struct PunishmentCase
{
    const char* Name;
    bool Warning;
    bool Suspended;
    bool Banned;
    const char* Line;
};

class Punishment : public PlayerManagerTest, public testing::WithParamInterface<PunishmentCase>
{
};

// A player may carry several flags, but one line is logged: warning comes before ban, and so does
// suspension.
TEST_P(Punishment, LogsOnlyTheFirstFlagSet)
{
    Rpc::GetOrCreatePlayerResponseProto reply;
    reply.Success = true;
    auto& player = reply.Player.Mutable();
    player.PlayerId = "p";
    // With a code name in the reply no name is generated, which leaves a single report line to
    // compare.
    player.Codename = "Known";
    player.ShowWarning = GetParam().Warning;
    player.Suspended = GetParam().Suspended;
    player.Banned = GetParam().Banned;
    ScriptedAnswer answer;
    answer.Reply = reply.ToByteArray();
    // Replaces the reply to the player call. It must come before StartSystem, which makes that
    // call.
    Answer(2, answer);
    ASSERT_TRUE(StartSystem(*Player));
    // Exactly one line may match, even in the rows with two flags set.
    EXPECT_EQ(Console.Containing("This player is punished").size(), 1u);
    EXPECT_TRUE(ConsoleHas(GetParam().Line));
    // A player with a code name tries none and is reported at once.
    EXPECT_EQ(Reports.Texts, (std::vector<std::string>{"player p existing Known"}));
}

// The ban is set in each row, so the first two show that it is passed over when a milder flag is
// there, and the last that it is logged when alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Punishment,
    testing::Values(PunishmentCase{"WarningAndBan", true, false, true, "This player is punished with a warning!"},
                    PunishmentCase{"SuspensionAndBan", false, true, true, "This player is punished with a suspension!"},
                    PunishmentCase{"Ban", false, false, true, "This player is punished with a ban!"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Startup is called by hand here, so that its answer can be checked while there is still no
// player. Again means the system is not up yet.
TEST_F(PlayerManagerTest, AFailedOrRefusedPlayerCallIsAskedAgainAndTheSystemWaitsForARealPlayer)
{
    Fake.SetRpcFault(2, 6, 0, 0);
    EXPECT_EQ(Player->Startup(0), Core::RepeatCall::Again);
    Frame();
    EXPECT_EQ(Player->Startup(0.1F), Core::RepeatCall::Again);
    EXPECT_FALSE(Player->PlayerId().has_value());
    EXPECT_FALSE(Core::StaticCh<Protos::ClientPlayerProto>::HasValue());

    // Lifts the fault, so the next failure is a reply that arrives but refuses the player.
    Fake.SetRpcFault(2, 0, 0, 0);
    ScriptedAnswer refused; // success false: no player
    refused.Reply = Rpc::GetOrCreatePlayerResponseProto{}.ToByteArray();
    Answer(2, refused);
    // 25 frames of 0.1 s are 2.5 s, in which the start must not finish.
    EXPECT_FALSE(FramesUntil([&] { return Player->Startup(0.1F) == Core::RepeatCall::Done; }, 25, 0.1F));
    // One request in those 25 frames: the manager waits between tries and does not ask in each
    // frame.
    EXPECT_EQ(refused.Bodies.size(), 1u);
    EXPECT_FALSE(Player->PlayerId().has_value());

    Game->Install(); // the real answer again
    // 60 frames of 0.1 s give 6 s, enough for the wait before the next try.
    EXPECT_TRUE(FramesUntil([&] { return Player->Startup(0.1F) == Core::RepeatCall::Done; }, 60, 0.1F));
    EXPECT_EQ(Player->PlayerId(), "fake-player-1");
    // One call that failed, one that was refused and one that brought the player.
    EXPECT_EQ(CallsOf(2), 3);
}

TEST_F(PlayerManagerTest, AliasFallsBackFromTheAvatarToTheCodeNameToNothing)
{
    // Before the start there is neither an avatar nor a code name, and the alias is an empty
    // string.
    EXPECT_EQ(Player->PlayerAlias(), "");
    ASSERT_TRUE(StartSystem(*Player));
    Frame();
    EXPECT_EQ(Player->PlayerAlias(), "Hero7");
    Protos::PlayerProfileProto profile;
    profile.AvatarData.Mutable().Alias = "Nova";
    profile.ActivePresetIndex = 2;
    // No frame passes between sending the profile and reading the alias, so the manager must take
    // the record in at once.
    StateChannels::SendRecord(Protocol::RefTo(profile));
    EXPECT_EQ(Player->PlayerAlias(), "Nova");
    EXPECT_EQ(Player->PresetIndex(), 2u);
}

TEST_F(PlayerManagerTest, LevelIsThePlayerLevelEntitlementPlusOne)
{
    InventoryManager inventory;
    auto swap = Core::Singleton<IInventoryManager>::Temp(inventory);
    ASSERT_EQ(inventory.Startup(0), Core::RepeatCall::Done);
    // Without the entitlement the level is 1, as if its value were 0.
    EXPECT_EQ(Player->PlayerLevel(), 1);
    Protos::Inventory::RuvadiInventoryItemProto item;
    item.MutablePlayerEntitlement().RefEnEntitlementId = "PlayerLevel";
    item.MutablePlayerEntitlement().Value = 7;
    Platform::InventoryDeltaProto delta;
    delta.NewTimestamp = 1;
    Platform::InventoryItemProto entry;
    // The delta carries the item as bytes, so the item must be complete before this line; later
    // changes to it would not arrive.
    entry.SetItem(item.ToByteArray());
    delta.InventoryItem.push_back(entry);
    ASSERT_TRUE(inventory.ProcessDelta(delta));
    // The entitlement's value of 7 plus one. The manager was not started, so the level comes from
    // the inventory alone.
    EXPECT_EQ(Player->PlayerLevel(), 8);
    (void)inventory.Shutdown(0);
}

TEST_F(PlayerManagerTest, GearAttributesSumThePointsOfEveryCollectable)
{
    InventoryManager inventory;
    GmtManager gmt("");
    auto inventorySwap = Core::Singleton<IInventoryManager>::Temp(inventory);
    auto gmtSwap = Core::Singleton<IGmtManager>::Temp(gmt);
    ASSERT_EQ(inventory.Startup(0), Core::RepeatCall::Done);
    // An empty inventory gives no value at all, which differs from a set of attributes that are
    // all 0.
    EXPECT_FALSE(Player->GetPlayerAttributes().has_value()); // no collectables: none

    using Wrapper = Protos::Gmt::AvatarCollectableProto_GearAttributeWrapper;
    using Type = Protos::Gmt::GearAttributeTypes;
    // The template is stored under AVCO_ plus the id, while the inventory item below refers to the
    // bare id, so the lookup has to bridge the two.
    const auto gearOf = [](const char* id, std::vector<std::pair<Type, std::int32_t>> attributes)
    {
        Protos::Gmt::RuvadiGMTProto gear;
        gear.TemplateId = std::string("AVCO_") + id;
        for (const auto& [type, points] : attributes)
        {
            Wrapper wrapper;
            wrapper.AttributeType = type;
            wrapper.PointsForAttribute = points;
            gear.MutableAvatarCollectable().GearAttributes.push_back(wrapper);
        }
        return gear;
    };
    // Might appears twice in the boots to show that entries of one type add up within an item. The
    // 9 points of type None belong to no attribute and must not show in a total.
    gmt.SetTemplates({gearOf("boots", {{Type::Might, 2}, {Type::Might, 3}, {Type::Charisma, 4}, {Type::None, 9}}),
                      gearOf("hat", {{Type::Might, 1}, {Type::Agility, 6}})});
    Platform::InventoryDeltaProto delta;
    delta.NewTimestamp = 1;
    // Enumerated in key order: "aa_plain" (no template), "boots", then "hat".
    for (const auto* id : {"boots", "hat", "aa_plain"})
    {
        Protos::Inventory::RuvadiInventoryItemProto item;
        item.MutablePlayerAvatarCollectable().RefAvcoId = id;
        Platform::InventoryItemProto entry;
        entry.SetItem(item.ToByteArray());
        delta.InventoryItem.push_back(entry);
    }
    ASSERT_TRUE(inventory.ProcessDelta(delta));
    const auto points = Player->GetPlayerAttributes();
    // The item without a template comes first in key order, so the sum must pass over it and go on
    // to the others.
    ASSERT_TRUE(points.has_value());
    EXPECT_EQ(points->MightAttributeSkillpoints, 6) << "2 and 3 of the boots, 1 of the hat";
    EXPECT_EQ(points->CharismaSkillpoints, 4);
    EXPECT_EQ(points->AgilitySkillpoints, 6) << "the hat's, enumerated after the boots";
    // No item gives this attribute, so it stays 0 although the result as a whole exists.
    EXPECT_EQ(points->GeniusSkillpoints, 0);
    (void)inventory.Shutdown(0);
}

struct LanguageCase
{
    const char* Name;
    std::int32_t Index;
    const char* Code;
};

// LanguageCode is called on the class, so these cases need no fixture and no manager.
class LanguageTable : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(LanguageTable, GivesTheCodeTheServerExpects)
{
    EXPECT_EQ(PlayerManager::LanguageCode(GetParam().Index), GetParam().Code);
}

// The codes iw and in are the older forms for Hebrew and Indonesian, so a switch to he and id
// would break these rows. Index 41 is the highest here with a code of its own; 42, 43 and -1 all
// fall back to en.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageTable,
                         testing::Values(LanguageCase{"First", 0, "af"}, LanguageCase{"Belarusian", 3, "by"},
                                         LanguageCase{"English", 10, "en"}, LanguageCase{"Hebrew", 17, "iw"},
                                         LanguageCase{"Indonesian", 20, "in"}, LanguageCase{"Vietnamese", 39, "vi"},
                                         LanguageCase{"ChineseTraditional", 41, "zh"},
                                         LanguageCase{"NotDetermined", 42, "en"}, LanguageCase{"Beyond", 43, "en"},
                                         LanguageCase{"Negative", -1, "en"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerManagerTest, ReportsTheLocationOncePerFiveSecondsOfFrameTime)
{
    ASSERT_TRUE(StartSystem(*Player));
    Player->AfterStartup();
    SetFix(51.5, -0.12, 10, Mirrin::ProviderStatus::Running);
    // Only the difference from this count matters, so reports made before it do not disturb the
    // test.
    const auto before = Game->LocationUpdates();
    // 2.0 + 2.0 + 0.9 = 4.9 s, just short of the interval.
    for (const float frame : {2.0F, 2.0F, 0.9F})
        (void)Player->UpdatePlayerLocation(frame);
    Frame();
    EXPECT_EQ(Game->LocationUpdates(), before);
    (void)Player->UpdatePlayerLocation(0.1F); // 5.0 s in all
    Frame();
    EXPECT_EQ(Game->LocationUpdates(), before + 1);
    (void)Player->UpdatePlayerLocation(4.9F); // the count started again from 0
    Frame();
    EXPECT_EQ(Game->LocationUpdates(), before + 1);
    // The recorder agrees with the server's count: one line for the single report.
    EXPECT_EQ(Reports.Of("location"), (std::vector<std::string>{"location 51.5 -0.12"}));
    Player->BeforeShutdown();
}

TEST_F(PlayerManagerTest, AtTheLongestFrameTheFirstLocationGoesInTheFiftyFirstFrame)
{
    // Fifty single-precision tenths add up to just below five seconds.
    ASSERT_TRUE(StartSystem(*Player));
    Player->AfterStartup();
    SetFix(51.5, -0.12, 10, Mirrin::ProviderStatus::Running);
    const auto before = Game->LocationUpdates();
    // The sum is kept in single precision, and the test holds it to that. In double the same fifty
    // steps would come to slightly over 5, and the report would go one frame earlier.
    for (int frame = 1; frame <= 50; ++frame)
        (void)Player->UpdatePlayerLocation(0.1F);
    Frame();
    EXPECT_EQ(Game->LocationUpdates(), before);
    (void)Player->UpdatePlayerLocation(0.1F);
    Frame();
    EXPECT_EQ(Game->LocationUpdates(), before + 1);
    Player->BeforeShutdown();
}

struct FixCase
{
    const char* Name;
    double Lat;
    double Lng;
    double Accuracy;
    Mirrin::ProviderStatus Status;
    // Whether the fix is sent to the server; if not, a skip is recorded instead.
    bool Reported;
};

class LocationFix : public PlayerManagerTest, public testing::WithParamInterface<FixCase>
{
};

TEST_P(LocationFix, OnlyAUsableFixIsReported)
{
    ASSERT_TRUE(StartSystem(*Player));
    SetFix(GetParam().Lat, GetParam().Lng, GetParam().Accuracy, GetParam().Status);
    // Taken after the start, so that the difference below is due to the one update of 5 s, which
    // fills the interval in a single call.
    const auto before = Game->LocationUpdates();
    (void)Player->UpdatePlayerLocation(5.0F);
    Frame();
    EXPECT_EQ(Game->LocationUpdates() - before, GetParam().Reported ? 1 : 0);
    const auto reported = Core::Format("location {0} {1}", GetParam().Lat, GetParam().Lng);
    // An unusable fix still leaves a line, so a skipped report can be told from an update that was
    // not due.
    EXPECT_EQ(Reports.Of("location"),
              (std::vector<std::string>{GetParam().Reported ? reported : std::string("location skipped")}));
}

// Accuracy must be above 0 and at most 1000: 1000 itself passes, while 0 and 1000.5 do not. A
// position of exactly 0, 0 counts as no fix, even with a running provider and a good accuracy.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationFix,
    testing::Values(FixCase{"Usable", 51.5, -0.12, 10, Mirrin::ProviderStatus::Running, true},
                    FixCase{"AtTheAccuracyLimit", 51.5, -0.12, 1000, Mirrin::ProviderStatus::Running, true},
                    FixCase{"ProviderStopped", 51.5, -0.12, 10, Mirrin::ProviderStatus::Stopped, false},
                    FixCase{"AccuracyZero", 51.5, -0.12, 0, Mirrin::ProviderStatus::Running, false},
                    FixCase{"AccuracyTooCoarse", 51.5, -0.12, 1000.5, Mirrin::ProviderStatus::Running, false},
                    FixCase{"NoFixAtAll", 0, 0, 10, Mirrin::ProviderStatus::Running, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State::Testing
