/*
 * Drives one locomotor on a manual clock and checks how location fixes and compass headings become
 * timed moves and turns. A test feeds fixes placed in metres from a reference point, lets frames
 * pass with Run, then reads the object's transform and the tweens in the locomotor's data. Time
 * passes only inside Run, so two calls with no Run between them happen in the same instant. Many
 * expected durations rest on one figure: without usable history the avatar covers 0.25 units a
 * second, so 10 units take 40 s. Changing the default curve, dead zone or history limits changes
 * these numbers.
 */
#include "map/avatar/AvatarLocomotor.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/avatar/tests/AvatarTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Testing::AvatarWorld;
using Testing::FixAt;

class AvatarLocomotorTest : public testing::Test
{
protected:
    // Leaves the avatar at the scene's origin with yaw 0 and already following fixes; a stopped
    // locomotor would ignore them.
    AvatarLocomotorTest()
    {
        m_object = &m_world.Runtime().CreateObject("avatar");
        m_motor = &m_object->AddComponent<AvatarLocomotor>();
        m_motor->DoFollowGPS();
    }

    [[nodiscard]] Engine::Vector3 Position() const { return m_object->GetTransform().Position(); }
    [[nodiscard]] float Yaw() const { return m_object->GetTransform().Rotation().EulerAngles().y; }
    void SetYaw(float yaw)
    {
        m_object->GetTransform().LocalRotation = Engine::Quaternion::Euler(Engine::Vector3(0.0f, yaw, 0.0f));
    }
    void Heading(double degrees) { m_motor->OnHeadingUpdated({degrees, 0}); }

    // The world owns the runtime in which the object and the locomotor live, so the two raw
    // pointers are valid as long as the fixture is.
    AvatarWorld m_world;
    Engine::GameObject* m_object = nullptr;
    AvatarLocomotor* m_motor = nullptr;
};

TEST_F(AvatarLocomotorTest, FixesJitteringInsideTheDeadZoneNeverMoveTheAvatar)
{
    // Each offset is shorter than 5 units, also on the diagonal: (-3.5, -3.5) is about 4.95 away.
    // As the avatar stays at zero, the distances do not add up from one fix to the next.
    const double jitter[][2] = {{3, 0}, {0, -4.9}, {-2, 3}, {4.5, 1}, {-3.5, -3.5}, {0, 4.99}};
    for (const auto& fix : jitter)
    {
        m_motor->OnLocationUpdated(FixAt(fix[0], fix[1]));
        m_world.Run(1.0);
    }
    EXPECT_FALSE(m_motor->Data().moveTween.IsActive());
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
    // A fix inside the dead zone must not enter the history either, or standing still would
    // distort the average speed of the next real move.
    EXPECT_TRUE(m_motor->Settings().CollectedPositions.empty());
}

TEST_F(AvatarLocomotorTest, FirstFixMovesAtTheCurveSpeedWithoutSnapping)
{
    m_motor->OnLocationUpdated(FixAt(10, 0));
    // The curve gives 0.5 units a second beyond 5 units; the tween runs at half of it.
    ASSERT_TRUE(m_motor->Data().moveTween.IsActive());
    // 10 units at 0.25 units a second are 40 s.
    EXPECT_NEAR(m_motor->Data().moveTween.Duration(), 40.0, 1e-3);
    m_world.Run(20.0);
    // Half the time gives half the way, so the move is linear, unlike the turn with its ease.
    EXPECT_NEAR(Position().x, 5.0f, 0.05f);
    m_world.Run(21.0);
    EXPECT_NEAR(Position().x, 10.0f, 1e-3f);
    EXPECT_FALSE(m_motor->Data().moveTween.IsActive());
    EXPECT_FLOAT_EQ(m_motor->AvatarSpeed().Magnitude(), 0.0f);
}

TEST_F(AvatarLocomotorTest, TweenDurationFollowsTheAverageSpeedOfRecentFixes)
{
    // The first move runs for a second at 0.25 units a second, so the second fix finds 29.75 units
    // left. Covering them in two seconds means about 14.9 units a second, far above the curve's
    // speed.
    m_motor->OnLocationUpdated(FixAt(10, 0));
    m_world.Run(1.0);
    // Two entries one second apart: the displacement over one second, halved; the move takes two seconds whatever
    // its length.
    m_motor->OnLocationUpdated(FixAt(30, 0));
    EXPECT_NEAR(m_motor->Data().moveTween.Duration(), 2.0, 1e-3);
    m_world.Run(2.1);
    EXPECT_NEAR(Position().x, 30.0f, 1e-3f);
}

