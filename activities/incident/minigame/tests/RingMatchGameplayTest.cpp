// The ring match's rules: the timetable of the introduction, the rings and the close; the band lookup; the scoring
// and its events; the templates that make no game, refused as values.

#include "activities/incident/minigame/RingMatchGameplay.h"

#include "activities/incident/minigame/tests/RingMatchTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

using namespace Testing;

// Creates a game from the fixture unless a test passes changed data. A refused template counts as
// a test failure and gives null, so callers check the pointer before using it. Create sends the
// configure event itself, so an EventLog must be constructed before this call to record it.
std::unique_ptr<RingMatchGameplay> Make(RingMatchDataProto config = FixtureConfig(),
                                        std::vector<AccuracyRangeProto> bands = FixtureBands())
{
    auto made = RingMatchGameplay::Create(std::move(config), std::move(bands));
    EXPECT_TRUE(made) << (made ? "" : made.Error().Message);
    return made ? std::move(*made) : nullptr;
}

// Walks the whole fixture timetable. The introduction ends at 3 s; waits of 1, 2 and 2 s put the
// rings at 4, 6 and 8 s; the last ring moves for 1.5 s until 9.5 s, and the 2 s close ends the
// game at 11.5 s.
TEST(RingMatchRules, RingsStartAtFourSixAndEightAndTheGameEndsAtElevenAndAHalfSeconds)
{
    EventLog log;
    auto game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"config Excellent"}));

    struct Step
    {
        float Delta;
        // Rings started so far, not the position of the moving one: it stays 3 after the last
        // ring's time is over.
        int Rings;
        MiniGameState State;
    };
    // Times after each tick: 3, 4, 6, 8, 9.5, 11.5.
    const Step steps[] = {{3.0f, 0, MiniGameState::Running}, {1.0f, 1, MiniGameState::Running},
                          {2.0f, 2, MiniGameState::Running}, {2.0f, 3, MiniGameState::Running},
                          {1.5f, 3, MiniGameState::Running}, {2.0f, 3, MiniGameState::Finished}};
    float time = 0.0f;
    for (const auto& step : steps)
    {
        time += step.Delta;
        EXPECT_EQ(game->OnTick(step.Delta), step.State) << "at " << time << " s";
        EXPECT_EQ(game->CurrentRingIndex(), step.Rings) << "at " << time << " s";
    }
    EXPECT_TRUE(game->IsFinished());
    // There are no end or points lines because this test has no display to move a ring and report
    // where it stopped.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"config Excellent", "start", "intro done", "ring", "ring", "ring",
                                                   "game end"}));
    EXPECT_EQ(game->OnTick(1.0f), MiniGameState::Finished) << "a finished game stays finished";
}

// The last ring starts at 8 s. Its 1.5 s of movement come first, so IsEnding turns true at 9.5 s,
// and the 2 s close then finishes the game at 11.5 s. A tick stopping 0.01 s short of each point
// shows that neither comes early.
TEST(RingMatchRules, TheClosingPauseRunsFromTheLastRingsStart)
{
    auto game = Make();
    ASSERT_NE(game, nullptr);
    for (const float delta : {3.0f, 1.0f, 2.0f, 2.0f})
        (void)game->OnTick(delta);
    EXPECT_EQ(game->OnTick(1.49f), MiniGameState::Running);
    EXPECT_FALSE(game->IsEnding()) << "the last ring still moves at 9.49 s";
    EXPECT_EQ(game->OnTick(0.01f), MiniGameState::Running);
    EXPECT_TRUE(game->IsEnding());
    EXPECT_EQ(game->OnTick(1.99f), MiniGameState::Running);
    EXPECT_EQ(game->OnTick(0.01f), MiniGameState::Finished);
}

