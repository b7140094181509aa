/*
 * Checks the easing curve and the lerp, field-of-view and shake blends by what the rendering
 * camera shows. Each fixture authors a blend on a template and builds a CameraInstance; tests then
 * send tagged events over static channels and step time through Update. An event changes nothing
 * on screen by itself: the next Update applies it. Blend time comes from the Update argument,
 * while the shake noise is read at the world's game time.
 */
#include "map/cameras/CameraBlends.h"

#include "core/StaticCh.h"
#include "engine/RandomSource.h"
#include "map/cameras/CameraInstance.h"
#include "map/cameras/tests/CameraTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Ruvadi::Map::Cameras
{
namespace
{

// Between 0 and 1 the expected values fit t² / (t² + (1 - t)²): at 0.25 that is 0.0625 / 0.625 =
// 0.1. The last two cases need the input clamped first, since the bare formula gives 0.2 at -1 and
// 0.8 at 2.
TEST(EaseInEaseOutTest, StartsAndEndsFlatAndPassesTheMiddle)
{
    const struct
    {
        float T;
        float Eased;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.1f}, {0.5f, 0.5f}, {0.75f, 0.9f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(EaseInEaseOut(c.T), c.Eased, 1e-6f) << c.T;
}

class CameraBlendsTest : public testing::Test
{
protected:
    // An output lerp blend tagged "OutputCamera", starting on the object tagged "Start" at the origin.
    CameraLerpBlend::Instance& Output()
    {
        Engine::GameObject& prefab = m_world.Template("View");
        auto& blend = m_world.Script<CameraLerpBlend>(prefab, "Output", 10, {"OutputCamera"});
        blend._lerpTarget = "Start";
        m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
        // The only script on the template, hence index 0. The reference lasts as long as
        // m_instance does.
        return *dynamic_cast<CameraLerpBlend::Instance*>(m_instance->UpdateOrder()[0]);
    }
    [[nodiscard]] Engine::Vector3 Shown() const
    {
        return m_instance->GetRenderingCamera()->Owner().GetTransform().Position();
    }
    // Reaches the blend by the tag Output() gave it. A negative time asks for a cut.
    static void Retarget(const std::string& target, float time, BlendType blend)
    {
        Core::StaticCh<EvtCameraTargetUpdate>::Send(EvtCameraTargetUpdate{
            .Tag = "OutputCamera", .Target = target, .BlendOptions = {.Time = time, .Blend = blend}});
    }

    Testing::CameraWorld m_world;
    std::unique_ptr<CameraInstance> m_instance;
};

TEST_F(CameraBlendsTest, ATimedEasedBlendIsHalfWayAtHalfTimeAndLocksOnTheTarget)
{
    m_world.Tagged("Start");
    m_world.Tagged("End", Engine::Vector3(10.0f, 0.0f, 0.0f));
    auto& output = Output();
    // A first update of no length puts the view on Start, so that the blend below has a known pose
    // to leave from.
    m_instance->Update(0.0f);
    EXPECT_EQ(Shown().x, 0.0f);

    // One of two seconds is a ratio of 0.5, which the easing maps to 0.5 again, so x is 5. The
    // second update reaches the full time: the view sits exactly on the target and LerpTime falls
    // back to -1.
    Retarget("End", 2.0f, BlendType::EaseInEaseOut);
    m_instance->Update(1.0f);
    EXPECT_NEAR(output.TranslationFactor(), 0.5f, 1e-6f);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    m_instance->Update(1.0f);
    EXPECT_EQ(Shown().x, 10.0f);
    EXPECT_EQ(output.LerpTime(), -1.0f);
}

TEST_F(CameraBlendsTest, ALinearBlendUsesTheTimeRatioAndACutLandsAtOnce)
{
    m_world.Tagged("Start");
    m_world.Tagged("End", Engine::Vector3(0.0f, 0.0f, 8.0f));
    m_world.Tagged("Far", Engine::Vector3(0.0f, 0.0f, -20.0f));
    auto& output = Output();
    m_instance->Update(0.0f);

    // One of four seconds gives 0.25, and a quarter of the way from 0 to 8 is 2.
    Retarget("End", 4.0f, BlendType::Linear);
    m_instance->Update(1.0f);
    EXPECT_FLOAT_EQ(output.TranslationFactor(), 0.25f);
    EXPECT_FLOAT_EQ(Shown().z, 2.0f);

    // Sent while the first blend is still at a quarter: the cut replaces it and lands on Far in
    // one update, whatever its length.
    Retarget("Far", -1.0f, BlendType::Linear);
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown().z, -20.0f);
    EXPECT_EQ(output.TranslationFactor(), 1.0f);
}

TEST_F(CameraBlendsTest, AMissingTargetHoldsThePoseAndPausesTheBlend)
{
    m_world.Tagged("Start");
    auto& output = Output();
    m_instance->Update(0.0f);
    // The five seconds are longer than the whole blend. Had they counted, the view would be on the
    // target at x = 4 once it appears, instead of halfway at 2 after one more second.
    Retarget("Later", 2.0f, BlendType::Linear);
    m_instance->Update(5.0f); // nothing tagged "Later" yet: no time passes for the blend
    EXPECT_EQ(Shown().x, 0.0f);

    m_world.Tagged("Later", Engine::Vector3(4.0f, 0.0f, 0.0f));
    m_instance->Update(1.0f);
    EXPECT_FLOAT_EQ(output.TranslationFactor(), 0.5f);
    EXPECT_FLOAT_EQ(Shown().x, 2.0f);
}

TEST_F(CameraBlendsTest, TheOutputTakesTheTargetCamerasFieldOfView)
{
    Engine::GameObject& prefab = m_world.Template("View");
    auto& close = m_world.Script<CameraFOVBlend>(prefab, "Close", 1, {"CloseCam"});
    close._fieldOfView = 30.0f;
    auto& blend = m_world.Script<CameraLerpBlend>(prefab, "Output", 10, {"OutputCamera"});
    // The output finds the other camera by its script tag, as it would a tagged object. With the
    // lower order number and the dependency, the close camera has its 30 degrees ready before the
    // output reads them.
    blend._lerpTarget = "CloseCam";
    blend.Dependencies = {&close.Owner()};
    CameraInstance instance(prefab, nullptr);

    instance.Update(0.1f);
    EXPECT_EQ(instance.GetRenderingCamera()->FieldOfView, 30.0f);
}

class FieldOfViewTest : public testing::Test
{
protected:
    // Builds a fresh instance on each call and replaces the previous one, which invalidates
    // references returned earlier.
    CameraFOVBlend::Instance& Blend()
    {
        Engine::GameObject& prefab = m_world.Template("View");
        auto& data = m_world.Script<CameraFOVBlend>(prefab, "Zoom", 1, {"ZoomFov"});
        data._fieldOfView = 60.0f;
        m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
        return *dynamic_cast<CameraFOVBlend::Instance*>(m_instance->UpdateOrder()[0]);
    }
    [[nodiscard]] float Shown() const { return m_instance->GetRenderingCamera()->FieldOfView; }

    Testing::CameraWorld m_world;
    std::unique_ptr<CameraInstance> m_instance;
};

TEST_F(FieldOfViewTest, AGlideIsLinearAndHoldsItsTarget)
{
    Blend();
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown(), 60.0f);
    Core::StaticCh<EvtCameraFOVUpdate>::Send(EvtCameraFOVUpdate{.Tag = "ZoomFov", .TargetFOV = 40.0f, .Time = 2.0f});
    // From 60 to 40 in two seconds is 10 per second, so 5 for each half-second update. The two
    // extra entries of 40 check that the glide does not run past its target.
    const float expected[] = {55.0f, 50.0f, 45.0f, 40.0f, 40.0f, 40.0f};
    for (const float fov : expected)
    {
        m_instance->Update(0.5f);
        EXPECT_FLOAT_EQ(Shown(), fov);
    }
}

TEST_F(FieldOfViewTest, AChangeWithoutTimeLandsAtTheNextUpdate)
{
    for (const float time : {0.0f, -1.0f})
    {
        // Rebuilt for each time value so that both start from 60; otherwise the second pass would
        // begin at 25 and prove nothing.
        Blend();
        m_instance->Update(0.1f);
        Core::StaticCh<EvtCameraFOVUpdate>::Send(
            EvtCameraFOVUpdate{.Tag = "ZoomFov", .TargetFOV = 25.0f, .Time = time});
        m_instance->Update(0.1f);
        EXPECT_EQ(Shown(), 25.0f) << time;
    }
}

class ShakeTest : public testing::Test
{
protected:
    // Builds the shake blend on an anchor at (1, 2, 3), the point Offset() subtracts; the two must
    // change together. With a shake time of zero the view rests until an event arrives.
    void Make(float shakeTime = 0.0f)
    {
        // A fixed seed, set before the blend is built, keeps the random part of the shake the same
        // in every run.
        m_world.Runtime().Extension<Engine::RandomSource>().Seed(7);
        // Some game time, so that the noise is read between its lattice points.
        for (int frame = 0; frame < 3; ++frame)
        {
            // Three steps of 0.037 bring the game time to 0.111. The tests advance it no further,
            // so later updates all read the noise at that time.
            m_world.Clock().Advance(0.037);
            m_world.Runtime().Tick();
        }
        m_world.Tagged("Anchor", Engine::Vector3(1.0f, 2.0f, 3.0f));
        Engine::GameObject& prefab = m_world.Template("View");
        auto& data = m_world.Script<CameraShakeBlend>(prefab, "Shake", 1, {"Shake"});
        data._followTarget = "Anchor";
        data._shakeTime = shakeTime;
        m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
    }
    [[nodiscard]] Engine::Vector3 Offset() const
    {
        return m_instance->GetRenderingCamera()->Owner().GetTransform().Position() - Engine::Vector3(1.0f, 2.0f, 3.0f);
    }
    static void Shake(float time, float intensity)
    {
        Core::StaticCh<EvtCameraShakeUpdate>::Send(
            EvtCameraShakeUpdate{.Tag = "Shake", .ShakeSpeed = 1.0f, .Intensity = intensity, .Time = time});
    }

    Testing::CameraWorld m_world;
    std::unique_ptr<CameraInstance> m_instance;
};

TEST_F(ShakeTest, AShakeLastsItsTimeThenFollowsWithoutOffset)
{
    Make();
    m_instance->Update(0.25f);
    EXPECT_EQ(Offset(), Engine::Vector3());
    Shake(0.5f, 1.0f);
    // A shake of 0.5 seconds covers two updates of 0.25, the one that uses up its time included;
    // from the third on the view is back on the anchor.
    const bool shakes[] = {true, true, false, false};
    for (const bool expected : shakes)
    {
        m_instance->Update(0.25f);
        EXPECT_EQ(Offset().Magnitude() > 0.0f, expected);
        // Never beyond the largest offset of half a unit on each axis.
        EXPECT_LE(std::abs(Offset().x), 0.5f);
        EXPECT_LE(std::abs(Offset().y), 0.5f);
        EXPECT_LE(std::abs(Offset().z), 0.5f);
    }
}

// The offset grows with the square of the intensity, so 2 gives four times the offset of 1. The
// second shake also replaces the first: adding the two would give five times.
TEST_F(ShakeTest, DoubleIntensityQuadruplesTheOffset)
{
    Make();
    Shake(10.0f, 1.0f);
    m_instance->Update(0.1f);
    const Engine::Vector3 once = Offset();
    Shake(10.0f, 2.0f);
    m_instance->Update(0.1f); // the same game time: the same noise
    const Engine::Vector3 twice = Offset();
    // With a zero offset the comparisons below would hold for any factor.
    ASSERT_GT(once.Magnitude(), 0.0f);
    EXPECT_NEAR(twice.x, 4.0f * once.x, 1e-4f);
    EXPECT_NEAR(twice.y, 4.0f * once.y, 1e-4f);
    EXPECT_NEAR(twice.z, 4.0f * once.z, 1e-4f);
}

TEST_F(ShakeTest, AnAuthoredShakeTimeShakesFromCreation)
{
    // No event is sent here: the authored time alone has to start the shake.
    Make(1.0f);
    m_instance->Update(0.1f);
    EXPECT_GT(Offset().Magnitude(), 0.0f);
}

// A target whose pose is not a number never carries the view with it: each blend holds its last pose.
TEST(BlendTargetsTest, ATargetThatIsNotANumberLeavesThePoseFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    enum class Kind
    {
        Lerp,
        FieldOfView,
        Shake,
    };
    for (const Kind kind : {Kind::Lerp, Kind::FieldOfView, Kind::Shake})
    {
        Testing::CameraWorld world;
        Engine::GameObject& target = world.Tagged("Target", Engine::Vector3(1.0f, 2.0f, 3.0f));
        Engine::GameObject& prefab = world.Template("View");
        if (kind == Kind::Lerp)
            world.Script<CameraLerpBlend>(prefab, "Blend", 1)._lerpTarget = "Target";
        else if (kind == Kind::FieldOfView)
            world.Script<CameraFOVBlend>(prefab, "Blend", 1)._followTarget = "Target";
        else
            world.Script<CameraShakeBlend>(prefab, "Blend", 1)._followTarget = "Target";
        CameraInstance instance(prefab, nullptr);
        // Gives the blend a finite pose to hold before the target turns bad.
        instance.Update(0.1f);
        target.GetTransform().LocalPosition = Engine::Vector3(nan, 0.0f, 0.0f);
        instance.Update(0.1f);
        const Engine::Vector3 shown = instance.GetRenderingCamera()->Owner().GetTransform().Position();
        // An exact comparison: the pose has to be the held one, not merely a finite one.
        EXPECT_EQ(shown, Engine::Vector3(1.0f, 2.0f, 3.0f)) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace Ruvadi::Map::Cameras