TEST_F(AvatarLocomotorTest, HistoryOlderThanFiveSecondsNoLongerCounts)
{
    // After six seconds the avatar is at about 1.5 and the first entry has expired. The new entry
    // alone gives no average, so the curve's speed applies again: 38.5 / 0.25 = 154 s.
    m_motor->OnLocationUpdated(FixAt(10, 0));
    m_world.Run(6.0);
    const float x = Position().x;
    m_motor->OnLocationUpdated(FixAt(40, 0));
    EXPECT_EQ(m_motor->Settings().CollectedPositions.size(), 1u);
    EXPECT_NEAR(m_motor->Data().moveTween.Duration(), (40.0 - x) / 0.25, 1e-2);
}

TEST_F(AvatarLocomotorTest, HistoryKeepsAtMostTwentyMoves)
{
    // The 25 fixes span less than 2.5 s, so none is dropped for its age and only the limit on the
    // count can bring the history down to 20.
    for (int i = 1; i <= 25; ++i)
    {
        m_motor->OnLocationUpdated(FixAt(10.0 * i, 0));
        m_world.Run(0.1);
    }
    EXPECT_EQ(m_motor->Settings().CollectedPositions.size(), 20u);
}

TEST_F(AvatarLocomotorTest, TwoFixesInOneInstantGiveNoInfiniteSpeed)
{
    // The clock does not move between the fixes, so an average would divide by zero seconds. The
    // second fix carries a later timestamp, yet the expected 80 s is the curve's speed: elapsed
    // time is taken from the clock and not from the fix.
    m_motor->OnLocationUpdated(FixAt(10, 0));
    m_motor->OnLocationUpdated(FixAt(20, 0, 1));
    const double duration = m_motor->Data().moveTween.Duration();
    EXPECT_TRUE(std::isfinite(duration));
    EXPECT_NEAR(duration, 20.0 / 0.25, 1e-2);
}

TEST_F(AvatarLocomotorTest, AFixDuringAMoveRestartsItFromWhereTheAvatarIs)
{
    // At the second fix the avatar is near (5, 0) with about 20.6 units to go. One second at 0.25
    // units a second adds roughly 0.06 to x and 0.24 to z, which is what the two bounds below tell
    // apart from a jump.
    m_motor->OnLocationUpdated(FixAt(10, 0));
    m_world.Run(20.0);
    const float reached = Position().x;
    m_motor->OnLocationUpdated(FixAt(10, 20, 1));
    m_world.Run(1.0);
    EXPECT_NEAR(Position().x, reached, 0.1f);
    EXPECT_GT(Position().z, 0.1f);
}

TEST_F(AvatarLocomotorTest, TheSameFixReportedEveryFrameLetsTheMoveGoOn)
{
    // A standing device reports its fix again each frame with a new time; the move toward it is not restarted.
    m_motor->OnLocationUpdated(FixAt(0, 100));
    // 100 units take 400 s. Each of the thirty steps is rounded up to whole frames, 13.4 s instead
    // of 13.33 s, so the loop lasts slightly longer than the move.
    const double duration = m_motor->Data().moveTween.Duration();
    for (int frame = 1; frame <= 30; ++frame)
    {
        m_world.Run(duration / 30.0);
        m_motor->OnLocationUpdated(FixAt(0, 100, frame));
    }
    m_world.Run(1.0);
    EXPECT_NEAR(Position().z, 100.0f, 0.1f);
}

// One turn: Seconds is the shortest angle divided by 5, and EndYaw is the heading brought into one
// full turn. From 350 to 10 the angle is 20° and the turn takes 4 s.
struct TurnCase
{
    const char* Name;
    float FromYaw;
    double Heading;
    double Seconds; // the turn at 5° a second
    float EndYaw;
};

class AvatarLocomotorTurn : public AvatarLocomotorTest, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(AvatarLocomotorTurn, TurnsTowardTheCompassTheShortestWayAtFiveDegreesASecond)
{
    const TurnCase& c = GetParam();
    SetYaw(c.FromYaw);
    Heading(c.Heading);
    ASSERT_TRUE(m_motor->Data().rotTween.IsActive());
    EXPECT_NEAR(m_motor->Data().rotTween.Duration(), c.Seconds, 1e-3);
    // The largest angle from the start seen in the first half of the turn. Going from 350 to 10
    // the long way would pass 180° and break the 20° bound checked at the end.
    float farthest = 0.0f;
    for (double t = 0; t < c.Seconds / 2 - 1e-9; t += 0.1)
    {
        m_world.Run(0.1);
        farthest = std::max(farthest, std::abs(DeltaAngle(c.FromYaw, Yaw())));
    }
    // Half way in time the avatar is on the short arc, part of the way round (the turn's ease is the tween
    // library's default).
    const float total = DeltaAngle(c.FromYaw, c.EndYaw);
    // Both angles are signed, so a turn in the wrong direction gives a negative ratio and fails
    // the lower bound.
    const float progress = DeltaAngle(c.FromYaw, Yaw());
    EXPECT_GT(progress / total, 0.1f);
    EXPECT_LT(progress / total, 0.95f);
    m_world.Run(c.Seconds / 2 + 0.2);
    EXPECT_NEAR(std::abs(DeltaAngle(Yaw(), c.EndYaw)), 0.0f, 0.01f);
    // Never the long way round.
    EXPECT_LE(farthest, std::abs(DeltaAngle(c.FromYaw, c.EndYaw)) + 0.01f);
    // The stored rotation is compared as an angle too, so a value that differs by a full turn
    // still counts as equal.
    EXPECT_NEAR(std::abs(DeltaAngle(m_motor->AvatarRotation(), c.EndYaw)), 0.0f, 0.01f);
}

