// The rift rescue's calls through the whole client stack down to the fake's answers: PLAYER_SHOT for the built-in
// shot (free) and the spread shot (one "Charge" each, refused once the charges are spent), refused for an unknown
// shot; RESOLVE_RIFTRESCUE by the stars (STANDARD with the reward box, FAILURE for none), refused for a result out
// of range, a spawn that does not read that rift rescue or a second resolve; the scripted refusal and transport
// failure; each call's line.

#include "plugin/fakegame/FakeRiftRescueHandlers.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"

#include <gmock/gmock.h>

#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using namespace Ruvadi::Protos;
using testing::ElementsAre;

// Each helper sends one call and hands back the optional reply, which is empty when the transport
// failed. Most checks dereference the reply at once with "->", so they count on an answer having
// come, a refusal being an answer too.
class FakeRiftRescueTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the InventoryTime assigned after it is the value the
        // tests start with.
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }
    std::optional<Rpc::PlayerShotResponseProto> Shoot(std::string shot)
    {
        Rpc::PlayerShotRequestProto request;
        request.ShotId = std::move(shot);
        return Send<Rpc::PlayerShotResponseProto>(request);
    }
    // The defaults are a matching pair: the spawn "rift-35" reads the rescue "RescueWardens". A
    // test of a refusal therefore changes just the argument it is about.
    std::optional<Rpc::ResolveRiftRescueResponseProto> Resolve(std::int32_t stars, std::string spawn = "rift-35",
                                                               std::string rescue = "RescueWardens")
    {
        Rpc::ResolveRiftRescueRequestProto request;
        request.RefRrRiftRescueDataId = std::move(rescue);
        request.EncounterResult = stars;
        request.EncounterSource.Mutable().MutableSpawn().SpawnId = std::move(spawn);
        return Send<Rpc::ResolveRiftRescueResponseProto>(request);
    }
};

TEST_F(FakeRiftRescueTest, TheSpreadShotCostsOneChargeAndTheBuiltInShotNothing)
{
    // The world starts with two charges: the first spread shot leaves 1, the second leaves 0, and
    // the third is refused because nothing is left to pay with.
    EXPECT_EQ(Shoot("Spread")->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Game->World()->Held("Charge"), 1);
    EXPECT_EQ(Shoot("RRSC_Spread")->ErrorStatus, StatusCode::SUCCESS) << "the template id names the same shot";
    EXPECT_EQ(Game->World()->Held("Charge"), 0);
    EXPECT_EQ(Shoot("Spread")->ErrorStatus, StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX);
    // With 0 charges held this still succeeds, which shows that the built-in shot asks for no
    // charge.
    EXPECT_EQ(Shoot("RRSC_default_shot")->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Shoot("Unknown")->ErrorStatus, StatusCode::ERR);
    // The lines stand in call order, refused calls included, and show the shot id as it was sent:
    // "Spread" and "RRSC_Spread" stay apart although both name one shot.
    EXPECT_THAT(Game->TakeCallLines(),
                ElementsAre("fake game: PLAYER_SHOT Spread -> SUCCESS", "fake game: PLAYER_SHOT RRSC_Spread -> SUCCESS",
                            "fake game: PLAYER_SHOT Spread -> ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX",
                            "fake game: PLAYER_SHOT RRSC_default_shot -> SUCCESS",
                            "fake game: PLAYER_SHOT Unknown -> ERR"));
}

struct ResolveCase
{
    const char* Name;
    std::int32_t Stars;
    Rpc::SuccessLevel Level;
    // Either 0 or 1 here. The test also derives the credits from it: 15 more with a box, none
    // without.
    std::size_t RewardBoxes;
};

class FakeRiftRescueResolves : public FakeRiftRescueTest, public testing::WithParamInterface<ResolveCase>
{
};

TEST_P(FakeRiftRescueResolves, AnswersTheLevelOfTheStars)
{
    // Read before the call, so that the test compares the gain and does not depend on the amount
    // the world starts with.
    const auto credits = Game->World()->Held("Credits");
    const auto resolved = Resolve(GetParam().Stars);
    // Stops the test on a missing reply, since the lines after it dereference the optional.
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(resolved->SuccessLevel, GetParam().Level);
    ASSERT_EQ(resolved->Rewards.size(), GetParam().RewardBoxes);
    EXPECT_EQ(Game->World()->Held("Credits"), credits + (GetParam().RewardBoxes > 0 ? 15 : 0));
    // The line carries the call's status and not the level: with 0 stars the level is FAILURE, yet
    // the call itself is a SUCCESS.
    EXPECT_THAT(Game->TakeCallLines(), ElementsAre("fake game: RESOLVE_RIFTRESCUE RescueWardens -> SUCCESS"));
}

// The row's name becomes the end of the test's name, as in "AnswersTheLevelOfTheStars/None".
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stars, FakeRiftRescueResolves,
                         testing::Values(ResolveCase{"None", 0, Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE, 0},
                                         ResolveCase{"One", 1, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, 1},
                                         ResolveCase{"Three", 3, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeRiftRescueTest, RefusesWhatTheServerWouldNot)
{
    EXPECT_EQ(Resolve(4)->ErrorStatus, StatusCode::ERR) << "a result above 3";
    EXPECT_EQ(Resolve(-1)->ErrorStatus, StatusCode::ERR) << "a result below 0";
    EXPECT_EQ(Resolve(2, "giver-35")->ErrorStatus, StatusCode::ERR) << "the spawn is no rift rescue";
    EXPECT_EQ(Resolve(2, "rift-35", "RescueQuill")->ErrorStatus, StatusCode::ERR) << "the spawn reads another";
    // Four refusals came before this call, so a refused resolve does not use up the run; the
    // success does, and the next call is refused.
    EXPECT_EQ(Resolve(2)->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Resolve(2)->ErrorStatus, StatusCode::ERR) << "a run resolves once";
}

TEST_F(FakeRiftRescueTest, AScriptedRefusalAndATransportFailureHoldForOneCall)
{
    Game->RiftRescues().ScriptStatus(FakeRiftRescueHandlers::kPlayerShot, StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_EQ(Shoot("RRSC_default_shot")->ErrorStatus, StatusCode::ERR_FEATURE_DISABLED);
    Game->RiftRescues().ScriptTransportFailure(FakeRiftRescueHandlers::kResolveRiftRescue);
    // A transport failure yields no reply at all, unlike a refusal, whose reply carries an error
    // status. The fixture counts it in Failures.
    EXPECT_FALSE(Resolve(2));
    EXPECT_EQ(Failures, 1);
    // Both scripts are used up by now, so the same two calls go through. The failed resolve did
    // not count as the run's one resolve.
    EXPECT_EQ(Shoot("RRSC_default_shot")->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Resolve(2)->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_THAT(Game->TakeCallLines(), ElementsAre("fake game: PLAYER_SHOT RRSC_default_shot -> ERR_FEATURE_DISABLED",
                                                   "fake game: RESOLVE_RIFTRESCUE RescueWardens -> transport failure",
                                                   "fake game: PLAYER_SHOT RRSC_default_shot -> SUCCESS",
                                                   "fake game: RESOLVE_RIFTRESCUE RescueWardens -> SUCCESS"));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