// Ticks of 0.4 s never land on a wait of 0.5 s, which tells dropping the overshoot from carrying
// it: if the 0.2 s left over from the introduction were carried on, the first ring would start at
// tick 4 instead of 5.
TEST(RingMatchRules, EachStartFallsOnTheFirstTickAtOrAfterItsTimeAndTheOvershootIsDropped)
{
    auto config = FixtureConfig();
    config.IntroDuration = 1.0f;
    config.TotalRings = {Ring(0.5f), Ring(0.5f)};
    EventLog log;
    auto game = Make(config);
    ASSERT_NE(game, nullptr);
    std::vector<int> startTicks;
    for (int tick = 1; tick <= 10; ++tick)
    {
        const int before = game->CurrentRingIndex();
        (void)game->OnTick(0.4f);
        if (game->CurrentRingIndex() != before)
            startTicks.push_back(tick);
    }
    // The introduction ends at 1.2 s (tick 3) and resets the timer; the first ring waits 0.5 s from there (tick 5,
    // at 2.0 s) and the second 0.5 s from the first's start, counted from 0 again (tick 7, at 2.8 s).
    EXPECT_EQ(startTicks, (std::vector<int>{5, 7}));
}

struct IntroCase
{
    const char* Name;
    float FirstWait;
    int RingsAfterFirstTick;
};

class RingMatchNoIntroduction : public testing::TestWithParam<IntroCase>
{
};