// The last two headings lie outside 0 to 360: -90 means 270, which is 80° anticlockwise from 350,
// and 400 means 40, which is 20° clockwise from 20.
INSTANTIATE_TEST_SUITE_P(Cases, AvatarLocomotorTurn,
                         testing::Values(TurnCase{"QuarterTurn", 0, 90, 18, 90},
                                         TurnCase{"AcrossNorthClockwise", 350, 10, 4, 10},
                                         TurnCase{"AcrossNorthAnticlockwise", 10, 350, 4, 350},
                                         TurnCase{"NegativeHeading", 350, -90, 16, 270},
                                         TurnCase{"HeadingAboveAFullTurn", 20, 400, 4, 40}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The result lies above -180 and at most at 180: exactly half a turn stays positive, while 181
// becomes -179. Whole turns in either argument drop out, so -720 counts as 0.
TEST(DeltaAngle, GivesTheShortestSignedDifference)
{
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 181), -179);
    EXPECT_FLOAT_EQ(DeltaAngle(350, -90), -80);
    EXPECT_FLOAT_EQ(DeltaAngle(-720, 30), 30);
}

TEST_F(AvatarLocomotorTest, HeadingOfTheYawOrOfTheTurnAlreadyStartedStartsNoTween)
{
    for (const double same : {0.0, 360.0, -360.0})
    {
        Heading(same);
        EXPECT_FALSE(m_motor->Data().rotTween.IsActive()) << same;
    }
    Heading(90);
    ASSERT_TRUE(m_motor->Data().rotTween.IsActive());
    // The same handle afterwards shows that the running turn was kept. A new tween for each
    // repeated heading would start the ease over again.
    const Engine::TweenHandle first = m_motor->Data().rotTween;
    for (const double same : {90.0, 450.0})
    {
        Heading(same);
        EXPECT_EQ(m_motor->Data().rotTween, first) << same;
    }
}

TEST_F(AvatarLocomotorTest, HeadingsThatAreNotNumbersAreIgnored)
{
    // The capture must exist before the first bad heading, as the test counts exactly one warning
    // for each of the three values.
    Core::Testing::LogCapture log;
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()})
    {
        Heading(bad);
        EXPECT_FALSE(m_motor->Data().rotTween.IsActive());
    }
    m_world.Run(1.0);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    int warnings = 0;
    for (const std::string& line : log.Texts())
        warnings += line.find("Avatar's heading value was either NaN or Infinite") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 3);
}

TEST_F(AvatarLocomotorTest, IdleStopsTheMoveAndIgnoresFixesKeepingTheLastSpeed)
{
    // The move would take 80 s; after four the avatar is at about 1, so the stop comes well before
    // arrival.
    m_motor->OnLocationUpdated(FixAt(20, 0));
    m_world.Run(4.0);
    const Engine::Vector3 speed = m_motor->AvatarSpeed();
    EXPECT_GT(speed.x, 0.0f);
    m_motor->DoStopMoving();
    const float stoppedAt = Position().x;
    m_motor->OnLocationUpdated(FixAt(100, 0, 1));
    m_world.Run(2.0);
    EXPECT_FLOAT_EQ(Position().x, stoppedAt);
    EXPECT_FLOAT_EQ(m_motor->AvatarSpeed().x, speed.x);
    // Back to following: the next fix moves it from where it stopped.
    m_motor->DoFollowGPS();
    m_motor->OnLocationUpdated(FixAt(100, 0, 2));
    m_world.Run(0.5);
    EXPECT_GT(Position().x, stoppedAt);
}

