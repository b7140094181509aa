// The beacon test and the beacon opening: the request, one cached reward without background before the reveal
// loads, the reveal's hero, the screen pushed once it ends (nothing for an empty id), two openings in flight each
// returning to its own screen, and the refusals and failures that do nothing but log. And the cost box lookup.

#include "economy/vault/BeaconHelper.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "economy/vault/CostBoxHelper.h"
#include "economy/vault/IPackOpeningCutscenes.h"
#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace F = UI::Framework;
namespace Gmt = Protos::Gmt;
using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Envelope;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

[[maybe_unused]] const Core::LogGroup& s_log = Core::LogGroup::Create("helper.beacon", Core::LogLevel::Error);

// The reveal as the beacon opening meets it: the hero it finds and each reveal started, held until the test ends it.
class RecordingReveals final : public IPackOpeningCutscenes
{
public:
    // CachedBefore is how many rewards had been cached when the load was asked for, which lets a
    // test prove the order of the two.
    struct Reveal
    {
        std::string Hero;
        std::string Environment;
        std::function<void()> Done;
        std::size_t CachedBefore;
    };
    // Keeps a reference to the caller's vector, not a copy, so that rewards cached later are
    // counted; the vector must outlive this object.
    explicit RecordingReveals(const std::vector<F::EvtCacheSimpleReward>& cached) : m_cached(cached) {}
    // Takes the first award whose vault item id starts with Shard_ and drops those six characters:
    // Shard_Mirel gives Mirel. With no such award the hero is empty.
    [[nodiscard]] std::string
    ExtractHeroIdFromReward(std::span<const Protos::Rpc::RewardBoxResultsProto> rewards) const override
    {
        for (const auto& box : rewards)
            for (const auto& award : box.Reward)
                if (award.Item && award.Item->PlayerVaultItem().RefViId.starts_with("Shard_"))
                    return award.Item->PlayerVaultItem().RefViId.substr(6);
        return {};
    }
    // Stores the finish callback without running it. A test ends the reveal by calling Done, so it
    // can look at the state in between.
    void LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                 std::function<void()> onCutsceneFinished) override
    {
        Reveals.push_back({heroId, environment, std::move(onCutsceneFinished), m_cached.size()});
    }
    std::vector<Reveal> Reveals;

private:
    const std::vector<F::EvtCacheSimpleReward>& m_cached;
};

// A successful reply whose rewards hold one award, ten of the given shard. The id needs the Shard_
// prefix for RecordingReveals to find a hero in it.
Protos::Rpc::TriggerBeaconResponseProto Granted(const std::string& shard)
{
    Protos::Rpc::TriggerBeaconResponseProto reply;
    reply.Result = Protos::StatusCode::SUCCESS;
    auto& rewards = reply.Rewards.Mutable();
    rewards.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    auto& award = rewards.Reward.emplace_back();
    award.Item.Mutable().MutablePlayerVaultItem().RefViId = shard;
    award.Item.Mutable().MutablePlayerVaultItem().Quantity = 10;
    return reply;
}

