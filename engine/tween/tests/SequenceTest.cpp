// Sequences: the terms every animated screen is written in, and timelines sampled at given times.

#include "engine/tween/Sequence.h"

#include "engine/tween/TweenLibrary.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;
using Testing::SteppedLibrary;

// Two floats, a trace of what happened, and a library: what each term case acts on.
struct Stage : SteppedLibrary
{
    // Both floats start at 0 and the moves end at 1 by default, so a printed value is also the
    // progress of its move.
    float X = 0;
    float Y = 0;
    std::string Trace;

    TweenHandle MoveX(float end = 1.0f, double duration = 1.0) { return Move(X, end, duration); }
    TweenHandle MoveY(float end = 1.0f, double duration = 1.0) { return Move(Y, end, duration); }
    TweenHandler Mark(std::string text)
    {
        // The text is copied into the handler but the trace is reached through this, so the stage
        // must stay in place for as long as the handler can run.
        return [this, text]
        {
            Trace += text + ";";
        };
    }
    // x over 1 s with callbacks at its middle and its end.
    SequenceHandle MarkedLine()
    {
        // InsertCallback leaves the length at 1 s, and AppendCallback lands at that end, just
        // ahead of completion. Played through, the marks read half, end, complete; the two
        // Complete cases differ in whether the first two appear.
        return Library.CreateSequence()
            .Append(MoveX())
            .InsertCallback(0.5, Mark("half"))
            .AppendCallback(Mark("end"))
            .OnComplete(Mark("complete"));
    }
    void Note()
    {
        char line[64];
        // Three decimals keep float rounding out of the text comparison, and snprintf cuts off
        // whatever would not fit the buffer.
        std::snprintf(line, sizeof line, "x=%.3f y=%.3f;", X, Y);
        Trace += line;
    }
};

// One row of the table: Act builds and steps a timeline on a fresh stage, and Expected is the
// whole trace it must leave, so a missing, extra or misplaced mark fails the case.
struct TermCase
{
    const char* Name;
    std::function<void(Stage&)> Act;
    const char* Expected;
};

