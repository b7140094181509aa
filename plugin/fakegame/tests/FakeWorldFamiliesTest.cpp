// The handler families over the fake's one world, through the whole client stack: what one family changes is the
// next one's starting point, and a later whole inventory (the next login) holds what the calls left.
#include "plugin/fakegame/FakeChoiceHandlers.h"
#include "plugin/fakegame/FakeCraftHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakeTeamUpHandlers.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/platform/GamePlayerActions.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
using Kind = RuvadiInventoryItemProto::TypeOneofCase;
namespace Rpc = Protos::Rpc;

class FakeWorldFamiliesTest : public Testing::FakeGameFixture
{
protected:
    // The record of the kind and key in the whole inventory the server hands out now (a login's), or none.
    std::optional<RuvadiInventoryItemProto> InWholeInventory(Kind kind, const std::string& key)
    {
        // Asks through the client, as a login does, instead of reading the fake's state. What is
        // found here is therefore what a client would be given.
        const auto whole = Send<Corvane::Platform::Internal::Protos::GetInventoryResponseProto>(
            Corvane::Platform::Internal::Protos::GetInventoryProto{});
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one, so the check is an EXPECT followed by an explicit return.
        EXPECT_TRUE(whole);
        if (!whole)
            return std::nullopt;
        for (const auto& entry : whole->InventoryDelta->InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item()); record && record->TypeCase() == kind)
            {
                // Each kind keeps its key in a different field. The team-up is asked for with the
                // fixed word "true" instead of its id. A kind not listed here matches no key and
                // always gives none, so a test that needs another kind must add it to this
                // condition.
                const bool named =
                    (kind == Kind::PlayerCharacter && record->PlayerCharacter().RefCiCharacterInfo == key) ||
                    (kind == Kind::ClientMessage && record->ClientMessage().Id == key) ||
                    (kind == Kind::ActiveTeamUp && key == "true");
                if (named)
                    return std::move(*record);
            }
        return std::nullopt;
    }
    // The hero's record in the last delta, or none.
    [[nodiscard]] std::optional<Protos::Inventory::PlayerCharacter> HeroInLastDelta(const std::string& id) const
    {
        // Without a delta there is no back() to read. Otherwise the first record with this hero's
        // id is returned as a copy, which stays valid when later deltas arrive.
        if (Deltas.empty())
            return std::nullopt;
        for (const auto& entry : Deltas.back().InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
                record && record->TypeCase() == Kind::PlayerCharacter &&
                record->PlayerCharacter().RefCiCharacterInfo == id)
                return record->PlayerCharacter();
        return std::nullopt;
    }
};

TEST_F(FakeWorldFamiliesTest, AHeroLevelledByOneFamilyKeepsItsLevelWhenAnotherChangesItsLoadout)
{
    // The level is set by one handler family and the loadout below by another. Each changes a
    // single part of the same hero record.
    Rpc::DevSetCharacterLevelRequestProto level;
    level.RefCiCharacters = {"Vexa"};
    level.Level = 7;
    const auto levelled = Send<Rpc::DevSetCharacterLevelResponseProto>(level);
    ASSERT_TRUE(levelled);
    ASSERT_EQ(levelled->Status, StatusCode::SUCCESS);

    // This request says nothing about the level, so a 7 in its answer can come only from the
    // shared record.
    Rpc::UpdateAbilityLoadoutRequestProto loadout;
    loadout.SetCharacterId("Vexa");
    loadout.RefCcoaAbilityId = "Ability_Strike";
    loadout.SlotIndex = 0;
    const auto changed = Send<Rpc::UpdateAbilityLoadoutResponseProto>(loadout);
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->Status, StatusCode::SUCCESS);

    const auto answered = HeroInLastDelta("Vexa");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->Level, 7) << "the loadout's answer starts from the levelled hero";
    // The delta showed what the client was told; the whole inventory shows that the world kept
    // both changes, the level and the ability in slot 0.
    const auto whole = InWholeInventory(Kind::PlayerCharacter, "Vexa");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->PlayerCharacter().Level, 7);
    EXPECT_EQ(*whole->PlayerCharacter().AbilityData->SelectedAbilities.Find(0), "Ability_Strike");
}