// An introduction of 0 s ends within the first tick and the timer starts again from 0. A wait of 0
// or -1 s is then already over, so the ring starts in that same tick; a wait of 0.01 s is not,
// although the tick lasted 0.05 s.
TEST_P(RingMatchNoIntroduction, TheFirstRingStartsOnTheFirstTickOnlyWithoutAWait)
{
    auto config = FixtureConfig();
    config.IntroDuration = 0.0f;
    config.TotalRings[0].TimeBeforeLastRing = GetParam().FirstWait;
    auto game = Make(config);
    ASSERT_NE(game, nullptr);
    (void)game->OnTick(0.05f);
    EXPECT_TRUE(game->IntroFinished());
    EXPECT_EQ(game->CurrentRingIndex(), GetParam().RingsAfterFirstTick);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingMatchNoIntroduction,
                         testing::Values(IntroCase{"WaitZero", 0.0f, 1}, IntroCase{"WaitNegative", -1.0f, 1},
                                         IntroCase{"WaitBelowTheTick", 0.01f, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A wait counts from the previous ring's start, not from its end, so two rings can move at once.
TEST(RingMatchRules, ARingWithAShortWaitStartsWhileThePreviousOneStillMoves)
{
    auto config = FixtureConfig();
    config.TotalRings = {Ring(1.0f, 1.5f), Ring(0.5f, 1.5f)};
    EventLog log;
    auto game = Make(config);
    ASSERT_NE(game, nullptr);
    for (const float delta : {3.0f, 1.0f, 0.5f})
        (void)game->OnTick(delta);
    EXPECT_EQ(game->CurrentRingIndex(), 2) << "the first ring moves until 5.5 s, the second starts at 4.5 s";
    EXPECT_TRUE(log.Only("end").empty()) << "the rules never end a ring themselves";
}

// An unusable delta counts as no time, even infinity, which would otherwise outlast every wait.
// The first tick still starts the game, so Started is true while the introduction has not
// finished.
TEST(RingMatchRules, ATickOfNoTimeOrOfABadNumberAdvancesNothing)
{
    auto game = Make();
    ASSERT_NE(game, nullptr);
    for (const float delta : {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(game->OnTick(delta), MiniGameState::Running);
    EXPECT_FALSE(game->IntroFinished());
    EXPECT_TRUE(game->Started());
}

struct BandCase
{
    const char* Name;
    float Radius;
    SuccessType Expected;
};

class RingMatchBands : public testing::TestWithParam<BandCase>
{
};

// The distance from the target radius of 100 counts in both directions, and a band's range
// includes its limit: 80 is 20 away and still Good, while 79 is 21 away, fits no band and falls to
// Miss. 92 is 8 away, too far for Excellent's 5 but within Great's 10.
TEST_P(RingMatchBands, ARadiusScoresTheFirstBandThatAcceptsItsDistance)
{
    auto game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetScoredAccuracy(GetParam().Radius).SuccessType, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingMatchBands,
    testing::Values(BandCase{"OnTheTarget", 100.0f, SuccessType::Excellent},
                    BandCase{"ThreeOutside", 103.0f, SuccessType::Excellent},
                    BandCase{"EightInside", 92.0f, SuccessType::Great},
                    BandCase{"TwentyOneInsideFallsBackToMiss", 79.0f, SuccessType::Miss},
                    BandCase{"TwentyInsideIsGood", 80.0f, SuccessType::Good}, BandCase{"Zero", 0.0f, SuccessType::Miss},
                    BandCase{"Negative", -3.0f, SuccessType::Miss},
                    BandCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), SuccessType::Miss}),
    [](const auto& info) { return std::string(info.param.Name); });

// With the fixture's own bands a radius of 0 is 100 away and misses anyway, so Good is widened to
// leave the zero rule as the sole reason for the Miss. Radius 1, 99 away, shows that the widened
// band does accept.
TEST(RingMatchRules, ARadiusOfZeroMissesEvenWhenABandWouldAcceptIt)
{
    auto bands = FixtureBands();
    bands[2].ValidRange = 150.0f; // Good accepts every radius from 0 to 250
    auto game = Make(FixtureConfig(), bands);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetScoredAccuracy(0.0f).SuccessType, SuccessType::Miss);
    EXPECT_EQ(game->GetScoredAccuracy(1.0f).SuccessType, SuccessType::Good);
}

// A distance of 0 fits both bands, and the earlier one wins although Excellent is narrower and
// worth more. A template has to list its narrow bands first for them to count.
TEST(RingMatchRules, OverlappingBandsGiveTheFirstInTemplateOrder)
{
    auto bands = FixtureBands();
    std::swap(bands[0], bands[2]); // Good (20) before Excellent (5)
    auto game = Make(FixtureConfig(), bands);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetScoredAccuracy(100.0f).SuccessType, SuccessType::Good);
}

// The tick of 0 s starts the game, which is when it begins to listen for ring ends; without it the
// three sends would go unscored. They add 100, 50 and 0, and a Miss still sends the unchanged
// total.
TEST(RingMatchRules, ScoringSendsTheRunningTotalThenTheBand)
{
    EventLog log;
    auto game = Make();
    ASSERT_NE(game, nullptr);
    (void)game->OnTick(0.0f);
    for (const float radius : {100.0f, 92.0f, 0.0f})
        Core::StaticCh<EvtFinishRingMovement>::Send({radius});
    EXPECT_EQ(log.Only("points"), (std::vector<std::string>{"points 100", "points 150", "points 150"}));
    // Only takes a single prefix, so this loop collects both kinds of line to keep their order
    // relative to each other.
    std::vector<std::string> scored;
    for (const auto& line : log.Lines)
        if (line.starts_with("points") || line.starts_with("band"))
            scored.push_back(line);
    EXPECT_EQ(scored, (std::vector<std::string>{"points 100", "band Excellent", "points 150", "band Great",
                                                "points 150", "band Miss"}));
    EXPECT_EQ(game->PointTotal(), 150);
}

// No ring end is sent during the ticks, so if either stray one were scored, the total would show
// it as 100.
TEST(RingMatchRules, RingEndsBeforeTheFirstTickAndAfterTheEndAreNotScored)
{
    EventLog log;
    auto game = Make();
    ASSERT_NE(game, nullptr);
    Core::StaticCh<EvtFinishRingMovement>::Send({100.0f});
    EXPECT_EQ(game->PointTotal(), 0) << "not subscribed before the first tick";
    for (const float delta : {3.0f, 1.0f, 2.0f, 2.0f, 1.5f, 2.0f})
        (void)game->OnTick(delta);
    ASSERT_TRUE(game->IsFinished());
    Core::StaticCh<EvtFinishRingMovement>::Send({100.0f});
    EXPECT_EQ(game->PointTotal(), 0);
    EXPECT_TRUE(log.Only("points").empty());
}

// The first ring brings the total exactly to the largest int. Adding the second would overflow a
// signed int, which is undefined behaviour in C++, so the total has to stay where it is.
TEST(RingMatchRules, HugeBandsStopAtTheLargestTotal)
{
    auto bands = FixtureBands();
    bands[0].PointsGained = std::numeric_limits<int>::max();
    auto game = Make(FixtureConfig(), bands);
    ASSERT_NE(game, nullptr);
    (void)game->OnTick(0.0f);
    Core::StaticCh<EvtFinishRingMovement>::Send({100.0f});
    Core::StaticCh<EvtFinishRingMovement>::Send({100.0f});
    EXPECT_EQ(game->PointTotal(), std::numeric_limits<int>::max());
}

struct RefusedCase
{
    const char* Name;
    // Spoils a valid template in one way. The lambdas below capture nothing, which is what lets
    // them convert to this plain function pointer.
    void (*Break)(RingMatchDataProto&, std::vector<AccuracyRangeProto>&);
    const char* Reason;
};

class RingMatchRefusedTemplates : public testing::TestWithParam<RefusedCase>
{
};

// Create is called directly because Make would count the refusal as a failure. The log exists
// before the call, so a configure event sent ahead of a failed check would show up in it.
TEST_P(RingMatchRefusedTemplates, ATemplateThatMakesNoGameIsAnErrorValueAndConfiguresNothing)
{
    auto config = FixtureConfig();
    auto bands = FixtureBands();
    GetParam().Break(config, bands);
    EventLog log;
    auto made = RingMatchGameplay::Create(config, bands);
    ASSERT_FALSE(made);
    EXPECT_NE(made.Error().Message.find(GetParam().Reason), std::string::npos) << made.Error().Message;
    EXPECT_TRUE(log.Lines.empty()) << "the display is not configured";
}

// The edits rely on the order of FixtureBands: Excellent, Great, Good, Miss. Turning the second
// band into Good therefore repeats the third. The message counts rings from 1, so the broken
// TotalRings[1] is reported as ring 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingMatchRefusedTemplates,
    testing::Values(
        RefusedCase{"NoRings", [](RingMatchDataProto& c, std::vector<AccuracyRangeProto>&) { c.TotalRings.clear(); },
                    "no rings"},
        RefusedCase{"RepeatedType",
                    [](RingMatchDataProto&, std::vector<AccuracyRangeProto>& b)
                    { b[1].SuccessType = SuccessType::Good; },
                    "listed twice: Good"},
        RefusedCase{"NoExcellent", [](RingMatchDataProto&, std::vector<AccuracyRangeProto>& b) { b.erase(b.begin()); },
                    "no Excellent"},
        RefusedCase{"NoMiss", [](RingMatchDataProto&, std::vector<AccuracyRangeProto>& b) { b.pop_back(); }, "no Miss"},
        RefusedCase{"UnknownType",
                    [](RingMatchDataProto&, std::vector<AccuracyRangeProto>& b)
                    { b[1].SuccessType = static_cast<SuccessType>(7); },
                    "unknown success type 7"},
        RefusedCase{"UnknownMarker",
                    [](RingMatchDataProto&, std::vector<AccuracyRangeProto>& b)
                    { b[1].SuccessType = SuccessType::Unknown; },
                    "unknown success type -1"},
        RefusedCase{"EndlessIntroduction",
                    [](RingMatchDataProto& c, std::vector<AccuracyRangeProto>&)
                    { c.IntroDuration = std::numeric_limits<float>::quiet_NaN(); },
                    "IntroDuration is not a finite number"},
        RefusedCase{"EndlessRing",
                    [](RingMatchDataProto& c, std::vector<AccuracyRangeProto>&)
                    { c.TotalRings[1].MaxMovementDuration = std::numeric_limits<float>::infinity(); },
                    "ring 2"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Activities::Incident
