// The mini-game action in an incident cutscene: the games it takes in instantiation order, the ring match it plays
// through its driver and display, the cases in which it ends at once, its wait for a display that is slow to come,
// and the templates that make no game (the display goes, the cutscene goes on).

#include "activities/incident/cutscene/MiniGameAction.h"

#include "activities/incident/cutscene/RingMatchDriver.h"
#include "activities/incident/cutscene/tests/IncidentCutsceneTestKit.h"
#include "cinematics/AnimationHelper.h"
#include "engine/AnimationClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

using namespace Testing;
using Cinematics::ActionState;

// The fixture adds to the shared cutscene set-up a way to build an incident with a chosen list of
// games. The tests add their actions first and instantiate afterwards, because an action takes its
// game during instantiation, before any tick.
class MiniGameActions : public IncidentCutscene
{
protected:
    // The list order is the order in which actions receive their games. An empty list still gives
    // a valid context, which is a different case from passing no context to Instantiate.
    std::shared_ptr<IncidentCutsceneInstanceContext> Incident(std::vector<Protos::Gmt::GenericGameplayProto> games)
    {
        return std::make_shared<IncidentCutsceneInstanceContext>(FixtureStarRanges(), std::move(games));
    }
};

// Taps with offset 0 hit the bands exactly. Both points and sum are running totals here, growing
// by 100 with each ring, and the stars go 2, 2, 3 as the total passes through the fixture's star
// ranges.
TEST_F(MiniGameActions, ExactTapsScoreThreeExcellentRingsAndTheDisplayGoesAtTheEnd)
{
    AddAction("Game");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    const int frames = PlayOut({.Offset = 0.0f});
    // PlayOut returns the number of frames played. A count of 900, which is 30 s at 30 frames a
    // second, would mean that the action had not ended by itself.
    EXPECT_LT(frames, 900) << "the action ends";
    EXPECT_EQ(log.Only("band"), (std::vector<std::string>{"band Excellent", "band Excellent", "band Excellent"}));
    EXPECT_EQ(log.Only("points"), (std::vector<std::string>{"points 100", "points 200", "points 300"}));
    EXPECT_EQ(log.Only("sum"), (std::vector<std::string>{"sum 100", "sum 200", "sum 300"}));
    EXPECT_EQ(log.Only("stars"), (std::vector<std::string>{"stars 2", "stars 2", "stars 3"}));
    EXPECT_EQ(Context->GetCurrentStarCalculation(), 3);
    EXPECT_TRUE(Playback->EndedSegments.empty()) << "a ring match never redirects the cutscene";
    // The lookup waits for one more engine frame so that the display's own destruction has taken
    // effect.
    Frame();
    EXPECT_EQ(RingMatchUI::FindLive(*Runtime), nullptr) << "the display destroyed itself";
    // 3 s introduction, rings at 4, 6 and 8 s, the end at 11.5 s, a frame or two for the display.
    EXPECT_GE(frames, 345);
    // The match ends at 11.5 s, and 11.5 x 30 = 345 frames. The upper bound leaves five frames for
    // the display to arrive and for the end to be noticed.
    EXPECT_LE(frames, 350);
}

// The default Taps value means no tap at all. Each ring then runs down to radius 0 and is scored
// as a Miss, and a match made up of misses still leaves one star rather than none.
TEST_F(MiniGameActions, UntouchedRingsRunToTheirEndRadiusAndMiss)
{
    AddAction("Game");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    (void)PlayOut();
    EXPECT_EQ(log.Only("end"), (std::vector<std::string>{"end 0", "end 0", "end 0"}));
    EXPECT_EQ(log.Only("band"), (std::vector<std::string>{"band Miss", "band Miss", "band Miss"}));
    EXPECT_EQ(Context->GetCurrentStarCalculation(), 1);
}

// A tap 30 off the exact moment is outside the scoring bands, so it is scored as a Miss just like
// a ring that nobody touched.
TEST_F(MiniGameActions, EarlyTapsLandInNoBand)
{
    AddAction("Game");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    (void)PlayOut({.Offset = 30.0f});
    EXPECT_EQ(log.Only("band"), (std::vector<std::string>{"band Miss", "band Miss", "band Miss"}));
}

