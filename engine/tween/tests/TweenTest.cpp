// Single tweens: values, options, handlers, the frame they first move in, misuse and bad input.

#include "engine/tween/TweenLibrary.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;
using Testing::SteppedLibrary;

// Stand for bad durations, delays and time scales in the kBadInput table; values of type float use
// nanf and HUGE_VALF there.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The getter and setter hold a reference to the caller's variable, so it has to stay alive for as
// long as the library may step the tween. Linear easing makes an expected value a plain fraction
// of the way: from 0 to 10 over 1 s is 5 after 0.5 s.
template <typename T> TweenHandle TweenOf(TweenLibrary& library, T& value, T end, double duration)
{
    return library.To<T>([&value] { return value; }, [&value](T v) { value = v; }, end, duration).SetEase(Ease::Linear);
}

TEST(Tween, IntegersAreTruncatedTowardZero)
{
    SteppedLibrary s;
    int up = 0, down = 0;
    TweenOf(s.Library, up, 10, 1.0);
    TweenOf(s.Library, down, -10, 1.0);
    s.Begin();
    // 0.29 of the way to 10 is 2.9 and to -10 is -2.9. Rounding would give 3 and -3, and rounding
    // down would give 2 and -3, so 2 and -2 together pin truncation toward zero.
    s.Frame(0.29);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, -2);
    s.Frame(0.71);
    EXPECT_EQ(up, 10);
    EXPECT_EQ(down, -10);
}

TEST(Tween, VectorsColoursAndDoublesMoveComponentByComponent)
{
    SteppedLibrary s;
    Vector3 v(0, 10, -4);
    Color c(1, 0, 0, 1);
    Vector2 w(2, 2);
    double d = 1;
    TweenOf(s.Library, v, Vector3(4, 0, 4), 2.0);
    TweenOf(s.Library, c, Color(0, 1, 0, 0), 2.0);
    TweenOf(s.Library, w, Vector2(0, 4), 2.0);
    TweenOf(s.Library, d, 3.0, 2.0);
    s.Begin();
    // A quarter of the 2 s has passed, so each component has covered a quarter of its own
    // distance: y goes from 10 towards 0 and reads 7.5, z from -4 towards 4 and reads -2.
    s.Frame(0.5);
    EXPECT_EQ(v, Vector3(1, 7.5f, -2));
    EXPECT_EQ(c, Color(0.75f, 0.25f, 0, 0.75f));
    EXPECT_EQ(w, Vector2(1.5f, 2.5f));
    EXPECT_DOUBLE_EQ(d, 1.5);
}

TEST(Tween, StartValuesAreReadAfterTheDelayAndAFromValueIsAppliedAtOnce)
{
    SteppedLibrary s;
    float late = 0, from = 0;
    TweenOf(s.Library, late, 10.0f, 1.0).SetDelay(0.5);
    TweenOf(s.Library, from, 10.0f, 1.0).From(6.0f);
    // Checked before Begin, so the write has to come from From itself and not from a step.
    EXPECT_EQ(from, 6.0f);
    s.Begin();
    late = 4; // changed during the delay: the tween starts from here
    // Still inside the 0.5 s delay, so the setter must not have changed the 4 written above.
    s.Frame(0.25);
    EXPECT_EQ(late, 4.0f);
    // One second has passed in total, of which the delay took 0.5 s, so the tween is halfway from
    // 4 to 10 and reads 7. The tween without a delay has run its full second.
    s.Frame(0.75);
    EXPECT_FLOAT_EQ(late, 4.0f + 6.0f * 0.5f);
    EXPECT_FLOAT_EQ(from, 10.0f);
}

TEST(Tween, AZeroLengthTweenCompletesAtItsFirstStep)
{
    SteppedLibrary s;
    float value = 0;
    bool done = false;
    TweenOf(s.Library, value, 5.0f, 0.0).OnComplete([&] { done = true; });
    s.Begin();
    // Begin only closes the frame in which the tween was made, so even a zero-length tween has not
    // run yet.
    EXPECT_FALSE(done);
    // No time passes in this frame; being stepped at all is enough to complete the tween.
    s.Frame(0.0);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 5.0f);
}

