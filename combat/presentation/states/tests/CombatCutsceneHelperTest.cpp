// The cutscene roles a character takes from its board position, from its place among an ability's defenders and
// from the user's lane, and the casting of characters into one cutscene and their release.

#include "combat/presentation/states/CombatCutsceneHelper.h"

#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "combat/presentation/states/CombatCutsceneKinds.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using R = ActorRole;
using Helper = CombatCutsceneHelper;

// The group is created on the first call and the same reference is handed out afterwards, so the
// tests share one group.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const auto& s_log =
        Ruvadi::Core::LogGroup::Create("combat.cutscene_helper_tests", Ruvadi::Core::LogLevel::Info);
    return s_log;
}

// One board cell with the role expected for an enemy and for a friendly character standing on it.
struct BoardRoleCase
{
    const char* Name;
    int Row;
    int Col;
    ActorRole Enemy;
    ActorRole Friendly;
};

class BoardRoles : public testing::TestWithParam<BoardRoleCase>
{
};

TEST_P(BoardRoles, FollowTheFrontRowOutwardsAndTheRowsBehind)
{
    const auto& c = GetParam();
    // BoardPosition takes the column first, while the case lists the row first, hence the swapped
    // order.
    EXPECT_EQ(Helper::GetEnemyRoleFromBoardPosition(BoardPosition(c.Col, c.Row)), c.Enemy);
    EXPECT_EQ(Helper::GetFriendlyRoleFromBoardPosition(BoardPosition(c.Col, c.Row)), c.Friendly);
}

