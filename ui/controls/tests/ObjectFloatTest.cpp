// The float: the four upright turns move the object along their own "up" and back for ever, easing in, each stroke
// as long as the drawn duration; any other turn plays an empty loop; destroying the object kills the float, and a
// new enable replaces it, starting again from where the object rests.

#include "ui/controls/ObjectFloat.h"

#include "engine/Quaternion.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

class Float : public testing::Test
{
protected:
    // An object at (10, 20) turned by the angles, floating once enabled.
    ObjectFloat& Floating(Engine::GameObject& object, float degrees)
    {
        object.SetActive(false);
        object.GetTransform().LocalPosition = {10.0f, 20.0f, 0.0f};
        object.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, 0.0f, degrees});
        auto& floating = object.AddComponent<ObjectFloat>();
        object.SetActive(true);
        m_scene.Settle();
        return floating;
    }
    [[nodiscard]] static Engine::Vector3 At(const Engine::GameObject& object)
    {
        return object.GetTransform().LocalPosition;
    }

    Tweens::Testing::SequenceScene m_scene;
    Engine::GameObject& m_object = m_scene.Object("arrow");
};

struct TurnCase
{
    std::string Name;
    float Degrees;
    Engine::Vector3 Stroke; // where one whole stroke takes the object from (10, 20)
};

class Turns : public Float, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(Turns, FloatAlongTheirUpAndBackEasingIn)
{
    const TurnCase& turn = GetParam();
    ObjectFloat& floating = Floating(m_object, turn.Degrees);
    EXPECT_TRUE(floating.Sequence().IsPlaying());
    EXPECT_EQ(floating.Sequence().CompletedLoops(), 0);
    const Engine::Vector3 start{10.0f, 20.0f, 0.0f};
    const auto expect = [&](float share, const char* when)
    {
        const Engine::Vector3 want = start + (turn.Stroke - start) * share;
        EXPECT_NEAR(At(m_object).x, want.x, 1e-3f) << when;
        EXPECT_NEAR(At(m_object).y, want.y, 1e-3f) << when;
    };
    m_scene.Frame(0.75); // half a 1.5 s stroke: a quarter of the way, easing in
    expect(0.25f, "half way out");
    m_scene.Frame(0.75);
    expect(1.0f, "out");
    m_scene.Frame(0.75); // back, mirrored
    expect(0.25f, "half way back");
    m_scene.Frame(0.75);
    expect(0.0f, "back");
    m_scene.Frames(8, 0.75);
    expect(0.0f, "after two more rounds");
    EXPECT_TRUE(floating.Sequence().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Upright, Turns,
    testing::Values(TurnCase{"Zero", 0.0f, {10.0f, 80.0f, 0.0f}}, TurnCase{"Ninety", 90.0f, {-50.0f, 20.0f, 0.0f}},
                    TurnCase{"UpsideDown", 180.0f, {10.0f, -40.0f, 0.0f}},
                    TurnCase{"MinusNinety", -90.0f, {70.0f, 20.0f, 0.0f}},
                    // The same turn as -90 written the other way round (its quaternion is the negated one).
                    TurnCase{"TwoSeventy", 270.0f, {70.0f, 20.0f, 0.0f}}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.Name; });

TEST_F(Float, OtherTurnsPlayAnEmptyLoop)
{
    for (const float degrees : {45.0f, 10.0f, -135.0f})
    {
        SCOPED_TRACE(degrees);
        auto& object = m_scene.Object("turned");
        ObjectFloat& floating = Floating(object, degrees);
        EXPECT_TRUE(floating.Sequence().IsActive());
        EXPECT_TRUE(floating.Sequence().IsPlaying());
        EXPECT_EQ(floating.Sequence().Duration(false), 0.0);
        m_scene.Frames(4, 0.75);
        EXPECT_EQ(At(object), Engine::Vector3(10.0f, 20.0f, 0.0f));
        EXPECT_TRUE(floating.Sequence().IsActive()) << "it loops for ever";
    }
}

TEST_F(Float, TheWorldTurnCounts)
{
    // A parent upside down and the object upside down within it: upright in the world, so it floats along its
    // local +y, whichever sign the composed quaternion comes out with.
    auto& parent = m_scene.Object("parent");
    parent.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, 0.0f, 180.0f});
    auto& child = m_scene.Object("child", &parent);
    ObjectFloat& floating = Floating(child, 180.0f);
    EXPECT_EQ(floating.Sequence().Duration(false), 1.5);
    m_scene.Frame(1.5);
    EXPECT_NEAR(At(child).y, 80.0f, 1e-3f);

    auto& turned = m_scene.Object("turned", &parent);
    ObjectFloat& still = Floating(turned, 0.0f); // upside down in the world
    m_scene.Frame(1.5);
    EXPECT_NEAR(At(turned).y, -40.0f, 1e-3f);
    EXPECT_TRUE(still.Sequence().IsPlaying());
}

TEST_F(Float, TheDurationIsDrawnBetweenTheBounds)
{
    Engine::RandomSource source(3);
    Engine::RandomSource expected(3);
    m_object.SetActive(false);
    auto& floating = m_object.AddComponent<ObjectFloat>();
    floating.minDuration = 1.0f;
    floating.maxDuration = 3.0f;
    floating.floatAmount = 10.0f;
    floating.SetRandom(&source);
    for (int enable = 0; enable < 3; ++enable)
    {
        m_object.SetActive(true);
        const float want = expected.Range(1.0f, 3.0f);
        EXPECT_FLOAT_EQ(floating.FloatDuration(), want);
        EXPECT_GE(floating.FloatDuration(), 1.0f);
        EXPECT_LE(floating.FloatDuration(), 3.0f);
        EXPECT_NEAR(floating.Sequence().Duration(false), want, 1e-6);
        m_object.SetActive(false);
    }
}

TEST_F(Float, DestroyingTheObjectKillsTheFloat)
{
    ObjectFloat& floating = Floating(m_object, 0.0f);
    const Engine::SequenceHandle sequence = floating.Sequence();
    m_scene.Frame(0.75);
    m_scene.Runtime().Destroy(m_object);
    m_scene.Frame(0.75);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Float, ANewEnableReplacesTheFloatFromTheRestingPlace)
{
    ObjectFloat& floating = Floating(m_object, 0.0f);
    const Engine::SequenceHandle first = floating.Sequence();
    m_scene.Frame(0.75);
    ASSERT_NEAR(At(m_object).y, 35.0f, 1e-3f);
    m_object.SetActive(false);
    m_object.SetActive(true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NE(floating.Sequence(), first);
    EXPECT_NEAR(At(m_object).y, 20.0f, 1e-3f) << "back where the float began";
    m_scene.Settle();
    m_scene.Frame(1.5);
    EXPECT_NEAR(At(m_object).y, 80.0f, 1e-3f) << "one stroke, not one and a quarter";
}

TEST(FloatOffset, TheFourTurnsAndNoOther)
{
    const auto offset = [](float degrees)
    {
        return ObjectFloat::FloatOffset(Engine::Quaternion::Euler({0, 0, degrees}), 5.0f);
    };
    EXPECT_EQ(offset(0.0f), Engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(offset(90.0f), Engine::Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(offset(180.0f), Engine::Vector3(0.0f, -5.0f, 0.0f));
    EXPECT_EQ(offset(-90.0f), Engine::Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(offset(0.5f), std::nullopt);
    EXPECT_EQ(ObjectFloat::FloatOffset(Engine::Quaternion::Euler({30, 0, 0}), 5.0f), std::nullopt);
}

} // namespace
} // namespace Ruvadi::UI::Controls
