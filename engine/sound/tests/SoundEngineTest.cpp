/*
 * Drives a whole sound engine inside a runtime whose clock moves only by hand, and checks what it
 * plays. The fixture registers two banks as text content; BringUp then adds the initializer and a
 * listener, runs frames until the init bank and the test bank are loaded, and empties the journal.
 * From there a test posts events, acts on them or sets parameters, moves time with Frame, and
 * compares voice levels and journal lines. Posts and actions are refused until the engine is up,
 * so BringUp comes first except where the way up, or a refusal before it, is the subject.
 */
#include "engine/sound/SoundEngine.h"

#include "engine/AssetTable.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/sound/SoundInitializer.h"
#include "engine/sound/SoundListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The init bank carries the buses: Music at 0 dB scaled by Music_Volume, UI at -6.0206 dB (half) scaled by
// Sfxs_Volume.
constexpr const char* kInitBank = R"({"bank": "Init",
    "buses": [{"name": "Music", "scaledBy": "Music_Volume"}, {"name": "UI", "gainDb": -6.0206, "scaledBy": "Sfxs_Volume"}],
    "events": []})";
// The four events differ in how they end: Play_Loop never by itself, Play_Pass is a loop with
// passes of 1000 ms, Play_Short ends after 500 ms and Play_Tap after 200 ms. The bank lists no
// buses, because the init bank carries them.
constexpr const char* kTestBank = R"({"bank": "Test", "events": [
    {"name": "Play_Loop", "bus": "Music", "loop": true},
    {"name": "Play_Pass", "bus": "Music", "loop": true, "lengthMs": 1000},
    {"name": "Play_Short", "bus": "Music", "lengthMs": 500},
    {"name": "Play_Tap", "bus": "UI", "lengthMs": 200}]})";

// Gives no address of its own; the content is registered under the bank's name.
const SoundBankReference kTest{"Test", {}};

SoundId Id(const char* name)
{
    return SoundIdFromName(name);
}

// Shared by the engine and the bank manager tests. A new fixture, and so a new runtime and engine,
// is built for each test, so playing ids, parameters and journal times start afresh.
class SoundEngineTest : public testing::Test
{
protected:
    // Only registers the content. Nothing is loaded yet, so a test can still change how a load
    // behaves before it is asked for.
    SoundEngineTest()
    {
        m_runtime.Content().Register("Init", std::make_shared<TextAsset>("Init", kInitBank));
        m_runtime.Content().Register("Test", std::make_shared<TextAsset>("Test", kTestBank));
    }

    // Advances the clock before the tick, so that the tick already sees the new time. With 0
    // seconds a frame still runs, which lets loads make progress while journal times stay where
    // they are.
    void Frame(double seconds = 0.0)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    // The initializer and a default listener on one object, the test bank loaded.
    void BringUp()
    {
        m_holder.AddComponent<SoundInitializer>();
        m_listener = &m_holder.AddComponent<SoundListener>();
        // The frame count is bounded so that an engine that stays down fails the assertion below
        // instead of looping for ever. The frames take no time, so a test starts at 0.00 s.
        for (int i = 0; i < 5 && !m_engine.IsInitialized(); ++i)
            Frame();
        // ASSERT returns from the function it stands in and needs that function to return void,
        // which is why BringUp hands the listener over through a member.
        ASSERT_TRUE(m_engine.IsInitialized());
        m_engine.Banks().LoadBank(kTest);
        for (int i = 0; i < 5 && !m_engine.Banks().IsLoaded(kTest); ++i)
            Frame();
        ASSERT_TRUE(m_engine.Banks().IsLoaded(kTest));
        // Drops what coming up has written, so that tests can compare the whole journal with their
        // own lines.
        m_engine.Journal().Clear();
    }

    // A voice that has ended gives -1, which no level reaches, so it cannot be mistaken for a
    // silent voice at 0.
    [[nodiscard]] double LevelOf(PlayingId playing) const
    {
        const auto voice = m_engine.Voice(playing);
        return voice ? voice->Level : -1.0;
    }

    // The journal's lines from the first one of the kinds a test looks at.
    [[nodiscard]] std::vector<std::string> Lines() const
    {
        // Takes the entries unfiltered and oldest first, so an unexpected extra entry also fails a
        // comparison.
        std::vector<std::string> lines;
        for (const auto& entry : m_engine.Journal().Entries())
            lines.push_back(entry.Line());
        return lines;
    }

