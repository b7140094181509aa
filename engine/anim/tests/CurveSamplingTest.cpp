// Sampling a clip curve from a kept cursor: the values are AnimationCurve::Evaluate's, bit for bit, whichever way
// the time moves (forwards a frame at a time, backwards, by jumps, wrapping) and for curves of any shape.

#include "engine/anim/CurveSampling.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

struct CurveCase
{
    std::string Name;
    AnimationCurve Curve;
};

std::vector<CurveCase> Curves()
{
    std::vector<CurveCase> curves;
    curves.push_back({"no keys", AnimationCurve()});
    curves.push_back({"one key", AnimationCurve({{0.5f, 3.0f, 1.0f, 1.0f}})});
    curves.push_back({"line", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f)});
    curves.push_back({"ease", AnimationCurve::EaseInOut(0.2f, -1.0f, 1.7f, 2.0f)});
    std::vector<Keyframe> many;
    for (int k = 0; k < 31; ++k)
        many.push_back({static_cast<float>(k) / 30.0f, std::sin(static_cast<float>(k)),
                        0.5f * static_cast<float>(k % 3), -0.25f * static_cast<float>(k % 4)});
    curves.push_back({"thirty-one keys", AnimationCurve(many)});
    // Keys at one time (a step) and an uneven spacing.
    curves.push_back({"steps", AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                               {0.3f, 1.0f, 2.0f, 0.0f},
                                               {0.3f, 5.0f, 0.0f, -1.0f},
                                               {0.3f, 6.0f, 0.0f, 0.0f},
                                               {0.31f, -2.0f, 1.0f, 1.0f},
                                               {2.0f, 4.0f, 0.0f, 0.0f}})});
    for (const CurveWrapMode wrap : {CurveWrapMode::Loop, CurveWrapMode::PingPong})
    {
        AnimationCurve wrapped(many);
        wrapped.PostWrapMode = wrap;
        curves.push_back({wrap == CurveWrapMode::Loop ? "looping" : "ping-pong", wrapped});
    }
    return curves;
}

std::vector<float> Times()
{
    std::vector<float> times;
    // A frame at a time forwards, then backwards.
    for (int f = -3; f < 100; ++f)
        times.push_back(static_cast<float>(f) / 30.0f);
    for (int f = 100; f > -3; --f)
        times.push_back(static_cast<float>(f) / 45.0f);
    // Keys' own times and their neighbours.
    for (const float at : {0.0f, 0.2f, 0.3f, 0.31f, 0.5f, 1.0f, 1.7f, 2.0f})
        for (const float t : {std::nextafter(at, -1.0f), at, std::nextafter(at, 3.0f)})
            times.push_back(t);
    // Jumps, and values far out.
    std::mt19937 random(20270102u);
    std::uniform_real_distribution<float> anywhere(-1.0f, 4.0f);
    for (int i = 0; i < 400; ++i)
        times.push_back(anywhere(random));
    times.push_back(-0.0f);
    times.push_back(1e30f);
    times.push_back(-1e30f);
    times.push_back(std::numeric_limits<float>::infinity());
    times.push_back(-std::numeric_limits<float>::infinity());
    times.push_back(std::numeric_limits<float>::quiet_NaN());
    return times;
}

TEST(CurveSampling, GivesTheCurvesOwnValuesWhereverTheTimeGoes)
{
    const std::vector<float> times = Times();
    for (const CurveCase& c : Curves())
    {
        SCOPED_TRACE(c.Name);
        std::uint32_t cursor = 0;
        for (const float time : times)
        {
            const float expected = c.Curve.Evaluate(time);
            const float sampled = SampleCurve(c.Curve, time, cursor);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(sampled), std::bit_cast<std::uint32_t>(expected))
                << "at " << time << ": " << sampled << " against " << expected;
        }
        // A cursor out of the keys' range (a curve that lost keys since) is searched again.
        std::uint32_t stale = 1000;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SampleCurve(c.Curve, 0.45f, stale)),
                  std::bit_cast<std::uint32_t>(c.Curve.Evaluate(0.45f)));
    }
}

TEST(CurveSampling, KeepsThePairItFound)
{
    AnimationCurve curve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f, 0.0f}, {3.0f, 9.0f, 0.0f, 0.0f}});
    std::uint32_t cursor = 0;
    SampleCurve(curve, 1.5f, cursor);
    EXPECT_EQ(cursor, 2u);
    SampleCurve(curve, 2.5f, cursor);
    EXPECT_EQ(cursor, 3u);
    SampleCurve(curve, 0.25f, cursor);
    EXPECT_EQ(cursor, 1u);
    // Outside the keys the value is an end key's and the cursor stays.
    EXPECT_EQ(SampleCurve(curve, 7.0f, cursor), 9.0f);
    EXPECT_EQ(cursor, 1u);
}

} // namespace
} // namespace Ruvadi::Engine
