/*
 * Checks the easing functions first by themselves and then through tweens. A table pairs eases
 * with their written-out equations, and a parameterised test compares the two at the quarters of
 * the range. The in and in-out bounces are checked against the out bounce instead, and separate
 * tests vary the options of the back and elastic eases. The last part steps a TweenLibrary by hand
 * and reads the tweened value, which shows how an unset, unknown or curve ease is resolved and
 * that settings must be given before the tween is made.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/TweenLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

constexpr double kPi = std::numbers::pi;

// Pairs an ease with its reference equation. The equation is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct EaseCase
{
    Ease Value;
    double (*Formula)(double t);
};

// The standard equations, written out independently of the library's shared power helpers.
const EaseCase kCases[] = {
    {Ease::Linear,
     [](double t)
     {
         return t;
     }},
    {Ease::InSine,
     [](double t)
     {
         return 1 - std::cos(t * kPi / 2);
     }},
    {Ease::OutSine,
     [](double t)
     {
         return std::sin(t * kPi / 2);
     }},
    {Ease::InOutSine,
     [](double t)
     {
         return 0.5 * (1 - std::cos(kPi * t));
     }},
    {Ease::InQuad,
     [](double t)
     {
         return t * t;
     }},
    {Ease::OutQuad,
     [](double t)
     {
         return t * (2 - t);
     }},
    {Ease::InOutQuad,
     [](double t)
     {
         // Both branches give 0.5 at t = 0.5, so the halves join: 2 * 0.25 on the left, -1 + 3 *
         // 0.5 on the right.
         return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
     }},
    {Ease::InCubic,
     [](double t)
     {
         return t * t * t;
     }},
    {Ease::OutCubic,
     [](double t)
     {
         return (t - 1) * (t - 1) * (t - 1) + 1;
     }},
    {Ease::InOutCubic,
     [](double t)
     {
         return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
     }},
    {Ease::InQuart,
     [](double t)
     {
         return t * t * t * t;
     }},
    {Ease::OutQuart,
     [](double t)
     {
         return 1 - (t - 1) * (t - 1) * (t - 1) * (t - 1);
     }},
    {Ease::InOutQuart,
     [](double t)
     {
         // The fourth power is positive on both sides of 1, so it is subtracted here; the fifth
         // power below keeps its sign and is added.
         return t < 0.5 ? 8 * t * t * t * t : 1 - 8 * std::pow(t - 1, 4);
     }},
    {Ease::InQuint,
     [](double t)
     {
         return std::pow(t, 5);
     }},
    {Ease::OutQuint,
     [](double t)
     {
         return 1 + std::pow(t - 1, 5);
     }},
    {Ease::InOutQuint,
     [](double t)
     {
         return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5);
     }},
    {Ease::InExpo,
     [](double t)
     {
         // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
         // The out and in-out forms treat their ends for the same reason.
         return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
     }},
    {Ease::OutExpo,
     [](double t)
     {
         return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
     }},
    {Ease::InOutExpo,
     [](double t)
     {
         if (t == 0 || t == 1)
             return t;
         return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, 10 - 20 * t);
     }},
    {Ease::InCirc,
     [](double t)
     {
         return 1 - std::sqrt(1 - t * t);
     }},
    {Ease::OutCirc,
     [](double t)
     {
         return std::sqrt(1 - (t - 1) * (t - 1));
     }},
    {Ease::InOutCirc,
     [](double t)
     {
         return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t)) : 0.5 * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
     }},
    {Ease::InBack,
     [](double t)
     {
         // 2.70158 is the overshoot 1.70158 plus 1. The curve first runs backwards: at t = 0.25 it
         // is 0.0625 * (0.675395 - 1.70158), about -0.064.
         return t * t * (2.70158 * t - 1.70158);
     }},
    {Ease::OutBack,
     [](double t)
     {
         return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2);
     }},
    {Ease::InOutBack,
     [](double t)
     {
         // The in-out form scales the overshoot by 1.525, since each half is a complete curve
         // squeezed into half the time.
         const double c = 1.70158 * 1.525;
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {Ease::InElastic,
     [](double t)
     {
         if (t == 0 || t == 1)
             return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
     }},
    {Ease::OutElastic,
     [](double t)
     {
         if (t == 0 || t == 1)
             return t;
         // The factor 10 * 2 pi / 3 equals 2 pi / 0.3, a period of 0.3, and the shift of 0.075 is
         // a quarter of it.
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {Ease::InOutElastic,
     [](double t)
     {
         if (t == 0 || t == 1)
             return t;
         const double c = 2 * kPi / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
     }},
    {Ease::OutBounce,
     [](double t)
     {
         // Four arcs of the same steepness, each starting where the last one touches 1. The
         // quarters reach all of them: 0.25 the first, 0.5 the second (0.765625), 0.75 the third,
         // and 1 the last, which ends on 1.
         if (t < 1 / 2.75)
             return 7.5625 * t * t;
         if (t < 2 / 2.75)
             return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
         if (t < 2.5 / 2.75)
             return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
         return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
     }},
};

class StandardEase : public testing::TestWithParam<EaseCase>
{
};

TEST_P(StandardEase, MatchesItsEquationAtTheQuarters)
{
    // The quarters are exact in binary, so t == 0, t == 1 and t < 0.5 are decided without
    // rounding; 0.5 takes the second branch of the in-out forms.
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0})
        EXPECT_NEAR(EvaluateEase(GetParam().Value, t, EaseOptions{}), GetParam().Formula(t), 1e-9) << "t=" << t;
}

// The test names come from EaseName, so every ease in the table needs a name that is unique and
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(Eases, StandardEase, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(EaseName(info.param.Value)); });

TEST(Ease, InBounceAndInOutBounceMirrorOutBounce)
{
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0})
    {
        EXPECT_NEAR(EvaluateEase(Ease::InBounce, t, {}), 1 - EvaluateEase(Ease::OutBounce, 1 - t, {}), 1e-12);
        // Each half of the in-out form is a full bounce at double speed and half height. At t =
        // 0.25 this is (1 - 0.765625) / 2 = 0.1171875.
        const double inOut = t < 0.5 ? (1 - EvaluateEase(Ease::OutBounce, 1 - 2 * t, {})) / 2
                                     : (1 + EvaluateEase(Ease::OutBounce, 2 * t - 1, {})) / 2;
        EXPECT_NEAR(EvaluateEase(Ease::InOutBounce, t, {}), inOut, 1e-12);
    }
}

TEST(Ease, BackTakesItsOvershoot)
{
    EaseOptions options;
    options.Overshoot = 3.0;
    // In: t^2 ((s + 1) t - s)
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5, options), 0.25 * (4.0 * 0.5 - 3.0), 1e-12);
    // At t = 0.75 the distance to the end is -0.25, so the value is 1 + 0.0625 * 2 = 1.125, past
    // the target.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.75, options), 1 + 0.0625 * (4.0 * -0.25 + 3.0), 1e-12);
}

TEST(Ease, ElasticTakesItsAmplitudeAndPeriod)
{
    EaseOptions options;
    options.Amplitude = 2.0;
    options.Period = 0.5;
    // The phase shift is period / (2 pi) * asin(1 / amplitude), here with 1 / 2. It makes the
    // curve start at 0: 2 * sin(-asin(0.5)) + 1 = 0.
    const double s = 0.5 / (2 * kPi) * std::asin(0.5);
    for (const double t : {0.25, 0.5, 0.75})
        EXPECT_NEAR(EvaluateEase(Ease::OutElastic, t, options),
                    2.0 * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / 0.5) + 1, 1e-12);
    // Compared exactly and kept out of the loop, as the equation alone would end about 0.001 below
    // 1.
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 1.0, options), 1.0);
}

TEST(Ease, NamesRoundTripAndUnknownValuesHaveNone)
{
    EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(ParseEase("Nope"), std::nullopt);
    EXPECT_EQ(EaseName(static_cast<Ease>(999)), "");
    EXPECT_FALSE(IsKnownEase(static_cast<Ease>(-1)));
}

// Through the library: Unset is the default ease, an unknown value is the default with an error, and a curve can
// stand in for the ease.
struct LibraryEaseCase
{
    const char* Name;
    Ease Value;
    double Expected; // value at half time of a 0 to 1 tween
};

// Carries the parameter type only; each test builds its own library, so no settings pass from one
// row to the next.
class LibraryEase : public testing::TestWithParam<LibraryEaseCase>
{
};

TEST_P(LibraryEase, ShapesAHalfWayValue)
{
    TweenLibrary library;
    float value = 0;
    library.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0).SetEase(GetParam().Value);
    // A step of no length before any time passes; the next one then brings the tween of 1 s to its
    // half.
    library.Step(0, 0);
    library.Step(0.5, 0.5);
    EXPECT_NEAR(value, GetParam().Expected, 1e-6);
}

// OutQuad at half time is 0.5 * (2 - 0.5) = 0.75, so the first two rows differ clearly from Linear
// and InQuad and show that the default was used.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryEase,
                         testing::Values(LibraryEaseCase{"UnsetIsTheDefaultOutQuad", Ease::Unset, 0.75},
                                         LibraryEaseCase{"UnknownIsTheDefault", static_cast<Ease>(77), 0.75},
                                         LibraryEaseCase{"Linear", Ease::Linear, 0.5},
                                         LibraryEaseCase{"InQuad", Ease::InQuad, 0.25}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LibraryEase, ACurveIsTheEase)
{
    TweenLibrary library;
    float value = 0;
    library.To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.0)
        .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.2f));
    library.Step(0, 0);
    library.Step(1.0, 1.0);
    EXPECT_NEAR(value, 1.0f, 1e-5); // curve(0.5) = 0.1 of the way
    // The curve itself ends at 0.2, which would leave the value at 2.
    library.Step(1.0, 1.0);
    EXPECT_EQ(value, 10.0f); // the last step lands on the end value whatever the curve says
}

TEST(LibraryEase, ADefaultEaseSettingChangesWhatUnsetMeans)
{
    TweenLibrary library;
    TweenSettings settings;
    settings.DefaultEase = Ease::Linear;
    ASSERT_TRUE(library.Init(settings));
    // The second call returns false and must not bring back the built-in default; if it did, the
    // value at half time would be 0.75 and not 0.5.
    EXPECT_FALSE(library.Init()); // idempotent: the first settings stay
    float value = 0;
    library.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    library.Step(0, 0);
    library.Step(0.5, 0.5);
    EXPECT_NEAR(value, 0.5f, 1e-6);
}

} // namespace
} // namespace Ruvadi::Engine