// Both games are handed out while the cutscene is instantiated, so both actions wait for a display
// before the first tick.
TEST_F(MiniGameActions, TwoActionsTakeTwoGamesInInstantiationOrder)
{
    AddAction("First");
    AddAction("Second");
    Instantiate(Incident({RingMatchGame("T"), RingMatchGame("T")}));
    // GameplayDone is still false although both games are taken. Compared with the next test, it
    // turns true once a request finds no game left, not when the last one is handed out. It is
    // read before the GetNextGameplay below, since that call is itself such a request.
    EXPECT_FALSE(Context->GameplayDone());
    ASSERT_NE(ActionInstance(0), nullptr);
    ASSERT_NE(ActionInstance(1), nullptr);
    EXPECT_TRUE(ActionInstance(0)->IsWaitingForDisplay());
    EXPECT_TRUE(ActionInstance(1)->IsWaitingForDisplay());
    EXPECT_EQ(Context->GetNextGameplay(), nullptr) << "both games were taken";
}

TEST_F(MiniGameActions, WithOneGameTheSecondActionEndsAtOnceAndTheFirstStillPlays)
{
    AddAction("First");
    AddAction("Second");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    // Two actions asked for one game, so the second request came back empty and the incident's
    // gameplay counts as done, even though the first action has yet to play its game.
    EXPECT_TRUE(Context->GameplayDone());
    EXPECT_TRUE(ActionInstance(0)->IsWaitingForDisplay());
    EXPECT_FALSE(ActionInstance(1)->IsWaitingForDisplay());
    (void)Step();
    ASSERT_NE(ActionInstance(0), nullptr);
    EXPECT_EQ(ActionInstance(0)->State(), ActionState::Running);
    // A finished action leaves the actor's list. After this step index 0 still finds the first
    // action, but index 1 no longer stands for the second.
    EXPECT_EQ(ActorInstance->Actions(0).size(), 1U) << "the second action is done";
    (void)PlayOut({.Offset = 0.0f});
    EXPECT_EQ(log.Only("band").size(), 3U) << "the incident's one game was played";
}

// The three flags are varied one at a time against the set-up that does play: an incident context,
// no simulation and a ring match game.
struct AtOnceCase
{
    // GoogleTest appends this to the test's name, so it has to be unique within the table and made
    // of letters and digits.
    const char* Name;
    bool IncidentContext;
    bool Simulation;
    // This is read only when IncidentContext is true, because without a context there is no game
    // to choose.
    bool RiftRescue;
};

class MiniGameActionsAtOnce : public MiniGameActions, public testing::WithParamInterface<AtOnceCase>
{
};