    // Members are initialised in the order they are declared: the runtime needs the clock, and the
    // engine and both objects come from the runtime.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
    SoundEngine& m_engine = SoundEngine::Of(m_runtime);
    GameObject& m_holder = m_runtime.CreateObject("SoundEngineInitializer");
    GameObject& m_player = m_runtime.CreateObject("player");
    // Null until BringUp sets it; tests that skip BringUp must not use it.
    SoundListener* m_listener = nullptr;
};

TEST_F(SoundEngineTest, ComesUpOnceTheInitializerStartedAndTheInitBankLoaded)
{
    // Has to be set before the first frame asks for the bank. The request goes out in frame 1 and
    // takes three more, so the engine is still down after frame 3 and up after frame 4.
    m_runtime.Content().SetLoadBehaviour("Init", LoadBehaviour::AfterFrames(3));
    m_holder.AddComponent<SoundInitializer>();
    EXPECT_FALSE(m_engine.IsInitialized());
    Frame(); // the initializer starts and asks for the init bank
    EXPECT_EQ(m_engine.Banks().State(SoundBankManager::InitBank()), SoundBankLoadState::Loading);
    Frame();
    Frame();
    EXPECT_FALSE(m_engine.IsInitialized());
    Frame();
    EXPECT_TRUE(m_engine.IsInitialized());
}

// Goes through the refusals one after another on the same engine. None of them may count as a
// played voice, which the total at the end checks.
TEST_F(SoundEngineTest, RefusesPostsWithPlayingIdZero)
{
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Loop"), &m_player), kInvalidPlayingId) << "before initialisation";
    BringUp();
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Missing"), &m_player), kInvalidPlayingId) << "in no loaded bank";
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Loop"), nullptr), kInvalidPlayingId) << "without an object";
    GameObject& gone = m_runtime.CreateObject("gone");
    m_runtime.Destroy(gone);
    // No frame runs between the destruction and the post, so the object is refused at once and not
    // just from the next tick.
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Loop"), &gone), kInvalidPlayingId) << "on a destroyed object";
    m_engine.Banks().UnloadBank(kTest);
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Loop"), &m_player), kInvalidPlayingId) << "after its bank went";
    EXPECT_EQ(m_engine.VoicesPlayed(), 0U);
    // The unload's entry is still the last one, so the refused post after it has written nothing.
    EXPECT_TRUE(m_engine.Journal().Entries().back().Kind == SoundJournalKind::Bank);
}

TEST_F(SoundEngineTest, CountsPlayingIdsFromOne)
{
    BringUp();
    EXPECT_EQ(m_engine.PostEvent(Id("Play_Loop"), &m_player), 1u);
    // The lower-case spelling hashes to the same id as Play_Tap, so it finds the event. Ids start
    // at 1 because 0 is the answer of a refused post.
    EXPECT_EQ(m_engine.PostEvent(Id("play_tap"), &m_player), 2u);
    EXPECT_EQ(m_engine.PlayingCount(), 2U);
}

TEST_F(SoundEngineTest, EndsAVoiceAfterItsLengthOnUnscaledTime)
{
    BringUp();
    ASSERT_TRUE(m_runtime.SetTimeScale(0.1f)); // slow motion does not slow sound
    // Moves the clock off zero first, so that the length must be counted from the post at 1.00 s
    // and not from the engine's start.
    Frame(1.0);
    const PlayingId playing = m_engine.PostEvent(Id("Play_Short"), &m_player);
    Frame(0.25);
    // 0.25 + 0.24 leaves the 500 ms voice 10 ms short of its end; the next 0.01 s reaches it. On
    // scaled time only 0.05 s would have passed by then and the voice would still play.
    Frame(0.24);
    EXPECT_TRUE(m_engine.Voice(playing));
    Frame(0.01);
    EXPECT_FALSE(m_engine.Voice(playing));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound 1.00s: start Play_Short on player (Music 1.00)",
                                                 "sound 1.50s: end Play_Short on player (Music 0.00)"}));
}

