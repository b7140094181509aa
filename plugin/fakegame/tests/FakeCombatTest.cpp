// The fight calls and the faction-base reports through the whole client stack down to the fake's answers.

#include "plugin/fakegame/FakeAvatarHandlers.h"
#include "plugin/fakegame/FakeCombatHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;
using Fault = FakeCombatHandlers::Fault;
using Op = Websocket::POIFactionBaseAttackOperation;

// Plays fights and faction-base reports against the fake server: a start hands out a token, and a
// resolve with that token closes the fight, pays the rewards and books the damage on the player's
// profile. The request builders make valid messages, and the refusal tests then spoil one part of
// them. Results are read from the reply, from the last inventory delta and from the fake's own
// lists of open fights and messages. A resolve needs a token from an earlier start, which Started
// supplies.
class FakeCombatTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000; // the client holds the inventory: a delta carries only what changed
    }

    // A start of the streamed spawn's encounter with the avatar and one ally.
    static Rpc::StartCombatRequestProto StartRequest(std::string encounterId = "spawn-30")
    {
        Rpc::StartCombatRequestProto request;
        auto& encounter = request.MutableEncounterData();
        encounter.EncounterId = std::move(encounterId);
        // The spawn id stays the same whatever encounter id is passed in.
        // StartRequest("spawn-999") therefore differs from a valid start in EncounterId alone, and
        // it is refused for that.
        encounter.Source.Mutable().MutableSpawn().SpawnId = "spawn-30";
        auto& instance = request.CombatInstance.Mutable();
        instance.CombatData.Mutable().RandomSeed = 25;
        // The order matters: the avatar has to come first, and a start led by Vexa is refused.
        instance.SelectedCharacters = {"PlayerAvatar", "Vexa"};
        return request;
    }

    // Starts a fight and answers its token.
    std::string Started()
    {
        const auto reply = Send<Rpc::StartCombatResponseProto>(StartRequest());
        // A non-fatal check, because the fatal gtest assertions can only be used in functions that
        // return void. Without a reply the caller gets an empty token, which no open fight has.
        EXPECT_TRUE(reply && reply->ErrorStatus == StatusCode::SUCCESS);
        return reply ? reply->CombatInstance->CombatToken : std::string();
    }

    static Rpc::ResolveCombatRequestProto ResolveRequest(const std::string& token)
    {
        Rpc::ResolveCombatRequestProto request;
        request.CombatToken = token;
        // The token goes both into the request and into the combat instance it carries, as a
        // started fight would hold it.
        request.CombatInstance.Mutable().CombatToken = token;
        request.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
        // These two numbers come back in the profile record as HealthDamage 30 and ShieldsDamage
        // 5, so changing them here breaks the settling and the saved-look tests.
        request.PlayerHealthDamage = 30;
        request.PlayerShieldDamage = 5;
        request.CharactersUsed = {"Vexa"};
        return request;
    }

    // The records of the last delta by their type.
    std::vector<RuvadiInventoryItemProto> LastDelta() const
    {
        std::vector<RuvadiInventoryItemProto> records;
        if (Deltas.empty())
            return records;
        for (const auto& entry : Deltas.back().InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item()))
                records.push_back(std::move(*record));
        return records;
    }
};

TEST_F(FakeCombatTest, StartsAFightOfItsWorldLedByTheAvatarWithAFreshToken)
{
    const auto first = Send<Rpc::StartCombatResponseProto>(StartRequest());
    const auto second = Send<Rpc::StartCombatResponseProto>(StartRequest("spawn-120"));
    // Stops the test here if either reply is missing, since the lines below dereference both.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_FALSE(first->CombatInstance->CombatToken.empty());
    EXPECT_NE(first->CombatInstance->CombatToken, second->CombatInstance->CombatToken);
    // The instance is the one asked for, with the token.
    EXPECT_EQ(first->CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "Vexa"}));
    EXPECT_EQ(first->CombatInstance->CombatData->RandomSeed, 25u);
    // Neither fight was resolved, so both stay open side by side; a second start does not replace
    // the first.
    EXPECT_EQ(Game->Combat().OpenFights().size(), 2u);
}

