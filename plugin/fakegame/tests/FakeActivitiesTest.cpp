// The quest giver's and the heroic choice's calls through the whole client stack down to the fake's answers:
// ADD_QUEST by a quest giver encounter, refused for a held quest or a source without a limit; RESOLVE_HEROIC_ENCOUNTER
// refused for a choice outside the options, a cost not held or a second resolve, and otherwise debiting the cost and
// granting the option's box; the scripted refusal and transport failure; each call's line.

#include "plugin/fakegame/FakeHeroicChoiceHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;
using testing::ElementsAre;

// Sends quest giver and heroic choice requests and checks their effects from three sides: the
// typed reply, the inventory deltas the client received, and the call lines the fake recorded. Add
// and Resolve build the requests, and the inherited Send carries them and returns the reply, empty
// when the transport failed. A refusal is still a reply, with its reason in Status, so the tests
// first check that a reply came and then what it says. What the fake holds carries over from one
// send to the next within a test, so the order of the sends is part of what is tested.
class FakeActivitiesTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        // A nonzero time marks the inventory as already held by the client, so a delta carries
        // only what a call changed. The refusal tests need this when they read an empty last delta
        // as "nothing granted".
        InventoryTime = 1000;
    }
    static Rpc::AddQuestGiverTaskRequestProto Add(std::string encounter)
    {
        Rpc::AddQuestGiverTaskRequestProto request;
        request.EncounterId = std::move(encounter);
        // The spawn id stays the same whatever encounter is asked for; a test that wants another
        // kind of source replaces it afterwards.
        request.Source.Mutable().MutableSpawn().SpawnId = "giver-35";
        return request;
    }
    // The spawn is a parameter of its own while EncounterId stays fixed, so one encounter can be
    // resolved from two places. Choice counts from 0, and the fixture's encounter has the options
    // 0 to 2.
    static Rpc::ResolveHeroicChoiceRequestProto Resolve(std::uint32_t choice, std::string spawn = "choice-38")
    {
        Rpc::ResolveHeroicChoiceRequestProto request;
        request.EncounterId = "choice-38";
        request.EncounterSource.Mutable().MutableSpawn().SpawnId = std::move(spawn);
        request.Choice = choice;
        return request;
    }
};

TEST_F(FakeActivitiesTest, AQuestGiverEncounterAddsItsQuestUnderTheGiversNameOnce)
{
    const auto added = Send<Rpc::AddQuestGiverTaskResponseProto>(Add("giver-35"));
    ASSERT_TRUE(added);
    // This has to stop the test on failure, because the next lines read QuestGiverItem, which a
    // refusal need not fill.
    ASSERT_EQ(added->Status, StatusCode::SUCCESS);
    EXPECT_EQ(added->QuestGiverItem->Id, "FixtureQuest");
    EXPECT_EQ(added->QuestGiverItem->Source->Spawn().SpawnId, "giver-35");
    const auto again = Send<Rpc::AddQuestGiverTaskResponseProto>(Add("giver-35"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Status, StatusCode::ERR) << "held already";
    // ElementsAre compares number and order, so a missing, additional or swapped call fails here
    // too.
    EXPECT_THAT(Game->TakeCallLines(),
                ElementsAre("fake game: ADD_QUEST giver-35 -> SUCCESS", "fake game: ADD_QUEST giver-35 -> ERR"));
}

TEST_F(FakeActivitiesTest, ASourceWithoutALimitIsRefused)
{
    auto campaign = Add("giver-35");
    // Selects the campaign case in place of the spawn that Add filled in; the encounter id stays
    // valid, so the source alone causes the refusal.
    campaign.Source.Mutable().MutableCampaign();
    const auto refused = Send<Rpc::AddQuestGiverTaskResponseProto>(campaign);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Status, StatusCode::ERR) << "the fixtures configure no campaign limit";
    // Either no delta came or the last one is empty; emptiness is tested first because back()
    // needs an element.
    EXPECT_TRUE(Deltas.empty() || Deltas.back().InventoryItem.empty());
    // The spawn source has its limit: the same quest giver is offered from a spawn.
    EXPECT_EQ(Send<Rpc::AddQuestGiverTaskResponseProto>(Add("giver-35"))->Status, StatusCode::SUCCESS);
}