TEST_F(SoundEngineTest, PlaysALoopUntilItIsStopped)
{
    BringUp();
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    // Ten frames of 60 s make the position 600 s. It keeps growing and does not wrap.
    for (int i = 0; i < 10; ++i)
        Frame(60.0);
    ASSERT_TRUE(m_engine.Voice(playing));
    EXPECT_DOUBLE_EQ(m_engine.Voice(playing)->PositionSeconds, 600.0);
    EXPECT_EQ(m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Stop, &m_player, 0,
                                            TransitionCurve::TransCurve_Linear),
              SoundResult::Success);
    // With a fade time of 0 the stop takes effect inside the call, so the voice is gone before
    // another frame runs. The stop line still shows the level from before it, and the end line
    // shows 0.
    EXPECT_FALSE(m_engine.Voice(playing));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound 0.00s: start Play_Loop on player (Music 1.00)",
                                                 "sound 600.00s: stop Play_Loop on player (Music 1.00)",
                                                 "sound 600.00s: end Play_Loop on player (Music 0.00)"}));
}

// LevelAtHalf is 1 - TransitionFraction(Curve, 0.5), since a fade out from level 1 has that much
// left to go.
struct FadeCase
{
    const char* Name;
    TransitionCurve Curve;
    double LevelAtHalf; // 250 ms into a 500 ms fade out
};

// Adds the parameter through WithParamInterface, because the base fixture is already a
// testing::Test.
class SoundEngineFadeOut : public SoundEngineTest, public testing::WithParamInterface<FadeCase>
{
};

TEST_P(SoundEngineFadeOut, FollowsItsCurveAndEndsTheVoice)
{
    BringUp();
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Stop, &m_player, 500, GetParam().Curve);
    // A frame in which no time passes must leave the fade at its start, whatever the curve.
    Frame(0.0);
    EXPECT_NEAR(LevelOf(playing), 1.0, 1e-9);
    Frame(0.25);
    EXPECT_NEAR(LevelOf(playing), GetParam().LevelAtHalf, 1e-4);
    Frame(0.25);
    EXPECT_FALSE(m_engine.Voice(playing));
    // The level is written at the start and end of the fade but not on the way, although the frame
    // at 0.25 s changes it for most curves. This is why one list of lines fits all the cases.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound 0.00s: start Play_Loop on player (Music 1.00)",
                                                 "sound 0.00s: stop Play_Loop on player (Music 1.00)",
                                                 "sound 0.00s: level Play_Loop on player (Music 1.00)",
                                                 "sound 0.50s: level Play_Loop on player (Music 0.00)",
                                                 "sound 0.50s: end Play_Loop on player (Music 0.00)"}));
}

// Log3 has travelled 1 - 0.5^4 = 0.9375 at half time, which leaves 0.0625; Exp3 is its mirror.
// Sine has travelled sin(45°) = 0.70711, which leaves 0.29289. Constant holds 1.0 until the end.
// InvSCurve, Linear and SCurve all pass through 0.5 here, so this point cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(Curves, SoundEngineFadeOut,
                         testing::Values(FadeCase{"Log3", TransitionCurve::TransCurve_Log3, 0.0625},
                                         FadeCase{"Sine", TransitionCurve::TransCurve_Sine, 0.29289},
                                         FadeCase{"Log1", TransitionCurve::TransCurve_Log1, 0.25},
                                         FadeCase{"InvSCurve", TransitionCurve::TransCurve_InvSCurve, 0.5},
                                         FadeCase{"Linear", TransitionCurve::TransCurve_Linear, 0.5},
                                         FadeCase{"SCurve", TransitionCurve::TransCurve_SCurve, 0.5},
                                         FadeCase{"Exp1", TransitionCurve::TransCurve_Exp1, 0.75},
                                         FadeCase{"SineRecip", TransitionCurve::TransCurve_SineRecip, 0.70711},
                                         FadeCase{"Exp3", TransitionCurve::TransCurve_Exp3, 0.9375},
                                         FadeCase{"LastFadeCurveWithoutAnEarlierFade",
                                                  TransitionCurve::TransCurve_LastFadeCurve, 0.5},
                                         FadeCase{"Constant", TransitionCurve::TransCurve_Constant, 1.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SoundEngineTest, CurvesTellTheSymmetricShapesApartAtAQuarter)
{
    // At a quarter of the way the S-curve has travelled less than linear and its inverse more.
    EXPECT_NEAR(TransitionFraction(TransitionCurve::TransCurve_SCurve, 0.25), 0.14645, 1e-4);
    // acos(1 - 2 * 0.25) is 60 degrees, a third of the half turn it is divided by. The S-curve
    // above gives 0.5 - 0.5 * cos(45°) = 0.14645.
    EXPECT_NEAR(TransitionFraction(TransitionCurve::TransCurve_InvSCurve, 0.25), 0.33333, 1e-4);
}

TEST_F(SoundEngineTest, LastFadeCurveTakesTheVoicesPreviousShape)
{
    BringUp();
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Pause, &m_player, 500,
                                  TransitionCurve::TransCurve_Exp1);
    // Runs the pause's fade to its end. Only then is the voice expected to be paused, and Exp1 is
    // the shape it remembers.
    Frame(0.5);
    ASSERT_TRUE(m_engine.Voice(playing)->Paused);
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Resume, &m_player, 500,
                                  TransitionCurve::TransCurve_LastFadeCurve);
    Frame(0.25);
    // Exp1 gives 0.5 * 0.5 = 0.25; the linear fallback for a voice without an earlier fade would
    // give 0.5.
    EXPECT_NEAR(LevelOf(playing), 0.25, 1e-9); // Exp1 halfway up
}