TEST_F(FakeWorldFamiliesTest, ACraftPaysFromTheVaultThatAStorePurchaseLeft)
{
    ASSERT_TRUE(Send<Rpc::UpdatePlayerStoreSlotsResponseProto>(Rpc::UpdatePlayerStoreSlotsRequestProto{}));
    Rpc::PurchaseStoreSlotRequestProto purchase;
    purchase.LocationId = "Main";
    purchase.SlotId = "Beacon";
    purchase.Quantity = 1;
    const auto bought = Send<Rpc::PurchaseStoreSlotResponseProto>(purchase);
    ASSERT_TRUE(bought);
    ASSERT_EQ(bought->Result, StatusCode::SUCCESS);
    // The purchase leaves 70 Credits, which is the balance the craft below has to start from.
    EXPECT_EQ(LastVaultDelta().at("Credits"), 70);

    Rpc::CompleteTrainingTierRequestProto tier; // 20 Credits
    tier.CharacterId = "Vexa";
    tier.NodeId = "Node1";
    tier.TierIndex = 1;
    const auto crafted = Send<Rpc::CompleteTrainingTierResponseProto>(tier);
    ASSERT_TRUE(crafted);
    ASSERT_EQ(crafted->Status, StatusCode::SUCCESS);
    // 70 left by the store less 20 for the tier gives 50. Had the craft family kept a vault of its
    // own, the purchase would not show in this number.
    EXPECT_EQ(LastVaultDelta().at("Credits"), 50);
    // The server's own count agrees with the quantity sent in the delta.
    EXPECT_EQ(Game->Crafts().Held("Credits"), 50);
}

TEST_F(FakeWorldFamiliesTest, TheServerFinishingTheQuestOfADailySlotLetsTheSlotResolve)
{
    // The same request is sent twice, so the change in the answer comes from the quest and not
    // from the request.
    Rpc::ResolveDailyMissionRequestProto resolve;
    resolve.DailyMissionSlotStatusId = "DailyQuest";
    const auto early = Send<Rpc::ResolveDailyMissionResponseProto>(resolve);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->ErrorStatus, StatusCode::ERR) << "the quest's task is not done";

    // The task is finished on the server's side, without a client call. The quest's id differs
    // from the slot's, "DailyQuest", which is what the resolve names.
    EXPECT_TRUE(Game->Choices().CompleteQuestTask("DailyQuest_FixtureQuest"));
    const auto resolved = Send<Rpc::ResolveDailyMissionResponseProto>(resolve);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->ErrorStatus, StatusCode::SUCCESS);
}

TEST_F(FakeWorldFamiliesTest, AHeroSentOnAnAwayMissionIsNotFreeForAnIncident)
{
    Rpc::StartDailyMissionRequestProto start;
    start.DailyMissionSlotStatusId = "DailyAway";
    for (const auto* hero : {"Vexa", "Torrin"})
    {
        auto& assigned = start.MutableAwayMission().Characters.emplace_back();
        // The size is read after the new entry is in, so the slot is the entry's own index: 0 for
        // Vexa, 1 for Torrin.
        assigned.Slot = static_cast<std::int32_t>(start.AwayMission().Characters.size() - 1);
        assigned.RefCiCharacterId = hero;
    }
    const auto started = Send<Rpc::StartDailyMissionResponseProto>(start);
    ASSERT_TRUE(started);
    // Must hold before going on: had the mission not started, Torrin would be free and the refusal
    // below would prove nothing.
    ASSERT_EQ(started->ErrorStatus, StatusCode::SUCCESS);

    Rpc::ResolveIncidentRequestProto incident;
    incident.RefCiSelectedCharacter = "Torrin";
    // Taken from the map world's own list of spawns, so the incident is one the fake knows and the
    // hero is what the answer turns on.
    incident.SpawnProto = FakeMapWorld::IncidentSpawns().front();
    incident.EncounterResult = 1;
    const auto resolved = Send<Rpc::ResolveIncidentResponseProto>(incident);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->ErrorStatus, StatusCode::ERR) << "Torrin is away";
}

TEST_F(FakeWorldFamiliesTest, AConsumedMessageAndALeftTeamUpAreGoneFromTheNextWholeInventory)
{
    // Both records are shown to be there first; otherwise their absence at the end could just mean
    // they never existed.
    ASSERT_TRUE(InWholeInventory(Kind::ClientMessage, "msg_unlock"));
    ASSERT_TRUE(InWholeInventory(Kind::ActiveTeamUp, "true"));
    Rpc::ConsumeMessageRequestProto consume; // a message without rewards
    consume.MessageId = "msg_unlock";
    const auto consumed = Send<Rpc::ConsumeMessageResponseProto>(consume);
    ASSERT_TRUE(consumed);
    ASSERT_EQ(consumed->Status, StatusCode::SUCCESS);
    EXPECT_TRUE(consumed->Rewards.empty());
    std::string reply;
    // The leave goes straight to the handler with an empty payload. Its result is not looked at
    // here; the checks below show the effect.
    Game->TeamUp().AnswerPlain(static_cast<std::int32_t>(Protos::Method::LEAVE_TEAM_UP), "", reply);

    EXPECT_FALSE(InWholeInventory(Kind::ClientMessage, "msg_unlock"));
    // Checked in the inventory and then in the handler's own state, since the two have to agree
    // that the player has no team-up.
    EXPECT_FALSE(InWholeInventory(Kind::ActiveTeamUp, "true"));
    EXPECT_FALSE(Game->TeamUp().Current());
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
