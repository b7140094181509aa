// The fake game server's RESOLVE_INCIDENT through the whole RPC stack: the fixture incident "inc-40" resolves once
// with an unlocked hero, debits the consumables and grants the reward table's box for the stars; refusals change
// nothing; a scripted refusal and a transport failure hold for one call.

#include "plugin/fakegame/FakeIncidentHandlers.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using testing::ElementsAre;
namespace Rpc = Protos::Rpc;

class FakeIncidentTest : public Testing::FakeGameFixture
{
public:
    // Torrin is the fixture player's hero of might; two hero charges are held.
    static Rpc::ResolveIncidentRequestProto Resolve(std::int32_t stars, std::string hero = "Torrin",
                                                    std::int32_t charges = 0)
    {
        Rpc::ResolveIncidentRequestProto request;
        request.RefCiSelectedCharacter = std::move(hero);
        request.SpawnProto = FakeMapWorld::IncidentSpawns().front();
        if (charges != 0)
        {
            auto& spend = request.ConsumablesToSpend.emplace_back();
            spend.RefViItemId = "Hero_Charge";
            spend.AmountToSpend = charges;
        }
        request.EncounterResult = stars;
        return request;
    }
};

struct StarsCase
{
    const char* Name;
    std::int32_t Stars;
    Rpc::SuccessLevel Level;
    const char* Box; // empty: no box
    int Credits;     // credits held after the grant
};

class FakeIncidentStars : public FakeIncidentTest, public testing::WithParamInterface<StarsCase>
{
};

TEST_P(FakeIncidentStars, GrantsTheRewardTablesBoxForTheStars)
{
    const auto resolved = Send<Rpc::ResolveIncidentResponseProto>(Resolve(GetParam().Stars));
    ASSERT_TRUE(resolved);
    ASSERT_EQ(resolved->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(resolved->SuccessLevel, GetParam().Level);
    if (std::string(GetParam().Box).empty())
    {
        EXPECT_TRUE(resolved->Rewards.empty());
        return;
    }
    ASSERT_EQ(resolved->Rewards.size(), 1U);
    EXPECT_EQ(resolved->Rewards[0].RefRbRewardBox, GetParam().Box);
    EXPECT_EQ(LastVaultDelta().at("Credits"), GetParam().Credits);
    EXPECT_THAT(Game->TakeCallLines(), ElementsAre("fake game: RESOLVE_INCIDENT inc-40 -> SUCCESS"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FakeIncidentStars,
    testing::Values(StarsCase{"None", 0, Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE, "", 120},
                    StarsCase{"One", 1, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, "Incident_Fixture_1", 130},
                    StarsCase{"Two", 2, Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1, "Incident_Fixture_2", 145},
                    StarsCase{"Three", 3, Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_2, "Incident_Fixture_3", 170}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeIncidentTest, DebitsTheConsumablesUsed)
{
    const auto resolved = Send<Rpc::ResolveIncidentResponseProto>(Resolve(3, "Torrin", 2));
    ASSERT_TRUE(resolved);
    ASSERT_EQ(resolved->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(LastVaultDelta().at("Hero_Charge"), 0);
}

struct RefusalCase
{
    const char* Name;
    Rpc::ResolveIncidentRequestProto Request;
    StatusCode Status;
};

Rpc::ResolveIncidentRequestProto Elsewhere()
{
    auto request = Rpc::ResolveIncidentRequestProto();
    request.RefCiSelectedCharacter = "Torrin";
    request.SpawnProto = FakeMapWorld::IncidentSpawns().front();
    request.SpawnProto.Mutable().Id = "inc-elsewhere";
    request.EncounterResult = 3;
    return request;
}

class FakeIncidentRefusals : public FakeIncidentTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FakeIncidentRefusals, RefusesWithoutChangingAnything)
{
    const auto refused = Send<Rpc::ResolveIncidentResponseProto>(GetParam().Request);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ErrorStatus, GetParam().Status);
    EXPECT_TRUE(refused->Rewards.empty());
    EXPECT_TRUE(Deltas.empty() || Deltas.back().InventoryItem.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeIncidentRefusals,
                         testing::Values(RefusalCase{"NotThePlayersIncident", Elsewhere(), StatusCode::ERR},
                                         RefusalCase{"HeroLocked", FakeIncidentTest::Resolve(3, "Quill"),
                                                     StatusCode::ERR},
                                         RefusalCase{"TooManyStars", FakeIncidentTest::Resolve(4), StatusCode::ERR},
                                         RefusalCase{"NegativeStars", FakeIncidentTest::Resolve(-1), StatusCode::ERR},
                                         RefusalCase{"ConsumablesNotHeld", FakeIncidentTest::Resolve(3, "Torrin", 3),
                                                     StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeIncidentTest, AnIncidentResolvesOnce)
{
    ASSERT_EQ(Send<Rpc::ResolveIncidentResponseProto>(Resolve(2))->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Send<Rpc::ResolveIncidentResponseProto>(Resolve(2))->ErrorStatus, StatusCode::ERR);
}

TEST_F(FakeIncidentTest, AScriptedRefusalAndATransportFailureHoldForOneCall)
{
    Game->Incidents().ScriptStatus(StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_EQ(Send<Rpc::ResolveIncidentResponseProto>(Resolve(3))->ErrorStatus, StatusCode::ERR_FEATURE_DISABLED);
    Game->Incidents().ScriptTransportFailure();
    EXPECT_FALSE(Send<Rpc::ResolveIncidentResponseProto>(Resolve(3)));
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Send<Rpc::ResolveIncidentResponseProto>(Resolve(3))->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_THAT(Game->TakeCallLines(), ElementsAre("fake game: RESOLVE_INCIDENT inc-40 -> ERR_FEATURE_DISABLED",
                                                   "fake game: RESOLVE_INCIDENT inc-40 -> transport failure",
                                                   "fake game: RESOLVE_INCIDENT inc-40 -> SUCCESS"));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