// Rows start at 1, 10 and 20. Within a row, a column c to the right adds 2c - 1 and one to the
// left adds 2|c|. Row 1, column -2 is 10 + 4 = 14, and row 2, column 2 is 20 + 3 = 23. The cases
// off the table mark its uneven edge: row 1 has a role at column 3 but not at -3, and row 2 has
// none at 3. Both sides fall back to Prop1 there.
INSTANTIATE_TEST_SUITE_P(Cells, BoardRoles,
                         testing::Values(BoardRoleCase{"Centre", 0, 0, R::Target1, R::UserSupport1},
                                         BoardRoleCase{"FrontRight", 0, 1, R::Target2, R::UserSupport2},
                                         BoardRoleCase{"FrontLeft", 0, -1, R::Target3, R::UserSupport3},
                                         BoardRoleCase{"FrontFarLeft", 0, -3, R::Target7, R::UserSupport7},
                                         BoardRoleCase{"FrontFarRight", 0, 3, R::Target6, R::UserSupport6},
                                         BoardRoleCase{"SecondRowCentre", 1, 0, R::Target10, R::UserSupport10},
                                         BoardRoleCase{"SecondRowLeft", 1, -2, R::Target14, R::UserSupport14},
                                         BoardRoleCase{"SecondRowFarRight", 1, 3, R::Target15, R::UserSupport15},
                                         BoardRoleCase{"ThirdRowRight", 2, 2, R::Target23, R::UserSupport23},
                                         BoardRoleCase{"SecondRowFarLeftIsOffTheTable", 1, -3, R::Prop1, R::Prop1},
                                         BoardRoleCase{"ThirdRowFarRightIsOffTheTable", 2, 3, R::Prop1, R::Prop1},
                                         BoardRoleCase{"FourthRow", 3, 0, R::Prop1, R::Prop1},
                                         BoardRoleCase{"BeyondTheLanes", 0, 4, R::Prop1, R::Prop1},
                                         BoardRoleCase{"NegativeRow", -1, 0, R::Prop1, R::Prop1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatCutsceneRoles, AResultIndexNamesTargetsAndSupportsFromTwoToTwentyFourAndTheFirstOtherwise)
{
    struct Row
    {
        int Index;
        ActorRole Enemy;
        ActorRole Friendly;
    };
    // The values sit on both edges of the accepted range: 1 and 25 fall back to the first role, 2
    // and 24 are the outermost that name their own. Zero and a negative index fall back as well.
    for (const Row& row : {Row{-1, R::Target1, R::UserSupport1}, Row{0, R::Target1, R::UserSupport1},
                           Row{1, R::Target1, R::UserSupport1}, Row{2, R::Target2, R::UserSupport2},
                           Row{9, R::Target9, R::UserSupport9}, Row{16, R::Target16, R::UserSupport16},
                           Row{24, R::Target24, R::UserSupport24}, Row{25, R::Target1, R::UserSupport1}})
    {
        // The index is streamed into the message because the rows share one test, and a failure
        // would otherwise not tell which row it was.
        EXPECT_EQ(Helper::GetEnemyRoleInCutsceneFromResult(row.Index), row.Enemy) << row.Index;
        EXPECT_EQ(Helper::GetFriendlyRoleInCutsceneFromResult(row.Index), row.Friendly) << row.Index;
    }
}

// The user stands in the front row in each case, so only its column is given; Row and Col are the
// defender's cell.
struct UserLaneCase
{
    const char* Name;
    int UserCol;
    int Row;
    int Col;
    ActorRole Expected;
};

class EnemyRoleFromTheUsersLane : public testing::TestWithParam<UserLaneCase>
{
};

TEST_P(EnemyRoleFromTheUsersLane, UsesTheBoardFromLaneZeroAndTheNearestRolesElsewhere)
{
    const auto& c = GetParam();
    // The actors get their cells from a position, with x as the column and z as the row. They are
    // declared before the characters that point to them, so they are destroyed after them.
    CombatActor userActor(0, Engine::Vector3{static_cast<float>(c.UserCol), 0.0f, 0.0f}, TestLog());
    CombatActor defenderActor(1, Engine::Vector3{static_cast<float>(c.Col), 0.0f, static_cast<float>(c.Row)},
                              TestLog());
    const CombatCharacter user("User", &userActor);
    const CombatCharacter defender("Defender", &defenderActor);
    EXPECT_EQ(Helper::GetEnemyRoleInCutscene(user, defender), c.Expected);
}

// From lane 0 the board table applies, so row 1, column 1 gives Target11. A defender in the user's
// own lane takes the centre role of its row: 1, 10 or 20. From lane -1 an enemy in the centre is
// Target2 and the one in lane 1 is Target3; from lane 1 the numbers are mirrored, with Target3 for
// the centre and Target2 for lane -1. The Prop cases pin what comes back when a row has no role
// for the pairing.
INSTANTIATE_TEST_SUITE_P(Lanes, EnemyRoleFromTheUsersLane,
                         testing::Values(UserLaneCase{"CentreLaneUsesTheBoard", 0, 1, 1, R::Target11},
                                         UserLaneCase{"SameLaneFrontRow", 1, 0, 1, R::Target1},
                                         UserLaneCase{"SameLaneSecondRow", 1, 1, 1, R::Target10},
                                         UserLaneCase{"SameLaneThirdRow", -1, 2, -1, R::Target20},
                                         UserLaneCase{"LeftUserCentreEnemy", -1, 0, 0, R::Target2},
                                         UserLaneCase{"LeftUserOtherEnemy", -1, 0, 1, R::Target3},
                                         UserLaneCase{"RightUserCentreEnemy", 1, 0, 0, R::Target3},
                                         UserLaneCase{"RightUserOtherEnemy", 1, 0, -1, R::Target2},
                                         UserLaneCase{"FarUserFrontRow", 2, 0, 0, R::Target1},
                                         UserLaneCase{"LeftUserSecondRowCentre", -1, 1, 0, R::Target5},
                                         UserLaneCase{"LeftUserSecondRowOther", -1, 1, 1, R::Prop1},
                                         UserLaneCase{"FarUserThirdRow", 2, 2, 0, R::Prop2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatCutsceneRoles, AFriendlySupportTakesTheRoleOfItsActorsCell)
{
    // Column -1 in row 1 is two places past that row's centre role, 10, which gives 12.
    CombatActor actor(0, Engine::Vector3{-1.0f, 0.0f, 1.0f}, TestLog());
    const CombatCharacter support("Support", &actor);
    EXPECT_EQ(Helper::GetFriendlyRoleInCutscene(support), R::UserSupport12);
}

TEST(CombatCutsceneRoles, RoleNamesReadBackAsTheirRolesAndOtherTextsAsNone)
{
    // NONE is a role with a name of its own, so it reads back as NONE and not as an empty result.
    for (const ActorRole role : {R::User, R::Target1, R::Target24, R::UserSupport25, R::Prop5, R::NONE})
        EXPECT_EQ(ActorRoleFromName(ActorRoleName(role)), role);
    // Targets end at 24, although the supports go on to 25. A bare number is refused too, so only
    // names are read, not a role's numeric value.
    EXPECT_FALSE(ActorRoleFromName("Target25").has_value());
    EXPECT_FALSE(ActorRoleFromName("26").has_value());
    EXPECT_FALSE(ActorRoleFromName("").has_value());
}

// Casting the same character twice does not merge the entries: the list holds it twice. Each call
// warns about the missing visuals, hence two messages, but only the second finds the character
// already listed, hence one. Without visuals nothing enters the replacement table.
TEST(CombatCutsceneCasting, ACharacterWithoutVisualsIsListedButStandsInNoRoleAndTwiceIsWarnedAbout)
{
    Ruvadi::Core::Testing::LogCapture log;
    CombatActor actor(3, Engine::Vector3{}, TestLog());
    CombatCharacter grunt("Grunt", &actor);
    CombatCutsceneInstanceContext context;
    Helper::CastList cast;

    Helper::SetupEntityForCutscene(grunt, R::Target1, cast, context, TestLog());
    Helper::SetupEntityForCutscene(grunt, R::Target2, cast, context, TestLog());

    EXPECT_EQ(cast, (Helper::CastList{&grunt, &grunt}));
    EXPECT_TRUE(context.ReplacementTable().empty());
    EXPECT_EQ(log.Containing("Character Grunt's Visuals are null").size(), 2u);
    EXPECT_EQ(log.Containing("Character Grunt already exists in this cutscene").size(), 1u);
}

TEST(CombatCutsceneCasting, TheRecorderKeepsTheRolesInCastOrder)
{
    Ruvadi::Core::Testing::LogCapture log;
    CombatActor actor(3, Engine::Vector3{}, TestLog());
    CombatCharacter hero("Hero", &actor);
    CombatCharacter grunt("Grunt", &actor);
    CombatCutsceneInstanceContext context;
    Helper::CastList cast;
    // The recorder works on the list and context passed in, so the list checked at the end is the
    // test's own.
    CutsceneCastRecorder recorder(cast, context, TestLog());

    recorder.Cast(hero, R::User);
    recorder.Cast(grunt, R::Target3);

    // Both roles are recorded although neither character has visuals, so the record does not
    // depend on a character being bound to the scene.
    EXPECT_EQ(recorder.Roles(), (CutsceneCast{{R::User, "Hero"}, {R::Target3, "Grunt"}}));
    EXPECT_EQ(cast.size(), 2u);
}

TEST(CombatCutsceneCasting, UnloadingEmptiesTheCastAndAnnouncesTheCombatCutscenesEnd)
{
    Ruvadi::Core::Testing::LogCapture log;
    CombatActor actor(3, Engine::Vector3{}, TestLog());
    CombatCharacter grunt("Grunt", &actor);
    Helper::CastList cast{&grunt};
    std::vector<Cinematics::EvtOnCinematicEnd> ends;
    // The listener must be in place before the unload to catch the event. The vector it fills by
    // reference is declared first and so outlives it.
    auto listening = Ruvadi::Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [&](const Cinematics::EvtOnCinematicEnd& e) { ends.push_back(e); });

    Helper::UnloadCutscene("CA_Test", cast);

    EXPECT_TRUE(cast.empty());
    // A fatal check, because the lines below read the first element, which would be out of range
    // if nothing had been sent.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Id, "CA_Test");
    EXPECT_EQ(ends[0].Type, Cinematics::CinematicType::CombatCutscene);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