class BeaconHelperTest : public testing::Test
{
protected:
    // Templates are stored under prefixed names while records and lookups use the bare id:
    // VI_Beacon answers for Beacon and CBP_Keys for Keys. Hidden has beacon data without the
    // usable flag and Medkit has the flag without beacon data, so each lacks one of the two
    // conditions.
    void SetUp() override
    {
        Managers.SetTemplates(
            {Envelope("VI_Beacon",
                      [](Gmt::RuvadiGMTProto& e)
                      {
                          e.MutableVaultItem().UsableInVaultScreen = true;
                          e.MutableVaultItem().MutableBeaconData().RefRbBeaconRewards = "Pack";
                      }),
             Envelope("VI_Hidden", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem().MutableBeaconData(); }),
             Envelope("VI_Medkit",
                      [](Gmt::RuvadiGMTProto& e)
                      {
                          e.MutableVaultItem().UsableInVaultScreen = true;
                          e.MutableVaultItem().MutableConsumeEffects();
                      }),
             Envelope("CBP_Keys",
                      [](Gmt::RuvadiGMTProto& e)
                      {
                          auto& cost = e.MutableCostBox().Items.emplace_back();
                          cost.RefViItem = "Key";
                          cost.Count = 2;
                      })});
        // Rewards are published on a channel, so the fixture listens there and keeps them in order
        // of arrival.
        m_cache = Core::StaticCh<F::EvtCacheSimpleReward>::Subscribe([this](const F::EvtCacheSimpleReward& evt)
                                                                     { Cached.push_back(evt); });
    }
    static RuvadiInventoryItemProto Vault(const std::string& id)
    {
        RuvadiInventoryItemProto record;
        record.MutablePlayerVaultItem().RefViId = id;
        return record;
    }
    [[nodiscard]] std::vector<std::string> PushedScreens() const
    {
        std::vector<std::string> ids;
        for (const auto& screen : Screens.Ui.Pushed)
            ids.push_back(screen->ScreenId());
        return ids;
    }

    // Member order matters. Reveals takes Cached by reference and so is declared after it, and
    // RevealsSwap installs Reveals and so comes later still. Destruction runs the other way: the
    // swap goes before the fixture's pointer to what it installed, and the vector goes last of the
    // three.
    State::Testing::ManagerStage Managers;
    UI::Screens::Testing::ScreenStage Screens;
    std::vector<F::EvtCacheSimpleReward> Cached;
    std::shared_ptr<RecordingReveals> Reveals = std::make_shared<RecordingReveals>(Cached);
    Core::Singleton<IPackOpeningCutscenes>::Restore RevealsSwap = Core::Singleton<IPackOpeningCutscenes>::Temp(Reveals);

private:
    // Declared last so that it is destroyed first: its handler writes to Cached, which must still
    // exist while the subscription does.
    Core::ChList m_cache;
};

// The refused cases cover a missing usable flag, missing beacon data, an unknown template and a
// record that is no vault item.
TEST_F(BeaconHelperTest, ABeaconIsAUsableVaultItemWithBeaconData)
{
    RuvadiInventoryItemProto hero;
    hero.MutablePlayerCharacter();
    struct Case
    {
        const char* Name;
        RuvadiInventoryItemProto Record;
        bool Beacon;
    };
    for (const auto& c :
         {Case{"beacon", Vault("Beacon"), true}, Case{"not usable in the vault", Vault("Hidden"), false},
          Case{"consumable", Vault("Medkit"), false}, Case{"no template", Vault("Nowhere"), false},
          Case{"hero record", hero, false}, Case{"empty record", RuvadiInventoryItemProto{}, false}})
        EXPECT_EQ(BeaconHelper::IsInventoryItemBeaconType(c.Record), c.Beacon) << c.Name;
}

TEST_F(BeaconHelperTest, ASuccessCachesTheRewardOnceThenRevealsTheHeroThenPushesTheScreen)
{
    // The reply is set before the call because the test stage answers within it: the checks below
    // run straight after, with no waiting.
    Managers.Rpc.NextReply = Granted("Shard_Mirel").ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault");

    ASSERT_THAT(Managers.Rpc.Requests, SizeIs(1));
    const auto sent = Protos::Rpc::TriggerBeaconRequestProto::ParseFrom(Managers.Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BeaconItemId, "Beacon");
    ASSERT_THAT(Cached, SizeIs(1));
    EXPECT_FALSE(Cached[0].ShowBg);
    EXPECT_EQ(Cached[0].Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_THAT(Cached[0].Rewards, SizeIs(1));
    ASSERT_THAT(Reveals->Reveals, SizeIs(1));
    EXPECT_EQ(Reveals->Reveals[0].Hero, "Mirel");
    EXPECT_EQ(Reveals->Reveals[0].Environment, "") << "no environment: the reveal plays in \"empty\"";
    EXPECT_EQ(Reveals->Reveals[0].CachedBefore, 1u) << "the reward is cached before the reveal starts loading";
    EXPECT_THAT(PushedScreens(), IsEmpty()) << "nothing is pushed before the reveal ends";

    Reveals->Reveals[0].Done();
    EXPECT_THAT(PushedScreens(), ElementsAre("vault"));
    EXPECT_TRUE(Screens.Ui.Pushed[0]->AddToHistory());
}

TEST_F(BeaconHelperTest, TwoOpeningsInFlightEachReturnToTheirOwnScreen)
{
    Managers.Rpc.NextReply = Granted("Shard_Mirel").ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault");
    Managers.Rpc.NextReply = Granted("Shard_Vexa").ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "map");
    ASSERT_THAT(Reveals->Reveals, SizeIs(2));
    EXPECT_EQ(Reveals->Reveals[1].Hero, "Vexa");
    // Ending the second reveal first shows that each callback holds its own screen: with one
    // shared id both pushes would read "map".
    Reveals->Reveals[1].Done();
    Reveals->Reveals[0].Done();
    EXPECT_THAT(PushedScreens(), ElementsAre("map", "vault"));
}

