/*
 * Checks that camera shakes move the main camera only while they last and leave no trace. The
 * fixture runs a runtime of its own on a clock stepped at 30 frames per second; a test usually
 * makes a camera, starts a shake through Shake or CameraShakeAction, steps frames and compares the
 * camera's local pose with where it was placed. Shakes are given fixed seeds, so the noise repeats
 * from run to run.
 */
#include "animation/effects/CameraShakeAction.h"
#include "animation/effects/CameraShakePose.h"
#include "animation/effects/CombatCameraShake.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/PerlinNoise.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Ruvadi::Animation::Effects
{
namespace
{

// Away from the origin, so putting the camera back where it was cannot be confused with resetting
// it to zero.
constexpr Engine::Vector3 kCameraAt{0.0f, 0.0f, -10.0f};

class CameraShakeTest : public testing::Test
{
protected:
    CameraShakeTest() : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{}))
    {
        m_runtime->Tick(); // the first frame has no length
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    // The object carries the name that marks the main camera. A test that does not call this has
    // no camera at all.
    Engine::Transform& MainCamera()
    {
        auto& object = Runtime().CreateObject(Engine::Camera::kMainCameraName);
        object.AddComponent<Engine::Camera>();
        object.GetTransform().LocalPosition = kCameraAt;
        return object.GetTransform();
    }
    // A shake made inactive, configured, then started.
    CombatCameraShake& Shake(float intensity = 1.0f, float duration = 1.5f, float seed = 0.25f)
    {
        auto& object = Runtime().CreateObject("CameraShaker");
        object.SetActive(false);
        auto& shake = object.AddComponent<CombatCameraShake>();
        shake.intensity = intensity;
        shake.shakeDuration = duration;
        shake.randomSeed = seed;
        object.SetActive(true);
        return shake;
    }
    void Frame(double seconds = 1.0 / 30.0)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Run(double seconds)
    {
        // Rounded to whole frames of 1/30 s, so Run(0.7) is 21 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 30.0)); ++i)
            Frame();
    }

private:
    // Has to stay above m_runtime, whose construction uses it.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
};

TEST_F(CameraShakeTest, MovesTheCameraAroundItsPoseAndPutsItBackWhenItEnds)
{
    Engine::Transform& camera = MainCamera();
    Shake();
    float largest = 0.0f;
    for (int i = 0; i < 15; ++i)
    {
        Frame();
        largest = std::max(largest, Engine::Vector3::Distance(camera.LocalPosition, kCameraAt));
        // Each axis can move by 0.5 at most at intensity 1, so the farthest point is the corner of
        // a cube, 0.5 * sqrt(3) or about 0.866 away. The small extra covers float rounding.
        EXPECT_LE(Engine::Vector3::Distance(camera.LocalPosition, kCameraAt), 0.5f * std::sqrt(3.0f) + 1e-4f);
    }
    EXPECT_GT(largest, 0.01f) << "the camera shook";

    // Together with the 15 frames above this makes 2.1 s, well past the 1.5 s duration. The pose
    // component must be gone from the camera as well.
    Run(1.6);
    EXPECT_EQ(Runtime().Find("CameraShaker"), nullptr) << "the shake destroys its object after its duration";
    EXPECT_EQ(camera.LocalPosition, kCameraAt);
    EXPECT_EQ(camera.LocalRotation, Engine::Quaternion::Identity());
    EXPECT_EQ(camera.Owner().GetComponent<CameraShakePose>(), nullptr);
}

TEST_F(CameraShakeTest, TheAmplitudeFallsToNothingAfterTwoThirdsOfASecond)
{
    MainCamera();
    auto& shake = Shake();
    // Just past two thirds of a second but far from the 1.5 s duration, so the shake has no
    // strength left while its object still exists.
    Run(0.7);
    EXPECT_EQ(shake.intensityUpdate, 0.0f);
    EXPECT_EQ(shake.PositionOffset(), Engine::Vector3{}) << "a = 0 once the intensity is spent";
    EXPECT_NE(Runtime().Find("CameraShaker"), nullptr) << "the object stays until 1.5 s";
}

TEST_F(CameraShakeTest, AtIntensityZeroTheCameraDoesNotMove)
{
    Engine::Transform& camera = MainCamera();
    Shake(0.0f);
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        // Compared exactly, because a zero amplitude has to leave the pose untouched and not
        // merely close.
        EXPECT_EQ(camera.LocalPosition, kCameraAt);
        EXPECT_EQ(camera.LocalRotation, Engine::Quaternion::Identity());
    }
}

TEST_F(CameraShakeTest, AnIntensityAboveOneCountsInFullOnTheFirstFrameOnly)
{
    MainCamera();
    auto& strong = Shake(1.5f, 1.5f, 0.25f);
    Frame();
    const Engine::Vector3 first = strong.PositionOffset();
    // The same noise at amplitude 1.5 squared.
    const auto t = static_cast<float>(Runtime().GameTime());
    // Noise from 0 to 1 is mapped to -1 to 1. The time is read in the same frame that computed the
    // offset; another tick before this would sample a different point of the noise.
    const float n0 = 2.0f * Engine::PerlinNoise(0.25f, t * 25.0f) - 1.0f;
    // The intensity of 1.5 is squared to 2.25 and not cut to 1 first, so the x offset can reach
    // 1.125 on this frame.
    EXPECT_NEAR(first.x, 2.25f * 0.5f * n0, 1e-5f);
    EXPECT_LE(strong.intensityUpdate, 1.0f) << "clamped from the second frame on";
}