const TermCase kTerms[] = {
    {"AppendPlacesAtTheEnd",
     [](Stage& s)
     {
         // No handle is kept: a sequence plays without one. X runs from 0 to 1 and Y from 1 to 2,
         // so at 1.5 s Y is halfway.
         s.Library.CreateSequence().Append(s.MoveX()).Append(s.MoveY());
         s.Begin();
         s.Frames(3, 0.5);
         s.Note();
     },
     "x=1.000 y=0.500;"},
    {"JoinPlacesAtTheStartOfTheItemBefore",
     [](Stage& s)
     {
         // Y joins X at 0.5, not at the sequence's end. At 0.75 both have run 0.25 s, a quarter of
         // X and half of Y.
         s.Library.CreateSequence().AppendInterval(0.5).Append(s.MoveX()).Join(s.MoveY(1.0f, 0.5));
         s.Begin();
         s.Frame(0.75);
         s.Note();
     },
     "x=0.250 y=0.500;"},
    {"InsertPlacesAtAnAbsoluteTime",
     [](Stage& s)
     {
         // Y runs from 0.25 to 0.75 whatever was appended before it, so at 0.5 it is halfway, as X
         // is.
         s.Library.CreateSequence().Append(s.MoveX()).Insert(0.25, s.MoveY(1.0f, 0.5));
         s.Begin();
         s.Frame(0.5);
         s.Note();
     },
     "x=0.500 y=0.500;"},
    {"PrependMovesWhatIsPlacedLater",
     [](Stage& s)
     {
         // Y takes the first second and pushes X to 1..2. At 0.5 X has not begun; at 1.5 it is
         // halfway.
         s.Library.CreateSequence().Append(s.MoveX()).Prepend(s.MoveY());
         s.Begin();
         s.Frame(0.5);
         s.Note();
         s.Frame(1.0);
         s.Note();
     },
     "x=0.000 y=0.500;x=0.500 y=1.000;"},
    {"IntervalsExtendAndShift",
     [](Stage& s)
     {
         // The prepended interval moves X to 0.5..1.5 and the appended one extends the end to 2.0.
         // The frames stop at 1.0, 1.75 and 2.0, so X is done at the second stop while both marks
         // still wait for the third.
         s.Library.CreateSequence()
             .Append(s.MoveX())
             .PrependInterval(0.5)
             .AppendInterval(0.5)
             .AppendCallback(s.Mark("end"))
             .OnComplete(s.Mark("complete"));
         s.Begin();
         s.Frame(1.0);
         s.Note();
         s.Frame(0.75);
         s.Note();
         s.Frame(0.25);
     },
     "x=0.500 y=0.000;x=1.000 y=0.000;end;complete;"},
    {"CallbacksRunInTimelineOrder",
     [](Stage& s)
     {
         // The callbacks sit at 0, 0.5 and 1.0 but are added in another order. One step over the
         // whole timeline must still run them by position.
         s.Library.CreateSequence()
             .Append(s.MoveX())
             .AppendCallback(s.Mark("appended"))
             .InsertCallback(0.5, s.Mark("inserted"))
             .PrependCallback(s.Mark("prepended"));
         s.Begin();
         s.Frame(2.0);
     },
     "prepended;inserted;appended;"},
    {"HeldWaitsForPlayAndIsKept",
     [](Stage& s)
     {
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).SetHeld();
         s.Begin();
         s.Frame(0.5);
         s.Note();
         sequence.Play();
         // Three frames give 1.5 s for a 1 s move, so it finishes even though the frame right
         // after Play may not move it.
         s.Frames(3, 0.5);
         s.Note();
         // Being held also changes the end: the finished sequence pauses and its handle stays
         // usable, where a free one is discarded.
         s.Trace += sequence.IsActive() ? "kept;" : "gone;";
         s.Trace += sequence.IsPlaying() ? "playing;" : "paused;";
     },
     "x=0.000 y=0.000;x=1.000 y=0.000;kept;paused;"},
    {"FreeIsDiscardedWhenItCompletes",
     [](Stage& s)
     {
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).OnKill(s.Mark("killed"));
         s.Begin();
         s.Frame(1.0);
         s.Trace += sequence.IsActive() ? "kept;" : "gone;";
         // The sum includes the tween inside, so zero shows that it went along with its sequence.
         s.Trace += std::to_string(s.Library.ActiveTweens() + s.Library.ActiveSequences()) + ";";
     },
     "killed;gone;0;"},
    {"PauseHoldsAndPlayResumes",
     [](Stage& s)
     {
         auto sequence = s.Library.CreateSequence().Append(s.MoveX());
         s.Begin();
         s.Frame(0.25);
         sequence.Pause();
         // Time that passes during the pause is lost: the sequence goes on from 0.25 and is not
         // carried forward by this half second.
         s.Frame(0.5);
         s.Note();
         sequence.Play();
         s.Frame(0.5); // played in this frame: moves from the next one
         s.Frame(0.5);
         s.Note();
     },
     "x=0.250 y=0.000;x=0.750 y=0.000;"},
    {"PlayBackwardsRunsTowardTheStartAndPauses",
     [](Stage& s)
     {
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).SetHeld().Play();
         s.Begin();
         s.Frame(1.0);
         sequence.PlayBackwards();
         // The first frame after a change of direction does not move the playhead, so a zero frame
         // uses it up and the next 0.25 counts in full, from 1.0 down to 0.75.
         s.Frame(0.0);
         s.Frame(0.25);
         s.Note();
         // Longer than the 0.75 that is left: the playhead stops at zero and the sequence pauses
         // there.
         s.Frame(1.0);
         s.Note();
         s.Trace += sequence.IsPlaying() ? "playing;" : "paused;";
         sequence.PlayForward();
         s.Frame(0.0);
         s.Frame(0.5);
         s.Note();
     },
     "x=0.750 y=0.000;x=0.000 y=0.000;paused;x=0.500 y=0.000;"},
    {"RewindRestoresEveryTargetIncludingTheDelayAndPauses",
     [](Stage& s)
     {
         // With the delay, 1.0 s of frames is 0.5 s of timeline. Rewind puts both targets back at
         // once, without a frame, and the delay has to be waited out again after Play.
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).Join(s.MoveY()).SetDelay(0.5).SetHeld().Play();
         s.Begin();
         s.Frame(1.0);
         s.Note();
         sequence.Rewind();
         s.Note();
         sequence.Play();
         s.Frame(0.0);
         s.Frame(0.5); // the delay again
         s.Note();
         s.Frame(0.5);
         s.Note();
     },
     "x=0.500 y=0.500;x=0.000 y=0.000;x=0.000 y=0.000;x=0.500 y=0.500;"},
    {"RestartRewindsAndPlays",
     [](Stage& s)
     {
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).OnStart(s.Mark("start")).SetHeld().Play();
         s.Begin();
         s.Frame(0.75);
         // The start value is back at once, but the start handler runs again only when the
         // sequence next moves, which is why the note comes between the two start marks.
         sequence.Restart();
         s.Note();
         s.Frame(0.5); // restarted in this frame: moves from the next one
         s.Frame(0.25);
         s.Note();
     },
     "start;x=0.000 y=0.000;start;x=0.250 y=0.000;"},
    {"CompleteSkipsTheCallbacksNotReached",
     [](Stage& s)
     {
         auto sequence = s.MarkedLine();
         s.Begin();
         s.Frame(0.25);
         // Called at 0.25, before either callback. X jumps to its end and the completion handler
         // runs, but half and end stay out of the trace.
         sequence.Complete();
         s.Note();
     },
     "complete;x=1.000 y=0.000;"},
    {"CompleteWithCallbacksRunsThemInOrderFirst",
     [](Stage& s)
     {
         auto sequence = s.MarkedLine();
         s.Begin();
         s.Frame(0.25);
         // The flag makes the jump from 0.25 run what lies in between, by position, before the
         // completion handler.
         sequence.Complete(true);
         s.Note();
     },
     "half;end;complete;x=1.000 y=0.000;"},
    {"KillLeavesTargetsWhereTheyAre",
     [](Stage& s)
     {
         auto sequence =
             s.Library.CreateSequence().Append(s.MoveX()).OnComplete(s.Mark("complete")).OnKill(s.Mark("kill"));
         s.Begin();
         s.Frame(0.5);
         // Kill does not count as completion: X stays at 0.5, only the kill handler runs, and the
         // frame after it changes nothing.
         sequence.Kill();
         s.Frame(0.5);
         s.Note();
     },
     "kill;x=0.500 y=0.000;"},
    {"KillWithCompletionCompletesFirst",
     [](Stage& s)
     {
         auto sequence =
             s.Library.CreateSequence().Append(s.MoveX()).OnComplete(s.Mark("complete")).OnKill(s.Mark("kill"));
         s.Begin();
         s.Frame(0.5);
         // The flag finishes the sequence first, so X reaches 1 and completion is reported ahead
         // of the kill.
         sequence.Kill(true);
         s.Note();
     },
     "complete;kill;x=1.000 y=0.000;"},
    {"HandlersOfATweenInsideRunInOrder",
     [](Stage& s)
     {
         // The tween ends at 0.5 while the interval keeps the sequence going until 1.0. The second
         // frame stops at 0.75, so step and complete come from the tween's own end and not from
         // the sequence's.
         auto x =
             s.MoveX(1.0f, 0.5).OnStart(s.Mark("start")).OnStepComplete(s.Mark("step")).OnComplete(s.Mark("complete"));
         s.Library.CreateSequence().Append(x).AppendInterval(0.5);
         s.Begin();
         s.Frame(0.25);
         s.Frame(0.5);
     },
     "start;step;complete;"},
    {"TimeScaleSlowsTheWholeTimeline",
     [](Stage& s)
     {
         s.Library.CreateSequence().Append(s.MoveX()).SetTimeScale(0.5);
         s.Begin();
         s.Frame(1.0);
         s.Note();
     },
     "x=0.500 y=0.000;"},
    {"EndlessRestartingLoopsBeginEachCycleFromTheStartValues",
     [](Stage& s)
     {
         // Five half seconds make two and a half cycles: two are counted, and X is halfway through
         // the third, having begun again from 0 and not from 1.
         auto sequence = s.Library.CreateSequence().Append(s.MoveX()).SetLoops(-1, LoopType::Restart);
         s.Begin();
         s.Frames(5, 0.5);
         s.Note();
         s.Trace += std::to_string(sequence.CompletedLoops()) + ";";
         s.Trace += sequence.IsActive() ? "active;" : "gone;";
     },
     "x=0.500 y=0.000;2;active;"},
};