TEST_F(FakeCombatTest, RefusesAStartItCannotPlace)
{
    struct RefusedCase
    {
        const char* Name;
        Rpc::StartCombatRequestProto Request;
    };
    // Each case changes one thing in an otherwise valid start, so an ERR points to that one thing.
    auto unknown = StartRequest("spawn-999");
    auto noEncounter = StartRequest();
    // The case relies on the request holding no encounter data once campaign data has been
    // selected in its place.
    noEncounter.MutableCampaignData().CampaignId = "Campaign1";
    auto allyFirst = StartRequest();
    allyFirst.CombatInstance.Mutable().SelectedCharacters = {"Vexa", "PlayerAvatar"};
    auto nobody = StartRequest();
    nobody.CombatInstance.Mutable().SelectedCharacters.clear();
    const RefusedCase cases[] = {
        {"UnknownEncounter", unknown},
        {"NoEncounterData", noEncounter},
        {"AllyFirst", allyFirst},
        {"NoCharacters", nobody},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto reply = Send<Rpc::StartCombatResponseProto>(c.Request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->ErrorStatus, StatusCode::ERR);
        // A refusal still carries a combat instance, but with an empty token, so there is nothing
        // to resolve.
        EXPECT_TRUE(reply->CombatInstance->CombatToken.empty());
    }
    EXPECT_TRUE(Game->Combat().OpenFights().empty());
    // Refusals count as answers too: four cases give four answers and no open fight.
    EXPECT_EQ(Game->Combat().Answered(FakeCombatHandlers::kStartCombat), 4);
}

TEST_F(FakeCombatTest, SettlesAFightOnceWithTwoRewardBoxesAndTheReportedDamage)
{
    const auto token = Started();
    const auto reply = Send<Rpc::ResolveCombatResponseProto>(ResolveRequest(token));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(reply->SuccessLevel, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_EQ(reply->Rewards.size(), 2u);
    EXPECT_EQ(reply->Rewards[0].RefRbRewardBox, FakeCombatHandlers::kFightRewardBox);
    EXPECT_EQ(reply->Rewards[1].RefRbRewardBox, FakeCombatHandlers::kBonusRewardBox);
    ASSERT_EQ(reply->Rewards[0].Reward.size(), 1u);
    EXPECT_EQ(reply->Rewards[0].Reward[0].Item->PlayerVaultItem().Quantity, 20);

    // The delta holds the new vault totals (the fixture player's 120 credits and 2 medkits) and the damage record.
    std::map<std::string, std::int32_t> vault;
    // Left empty when the delta has no profile record, so a missing record fails the assertion
    // below instead of passing as a default one.
    std::optional<PlayerProfileProto> profile;
    for (const auto& record : LastDelta())
    {
        if (record.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            vault[record.PlayerVaultItem().RefViId] = record.PlayerVaultItem().Quantity;
        if (record.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerProfile)
            profile = record.PlayerProfile();
    }
    // The whole map is compared, so a further vault item in the delta would fail as well. Credits
    // go from 120 to 140 by the 20 of the first box, and medkits from 2 to 3.
    EXPECT_EQ(vault, (std::map<std::string, std::int32_t>{{"Credits", 140}, {"Medkit", 3}}));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->HealthDamage, 30);
    EXPECT_EQ(profile->ShieldsDamage, 5);
    EXPECT_EQ(profile->PlayerName, "Agent"); // the rest of the record is kept

    // The same token again, or one never handed out, settles nothing.
    for (const auto& again : {token, std::string("fight-unknown")})
    {
        // The first resolve closed the fight, so its token is now refused just like one the fake
        // never gave out.
        const auto refused = Send<Rpc::ResolveCombatResponseProto>(ResolveRequest(again));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->ErrorStatus, StatusCode::ERR);
        EXPECT_TRUE(refused->Rewards.empty());
    }
}

