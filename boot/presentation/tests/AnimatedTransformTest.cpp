/*
 * Checks the transform animator through a real runtime: the loop clock, external time,
 * non-positive periods, gravity, random offsets and material driving. The cases create an inactive
 * object, set the script's fields and then activate it, which runs the first step at once.
 * Expected values therefore count one step of kFrame for the activation, before any further Frame
 * call.
 */
#include "boot/presentation/AnimatedTransform.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RandomSource.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Boot::Presentation
{
namespace
{

constexpr double kFrame = 0.25;

class AnimatedTransformTest : public Engine::TestRuntime
{
protected:
    // Two frames first, so the frame time the script adds is kFrame from its first step on.
    AnimatedTransform& Make()
    {
        Frame(kFrame);
        Frame(kFrame);
        Object = &Runtime->CreateObject("Animated");
        // Inactive while it is being set up, so that enabling, which draws the offsets and runs
        // the first step, sees the fields the test has set.
        Object->SetActive(false);
        auto& script = Object->AddComponent<AnimatedTransform>();
        return script;
    }
    [[nodiscard]] Engine::Vector3 Position() const { return Object->GetTransform().LocalPosition; }

    Engine::GameObject* Object = nullptr;
};

TEST_F(AnimatedTransformTest, FollowsItsCurvesOnItsOwnClockWrappedByThePeriod)
{
    auto& script = Make();
    script.TranslateXCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    script.ScaleYCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    script.AnimationTime = 1.0f;
    script.AnimationOffset = 0.5f;
    Object->SetActive(true); // the first step at once: 0.25 s, plus the offset
    EXPECT_FLOAT_EQ(Position().x, 0.75f);
    Frame(kFrame);
    // 0.5 + 0.5 wraps to 0.
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Frame(kFrame);
    // The clock is at 0.75; with the offset that is 1.25, which wraps to 0.25. The scale curve
    // starts at 1 and rises by 1 a second, hence 1.25 below.
    EXPECT_FLOAT_EQ(Position().x, 0.25f);
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalScale.y, 1.25f);
}

TEST_F(AnimatedTransformTest, AnExternalTimeReplacesItsClockAndANegativeTimeStaysNegative)
{
    auto& script = Make();
    // The curve returns its own time between -1 and 1, so the position shows the loop time
    // directly, sign included.
    script.TranslateXCurve = Engine::AnimationCurve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
    script.AnimationTime = 2.0f;
    script._timeSetExternally = true;
    script._time = 0.5f;
    Object->SetActive(true);
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_FLOAT_EQ(Position().x, 0.5f);
    // The script's own clock keeps running while the external time is used: three steps of 0.25,
    // one from the activation and two from the frames.
    EXPECT_FLOAT_EQ(script.ElapsedTime(), 0.75f);
    script._time = -0.75f;
    Frame(kFrame);
    EXPECT_FLOAT_EQ(Position().x, -0.75f);
    // The remainder keeps the dividend's sign: -2.5 = -1 * 2 - 0.5, so the result is -0.5 and not
    // 1.5.
    EXPECT_FLOAT_EQ(AnimatedTransform::LoopTime(-2.5f, 0.0f, 2.0f), -0.5f);
}

TEST_F(AnimatedTransformTest, APeriodOfZeroOrLessHoldsTheCurvesAtTheStartWithOneWarning)
{
    auto& script = Make();
    script.TranslateYCurve = Engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    script.AnimationTime = 0.0f;
    Object->SetActive(true);
    Frame(kFrame);
    Frame(kFrame);
    // The loop time is held at 0, where the curve's value is 3.
    EXPECT_FLOAT_EQ(Position().y, 3.0f);
    EXPECT_FALSE(std::isnan(Object->GetTransform().LocalScale.x));
    EXPECT_EQ(LinesContaining("is not positive"), 1);
    script.AnimationTime = -1.0f;
    Frame(kFrame);
    EXPECT_FLOAT_EQ(Position().y, 3.0f);
    // Still one line, although the period went from 0 to -1: the warning is given once, not per
    // bad value.
    EXPECT_EQ(LinesContaining("is not positive"), 1);
}

TEST_F(AnimatedTransformTest, GravitySinksTheObjectAGrowingStepEachFrameAndResumesAfterAReEnable)
{
    auto& script = Make();
    script.m_gravity = 1.0f;
    Object->SetActive(true);
    // With gravity 1 a step lowers the drift by 0.1, and the activation already ran one. The drift
    // is added to a flat curve here, so the position equals it.
    EXPECT_NEAR(Position().y, -0.1f, 1e-6f);
    Frame(kFrame);
    EXPECT_NEAR(Position().y, -0.2f, 1e-6f);
    Frame(kFrame);
    EXPECT_NEAR(Position().y, -0.3f, 1e-6f);
    Object->SetActive(false);
    Frame(kFrame);
    // No step ran while the object was inactive, so the frame between left the drift alone.
    EXPECT_NEAR(Position().y, -0.3f, 1e-6f);
    Object->SetActive(true);
    // The drift goes on from -0.3 instead of restarting at 0.
    EXPECT_NEAR(Position().y, -0.4f, 1e-6f);
    EXPECT_NEAR(script.DynamicPos().y, -0.4f, 1e-6f);
}

TEST_F(AnimatedTransformTest, EachActivationDrawsNewOffsetsInsideTheBounds)
{
    // A fixed seed makes the draws repeatable, so the later check that two of them differ cannot
    // fail by chance.
    Runtime->Extension<Engine::RandomSource>().Seed(7);
    auto& script = Make();
    script.MaxRandomXTranslation = 2.0f;
    script.MaxRandomYRotation = 30.0f;
    script.MaxRandomZScale = 0.5f;
    Object->SetActive(true);
    const auto first = script.Offsets();
    // The curve is a constant 0, so the position is the offset alone.
    EXPECT_FLOAT_EQ(Position().x, first[0]);
    Object->SetActive(false);
    Object->SetActive(true);
    const auto second = script.Offsets();
    EXPECT_NE(first[0], second[0]);
    for (const auto& offsets : {first, second})
    {
        EXPECT_LE(std::abs(offsets[0]), 2.0f);
        EXPECT_LE(std::abs(offsets[4]), 30.0f);
        EXPECT_LE(std::abs(offsets[8]), 0.5f);
        // Indices 1 and 6 are y translation and x scale, whose bounds were left at 0, so their
        // offsets must be exactly 0.
        EXPECT_EQ(offsets[1], 0.0f);
        EXPECT_EQ(offsets[6], 0.0f);
    }
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalScale.z, 1.0f + second[8]);
}