class SequenceTerm : public testing::TestWithParam<TermCase>
{
};

TEST_P(SequenceTerm, BehavesAsTheTermSays)
{
    Stage stage;
    GetParam().Act(stage);
    // Trace is a std::string, so this compares text and not pointers.
    EXPECT_EQ(stage.Trace, GetParam().Expected);
}

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Terms, SequenceTerm, testing::ValuesIn(kTerms),
                         [](const auto& info) { return std::string(info.param.Name); });

// A toast: content and button panels slide in, hold and slide out; the finish comes at 2D + L + S.
TEST(SequenceTimeline, ToastFromNestedSequencesStartsEachSlideOnTime)
{
    SteppedLibrary s;
    // These place the slides: content in at 0..0.3, button in at 0.1..0.4, content out at
    // 2.1..2.4, button out at 2.2..2.5.
    constexpr double S = 0.3, D = 0.1, L = 2.0;
    float content = 0, button = 0;
    bool finished = false;
    auto slide = [&](float& panel, float to)
    {
        // The exit slides are built while their panels are still at 0, yet must run from 1 to 0.
        // That works only if a move reads its start value when it begins to play and not when it
        // is made.
        return s.Library.CreateSequence().Append(s.Move(panel, to, S)).SetHeld();
    };
    // The callback belongs to the nested sequence and sits at the end of its slide, so finished
    // turns true at 2.2 + 0.3 = 2.5 on the master's clock.
    auto buttonExit = slide(button, 0.0f).AppendCallback([&] { finished = true; });
    auto master = s.Library.CreateSequence()
                      .Insert(0, slide(content, 1.0f))
                      .Insert(D, slide(button, 1.0f))
                      .Insert(D + L, slide(content, 0.0f))
                      .Insert(D + L + D, buttonExit)
                      .SetHeld();
    EXPECT_DOUBLE_EQ(master.Duration(), 2 * D + L + S);
    master.Play();
    s.Begin();
    struct Sample
    {
        double At;
        float Content;
        float Button;
        bool Finished;
    };
    // Progress is time since the slide's start over 0.3. At 0.15 the content has run 0.15 / 0.3 =
    // 1/2 and the button 0.05 / 0.3 = 1/6; at 2.25 the same fractions have been taken off again,
    // leaving 1/2 and 5/6.
    const Sample samples[] = {
        {0.05, 1.0f / 6, 0.0f, false}, {0.1, 1.0f / 3, 0.0f, false},  {0.15, 0.5f, 1.0f / 6, false},
        {2.1, 1.0f, 1.0f, false},      {2.15, 5.0f / 6, 1.0f, false}, {2.2, 2.0f / 3, 1.0f, false},
        {2.25, 0.5f, 5.0f / 6, false}, {2.45, 0.0f, 1.0f / 6, false}, {2.5, 0.0f, 0.0f, true},
    };
    double now = 0;
    for (const auto& sample : samples)
    {
        // Samples hold absolute times, but Frame takes a step, so they must stay in ascending
        // order.
        s.Frame(sample.At - now);
        now = sample.At;
        EXPECT_NEAR(content, sample.Content, 1e-5) << "at " << sample.At;
        EXPECT_NEAR(button, sample.Button, 1e-5) << "at " << sample.At;
        EXPECT_EQ(finished, sample.Finished) << "at " << sample.At;
    }
}