TEST_F(BeaconHelperTest, AnEmptyScreenIdPlaysTheRevealAndPushesNothing)
{
    Managers.Rpc.NextReply = Granted("Shard_Mirel").ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "");
    ASSERT_THAT(Reveals->Reveals, SizeIs(1));
    Reveals->Reveals[0].Done();
    EXPECT_THAT(PushedScreens(), IsEmpty());
}

// Covers two ways to fail: the server answers with ERR, and then the call itself fails. Neither
// may cache, reveal or push.
TEST_F(BeaconHelperTest, ARefusalOrAFailedCallOnlyLogs)
{
    Protos::Rpc::TriggerBeaconResponseProto refused;
    refused.Result = Protos::StatusCode::ERR;
    Core::Testing::LogCapture log;
    Managers.Rpc.NextReply = refused.ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault");
    // Clears the refusal so that the second call has no reply left to read.
    Managers.Rpc.NextReply.reset();
    Managers.Rpc.NextFails = true;
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault");
    EXPECT_THAT(log.Containing("[TriggerBeaconOpeningSequence] Trigger Beacon Failed. Err: ERR"), SizeIs(1));
    // This text is the start of the one above, so it matches both lines: one from the refusal plus
    // one from the failed call makes two.
    EXPECT_THAT(log.Containing("[TriggerBeaconOpeningSequence] Trigger Beacon Failed. Err: "), SizeIs(2));
    EXPECT_THAT(Cached, IsEmpty());
    EXPECT_THAT(Reveals->Reveals, IsEmpty());
    EXPECT_THAT(PushedScreens(), IsEmpty());
}

TEST_F(BeaconHelperTest, WithoutARevealTheScreenIsPushedAtOnce)
{
    // The null replaces the fixture's recorder until the guard leaves the scope, so the opening
    // finds no reveal service. The guard must stay named: a discarded temporary would end the swap
    // at once.
    const auto none = Core::Singleton<IPackOpeningCutscenes>::Temp(std::shared_ptr<IPackOpeningCutscenes>{});
    Managers.Rpc.NextReply = Granted("Shard_Mirel").ToByteArray();
    BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault");
    // The reward is still cached; what falls away is the wait for a reveal to end.
    EXPECT_THAT(Cached, SizeIs(1));
    EXPECT_THAT(PushedScreens(), ElementsAre("vault"));
}

TEST_F(BeaconHelperTest, TheEarlierFoldersReachTheOpeningOnceItIsInstalled)
{
    // Starts with no opener installed and puts the earlier one back at the end, so what Create
    // installs does not reach other tests.
    const auto restore = Core::Singleton<Economy::IBeaconOpener>::Temp(std::shared_ptr<Economy::IBeaconOpener>{});
    // Economy::BeaconHelper is the outer namespace's helper, not the vault's: it returns false
    // while no opener is there.
    EXPECT_FALSE(Economy::BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault"));
    BeaconHelper::Create();
    Managers.Rpc.NextReply = Granted("Shard_Mirel").ToByteArray();
    EXPECT_TRUE(Economy::BeaconHelper::TriggerBeaconOpeningSequence("Beacon", "vault"));
    EXPECT_THAT(Reveals->Reveals, SizeIs(1));
}

TEST_F(BeaconHelperTest, ACostBoxIsFoundByItsIdAndAnEmptyIdAsksNothing)
{
    const auto* keys = CostBoxHelper::GetCostBoxProtoById("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->Items.at(0).Count, 2);
    EXPECT_EQ(CostBoxHelper::GetCostBoxProtoById("Gone"), nullptr);
    // The template manager is taken away last, after the lookups that need it. An empty id must be
    // answered before the manager is asked.
    const auto none = Core::Singleton<State::IGmtManager>::Temp(std::shared_ptr<State::IGmtManager>{});
    EXPECT_EQ(CostBoxHelper::GetCostBoxProtoById(""), nullptr) << "answered without a template manager";
}

} // namespace
} // namespace Ruvadi::Economy::Vault