TEST_F(SoundEngineTest, PauseHoldsTheVoicesPlaceUntilResumed)
{
    BringUp();
    const PlayingId playing = m_engine.PostEvent(Id("Play_Short"), &m_player);
    Frame(0.2);
    // A null object means the action reaches the event's voices on every object.
    m_engine.ExecuteActionOnEvent(Id("Play_Short"), SoundEventAction::Pause, nullptr, 0,
                                  TransitionCurve::TransCurve_Linear);
    Frame(5.0);
    ASSERT_TRUE(m_engine.Voice(playing));
    EXPECT_TRUE(m_engine.Voice(playing)->Paused);
    EXPECT_EQ(LevelOf(playing), 0.0);
    // The 5 s spent paused do not count: the place stays at 0.2 s and 0.3 s of the 500 ms remain.
    // After the resume at 5.20 s, 0.29 s is not yet enough and 0.01 s more ends the voice at 5.50
    // s.
    EXPECT_NEAR(m_engine.Voice(playing)->PositionSeconds, 0.2, 1e-9);
    m_engine.ExecuteActionOnEvent(Id("Play_Short"), SoundEventAction::Resume, nullptr, 0,
                                  TransitionCurve::TransCurve_Linear);
    Frame(0.29);
    EXPECT_EQ(LevelOf(playing), 1.0);
    Frame(0.01);
    EXPECT_FALSE(m_engine.Voice(playing));
    // Pause and resume without a fade write their own lines but no level lines, although the level
    // went to 0 and back.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound 0.00s: start Play_Short on player (Music 1.00)",
                                                 "sound 0.20s: pause Play_Short on player (Music 1.00)",
                                                 "sound 5.20s: resume Play_Short on player (Music 1.00)",
                                                 "sound 5.50s: end Play_Short on player (Music 0.00)"}));
}

TEST_F(SoundEngineTest, BreakEndsALoopAtTheEndOfItsPass)
{
    BringUp();
    const PlayingId pass = m_engine.PostEvent(Id("Play_Pass"), &m_player);
    const PlayingId loop = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    // Puts Play_Pass 0.3 s into its second pass of 1 s, so a break has 0.7 s left to play: at 1.9
    // s the voice is still there, at 2.0 s it has ended.
    Frame(1.3);
    m_engine.ExecuteActionOnEvent(Id("Play_Pass"), SoundEventAction::Break, &m_player, 0,
                                  TransitionCurve::TransCurve_Linear);
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Release_Envelope, &m_player, 0,
                                  TransitionCurve::TransCurve_Linear);
    Frame(0.6);
    EXPECT_TRUE(m_engine.Voice(pass));
    Frame(0.1);
    EXPECT_FALSE(m_engine.Voice(pass)) << "ends at 2 s, the end of its second pass";
    EXPECT_TRUE(m_engine.Voice(loop)) << "without envelopes a release changes nothing";
}