TEST_F(AvatarLocomotorTest, TheFixFollowedWhenAStopCameIsReachedWhenItComesAgain)
{
    // Stopped on its way, then following again: the same fix, reported again by a device that stands, is a new move
    // from where the avatar stopped.
    m_motor->OnLocationUpdated(FixAt(0, 30));
    m_world.Run(20.0);
    const float stoppedAt = Position().z;
    // More than 5 units must remain, or the dead zone would swallow the repeated fix. Here the
    // avatar stands near 5, and the 25 units left take 100 of the 120 s that follow.
    ASSERT_LT(stoppedAt, 25.0f);
    m_motor->DoStopMoving();
    m_motor->DoFollowGPS();
    for (int second = 1; second <= 120; ++second)
    {
        m_motor->OnLocationUpdated(FixAt(0, 30, second));
        m_world.Run(1.0);
    }
    EXPECT_NEAR(Position().z, 30.0f, 1e-2f);
}

TEST_F(AvatarLocomotorTest, OnlyThePlayersAvatarPublishesItsPosition)
{
    std::vector<Engine::Vector2> published;
    Core::ChList subscription = Core::StaticCh<EvtMapAvatarPosition>::Subscribe(
        [&](const EvtMapAvatarPosition& evt) { published.push_back(evt.AvatarPosition); });
    m_motor->OnLocationUpdated(FixAt(0, 10));
    m_world.Run(1.0);
    EXPECT_TRUE(published.empty());

    m_motor->SetPublishesPosition(true);
    m_world.Run(1.0);
    ASSERT_FALSE(published.empty());
    EXPECT_FLOAT_EQ(published.back().x, Position().x);
    // The published position is flat: its y is the scene's z, which points north.
    EXPECT_FLOAT_EQ(published.back().y, Position().z);
}

TEST_F(AvatarLocomotorTest, MoveToTargetTakesTheCurveTimeAndReportsArrival)
{
    int arrived = 0;
    LocomotorSettings quick;
    // The constant curve makes the move last 2 s at every distance in its range. The default speed
    // would need 120 s for these 30 units.
    quick.moveTimeXDistanceCurve = Engine::AnimationCurve::Constant(0, 100, 2.0f);
    m_motor->DoGoToTarget(
        Engine::Vector3(0, 0, 30), [&] { ++arrived; }, quick, true);
    EXPECT_EQ(m_motor->CurrentState(), AvatarLocomotorState::MoveToTarget);
    EXPECT_NEAR(m_motor->Data().moveTween.Duration(), 2.0, 1e-6);
    // Fixes do not move an avatar on its way to a target.
    m_motor->OnLocationUpdated(FixAt(50, 50));
    m_world.Run(2.2);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(Position().z, 30.0f, 1e-3f);
    // The custom settings hold for this one move and must be gone on arrival, so that later moves
    // use the defaults again.
    EXPECT_FALSE(m_motor->Data().customMotorSettings.has_value());
}

TEST_F(AvatarLocomotorTest, AMovedOriginMovesTheStandingAvatarWithTheScene)
{
    m_motor->OnLocationUpdated(FixAt(100, 0));
    m_world.Run(401.0, 1.0);
    ASSERT_NEAR(Position().x, 100.0f, 1e-2f);
    // The map re-centres 1 km east and sets the same fix again.
    m_world.Map->MoveOrigin(FixAt(1000, 0));
    // FixAt measures from the reference point and not from the moved origin, so this is the same
    // place as before, and its scene x becomes 100 - 1000 = -900. Taken as a real move, the shift
    // would start a long tween instead of carrying the avatar along at once.
    m_motor->OnLocationUpdated(FixAt(100, 0));
    EXPECT_NEAR(Position().x, -900.0f, 1e-1f);
    EXPECT_FALSE(m_motor->Data().moveTween.IsActive());
    m_world.Run(2.0);
    EXPECT_NEAR(Position().x, -900.0f, 1e-1f);
}

TEST_F(AvatarLocomotorTest, AMovedOriginCarriesARunningMoveWithTheScene)
{
    // 20 units take 80 s, so the origin moves at half way with x near 10. One more second adds
    // 0.25, and the remaining 39 s fit into the last run of 41 s.
    m_motor->OnLocationUpdated(FixAt(20, 0));
    m_world.Run(40.0);
    ASSERT_NEAR(Position().x, 10.0f, 0.1f);
    m_world.Map->MoveOrigin(FixAt(0, 1000));
    m_motor->OnLocationUpdated(FixAt(20, 0));
    EXPECT_NEAR(Position().z, -1000.0f, 0.1f);
    ASSERT_TRUE(m_motor->Data().moveTween.IsActive());
    // No jump: the next frames go on at the old pace toward the shifted target.
    m_world.Run(1.0);
    EXPECT_NEAR(Position().x, 10.25f, 0.1f);
    EXPECT_NEAR(Position().z, -1000.0f, 0.1f);
    m_world.Run(41.0);
    EXPECT_NEAR(Position().x, 20.0f, 1e-2f);
    EXPECT_NEAR(Position().z, -1000.0f, 0.1f);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