TEST_F(AnimatedTransformTest, WithZeroBoundsTheObjectFollowsItsCurvesExactly)
{
    auto& script = Make();
    script.RotateYCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f);
    Object->SetActive(true);
    Frame(0.5);
    // 0.25 s from the activation plus 0.5 s from the frame is 0.75 of the period, and 0.75 * 90 =
    // 67.5 degrees.
    EXPECT_NEAR(Object->GetTransform().LocalRotation.EulerAngles().y, 67.5f, 1e-3f);
    EXPECT_EQ(Position(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatedTransformTest, DrivesTheMaterialOfTheMatchingInstanceUnderTheRoot)
{
    auto shared = std::make_shared<Engine::Material>("Glow");
    auto& root = Runtime->CreateObject("Root");
    auto& other = Runtime->CreateObject("Other");
    other.GetTransform().SetParent(&root.GetTransform());
    other.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>("Plain"));
    auto& glowing = Runtime->CreateObject("Glowing");
    glowing.GetTransform().SetParent(&root.GetTransform());
    auto& renderer = glowing.AddComponent<Engine::MeshRenderer>();
    renderer.SetMaterial(shared);

    auto& script = Make();
    // The animated object hangs below "Other" while the glowing renderer is on a sibling of
    // "Other", so the match is found only if the search starts from the root and passes over the
    // "Plain" material.
    Object->GetTransform().SetParent(&other.GetTransform());
    script.m_material = shared;
    script.isRecursive = true;
    script.m_materialPropertyName = "_Fade";
    script.MaterialPropertyCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    script.m_materialColorPropertyName = "_Tint";
    script.m_gradient = Engine::Gradient({{Engine::Color::Red(), 0.0f}, {Engine::Color::Blue(), 1.0f}}, {});
    Object->SetActive(true);
    Frame(0.5);
    // The script has swapped the shared material for the renderer's own instance, so its writes
    // reach that renderer only.
    ASSERT_NE(script.m_material, shared);
    EXPECT_EQ(script.m_material, renderer.Materials().front());
    EXPECT_FLOAT_EQ(script.m_material->GetFloat("_Fade"), 0.75f);
    // At loop time 0.75 the blend from red to blue is a quarter red and three quarters blue; with
    // no alpha keys given, alpha is 1.
    EXPECT_TRUE(Engine::Color::Approximately(script.m_material->GetColor("_Tint"), {0.25f, 0.0f, 0.75f, 1.0f}));
    // The shared material is untouched.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fade"), 0.0f);
}

} // namespace
} // namespace Ruvadi::Boot::Presentation