TEST_P(MiniGameActionsAtOnce, TheActionEndsAtItsFirstTickWithoutADisplay)
{
    AddAction("Game");
    const auto& c = GetParam();
    // The context is null for NoIncidentContext. Otherwise it holds one game, so the action cannot
    // be ending for want of one: the Simulation row passes a playable ring match, and the
    // RiftRescueGame row passes a game of the other kind.
    Instantiate(c.IncidentContext ? Incident({c.RiftRescue ? RiftRescueGame() : RingMatchGame("T")}) : nullptr,
                c.Simulation);
    // Step returns false when nothing is left running, so a single call proves that the action
    // ended at its first tick.
    EXPECT_FALSE(Step());
    EXPECT_EQ(DisplaysBuilt, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniGameActionsAtOnce,
                         testing::Values(AtOnceCase{"NoIncidentContext", false, false, false},
                                         AtOnceCase{"Simulation", true, true, false},
                                         AtOnceCase{"RiftRescueGame", true, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Here the context exists but its list is empty, so the action's request for a game fails at
// instantiation.
TEST_F(MiniGameActions, AnActionWithoutGamesLeftEndsAtOnce)
{
    AddAction("Game");
    Instantiate(Incident({}));
    EXPECT_FALSE(Step());
}

// TickOnly advances the cutscene without an engine frame, so the display's instantiation cannot
// run. Thirty ticks are one second of waiting, and the PlayOut that follows supplies the engine
// frames.
TEST_F(MiniGameActions, TheActionWaitsForADisplayThatComesLate)
{
    AddAction("Game");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    // The cutscene reaches the action before the engine has run the display's instantiation.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(TickOnly()) << "frame " << i;
    EXPECT_TRUE(ActionInstance()->IsWaitingForDisplay());
    EXPECT_EQ(DisplaysBuilt, 0);
    (void)PlayOut({.Offset = 0.0f});
    EXPECT_EQ(log.Only("band").size(), 3U) << "the game is played once its display has come";
}

// Giving up does not cancel the display that was asked for. It still arrives on the next engine
// frame, after the action has ended, and has to be released then.
TEST_F(MiniGameActions, ADisplayThatDoesNotComeWithinTheWaitIsGivenUpAndReleased)
{
    AddAction("Game").m_maxDisplayWaitSeconds = 2.0f;
    Instantiate(Incident({RingMatchGame("T")}));
    // The 60 passes reach 59/30 = 1.97 s, still below the limit. The next tick stands at 60/30 = 2
    // s and ends the action, so the limit itself is no longer part of the wait.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(TickOnly()) << "frame " << i << " is within the 2 s wait";
    EXPECT_FALSE(TickOnly()) << "60 frames are 2 s of cutscene time";
    Frame();
    // The count proves that the display really was built, so the null lookup below means a release
    // and not a display that never came.
    EXPECT_EQ(DisplaysBuilt, 1);
    EXPECT_EQ(RingMatchUI::FindLive(*Runtime), nullptr) << "the display that came late is released";
}

struct RefusedCase
{
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // edits the template list in place, before the list goes into the store.
    void (*Break)(std::vector<Protos::Gmt::RuvadiGMTProto>&);
};

class MiniGameActionsRefused : public MiniGameActions, public testing::WithParamInterface<RefusedCase>
{
};

// The display is built before the templates are judged, which is why one display is counted. It
// must then be destroyed without being configured, and the action must end so that the cutscene
// can go on.
TEST_P(MiniGameActionsRefused, ATemplateThatMakesNoGameDestroysTheDisplayAndTheCutsceneGoesOn)
{
    auto templates = Activities::Incident::Testing::FixtureTemplates();
    GetParam().Break(templates);
    // The broken templates go into the store before instantiation, so that the game is made from
    // them.
    Store->SetTemplates(std::move(templates));
    AddAction("Game");
    EventLog log;
    Instantiate(Incident({RingMatchGame("T")}));
    // The cap of 20 frames is far below the 345 of a played match, so a match that started after
    // all would run into it and fail the check.
    const int frames = PlayOut({.Offset = 0.0f}, 20);
    EXPECT_LT(frames, 20) << "the action ends";
    EXPECT_EQ(DisplaysBuilt, 1);
    Frame();
    EXPECT_EQ(RingMatchUI::FindLive(*Runtime), nullptr) << "no display is left behind";
    EXPECT_TRUE(log.Only("config").empty());
}

// The edits rely on the order of the fixture's templates: the ring match comes first, the Miss
// band last, and index 2 is an accuracy range. Reordering the fixture would make these rows break
// something other than what they name.
INSTANTIATE_TEST_SUITE_P(Cases, MiniGameActionsRefused,
                         testing::Values(RefusedCase{"RepeatedSuccessType",
                                                     [](std::vector<Protos::Gmt::RuvadiGMTProto>& t)
                                                     {
                                                         t[2].MutableAccuracyRange().SuccessType =
                                                             Protos::Gmt::SuccessType::Excellent;
                                                     }},
                                         RefusedCase{"NoMissBand",
                                                     [](std::vector<Protos::Gmt::RuvadiGMTProto>& t)
                                                     {
                                                         t.pop_back();
                                                     }},
                                         RefusedCase{"NoRingMatchTemplate",
                                                     [](std::vector<Protos::Gmt::RuvadiGMTProto>& t)
                                                     {
                                                         t.erase(t.begin());
                                                     }},
                                         RefusedCase{"NoRings",
                                                     [](std::vector<Protos::Gmt::RuvadiGMTProto>& t)
                                                     {
                                                         // The ring match template stays in the store but
                                                         // lists no rings, unlike the row above, where the
                                                         // template itself is gone.
                                                         t[0].MutableMinigameRingmatch().TotalRings.clear();
                                                     }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Time spent waiting for the display must not count as game time. The first ready tick therefore
// hands the driver 0 s, and the following one a normal frame of 1/30 s.
TEST_F(MiniGameActions, TheFirstReadyTickPassesNoTimeAndLaterTicksPassTheirFrames)
{
    AddAction("Game");
    Instantiate(Incident({RingMatchGame("T")}));
    // The driver is null until the display has come. The assertion inside the loop also ends the
    // test if the action finishes early, which would otherwise leave the loop waiting.
    while (ActionInstance()->Driver() == nullptr)
        ASSERT_TRUE(Step());
    (void)Step();
    auto* driver = dynamic_cast<RingMatchDriver*>(ActionInstance()->Driver());
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->ReadyToStart());
    EXPECT_FLOAT_EQ(driver->SecondsDelta(), 0.0f);
    (void)Step();
    EXPECT_FLOAT_EQ(driver->SecondsDelta(), 1.0f / 30.0f);
}

// The actor's clips during a game: which clip Animation holds at each frame, runs of equal frames joined ("" is no
// clip), and what PreviousAnimation holds when the success clip first plays.
struct ClipCase
{
    const char* Name;
    Taps Player;
    // These are the expected clip names in order, without their lengths. The test counts the
    // frames of each run separately.
    std::vector<std::string> Runs;
};

class MiniGameClips : public MiniGameActions, public testing::WithParamInterface<ClipCase>
{
};

TEST_P(MiniGameClips, TheActorIdlesAndPlaysTheSuccessClipForItsSecondsAfterEachScoredRing)
{
    // The clips last 2.5 s, longer than the success time of 1 s. A cheer of exactly 30 frames
    // therefore shows that the set duration ends it and not the end of the clip.
    for (const char* name : {"incident_idle", "incident_cheer"})
        Runtime->Content().Register(name, std::make_shared<Engine::AnimationClip>(name, 2.5f));
    auto& action = AddAction("Game");
    action.m_defaultAnimation = "incident_idle";
    action.m_successAnimation = "incident_cheer";
    action.m_successDuration = 1;
    Instantiate(Incident({RingMatchGame("T")}));
    auto& attributes = dynamic_cast<Cinematics::Testing::PlainActorInstance&>(*ActorInstance);
    const auto clipIn = [&](Cinematics::Attribute slot)
    {
        const auto clip = Cinematics::ClipFromAttribute(attributes.GetObject(slot));
        return clip != nullptr ? clip->Name() : std::string();
    };
    std::vector<std::string> runs;
    std::vector<int> runFrames;
    std::string previousAtFirstCheer;
    // The frame on which Step returns false is not sampled. The list therefore ends with the last
    // idle run, and the cleared slot is checked separately after the loop.
    for (int frame = 0; frame < 900 && Step(GetParam().Player); ++frame)
    {
        const std::string now = clipIn(Cinematics::Attribute::Animation);
        if (runs.empty() || runs.back() != now)
        {
            // The previous slot is read on the frame on which the cheer first appears, to show
            // that the idle clip moved there.
            if (now == "incident_cheer" && previousAtFirstCheer.empty())
                previousAtFirstCheer = clipIn(Cinematics::Attribute::PreviousAnimation);
            runs.push_back(now);
            runFrames.push_back(0);
        }
        ++runFrames.back();
    }
    EXPECT_EQ(runs, GetParam().Runs);
    EXPECT_EQ(clipIn(Cinematics::Attribute::Animation), "") << "the game's end finishes the clip that plays";
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i] == "incident_cheer")
            EXPECT_EQ(runFrames[i], 30) << "one second of cutscene frames";
    // Without a cheer, as in NoTaps, the name stays empty and there is nothing to compare.
    if (!previousAtFirstCheer.empty())
        EXPECT_EQ(previousAtFirstCheer, "incident_idle") << "the idle clip is finished first";
}

// Three scored rings give three cheers with idle before, between and after them, which makes seven
// runs. Misses trigger no cheer, so NoTaps stays one unbroken idle run.
INSTANTIATE_TEST_SUITE_P(Cases, MiniGameClips,
                         testing::Values(ClipCase{"ExactTaps",
                                                  {.Offset = 0.0f},
                                                  {"incident_idle", "incident_cheer", "incident_idle", "incident_cheer",
                                                   "incident_idle", "incident_cheer", "incident_idle"}},
                                         ClipCase{"NoTaps", {}, {"incident_idle"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The check is for the key itself, so even an empty clip written to either slot would fail it.
TEST_F(MiniGameActions, WithoutClipsTheGameWritesNoAnimation)
{
    AddAction("Game");
    Instantiate(Incident({RingMatchGame("T")}));
    (void)PlayOut({.Offset = 0.0f});
    auto& attributes = dynamic_cast<Cinematics::Testing::PlainActorInstance&>(*ActorInstance);
    EXPECT_FALSE(attributes.Objects.contains(Cinematics::Attribute::Animation));
    EXPECT_FALSE(attributes.Objects.contains(Cinematics::Attribute::PreviousAnimation));
}

TEST_F(MiniGameActions, DisposingTheActionWhileItsDisplayIsOnItsWayReleasesTheDisplay)
{
    // The load takes three frames and the action is disposed after one step, so the display is
    // still on its way. The five frames that follow are enough for it to arrive and be released.
    Runtime->Content().SetLoadBehaviour(std::string(RingMatchDisplay::kAddress), Engine::LoadBehaviour::AfterFrames(3));
    AddAction("Game");
    Instantiate(Incident({RingMatchGame("T")}));
    (void)Step();
    ActorInstance->Dispose();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(RingMatchUI::FindLive(*Runtime), nullptr);
}

} // namespace
} // namespace Ruvadi::Activities::Incident