TEST_F(CameraShakeTest, ADurationOfZeroNeverLowersTheIntensityAndEndsOnTheFirstFrame)
{
    Engine::Transform& camera = MainCamera();
    auto& shake = Shake(1.0f, 0.0f);
    // Called by hand twice with no frame in between, to show that repeated updates do not wear the
    // intensity down when the duration is zero.
    shake.ShakeCamera();
    shake.ShakeCamera();
    EXPECT_EQ(shake.intensityUpdate, 1.0f);
    Frame();
    EXPECT_EQ(Runtime().Find("CameraShaker"), nullptr);
    Frame();
    EXPECT_EQ(camera.LocalPosition, kCameraAt) << "the pose came back";
}

TEST_F(CameraShakeTest, TwoShakesAddTheirOffsetsAndThePoseComesBackAfterBoth)
{
    Engine::Transform& camera = MainCamera();
    auto& first = Shake(1.0f, 1.5f, 0.25f);
    Frame();
    Frame();
    // Starts two frames later with another seed and a shorter duration, so the two offsets differ
    // and the shakes end at different times.
    auto& second = Shake(1.0f, 0.5f, 3.75f);
    Frame();
    const Engine::Vector3 expected = kCameraAt + first.PositionOffset() + second.PositionOffset();
    EXPECT_NEAR(camera.LocalPosition.x, expected.x, 1e-5f);
    EXPECT_NEAR(camera.LocalPosition.y, expected.y, 1e-5f);
    EXPECT_NEAR(camera.LocalPosition.z, expected.z, 1e-5f);
    // Guards the sum above, which would also hold if one of the shakes did nothing.
    EXPECT_NE(first.PositionOffset(), Engine::Vector3{});
    EXPECT_NE(second.PositionOffset(), Engine::Vector3{});

    Run(2.0);
    // An exact comparison: rounding left over from adding and removing offsets would fail it.
    EXPECT_EQ(camera.LocalPosition, kCameraAt);
    EXPECT_EQ(camera.LocalRotation, Engine::Quaternion::Identity());
}

TEST_F(CameraShakeTest, APlacementByTheCamerasOwnerBecomesTheBaseAndStays)
{
    Engine::Transform& camera = MainCamera();
    Shake();
    Frame();
    const Engine::Vector3 placed{3.0f, 1.0f, -8.0f};
    // Written between two frames while the shake is running, as code that owns the camera would
    // do. The shake has to take this as its new base and must not restore the old pose at the end.
    camera.LocalPosition = placed;
    Frame();
    EXPECT_LE(Engine::Vector3::Distance(camera.LocalPosition, placed), 0.5f * std::sqrt(3.0f) + 1e-4f)
        << "shaken around the new placement";
    Run(2.0);
    EXPECT_EQ(camera.LocalPosition, placed);
}

TEST_F(CameraShakeTest, WithoutACameraDoesNothingAndStillEnds)
{
    auto& shake = Shake();
    Frame();
    EXPECT_EQ(shake.GetCamera(), nullptr);
    EXPECT_EQ(shake.PositionOffset(), Engine::Vector3{});
    Run(1.6);
    EXPECT_EQ(Runtime().Find("CameraShaker"), nullptr);
}

TEST_F(CameraShakeTest, TheActionStartsEachShakeWithItsValuesOnAnObjectOfItsOwn)
{
    Engine::Transform& camera = MainCamera();
    auto& holder = Runtime().CreateObject("ShakeTemplate");
    auto& action = holder.AddComponent<CameraShakeAction>();
    action.intensity = 0.5f;
    action.shakeDuration = 0.5f;
    action.shakeSpeed = 10.0f;
    // Source, contexts and event are all null, so the action has to work from its own fields
    // alone.
    action.OnEvent(nullptr, nullptr, nullptr, Avatar::Mesh::AttachPoint::_Use_Default);

    Engine::GameObject* shaker = Runtime().Find("CameraShaker");
    ASSERT_NE(shaker, nullptr);
    auto* shake = shaker->GetComponent<CombatCameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->randomSeed, 0.0f) << "the action's seed replaces the drawn one";
    EXPECT_EQ(shake->intensity, 0.5f);
    // The running intensity already equals the action's 0.5 before a frame has passed, so the
    // values were in place when the shake was enabled.
    EXPECT_EQ(shake->intensityUpdate, 0.5f) << "enabled with the action's intensity";
    EXPECT_EQ(shake->shakeSpeed, 10.0f);
    EXPECT_EQ(shake->intensityExponent, 2.0f);

    Run(0.6);
    EXPECT_EQ(Runtime().Find("CameraShaker"), nullptr);
    EXPECT_EQ(camera.LocalPosition, kCameraAt);
}

TEST_F(CameraShakeTest, DrawsItsSeedFromTheRuntimesRandomSource)
{
    // Seeded before the component is added, since the seed is drawn by then. The second source
    // with the same seed gives the expected value only if the component makes the first draw.
    Runtime().Extension<Engine::RandomSource>().Seed(21);
    Engine::RandomSource expected(21);
    auto& shake = Runtime().CreateObject("Shaker").AddComponent<CombatCameraShake>();
    EXPECT_EQ(shake.randomSeed, expected.Range(0.0f, 1.0f));
}

} // namespace
} // namespace Ruvadi::Animation::Effects