// Two voices of one event live side by side on two objects. Naming the object stops just its
// voice; the null object then takes the one that is left.
TEST_F(SoundEngineTest, ActsOnTheEventOnOneObjectOrOnEveryObject)
{
    BringUp();
    GameObject& other = m_runtime.CreateObject("other");
    const PlayingId mine = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    const PlayingId theirs = m_engine.PostEvent(Id("Play_Loop"), &other);
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Stop, &other, 0,
                                  TransitionCurve::TransCurve_Linear);
    EXPECT_TRUE(m_engine.Voice(mine));
    EXPECT_FALSE(m_engine.Voice(theirs));
    m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Stop, nullptr, 0,
                                  TransitionCurve::TransCurve_Linear);
    EXPECT_EQ(m_engine.PlayingCount(), 0U);
}

TEST_F(SoundEngineTest, RefusesActionsItCannotDo)
{
    EXPECT_EQ(m_engine.ExecuteActionOnEvent(Id("Play_Loop"), SoundEventAction::Stop, nullptr, 0,
                                            TransitionCurve::TransCurve_Linear),
              SoundResult::NotInitialized);
    BringUp();
    // Action, fade time and curve are plain integers so that a case can hold values outside the
    // enumerations: 5 is refused as an action, and 11 comes right after TransCurve_Constant, which
    // is 10.
    struct Case
    {
        SoundId Event;
        std::int32_t Action;
        std::int32_t Ms;
        std::int32_t Curve;
        SoundResult Expected;
    };
    // The first row succeeds and each other row changes one value of it, so the result can be
    // blamed on that value. Curve 4 is linear.
    const Case cases[] = {
        {Id("Play_Loop"), 0, 0, 4, SoundResult::Success}, // nothing playing: nothing to act on
        {Id("Play_Missing"), 0, 0, 4, SoundResult::IdNotFound}, {kInvalidSoundId, 0, 0, 4, SoundResult::InvalidId},
        {Id("Play_Loop"), 5, 0, 4, SoundResult::UnknownAction}, {Id("Play_Loop"), 0, 0, 11, SoundResult::UnknownCurve},
        {Id("Play_Loop"), 0, -1, 4, SoundResult::InvalidValue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.ExecuteActionOnEvent(c.Event, static_cast<SoundEventAction>(c.Action), nullptr, c.Ms,
                                                static_cast<TransitionCurve>(c.Curve)),
                  c.Expected)
            << "action " << c.Action << " curve " << c.Curve << " ms " << c.Ms;
}

TEST_F(SoundEngineTest, ScalesABusByItsGlobalParameter)
{
    BringUp();
    const PlayingId music = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    const PlayingId tap = m_engine.PostEvent(Id("Play_Tap"), &m_player);
    // 10^(-6.0206 / 20) is 0.5. No parameter has been set yet, so nothing else scales the bus.
    EXPECT_NEAR(LevelOf(tap), 0.5, 1e-4); // the UI bus's -6 dB
    EXPECT_EQ(m_engine.SetRTPCValue(Id("Music_Volume"), 0.4f, nullptr), SoundResult::Success);
    EXPECT_EQ(m_engine.SetRTPCValue(Id("Sfxs_Volume"), 0.5f, nullptr), SoundResult::Success);
    // The new levels hold without a frame in between. The tap multiplies bus gain and parameter:
    // 0.5 * 0.5 = 0.25. The tolerance for the music allows for 0.4f not being exactly 0.4 as a
    // double.
    EXPECT_NEAR(LevelOf(music), 0.4, 1e-6);
    EXPECT_NEAR(LevelOf(tap), 0.25, 1e-4);
    const auto lines = Lines();
    // Two start lines, then a parameter line and a level line for each of the two calls. Asserted,
    // because the lines below index into the list.
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[2], "sound 0.00s: parameter Music_Volume on global (Music 0.40)");
    EXPECT_EQ(lines[3], "sound 0.00s: level Play_Loop on player (Music 0.40)");
    EXPECT_EQ(lines[5], "sound 0.00s: level Play_Tap on player (UI 0.25)");
    // An object's own value comes before the global one.
    m_engine.SetRTPCValue(Id("Music_Volume"), 0.1f, &m_player);
    EXPECT_NEAR(LevelOf(music), 0.1, 1e-6);
    // Changing the global value must not reach a voice whose object has a value of its own: it
    // stays at 0.1.
    m_engine.SetRTPCValue(Id("Music_Volume"), 0.9f, nullptr);
    EXPECT_NEAR(LevelOf(music), 0.1, 1e-6);
}