TEST(Tween, AFrameTimeThatDoesNotSumExactlyStillLandsOnTheEndValue)
{
    SteppedLibrary s;
    float value = 0;
    int completions = 0;
    s.Library.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0)
        .OnComplete([&] { ++completions; });
    s.Begin();
    // Ten additions of 0.1 in double precision give 0.9999999999999999, just short of the 1 s
    // duration. The tween must still complete within these ten frames, once, and write exactly
    // 1.0f, which is why the value is compared with EXPECT_EQ and not with a tolerance.
    s.Frames(10, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST(Tween, SnappingRoundsToWholeUnits)
{
    SteppedLibrary s;
    float value = 0;
    TweenOf(s.Library, value, 10.0f, 1.0).SetSnapping();
    s.Begin();
    // The unsnapped value is 2.6; rounding gives 3 where truncation would give 2.
    s.Frame(0.26);
    EXPECT_EQ(value, 3.0f);
}

TEST(Tween, BackAndForthLoopsRunTheSameEaseBackwards)
{
    SteppedLibrary s;
    float value = 0;
    s.Library.To<float>([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
    s.Begin();
    // 0.25 s into the second cycle, which reads the curve backwards at 0.75. OutQuad gives 0.9375
    // there, so the value is 93.75. Easing the way back afresh from 100 would give 56.25 instead.
    s.Frame(1.25);
    EXPECT_FLOAT_EQ(value, 100.0f * static_cast<float>(EvaluateEase(Ease::OutQuad, 0.75, {})));
    // The second cycle ends where the first began, so two back-and-forth cycles finish on the
    // start value.
    s.Frame(0.75);
    EXPECT_EQ(value, 0.0f);
}

TEST(Tween, HandlersRunInOrderAndOnKillWhenAFreeTweenIsDiscarded)
{
    SteppedLibrary s;
    float value = 0;
    std::string trace;
    TweenOf(s.Library, value, 1.0f, 0.5)
        .SetLoops(2)
        .OnStart([&] { trace += "start;"; })
        .OnUpdate([&] { trace += "u;"; })
        .OnStepComplete([&] { trace += "cycle;"; })
        .OnComplete([&] { trace += "complete;"; })
        .OnKill([&] { trace += "kill;"; });
    // With cycles of 0.5 s the frames end at 0.25, 0.75 and 1.25 s. The first gives "start;u;".
    // The second crosses a cycle end and is split there, giving "u;cycle;u;". The third reaches
    // the end of the last cycle and gives "u;cycle;complete;kill;", the kill coming because a free
    // tween is discarded on completion.
    s.Begin();
    s.Frame(0.25);
    s.Frame(0.5);
    s.Frame(0.5);
    EXPECT_EQ(trace, "start;u;u;cycle;u;u;cycle;complete;kill;");
}

TEST(Tween, AThrowingHandlerIsLoggedWithTheIdAndTheTweenGoesOn)
{
    LogLines log;
    SteppedLibrary s;
    float value = 0;
    bool done = false;
    TweenOf(s.Library, value, 1.0f, 1.0)
        .SetId("pulse")
        .OnUpdate([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { done = true; });
    // Both frames call the throwing handler, so two lines are expected, and neither throw may keep
    // the value from its end or the complete handler from running.
    s.Begin();
    s.Frame(0.5);
    s.Frame(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(log.Count("tween pulse: update handler failed: boom"), 2);
}

TEST(Tween, AThrowingSetterIsLoggedAndTheTweenStillCompletes)
{
    LogLines log;
    SteppedLibrary s;
    int writes = 0;
    bool done = false;
    // The getter returns a constant because nothing is ever stored. Each of the two frames calls
    // the setter, which counts the call before it throws, so writes and log lines must both come
    // to 2.
    s.Library
        .To<float>([] { return 0.0f; },
                   [&](float)
                   {
                       ++writes;
                       throw std::runtime_error("read-only");
                   },
                   1.0f, 1.0)
        .SetId("locked")
        .OnComplete([&] { done = true; });
    s.Begin();
    s.Frames(2, 0.5);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(done);
    EXPECT_EQ(log.Count("tween locked: setter failed: read-only"), 2);
}

TEST(Tween, HandlersMayKillAndMakeTweensFreely)
{
    SteppedLibrary s;
    float a = 0, b = 0, c = 0;
    TweenHandle victim = TweenOf(s.Library, b, 1.0f, 1.0);
    // Declared outside the handler, which runs later inside Frame, so that the handle can still be
    // checked afterwards.
    TweenHandle made;
    TweenOf(s.Library, a, 1.0f, 0.5)
        .OnComplete(
            [&]
            {
                victim.Kill();
                made = TweenOf(s.Library, c, 1.0f, 1.0);
            });
    s.Begin();
    s.Frame(0.5); // a completes: b is killed after this step, c is made and waits for the next one
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    s.Frame(0.5);
    // Unchanged from the frame before, which shows that the killed tween is no longer written,
    // while c has moved for one frame.
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(made.IsActive());
}

TEST(Tween, AStaleHandleDoesNothingAndSaysSoOnce)
{
    LogLines log;
    SteppedLibrary s;
    float value = 0, other = 0;
    TweenHandle stale = TweenOf(s.Library, value, 1.0f, 0.5);
    s.Begin();
    s.Frame(0.5); // free: discarded on completion
    TweenHandle reused = TweenOf(s.Library, other, 1.0f, 1.0);
    EXPECT_EQ(reused.Slot(), stale.Slot()); // the pool hands the slot out again
    EXPECT_FALSE(stale.IsActive());
    // Three calls go through the stale handle but only one line may be logged. None of them may
    // reach the new tween in the same slot, which the IsActive check on the reused handle proves.
    stale.Restart();
    stale.SetTimeScale(3).Kill();
    EXPECT_TRUE(reused.IsActive());
    EXPECT_EQ(log.Count("stale handle"), 1);
    s.Frame(0.5);
    EXPECT_FLOAT_EQ(other, 0.0f); // made in the frame that ended: moves from the next one
    s.Frame(0.5);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST(Tween, CompletingAnEndlessLoopEndsItAtTheEndOfItsCycle)
{
    SteppedLibrary s;
    float value = 0;
    bool done = false;
    // Elapsed and CompletedLoops are read after completion, when the handle of a free tween would
    // already be inactive; hence SetHeld.
    auto tween = TweenOf(s.Library, value, 1.0f, 1.0).SetLoops(-1).SetHeld().Play().OnComplete([&] { done = true; });
    s.Begin();
    // 2.25 s is a quarter into the third cycle. Complete runs that cycle to its end, so the
    // elapsed time becomes 3.0 s with 3 loops done, and the value is the end value.
    s.Frame(2.25);
    tween.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 3.0);
    EXPECT_EQ(tween.CompletedLoops(), 3);
}

TEST(Tween, KillAndCompleteReachPlayablesByTargetAndById)
{
    SteppedLibrary s;
    float a = 0, b = 0, c = 0;
    // Only its address matters: it is the key that ties the first two tweens together.
    int owner = 0;
    TweenOf(s.Library, a, 1.0f, 1.0).SetTarget(&owner);
    TweenOf(s.Library, b, 1.0f, 1.0).SetTarget(&owner);
    TweenOf(s.Library, c, 1.0f, 1.0).SetId("c");
    // Begin is never called here, so completing and killing must also work on playables that have
    // not been stepped. Completing "c" discards it as well, which is why KillId finds nothing at
    // the end.
    EXPECT_EQ(s.Library.CompleteId("c"), 1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(s.Library.KillTarget(&owner), 2);
    EXPECT_EQ(s.Library.ActiveTweens(), 0);
    EXPECT_EQ(s.Library.KillId("c"), 0);
}

TEST(Tween, AZeroLengthEndlessCycleAdvancesOneCyclePerStep)
{
    SteppedLibrary s;
    float value = 0;
    int cycles = 0;
    auto tween = TweenOf(s.Library, value, 1.0f, 0.0).SetLoops(-1).OnStepComplete([&] { ++cycles; });
    s.Begin();
    // A cycle without length fits into a step any number of times, so a step that ran all the
    // cycles it had time for would never return. One cycle per step gives 3 after three frames,
    // whatever their length.
    s.Frames(3, 1.0);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(tween.IsActive());
}

TEST(Tween, AValueTweenReportsEachValue)
{
    SteppedLibrary s;
    std::vector<float> values;
    s.Library.ValueTo(10.0f, 20.0f, 1.0, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    s.Begin();
    s.Frames(4, 0.25);
    // Begin reports no value, so the list holds just the four frames. Quarter steps are exact in
    // binary, which allows comparing the floats for equality.
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST(Tween, ADelayedCallRunsItsCallbackAfterItsTime)
{
    SteppedLibrary s;
    int calls = 0;
    s.Library.DelayedCall(0.5, [&] { ++calls; });
    s.Begin();
    s.Frame(0.25);
    EXPECT_EQ(calls, 0);
    s.Frame(0.25);
    EXPECT_EQ(calls, 1);
    // The call is held by a sequence, which has to be gone once the callback has run.
    EXPECT_EQ(s.Library.ActiveSequences(), 0);
}

TEST(Tween, PooledPlayablesAreReusedWithoutLeaks)
{
    SteppedLibrary s;
    float value = 0;
    // Later rounds can draw on what earlier ones gave back. Both counts have to be exactly 50
    // before the step and 0 after it, so a playable that is not returned shows up at once.
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 50; ++i)
            s.Library.CreateSequence().Append(TweenOf(s.Library, value, 1.0f, 0.1)).AppendCallback([] {});
        EXPECT_EQ(s.Library.ActiveSequences(), 50);
        EXPECT_EQ(s.Library.ActiveTweens(), 50);
        s.Begin();
        s.Frame(0.1);
        EXPECT_EQ(s.Library.ActiveSequences() + s.Library.ActiveTweens(), 0);
    }
}

// One faulty call and what must come of it. Error is a part of the expected log line, not the
// whole. When Made is false the handle must be inactive and the value untouched, and Duration and
// After are not read.
struct BadInputCase
{
    const char* Name;
    std::function<TweenHandle(TweenLibrary&, float&)> Make;
    const char* Error;
    bool Made;
    double Duration; // of the tween made, when made
    float After;     // its value half a second in
};

// After shows which fallback was taken. A bad duration becomes 0, so the tween is already at 1. A
// bad delay becomes 0, and a refused time scale or start value leaves the tween as it was, so it
// is halfway at 0.5. The unknown ease gives 0.75, the OutQuad value at half time, and so does not
// keep the Linear set by TweenOf.
const BadInputCase kBadInput[] = {
    {"NegativeDuration", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, -1.0); }, "0 is used", true, 0,
     1.0f},
    {"NaNDuration", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, kNaN); }, "0 is used", true, 0, 1.0f},
    {"InfiniteDelay", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).SetDelay(kInf); }, "0 is used",
     true, 1, 0.5f},
    {"NaNEnd", [](TweenLibrary& l, float& v) { return TweenOf(l, v, std::nanf(""), 1.0); }, "not finite", false, 0,
     0.0f},
    {"InfiniteFrom", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).From(HUGE_VALF); }, "not finite",
     false, 0, 0.0f},
    {"LoopsBelowMinusOne", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).SetLoops(-5); }, "one cycle",
     true, 1, 0.5f},
    {"NegativeTimeScale", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).SetTimeScale(-2); },
     "refused", true, 1, 0.5f},
    {"NaNTimeScale", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).SetTimeScale(kNaN); }, "refused",
     true, 1, 0.5f},
    {"UnknownEase", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).SetEase(static_cast<Ease>(1000)); },
     "not an ease", true, 1, 0.75f},
    {"AFromValueOfAnotherType", [](TweenLibrary& l, float& v) { return TweenOf(l, v, 1.0f, 1.0).From(3); },
     "another type", true, 1, 0.5f},
};

class TweenBadInput : public testing::TestWithParam<BadInputCase>
{
};

TEST_P(TweenBadInput, IsAnErrorAndNothingBreaks)
{
    // Has to exist before Make runs, because the errors are logged while the tween is being set
    // up.
    LogLines log;
    SteppedLibrary s;
    float value = 0;
    TweenHandle tween = GetParam().Make(s.Library, value);
    EXPECT_GE(log.Count(GetParam().Error), 1);
    EXPECT_EQ(tween.IsActive(), GetParam().Made);
    if (GetParam().Made)
    {
        // Read before the first step: a free tween of length 0 is discarded in that step.
        EXPECT_DOUBLE_EQ(tween.Duration(), GetParam().Duration);
        s.Begin();
        s.Frame(0.5);
        EXPECT_FLOAT_EQ(value, GetParam().After);
    }
    else
        EXPECT_EQ(value, 0.0f);
}

// The names become part of the test names, so they have to be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Faults, TweenBadInput, testing::ValuesIn(kBadInput),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
