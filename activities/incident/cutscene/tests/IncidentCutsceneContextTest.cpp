// The incident's cutscene context: its mini-games handed out in order, the role replacements, the stars of a
// points total, and the cumulative points counted once per game.

#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/minigame/tests/RingMatchTestKit.h"
#include "avatar/mesh/IMeshAssembler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

using StarValue = IncidentCutsceneInstanceContext::StarValue;
using Activities::Incident::Testing::EventLog;

// One range: min belongs to it, max does not, so Stars(2, 100, 250) holds 100 to 249.
StarValue Stars(int stars, int min, int max)
{
    StarValue value;
    value.StarsEarned = stars;
    value.MinPoints = min;
    value.MaxPoints = max;
    return value;
}

// The ranges join without a gap: a max is the next one's min, and because max is exclusive a
// boundary total such as 100 falls into one range, the second.
std::vector<StarValue> FixtureRanges()
{
    return {Stars(1, 0, 100), Stars(2, 100, 250), Stars(3, 250, 100000)};
}

Protos::Gmt::GenericGameplayProto RingMatch(const std::string& id)
{
    Protos::Gmt::GenericGameplayProto game;
    Protos::Gmt::GenericGameplayProto_RingMatchGameplay ring;
    ring.RefMgrmGameplay = id;
    game.SetRingmatch(ring);
    return game;
}

// Stands in where a test needs a distinct assembler pointer. The tests compare pointers and build
// no model, so returning null is enough.
class NoModel final : public Avatar::Mesh::IMeshAssembler
{
public:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData&,
                                                                std::optional<int>) override
    {
        return nullptr;
    }
};

// Handing out the last game does not yet set GameplayDone; the request after it, which returns
// null, does. Whoever waits for the flag therefore has to ask once more than there are games.
TEST(IncidentContext, HandsOutItsMiniGamesInOrderThenSetsGameplayDone)
{
    IncidentCutsceneInstanceContext context({}, {RingMatch("A"), RingMatch("B")});
    const auto* first = context.GetNextGameplay();
    const auto* second = context.GetNextGameplay();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Ringmatch().RefMgrmGameplay, "A");
    EXPECT_EQ(second->Ringmatch().RefMgrmGameplay, "B");
    EXPECT_FALSE(context.GameplayDone());
    EXPECT_EQ(context.GetNextGameplay(), nullptr);
    EXPECT_TRUE(context.GameplayDone());
}

TEST(IncidentContext, ARoleIsEnteredOnceAndTheFirstModelStays)
{
    IncidentCutsceneInstanceContext context({}, {});
    auto hero = std::make_shared<NoModel>();
    auto other = std::make_shared<NoModel>();
    EXPECT_TRUE(context.AddReplacement(ActorRole::FeaturedCharacter, hero));
    // The second entry for a role is refused with an error that names the role, and the first
    // model stays in place, as the lookup below confirms.
    const auto again = context.AddReplacement(ActorRole::FeaturedCharacter, other);
    ASSERT_FALSE(again);
    EXPECT_NE(again.Error().Message.find("FeaturedCharacter"), std::string::npos);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::FeaturedCharacter), hero);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::NPC1), nullptr);
    EXPECT_FALSE(context.AddReplacement(ActorRole::NONE, other)) << "NONE is no role";
    EXPECT_FALSE(context.AddReplacement(ActorRole::NPC2, nullptr)) << "a role needs a model";
    // 40 is cast past the enum's names, to show that the context checks the range and does not
    // take the value as it comes.
    EXPECT_FALSE(context.AddReplacement(static_cast<ActorRole>(40), other)) << "outside the roles";
    // Dispose lets go of the replacements, so a later lookup gives null as for a role that was not
    // entered.
    context.Dispose();
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::FeaturedCharacter), nullptr);
}

// One row of the table below: the ranges given to the context, a points total and the stars
// expected for it. Name becomes the test's suffix, so it has to be unique and made of letters,
// digits or underscores.
struct StarCase
{
    const char* Name;
    std::vector<StarValue> Ranges;
    int Points;
    int Stars;
};

class IncidentStars : public testing::TestWithParam<StarCase>
{
};

// Later ranges win over earlier ones, and a total that no range holds gets 3 stars, even one below
// the lowest minimum.
TEST_P(IncidentStars, APointsTotalEarnsTheStarsOfTheLastRangeHoldingIt)
{
    const IncidentCutsceneInstanceContext context(GetParam().Ranges, {});
    EXPECT_EQ(context.CalculateMiniGameStars(GetParam().Points), GetParam().Stars);
}