TEST_F(SoundEngineTest, FadesAParameterAndJournalsTheLevelAtItsStartAndEnd)
{
    BringUp();
    const PlayingId music = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    // The parameter was never set, so the fade sets out from 1, the value at which it leaves the
    // bus unchanged. Half of 1000 ms on the linear curve gives 0.5.
    m_engine.SetRTPCValue(Id("Music_Volume"), 0.0f, nullptr, 1000, TransitionCurve::TransCurve_Linear);
    Frame(0.5);
    EXPECT_NEAR(LevelOf(music), 0.5, 1e-9);
    // Reading the parameter during a fade gives the value reached so far, not the target.
    EXPECT_NEAR(*m_engine.ParameterValue(Id("Music_Volume"), nullptr), 0.5, 1e-9);
    Frame(0.5);
    EXPECT_EQ(LevelOf(music), 0.0);
    const auto lines = Lines();
    EXPECT_EQ(lines.back(), "sound 1.00s: level Play_Loop on player (Music 0.00)");
    // The line before the last is still the one from the fade's start, so the 0.5 at half time was
    // not written.
    EXPECT_EQ(lines[lines.size() - 2], "sound 0.00s: level Play_Loop on player (Music 1.00)");
}

// Covers NaN and both infinities. The value set first must survive each refusal, because a NaN
// stored as a parameter would spread into the levels computed from it.
TEST_F(SoundEngineTest, RefusesAValueThatIsNotFiniteAndKeepsTheOldOne)
{
    BringUp();
    m_engine.SetRTPCValue(Id("Music_Volume"), 0.4f, nullptr);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
    {
        EXPECT_EQ(m_engine.SetRTPCValue(Id("Music_Volume"), bad, nullptr), SoundResult::InvalidValue) << bad;
        EXPECT_NEAR(*m_engine.ParameterValue(Id("Music_Volume"), nullptr), 0.4, 1e-6) << bad;
    }
}

TEST_F(SoundEngineTest, SoundsNothingWithoutAnEnabledDefaultListener)
{
    BringUp();
    // This is the only listener, so nothing can hear from here on; the post must still succeed and
    // start a voice at level 0.
    m_listener->SetEnabled(false);
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    EXPECT_EQ(LevelOf(playing), 0.0);
    m_listener->SetEnabled(true);
    m_listener->SetIsDefaultListener(false);
    Frame(1.0);
    EXPECT_EQ(LevelOf(playing), 0.0) << "a listener without the default mark hears nothing";
    m_listener->SetIsDefaultListener(true);
    Frame(1.0);
    EXPECT_EQ(LevelOf(playing), 1.0);
    EXPECT_DOUBLE_EQ(m_engine.Voice(playing)->PositionSeconds, 2.0) << "voices go on unheard";
    // The mark came back at 1.00 s, but the level line carries 2.00 s, the time of the frame that
    // followed. The second without the mark wrote nothing, since the level stayed at 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound 0.00s: start Play_Loop on player (Music 0.00)",
                                                 "sound 2.00s: level Play_Loop on player (Music 1.00)"}));
}

TEST_F(SoundEngineTest, EndsTheVoicesOfAnObjectThatGoes)
{
    BringUp();
    GameObject& other = m_runtime.CreateObject("other");
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &other);
    m_runtime.Destroy(other);
    // The voice is looked at after a frame, so the test leaves open whether it ends in the call or
    // in the tick.
    Frame(0.1);
    EXPECT_FALSE(m_engine.Voice(playing));
    EXPECT_EQ(m_engine.Journal().Entries().back().Kind, SoundJournalKind::End);
}