TEST_F(FakeCombatTest, ALossIsAnsweredWithTheReportedSuccessLevel)
{
    // Only the level differs from the standard request, so the fight itself is still valid and
    // open.
    auto request = ResolveRequest(Started());
    request.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    const auto reply = Send<Rpc::ResolveCombatResponseProto>(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(reply->SuccessLevel, Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE);
    // A loss is settled like a win: the call succeeds, the level is sent back as reported, and two
    // boxes are paid.
    EXPECT_EQ(reply->Rewards.size(), 2u);
}

TEST_F(FakeCombatTest, AFaultHoldsForEveryLaterCall)
{
    // OnStart picks which of the two calls gets the fault. Replied says whether an answer comes
    // back at all: a refusal is a reply with ERR, while a server that is down gives no reply.
    struct FaultCase
    {
        const char* Name;
        bool OnStart;
        Fault Set;
        bool Replied;
    };
    const FaultCase cases[] = {
        {"StartRefused", true, Fault::Refused, true},
        {"StartDown", true, Fault::Down, false},
        {"ResolveRefused", false, Fault::Refused, true},
        {"ResolveDown", false, Fault::Down, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Both faults are cleared before Started is called, because a start fault left over from
        // an earlier case would leave the resolve cases without a token.
        Game->Combat().SetStartFault(Fault::None);
        Game->Combat().SetResolveFault(Fault::None);
        const std::string token = c.OnStart ? std::string() : Started();
        if (c.OnStart)
            Game->Combat().SetStartFault(c.Set);
        else
            Game->Combat().SetResolveFault(c.Set);
        // Reset after the set-up of the case, so that only the two faulted calls are counted.
        Failures = 0;
        // Two calls, because one could not show that the fault outlasts the call it first hits.
        for (int call = 0; call < 2; ++call)
        {
            std::optional<StatusCode> status;
            if (c.OnStart)
            {
                if (const auto reply = Send<Rpc::StartCombatResponseProto>(StartRequest()))
                    status = reply->ErrorStatus;
            }
            else if (const auto reply = Send<Rpc::ResolveCombatResponseProto>(ResolveRequest(token)))
                status = reply->ErrorStatus;
            EXPECT_EQ(status.has_value(), c.Replied);
            if (status)
                EXPECT_EQ(*status, StatusCode::ERR);
        }
        // With the server down, each of the two calls ends in the error callback, giving 2; a
        // refusal arrives as a normal reply and counts as 0.
        EXPECT_EQ(Failures, c.Replied ? 0 : 2);
        // A fight whose resolve failed stays open on the server.
        EXPECT_EQ(Game->Combat().OpenFights().count(token), c.OnStart ? 0u : 1u);
    }
}

TEST_F(FakeCombatTest, TheFightsProfileRecordKeepsALookSavedBeforeIt)
{
    // One profile for every handler: the fight's damage lands on the saved look, not on the fixture's.
    Rpc::UpdatePlayerAvatarRequestProto save;
    // This vest is the mark the test looks for later; it has to be saved before the fight is
    // resolved.
    save.NewPlayerAvatar.Mutable().BodyPart = {"AVCO_FieldVest"};
    ASSERT_TRUE(Send<Rpc::UpdatePlayerAvatarResponseProto>(save).has_value());
    const auto resolved = Send<Rpc::ResolveCombatResponseProto>(ResolveRequest(Started()));
    ASSERT_TRUE(resolved.has_value());
    std::optional<PlayerProfileProto> profile;
    // Resolving must send the profile in its delta, and that record has to show the saved look and
    // the new damage together.
    for (const auto& record : LastDelta())
        if (record.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerProfile)
            profile = record.PlayerProfile();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->AvatarData->Avatar->BodyPart, std::vector<std::string>{"AVCO_FieldVest"});
    EXPECT_EQ(profile->HealthDamage, 30);
    // And a look saved after the fight keeps the damage.
    ASSERT_TRUE(Send<Rpc::UpdatePlayerAvatarResponseProto>(save).has_value());
    // Read from the avatar handlers and not from a delta, which shows that both handlers work on
    // the same stored profile. The save request carries no damage, so the 30 must have been kept
    // from the fight.
    const auto after = RuvadiInventoryItemProto::ParseFrom(Game->Avatars().Profile());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerProfile().HealthDamage, 30);
}

TEST_F(FakeCombatTest, AnswersAnAbilityUseWithSuccess)
{
    // No fight is started and only the character is named: the fake accepts an ability use without
    // an open fight.
    Rpc::AbilityUsedCombatRequestProto request;
    request.CharacterId = "Vexa";
    const auto reply = Send<Rpc::AbilityUsedCombatResponseProto>(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
}

TEST_F(FakeCombatTest, AnswersEachFactionBaseReportAndCountsItsOperation)
{
    // The wave report is sent twice, so its count of 2 shows that operations are counted and not
    // merely marked as seen.
    const Op operations[] = {Op::POI_FB_JOIN, Op::POI_FB_ATTACK, Op::POI_FB_ROOM_WAVE_DEFEATED,
                             Op::POI_FB_ROOM_WAVE_DEFEATED, Op::POI_FB_ROOM_DEFEATED};
    for (const auto operation : operations)
    {
        Websocket::POIFactionBaseAttackMessageProto message;
        message.Id = "base-50";
        message.Operation = operation;
        message.AttackData.Mutable().RoomId = 2;
        message.AttackData.Mutable().Attacking = true;
        const auto reply = Send<Websocket::EnemyPOIAttackResponseProto>(message);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->Response, Websocket::EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
    }
    EXPECT_EQ(Game->Combat().FactionBaseMessages(Op::POI_FB_JOIN), 1);
    EXPECT_EQ(Game->Combat().FactionBaseMessages(Op::POI_FB_ROOM_WAVE_DEFEATED), 2);
    // An operation that was never sent counts as 0.
    EXPECT_EQ(Game->Combat().FactionBaseMessages(Op::POI_FB_DISCONNECT), 0);
    const auto log = Game->Combat().FactionBaseLog();
    // The log keeps every message in order of arrival, repeats included, so index 4 is the room
    // defeat sent last.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4].PoiId, "base-50");
    EXPECT_EQ(log[4].Room, 2);
    EXPECT_TRUE(log[4].Attacking);
    EXPECT_EQ(log[4].Operation, Op::POI_FB_ROOM_DEFEATED);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