// With the ranges 0 to 10 for 1 star and 5 to 20 for 2: 3 lies in the first alone and gives 1; 7
// lies in both and the later gives 2; 10 has left the first, whose max is exclusive, and gives 2;
// 25 lies in neither and gives 3. The total -5 misses the fixture's ranges too, so it also gives
// 3.
INSTANTIATE_TEST_SUITE_P(Cases, IncidentStars,
                         testing::Values(StarCase{"BelowTheSecondRange", FixtureRanges(), 99, 1},
                                         StarCase{"MinimumIsInside", FixtureRanges(), 100, 2},
                                         StarCase{"ThreeExcellentRings", FixtureRanges(), 300, 3},
                                         StarCase{"WellInsideTheTop", FixtureRanges(), 400, 3},
                                         StarCase{"MaximumIsOutside", FixtureRanges(), 100000, 3},
                                         StarCase{"BelowEveryRange", FixtureRanges(), -5, 3},
                                         StarCase{"NoRanges", {}, 10, 3},
                                         StarCase{"OverlapTakesTheLast", {Stars(1, 0, 50), Stars(2, 0, 100)}, 10, 2},
                                         StarCase{"OutsideEveryRange", {Stars(1, 0, 50)}, 60, 3},
                                         StarCase{"SevenInBothTakesTheLater", {Stars(1, 0, 10), Stars(2, 5, 20)}, 7, 2},
                                         StarCase{"ThreeInTheFirstOnly", {Stars(1, 0, 10), Stars(2, 5, 20)}, 3, 1},
                                         StarCase{"TenIsOutsideTheFirst", {Stars(1, 0, 10), Stars(2, 5, 20)}, 10, 2},
                                         StarCase{"TwentyFiveInNeither", {Stars(1, 0, 10), Stars(2, 5, 20)}, 25, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Points updates carry a game's running total, not an increment, so the context may add just the
// growth since the previous update: 100, then 50, then 0.
TEST(IncidentContext, EachGamesRunningTotalIsCountedOnce)
{
    EventLog log;
    IncidentCutsceneInstanceContext context(FixtureRanges(), {});
    context.BeginMiniGame();
    for (const int total : {100, 150, 150})
        Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Send({total});
    // Adding each running total would make 100, 250 and 400 (3 stars); counted once they stay 150 (2 stars).
    EXPECT_EQ(log.Only("sum"), (std::vector<std::string>{"sum 100", "sum 150", "sum 150"}));
    // 150 lies in the range from 100 to 250, hence 2 stars.
    EXPECT_EQ(context.CumulativeMiniGamePoints(), 150);
    EXPECT_EQ(context.GetCurrentStarCalculation(), 2);

    context.BeginMiniGame(); // a second game counts from 0 again
    // The first game's 150 stays and the new game's 50 is added whole, giving 200. Without
    // BeginMiniGame the 50 would be measured against the earlier total of 150.
    Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Send({50});
    EXPECT_EQ(context.CumulativeMiniGamePoints(), 200);
}

// The running totals end at 300, which the range from 250 holds, so the final result is 3 stars.
// It is sent once, on request, and not by the updates themselves.
TEST(IncidentContext, TheFinalStarsAreSentAsTheFinalResult)
{
    EventLog log;
    IncidentCutsceneInstanceContext context(FixtureRanges(), {});
    context.BeginMiniGame();
    for (const int total : {100, 200, 300})
        Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Send({total});
    context.SendFinalMiniGameStarsResults();
    EXPECT_EQ(log.Only("final stars"), (std::vector<std::string>{"final stars 3"}));
    context.Dispose();
    // Were the context still listening, this update would raise the sum from 300 to 400.
    Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Send({400});
    EXPECT_EQ(context.CumulativeMiniGamePoints(), 300) << "a disposed context listens no more";
}

TEST(IncidentContext, AFreshContextStartsFromNothing)
{
    const IncidentCutsceneInstanceContext context(FixtureRanges(), {});
    EXPECT_EQ(context.CumulativeMiniGamePoints(), 0);
    // Zero points already earn a star here, because the first range starts at 0 and includes it.
    EXPECT_EQ(context.GetCurrentStarCalculation(), 1);
    const IncidentCutsceneInstanceContext unranged({}, {});
    // With no ranges nothing can hold the 0, so the default applies in place of the 1 star above.
    EXPECT_EQ(unranged.GetCurrentStarCalculation(), IncidentCutsceneInstanceContext::_defaultStars);
}

} // namespace
} // namespace Ruvadi::Activities::Incident