TEST_F(SoundEngineTest, KeepsStatesGlobalAndSwitchesPerObject)
{
    BringUp();
    EXPECT_EQ(m_engine.SetState(Id("Mood"), Id("Calm")), SoundResult::Success);
    EXPECT_EQ(m_engine.SetSwitch(Id("Surface"), Id("Grass"), &m_player), SoundResult::Success);
    // A switch belongs to an object, so unlike a state or a parameter it has no global form and
    // null is refused.
    EXPECT_EQ(m_engine.SetSwitch(Id("Surface"), Id("Stone"), nullptr), SoundResult::InvalidObject);
    EXPECT_EQ(m_engine.SetState(Id("Mood"), kInvalidSoundId), SoundResult::InvalidId);
    EXPECT_EQ(m_engine.State(Id("Mood")), Id("Calm"));
    EXPECT_EQ(m_engine.Switch(Id("Surface"), m_player), Id("Grass"));
    EXPECT_FALSE(m_engine.Switch(Id("Surface"), m_holder));
    // A reference, not a copy, so the entry written by the last SetState shows up in it. The size
    // of 2 also proves that the two refused calls wrote nothing.
    const auto& entries = m_engine.Journal().Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].Kind, SoundJournalKind::State);
    EXPECT_EQ(entries[0].Event, std::to_string(Id("Mood")) + "/" + std::to_string(Id("Calm"))) << "ids not named";
    EXPECT_EQ(entries[1].Kind, SoundJournalKind::Switch);
    EXPECT_EQ(entries[1].Object, "player");
    // Setting by name gives the journal the names to write; setting by id above left it only the
    // numbers.
    EXPECT_EQ(m_engine.SetState("Mood", "Storm"), SoundResult::Success);
    EXPECT_EQ(m_engine.State(Id("Mood")), Id("Storm"));
    EXPECT_EQ(entries.back().Event, "Mood/Storm");
}

TEST_F(SoundEngineTest, GoesDownWithItsInitializer)
{
    BringUp();
    const PlayingId playing = m_engine.PostEvent("Play_Loop", &m_player);
    ASSERT_NE(playing, kInvalidPlayingId);
    // Destroys the component and leaves its object alive. The effects are checked without a frame:
    // voices end, and the test bank is unloaded although BringUp's hold on it was never given
    // back.
    m_runtime.Destroy(*m_holder.GetComponent<SoundInitializer>());
    EXPECT_FALSE(m_engine.IsInitialized());
    EXPECT_EQ(m_engine.PlayingCount(), 0U);
    EXPECT_EQ(m_engine.Banks().State(kTest), SoundBankLoadState::Unloaded);
    EXPECT_EQ(m_engine.PostEvent("Play_Loop", &m_player), kInvalidPlayingId);
}

TEST_F(SoundEngineTest, TellsTheAppOfEachEntryAsItIsWritten)
{
    BringUp();
    std::vector<std::string> printed;
    // Set after BringUp, so the entries of coming up are not among the printed lines.
    m_engine.Journal().SetWriteListener([&](const SoundJournalEntry& entry) { printed.push_back(entry.Line()); });
    static_cast<void>(m_engine.PostEvent(Id("Play_Tap"), &m_player));
    Frame(0.2);
    EXPECT_EQ(printed, (std::vector<std::string>{"sound 0.00s: start Play_Tap on player (UI 0.50)",
                                                 "sound 0.20s: end Play_Tap on player (UI 0.00)"}));
}

// Writes one entry more than fit, stamped with the times 0, 1, 2 and so on. The entry at time 0
// has to make room, so the front is the one at 1, while Written goes on counting what was dropped.
TEST(SoundJournal, KeepsTheLastEntriesAndCountsEveryOne)
{
    SoundJournal journal;
    for (std::size_t i = 0; i <= SoundJournal::kMaxEntries; ++i)
        journal.Write({SoundJournalKind::Start, static_cast<double>(i), "E", 1, 1, "o", "B", 1, 0});
    EXPECT_EQ(journal.Written(), SoundJournal::kMaxEntries + 1);
    ASSERT_EQ(journal.Entries().size(), SoundJournal::kMaxEntries);
    EXPECT_EQ(journal.Entries().front().TimeSeconds, 1.0) << "the oldest went";
}

// Uses the engine's fixture unchanged and gives the bank tests a suite name of their own.
class SoundBankManagerTest : public SoundEngineTest
{
};