TEST_F(FakeActivitiesTest, ResolvingAPayableOptionDebitsItsCostAndGrantsItsBox)
{
    const auto resolved = Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(1));
    ASSERT_TRUE(resolved);
    ASSERT_EQ(resolved->Status, StatusCode::SUCCESS);
    ASSERT_EQ(resolved->RewardResults.size(), 1U);
    EXPECT_EQ(resolved->RewardResults[0].RefRbRewardBox, "StreetFire_Medal");
    ASSERT_EQ(resolved->RewardResults[0].Reward.size(), 1U);
    EXPECT_EQ(resolved->RewardResults[0].Reward[0].Item->PlayerVaultItem().RefViId, "FixturePotion");
    const auto held = LastVaultDelta();
    // The delta states the amount left after the debit, not the difference: 95 Credits remain once
    // the option's cost is taken.
    EXPECT_EQ(held.at("Credits"), 95);
    EXPECT_TRUE(held.contains("FixturePotion"));
    EXPECT_THAT(Game->TakeCallLines(), ElementsAre("fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> SUCCESS"));
}

struct RefusalCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* Name;
    std::uint32_t Choice;
    StatusCode Status;
};

// WithParamInterface adds GetParam to the existing fixture, so SetUp and Resolve are shared with
// the plain tests.
class FakeHeroicChoiceRefusals : public FakeActivitiesTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FakeHeroicChoiceRefusals, RefusesWithoutChangingAnything)
{
    const auto refused = Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(GetParam().Choice));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Status, GetParam().Status);
    EXPECT_TRUE(refused->RewardResults.empty());
    EXPECT_TRUE(Deltas.empty() || Deltas.back().InventoryItem.empty());
}

// Options 0 to 2 exist, so 3 is the first choice outside them and gets the general ERR. Choice 2
// is a real option whose cost the player lacks, and its own status tells the two refusals apart.
INSTANTIATE_TEST_SUITE_P(Cases, FakeHeroicChoiceRefusals,
                         testing::Values(RefusalCase{"ChoiceOutsideTheOptions", 3, StatusCode::ERR},
                                         RefusalCase{"CostNotHeld", 2,
                                                     StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeActivitiesTest, AnEncounterResolvesOnce)
{
    ASSERT_EQ(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0))->Status, StatusCode::SUCCESS);
    EXPECT_EQ(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0))->Status, StatusCode::ERR);
    // The encounter id is the same as before and only the spawn differs, so the fake has to
    // remember resolved choices by encounter and source together.
    EXPECT_EQ(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0, "choice-elsewhere"))->Status, StatusCode::SUCCESS)
        << "the same heroic choice at another spawn";
}

TEST_F(FakeActivitiesTest, AScriptedRefusalAndATransportFailureHoldForOneCall)
{
    Game->HeroicChoices().ScriptStatus(StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_EQ(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0))->Status, StatusCode::ERR_FEATURE_DISABLED);
    Game->HeroicChoices().ScriptTransportFailure();
    EXPECT_FALSE(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0)));
    // Only the transport failure counts: the scripted refusal before it reached the client as an
    // ordinary reply.
    EXPECT_EQ(Failures, 1);
    // Success here also proves that neither failed call used up the encounter, since a second
    // resolve at the same spawn would answer ERR.
    EXPECT_EQ(Send<Rpc::ResolveHeroicChoiceResponseProto>(Resolve(0))->Status, StatusCode::SUCCESS);
    EXPECT_THAT(Game->TakeCallLines(),
                ElementsAre("fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> ERR_FEATURE_DISABLED",
                            "fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> transport failure",
                            "fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> SUCCESS"));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