TEST(SequenceTimeline, ASeriesOfThreeRunsOneAfterAnother)
{
    SteppedLibrary s;
    float a = 0, b = 0, c = 0;
    std::string order;
    s.Library.CreateSequence()
        .Append(s.Move(a, 1.0f, 0.5).OnComplete([&] { order += "a"; }))
        .Append(s.Move(b, 1.0f, 0.5).OnComplete([&] { order += "b"; }))
        .Append(s.Move(c, 1.0f, 0.5).OnComplete([&] { order += "c"; }));
    s.Begin();
    s.Frame(0.75);
    EXPECT_EQ(order, "a");
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // This frame goes from 0.75 to 1.5 and passes the ends of b and c together; the handlers must
    // still run in timeline order.
    s.Frame(0.75);
    EXPECT_EQ(order, "abc");
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST(SequenceTimeline, APulseLoopsASetNumberOfTimesUnderAWholeTimelineEase)
{
    SteppedLibrary s;
    float scale = 1;
    int cycles = 0, completions = 0;
    // The ease bends the time of the whole 0.5 s cycle, rise and fall together, and each move then
    // reads its own progress from that bent time.
    auto pulse = s.Library.CreateSequence()
                     .Append(s.Move(scale, 1.2f, 0.25))
                     .Append(s.Move(scale, 1.0f, 0.25))
                     .SetEase(Ease::InOutSine)
                     .SetLoops(3, LoopType::Restart)
                     .OnStepComplete([&] { ++cycles; })
                     .OnComplete([&] { ++completions; });
    s.Begin();
    s.Frame(0.125); // a quarter into the first cycle: InOutSine(0.25) of the timeline
    // InOutSine(0.25) is about 0.146, so the timeline stands at about 0.073 s. That is 0.29 of the
    // 0.25 s rise and gives a scale of about 1.059.
    const double eased = 0.5 * EvaluateEase(Ease::InOutSine, 0.25, {}); // seconds of content, still in the rise
    EXPECT_NEAR(scale, 1.0f + 0.2f * static_cast<float>(eased / 0.25), 1e-5);
    // Twelve frames of 0.125 make 1.5 s, exactly three cycles of 0.5. The last cycle counts as a
    // step as well as the completion.
    s.Frames(11, 0.125);
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FALSE(pulse.IsActive());
}

TEST(SequenceTimeline, ASpeedUpInMidPlayShortensWhatIsLeft)
{
    SteppedLibrary s;
    float x = 0;
    bool done = false;
    auto sequence = s.Library.CreateSequence().Append(s.Move(x, 2.0f, 2.0)).OnComplete([&] { done = true; });
    s.Begin();
    s.Frame(1.0);
    EXPECT_FLOAT_EQ(x, 1.0f);
    // One second of content is left and now takes half a second: each 0.25 frame covers 0.5 s, so
    // x goes 1.0, 1.5, 2.0.
    sequence.SetTimeScale(2.0);
    s.Frame(0.25);
    EXPECT_FLOAT_EQ(x, 1.5f);
    s.Frame(0.25);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

// The demo's timeline: x 0 to 100 over 1 s OutQuad, joined by alpha 1 to 0 over 0.5 s Linear, then 0.25 s; two
// cycles back and forth.
TEST(SequenceTimeline, BackAndForthRunsTheTimelineBackwardsWithoutMirroringTheEase)
{
    SteppedLibrary s;
    float x = 0, alpha = 1;
    auto sequence =
        s.Library.CreateSequence()
            .Append(s.Library.To<float>([&] { return x; }, [&](float v) { x = v; }, 100.0f, 1.0).SetEase(Ease::OutQuad))
            .Join(s.Move(alpha, 0.0f, 0.5))
            .AppendInterval(0.25)
            .SetLoops(2, LoopType::Yoyo)
            .SetHeld()
            .Play();
    s.Begin();
    struct Sample
    {
        double Elapsed;
        float X;
        float Alpha;
    };
    // A cycle lasts 1.25 s, so 2.25 is 1.0 s into the way back and the timeline reads 0.25. There
    // OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so x is 43.75, and alpha is halfway. An ease started
    // afresh for the return would put x at 6.25 instead.
    const Sample samples[] = {{0.5, 75.0f, 0.0f}, {1.25, 100.0f, 0.0f}, {2.25, 43.75f, 0.5f}, {2.5, 0.0f, 1.0f}};
    double now = 0;
    for (const auto& sample : samples)
    {
        while (now < sample.Elapsed)
        {
            // A step of 0.125 is exact in binary, so now meets the sample times without drift and
            // the elapsed time can be compared closely.
            s.Frame(0.125);
            now += 0.125;
        }
        EXPECT_DOUBLE_EQ(sequence.Elapsed(), sample.Elapsed);
        EXPECT_FLOAT_EQ(x, sample.X) << "at " << sample.Elapsed;
        EXPECT_FLOAT_EQ(alpha, sample.Alpha) << "at " << sample.Elapsed;
    }
    // The sequence is held, so its handle still answers after the end.
    EXPECT_TRUE(sequence.IsComplete());
}

TEST(SequenceTimeline, ACallbackAtThePlayheadsRestingPointDoesNotFireAsPlayLeavesIt)
{
    SteppedLibrary s;
    float x = 0;
    int fired = 0;
    auto sequence = s.Library.CreateSequence().Append(s.Move(x, 1.0f, 1.0)).InsertCallback(0.5, [&] { ++fired; });
    s.Begin();
    // Landing exactly on the callback's time counts as reaching it, so it fires here and must not
    // fire again when the playhead leaves.
    s.Frame(0.5);
    EXPECT_EQ(fired, 1);
    sequence.PlayBackwards();
    s.Frame(0.0);
    s.Frame(0.25); // backwards from 0.5: the callback sits at the starting point
    EXPECT_EQ(fired, 1);
    sequence.PlayForward();
    s.Frame(0.0);
    s.Frame(0.5); // forward across 0.5 again
    EXPECT_EQ(fired, 2);
}

TEST(SequenceTimeline, AStepAcrossManyCyclesCountsThemAndRunsOnlyTheLastOnesCallbacks)
{
    SteppedLibrary s;
    float x = 0;
    int callbacks = 0;
    auto sequence =
        s.Library.CreateSequence().Append(s.Move(x, 1.0f, 0.001)).AppendCallback([&] { ++callbacks; }).SetLoops(-1);
    s.Begin();
    s.Frame(1e6 + 0.0005); // a billion cycles in one step
    // 1e6 s divided by 0.001 s per cycle.
    EXPECT_EQ(sequence.CompletedLoops(), 1'000'000'000);
    // The bound is what matters: callbacks of skipped cycles are dropped, so one long frame cannot
    // set off a billion calls.
    EXPECT_LE(callbacks, 2);
    // The remaining 0.0005 is half a cycle; the tolerance covers the rounding of so small a
    // remainder of so large a time.
    EXPECT_NEAR(x, 0.5f, 1e-3);
}

TEST(SequenceTimeline, AnEndlessChildPlaysOneCycleWithAWarning)
{
    // The log must be listening before the sequence is built, because the warning comes from
    // Append and not from playing.
    LogLines log;
    SteppedLibrary s;
    float x = 0;
    bool done = false;
    s.Library.CreateSequence().Append(s.Move(x, 1.0f, 1.0).SetLoops(-1)).OnComplete([&] { done = true; });
    EXPECT_EQ(log.Count("plays one cycle"), 1);
    s.Begin();
    s.Frame(1.0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

// One forbidden edit: Act receives a held sequence of 1 s and a spare float to animate, and Error
// is text that the log must then contain.
struct RefusalCase
{
    const char* Name;
    std::function<void(SteppedLibrary&, SequenceHandle&, float&)> Act;
    const char* Error;
};

const RefusalCase kRefusals[] = {
    {"ATweenAlreadyPlaying",
     [](SteppedLibrary& s, SequenceHandle& sequence, float& x)
     {
         auto tween = s.Move(x, 5.0f, 1.0);
         s.Begin();
         s.Frame(0.5);
         sequence.Append(tween);
     },
     "already playing"},
    {"ATweenInAnotherSequence",
     [](SteppedLibrary& s, SequenceHandle& sequence, float& x)
     {
         auto tween = s.Move(x, 5.0f, 1.0);
         // The other sequence is held and never plays: being placed in it is enough to claim the
         // tween.
         s.Library.CreateSequence().SetHeld().Append(tween);
         sequence.Append(tween);
     },
     "already in a sequence"},
    {"ASequenceIntoItself", [](SteppedLibrary&, SequenceHandle& sequence, float&) { sequence.Append(sequence); },
     "into itself"},
    {"ASequenceIntoItsChild",
     [](SteppedLibrary& s, SequenceHandle& sequence, float&)
     {
         auto child = s.Library.CreateSequence();
         // The child is empty, so this permitted append adds no length and the 1.0 check still
         // holds. The next line would close a loop between the two.
         sequence.Append(child);
         child.Append(sequence);
     },
     "inside a sequence"},
    {"AnythingIntoAStartedSequence",
     [](SteppedLibrary& s, SequenceHandle& sequence, float& x)
     {
         sequence.Play();
         s.Begin();
         s.Frame(0.25);
         // Three kinds of addition in one chain: a refused call still returns a handle that the
         // next can be called on.
         sequence.Append(s.Move(x, 5.0f, 1.0)).AppendInterval(1.0).AppendCallback([] {});
     },
     "has started"},
};

class SequenceRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(SequenceRefusal, SaysWhyAndChangesNothing)
{
    LogLines log;
    SteppedLibrary s;
    float x = 0, y = 0;
    auto sequence = s.Library.CreateSequence().Append(s.Move(y, 1.0f, 1.0)).SetHeld();
    GetParam().Act(s, sequence, x);
    // At least one, since a case may make several refused calls. On failure the last logged line
    // is shown.
    EXPECT_GE(log.Count(GetParam().Error), 1) << (log.Lines().empty() ? "" : log.Lines().back());
    // The additions that carry length would have raised the duration to 2.0 or more had they been
    // accepted.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SequenceRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SequenceTimeline, KillingASequenceKillsItsChildren)
{
    SteppedLibrary s;
    float x = 0;
    auto child = s.Library.CreateSequence().Append(s.Move(x, 1.0f, 1.0));
    auto sequence = s.Library.CreateSequence().Append(child).AppendInterval(1.0);
    // Nested items still count as active: the outer sequence, the child, and the tween inside the
    // child.
    EXPECT_EQ(s.Library.ActiveSequences(), 2);
    EXPECT_EQ(s.Library.ActiveTweens(), 1);
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(s.Library.ActiveSequences() + s.Library.ActiveTweens(), 0);
}

} // namespace
} // namespace Ruvadi::Engine