// Loads by hand without BringUp, to see the states on the way. The first frame finishes the init
// bank and lets the waiting bank start; its two frames then pass before it is loaded.
TEST_F(SoundBankManagerTest, WaitsForTheInitBankThenLoadsOverFrames)
{
    m_runtime.Content().SetLoadBehaviour("Test", LoadBehaviour::AfterFrames(2));
    auto& banks = m_engine.Banks();
    banks.LoadBank(kTest);
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::WaitingForInitBank);
    banks.LoadInitBank();
    Frame();
    EXPECT_TRUE(banks.IsInitBankLoaded());
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Loading);
    Frame();
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Loading);
    Frame();
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Loaded);
    EXPECT_EQ(banks.LoadedBankNames(), (std::vector<std::string>{"Init", "Test"}));
}

// A failed init bank must not fail the banks that wait for it. The test bank is asked for once and
// still loads after the retry, within the two frames that follow.
TEST_F(SoundBankManagerTest, KeepsBanksWaitingWhileTheInitBankFailsAndLoadsThemOnItsRetry)
{
    m_runtime.Content().SetLoadBehaviour("Init", LoadBehaviour::Fail("offline"));
    auto& banks = m_engine.Banks();
    banks.LoadInitBank();
    banks.LoadBank(kTest);
    Frame();
    EXPECT_EQ(banks.State(SoundBankManager::InitBank()), SoundBankLoadState::LoadFailed);
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::WaitingForInitBank);
    m_runtime.Content().SetLoadBehaviour("Init", LoadBehaviour::Normal());
    banks.LoadInitBank();
    Frame();
    Frame();
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Loaded);
}

TEST_F(SoundBankManagerTest, UnloadsAtTheLastHolder)
{
    BringUp();
    auto& banks = m_engine.Banks();
    // A second hold on top of BringUp's. The first unload gives back one and the bank stays; the
    // second gives back the last, and the bank and its voice go.
    banks.LoadBank(kTest);
    const PlayingId playing = m_engine.PostEvent(Id("Play_Loop"), &m_player);
    banks.UnloadBank(kTest);
    EXPECT_TRUE(banks.IsLoaded(kTest));
    banks.UnloadBank(kTest);
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Unloaded);
    EXPECT_FALSE(m_engine.Voice(playing)) << "a bank's voices go with it";
    banks.UnloadBank(kTest); // not held: nothing happens
    EXPECT_EQ(banks.State(kTest), SoundBankLoadState::Unloaded);
}

// One way for a load to fail after the init bank is up, with a fragment its error must contain.
struct FailedLoad
{
    const char* Name;
    const char* Address;
    const char* Text; // registered under the address; null: a content failure
    const char* ErrorHas;
};

class SoundBankManagerFails : public SoundBankManagerTest, public testing::WithParamInterface<FailedLoad>
{
};

TEST_P(SoundBankManagerFails, AsContentOrTheReaderDoes)
{
    BringUp();
    const auto& c = GetParam();
    if (c.Text != nullptr)
        m_runtime.Content().Register(c.Address, std::make_shared<TextAsset>(c.Address, c.Text));
    else
        m_runtime.Content().SetLoadBehaviour(c.Address, LoadBehaviour::Fail("download failed"));
    // The name is Broken in each case while the address varies, so the content is looked up by the
    // address and the name is free to disagree with it.
    const SoundBankReference bank{"Broken", c.Address};
    m_engine.Banks().LoadBank(bank);
    Frame();
    EXPECT_EQ(m_engine.Banks().State(bank), SoundBankLoadState::LoadFailed);
    EXPECT_NE(m_engine.Banks().LoadError(bank).find(c.ErrorHas), std::string::npos) << m_engine.Banks().LoadError(bank);
    // For a bank's entry the Bus field carries the outcome of the load instead of a bus.
    EXPECT_EQ(m_engine.Journal().Entries().back().Bus, "load failed");
}

// The three cases fail at different stages: the content cannot be had, the text does not parse, or
// a well-formed bank calls itself Other where Broken was asked for.
INSTANTIATE_TEST_SUITE_P(Cases, SoundBankManagerFails,
                         testing::Values(FailedLoad{"UnknownAddress", "Nowhere", nullptr, "download failed"},
                                         FailedLoad{"NotJson", "BrokenText", "{oops", "not JSON"},
                                         FailedLoad{"AnotherBanksFile", "Other", R"({"bank": "Other", "events": []})",
                                                    "names bank Other"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
