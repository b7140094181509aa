/*
 * Checks how a framer camera picks its distance and pose for a target, and when it refuses to
 * move. The fixture owns a manual clock and a runtime; its helpers put a box-shaped model and a
 * framer with its own camera into that runtime. A test sets the framer's options, hands over the
 * model with SetTargetObject, then calls Frame or ticks the runtime and compares region, distance
 * and transform with hand-worked values. Framer options come before the target, because setting
 * the target starts the measuring. The captured log shows whether a framer that held its pose said
 * so.
 */
#include "map/cameras/CameraFramer.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace Ruvadi::Map::Cameras
{
namespace
{

// Nothing here reads the reference, hence the attribute; the call itself runs during static
// initialisation.
[[maybe_unused]] const Core::LogGroup& s_framerLog = Core::LogGroup::Create("camera.framer", Core::LogLevel::Warning);

// A renderer that covers a fixed box, the way a model's mesh would.
class BoxRenderer final : public Engine::RendererComponent
{
public:
    explicit BoxRenderer(Engine::Bounds box) : Box(box) {}
    // The box is returned as given, so moving or parenting the owner does not shift these bounds.
    [[nodiscard]] Engine::Bounds WorldBounds() const override { return Box; }
    // Public and mutable, so that a test can grow the model after the framer has been given its
    // target.
    Engine::Bounds Box;
};

// Tangent of half the given angle: dividing by 360 instead of 180 does the halving. Tan(60) is tan
// 30 degrees, about 0.577, so half a height of 1 m needs 1 / 0.577, about 1.73 m of distance.
float Tan(float degrees)
{
    return std::tan(degrees * std::numbers::pi_v<float> / 360.0f);
}

// One NaN or infinite component is enough to fail.
bool Finite(Engine::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class CameraFramerTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // A model standing on the ground at the origin, `height` tall and 1 wide.
    Engine::GameObject& Model(float height, Engine::Vector3 at = {})
    {
        auto& model = m_runtime.CreateObject("model");
        // The box takes its centre and full size, so raising the centre by half the height puts
        // the underside at at.y: a height of 2 at the origin spans y 0 to 2. Only the box is
        // placed at `at`; the object's transform is left alone.
        model.AddComponent<BoxRenderer>(Engine::Bounds({at.x, at.y + height * 0.5f, at.z}, {1.0f, height, 1.0f}));
        return model;
    }

    // A framer camera at `at` facing north, measuring at once.
    CameraFramer& Framer(Engine::Vector3 at, float fov = 60.0f)
    {
        auto& object = m_runtime.CreateObject("framer");
        object.GetTransform().LocalPosition = at;
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.FieldOfView = fov;
        auto& framer = object.AddComponent<CameraFramer>();
        framer.Camera = &camera;
        // With no frames to wait, a test can call Frame straight after SetTargetObject. A test
        // that wants the wait overwrites this before it sets the target.
        framer.WaitForFramesBeforeCalculatingBounds = 0;
        return framer;
    }

    // Declaration order matters here: the runtime is built from m_clock, so the clock precedes it,
    // and the log capture comes first so that it exists while the runtime is built and still
    // exists while it is torn down.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
};

// Min, Max and Padding are fractions of the model's height, while the expected values are in
// metres. On the 2 m model a padding of 0.1 widens the region by 0.2 m at either end.
struct RegionCase
{
    std::string Name;
    float Min;
    float Max;
    Engine::Vector2 Padding;
    float AdditionalZoom;
    float ExpectedBottom;
    float ExpectedTop;
    float ExpectedDistance;
};

class CameraFramerRegionTest : public CameraFramerTest, public testing::WithParamInterface<RegionCase>
{
};

// A model 2 m tall seen with a 60 degree view: half the region's height over tan 30 degrees, plus the extra zoom.
TEST_P(CameraFramerRegionTest, TheRegionSetsTheDistance)
{
    const RegionCase& c = GetParam();
    auto& model = Model(2.0f);
    auto& framer = Framer({0.0f, 1.0f, -10.0f});
    framer.NormalizedMin = c.Min;
    framer.NormalizedMax = c.Max;
    framer.NormalizedPadding = c.Padding;
    framer.AdditionalZoom = c.AdditionalZoom;
    framer.SetTargetObject(&model);
    framer.Frame();

    EXPECT_NEAR(framer.FocusRegionMin().y, c.ExpectedBottom, 1e-5f);
    EXPECT_NEAR(framer.FocusRegionMax().y, c.ExpectedTop, 1e-5f);
    EXPECT_NEAR(framer.DesiredDistance(), c.ExpectedDistance, 1e-4f);
    // The distance is checked a second time as the real gap between camera and region centre, so a
    // right figure with a wrong placement still fails.
    const Engine::Vector3 centre = framer.FocusRegionCenter();
    EXPECT_NEAR((framer.Owner().GetTransform().Position() - centre).Magnitude(), c.ExpectedDistance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, CameraFramerRegionTest,
    testing::Values(
        // name, min, max, padding, extra zoom, bottom, top, distance
        RegionCase{"Whole", 0.0f, 1.0f, {}, 0.0f, 0.0f, 2.0f, 1.0f / Tan(60.0f)},
        RegionCase{"WholeWithZoom", 0.0f, 1.0f, {}, 0.5f, 0.0f, 2.0f, 0.5f + 1.0f / Tan(60.0f)},
        // The minimum above the maximum is lowered to it: a region of no height leaves the extra zoom alone.
        RegionCase{"Inverted", 0.8f, 0.6f, {}, 0.25f, 1.2f, 1.2f, 0.25f},
        RegionCase{"Padded", 0.0f, 1.0f, {0.1f, 0.1f}, 0.0f, -0.2f, 2.2f, 1.2f / Tan(60.0f)},
        RegionCase{"UpperHalf", 0.5f, 1.0f, {}, 0.0f, 1.0f, 2.0f, 0.5f / Tan(60.0f)}),
    [](const testing::TestParamInfo<RegionCase>& info) { return info.param.Name; });

TEST_F(CameraFramerTest, SeveralRenderersAreFramedByTheBoxAroundThemAll)
{
    auto& model = Model(2.0f);
    auto& hat = m_runtime.CreateObject("hat");
    // Parenting is what makes the hat part of the target. Its box spans y 2 to 3, on top of the
    // model's 0 to 2, so the joint box is 3 m tall.
    hat.GetTransform().SetParent(&model.GetTransform());
    hat.AddComponent<BoxRenderer>(Engine::Bounds({0.0f, 2.5f, 0.0f}, {0.5f, 1.0f, 0.5f}));
    auto& framer = Framer({0.0f, 1.0f, -10.0f}, 90.0f);
    framer.SetTargetObject(&model);
    framer.Frame();

    EXPECT_NEAR(framer.CurrentBounds().Max().y, 3.0f, 1e-5f);
    // 3 m tall in a 90 degree view: 1.5 m / tan 45 degrees.
    EXPECT_NEAR(framer.DesiredDistance(), 1.5f, 1e-5f);
}

TEST_F(CameraFramerTest, RotationControlKeepsTheBearingAndLooksAtTheCentre)
{
    auto& model = Model(2.0f);
    auto& framer = Framer({3.0f, 1.0f, -4.0f});
    framer.SetTargetObject(&model);
    framer.Frame();

    const auto& transform = framer.Owner().GetTransform();
    // Mode is left at its default. The offset (3, 0, -4) has length 5, so the bearing is (0.6, 0,
    // -0.8); at about 1.73 m that puts the camera near (1.04, 1, -1.39).
    const float distance = 1.0f / Tan(60.0f);
    // The centre is (0, 1, 0); the camera stood 5 m away along (3, 0, -4).
    EXPECT_NEAR(transform.Position().x, 0.6f * distance, 1e-4f);
    EXPECT_NEAR(transform.Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().z, -0.8f * distance, 1e-4f);
    // The view direction is the bearing reversed, since the camera looks back along the line it
    // stands on.
    const Engine::Vector3 forward = transform.Rotation() * Engine::Vector3::Forward();
    EXPECT_NEAR(forward.x, -0.6f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.8f, 1e-4f);
}

TEST_F(CameraFramerTest, PositionControlSlidesOntoTheViewAxisAndBacksOff)
{
    auto& model = Model(2.0f);
    // Starts 3 m to the side of the centre and 3 m above it, so both x and y have to be corrected
    // while the rotation stays as it was.
    auto& framer = Framer({3.0f, 4.0f, -7.0f});
    framer.Mode = FramingMode::ControlPosition;
    framer.SetTargetObject(&model);
    framer.Frame();

    const auto& transform = framer.Owner().GetTransform();
    // Still facing north, now on the line through the centre (0, 1, 0), the distance before it.
    EXPECT_NEAR(transform.Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().z, -1.0f / Tan(60.0f), 1e-4f);
    const Engine::Vector3 forward = transform.Rotation() * Engine::Vector3::Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
}

TEST_F(CameraFramerTest, TheFocusJointTopsTheRegion)
{
    auto& model = Model(2.0f);
    // The joint's path starts at the model's animator, on its rig below the model's root.
    auto& rig = m_runtime.CreateObject("Rig");
    rig.GetTransform().SetParent(&model.GetTransform());
    rig.AddComponent<Engine::Animator>();
    auto& head = m_runtime.CreateObject("Head_Bind");
    head.GetTransform().SetParent(&rig.GetTransform());
    // Lower than the model's top and off to one side, so joint and bounds give different answers:
    // the region ends at 1.6 instead of 2, and its centre moves to x 0.25.
    head.GetTransform().LocalPosition = {0.25f, 1.6f, 0.0f};
    auto& framer = Framer({0.0f, 1.0f, -10.0f});
    framer.ClampBoundsToFocusJoint = true;
    framer.CenterFromFocusJoint = true;
    framer.SetTargetObject(&model);
    framer.Frame();

    EXPECT_TRUE(framer.HasFocusJoint());
    EXPECT_NEAR(framer.FocusRegionMax().y, 1.6f, 1e-5f);
    EXPECT_NEAR(framer.FocusRegionCenter().x, 0.25f, 1e-5f);
    // The region runs from 0 to 1.6, so half of it is 0.8, and 0.8 / 0.577 is about 1.39 m.
    EXPECT_NEAR(framer.DesiredDistance(), 0.8f / Tan(60.0f), 1e-4f);
}

// Either half missing is enough to lose the joint: an animator with no joint below it, or a joint
// with no animator for the path to start from.
struct MissingJointCase
{
    const char* Name;
    bool Animator;
    bool Joint;
};

class CameraFramerMissingJointTest : public CameraFramerTest, public testing::WithParamInterface<MissingJointCase>
{
};

TEST_P(CameraFramerMissingJointTest, FallsBackToTheBounds)
{
    auto& model = Model(2.0f);
    if (GetParam().Animator)
        model.AddComponent<Engine::Animator>();
    if (GetParam().Joint)
    {
        auto& head = m_runtime.CreateObject("Head_Bind");
        head.GetTransform().SetParent(&model.GetTransform());
        head.GetTransform().LocalPosition = {0.0f, 1.6f, 0.0f};
    }
    auto& framer = Framer({0.0f, 1.0f, -10.0f});
    framer.ClampBoundsToFocusJoint = true;
    framer.SetTargetObject(&model);
    framer.Frame();

    EXPECT_FALSE(framer.HasFocusJoint());
    // 2.0 is the top of the box; 1.6 here would mean that the joint had been used after all.
    EXPECT_NEAR(framer.FocusRegionMax().y, 2.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFramerMissingJointTest,
                         testing::Values(MissingJointCase{"NoJoint", true, false},
                                         MissingJointCase{"AJointButNoAnimator", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraFramerTest, SettingATargetKeepsItsSkinnedBoundsUpToDateOffTheScreen)
{
    auto& model = Model(2.0f);
    auto& skin = m_runtime.CreateObject("Skin");
    skin.GetTransform().SetParent(&model.GetTransform());
    auto& skinned = skin.AddComponent<Engine::SkinnedMeshRenderer>();
    skinned.UpdateWhenOffscreen = false;
    // No Frame call follows: SetTargetObject itself switches the flag on, and does so for a
    // renderer on a child of the target.
    Framer({0.0f, 1.0f, -10.0f}).SetTargetObject(&model);
    EXPECT_TRUE(skinned.UpdateWhenOffscreen);
}

TEST_F(CameraFramerTest, BoundsAreMeasuredAfterTheFrameWait)
{
    // Standing the model at z 5 tells a measured region from one not yet measured, whose centre is
    // at z 0.
    auto& model = Model(2.0f, {0.0f, 0.0f, 5.0f});
    auto& framer = Framer({0.0f, 1.0f, -10.0f});
    // Set before the target, because SetTargetObject loads the countdown: FramesToWait already
    // reads 3 before the first tick.
    framer.WaitForFramesBeforeCalculatingBounds = 3;
    framer.SetTargetObject(&model);

    EXPECT_EQ(framer.FramesToWait(), 3);
    m_runtime.Tick();
    m_runtime.Tick();
    // Still the empty region at the world origin.
    EXPECT_NEAR(framer.FocusRegionCenter().z, 0.0f, 1e-6f);
    // The third tick both brings the countdown to 0 and measures, so no further tick is needed to
    // see z 5.
    m_runtime.Tick();
    EXPECT_EQ(framer.FramesToWait(), 0);
    EXPECT_NEAR(framer.FocusRegionCenter().z, 5.0f, 1e-6f);
}

TEST_F(CameraFramerTest, LiveRefreshFollowsAGrowingModel)
{
    auto& model = Model(2.0f);
    auto& framer = Framer({0.0f, 1.0f, -10.0f});
    framer.LiveRefresh = true;
    framer.SetTargetObject(&model);
    // The box grows from 2 m to 4 m after the target was set. Half of 4 over 0.577 is about 3.46
    // m, while an answer from the old box would be 1.73 m.
    model.GetComponent<BoxRenderer>()->Box = Engine::Bounds({0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    framer.Frame();

    EXPECT_NEAR(framer.DesiredDistance(), 2.0f / Tan(60.0f), 1e-4f);
}

struct HoldCase
{
    std::string Name;
    float Fov;
    // Where the camera stands: on the model's centre or well away from it.
    bool OnTheCentre;
    // A fragment to look for in the log, not the whole line.
    std::string Warning;
};

class CameraFramerHoldTest : public CameraFramerTest, public testing::WithParamInterface<HoldCase>
{
};

// A framer that cannot place its camera keeps the pose it has and says why once, however many frames follow.
TEST_P(CameraFramerHoldTest, NoNaNReachesThePose)
{
    const HoldCase& c = GetParam();
    auto& model = Model(2.0f);
    // On the centre there is no direction from target to camera, so there is no bearing to keep.
    const Engine::Vector3 start =
        c.OnTheCentre ? Engine::Vector3{0.0f, 1.0f, 0.0f} : Engine::Vector3{0.0f, 1.0f, -10.0f};
    auto& framer = Framer(start, c.Fov);
    framer.SetTargetObject(&model);
    // Three frames with the same trouble, so that a report on each frame would show up as three
    // lines instead of one.
    for (int frame = 0; frame < 3; ++frame)
        framer.Frame();

    const auto& transform = framer.Owner().GetTransform();
    EXPECT_TRUE(Finite(transform.Position()));
    EXPECT_NEAR((transform.Position() - start).Magnitude(), 0.0f, 1e-6f);
    const auto rotation = transform.Rotation();
    EXPECT_TRUE(std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                std::isfinite(rotation.w));
    EXPECT_EQ(m_log.Containing("holds its pose").size(), 1u);
    EXPECT_EQ(m_log.Containing(c.Warning).size(), 1u);
}

// At 0 degrees the tangent is 0 and the distance would be divided by it; at 180 the half angle is
// 90, where the tangent has no finite value. NaN makes every ordered comparison false, so a check
// such as "not above 0" written as fov <= 0 does not catch it.
INSTANTIATE_TEST_SUITE_P(Holds, CameraFramerHoldTest,
                         testing::Values(HoldCase{"TargetOnTheCamera", 60.0f, true, "the target sits on the camera"},
                                         HoldCase{"NoFieldOfView", 0.0f, false, "field of view"},
                                         HoldCase{"StraightAngle", 180.0f, false, "field of view"},
                                         HoldCase{"NaNFieldOfView", std::nanf(""), false, "field of view"}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return info.param.Name; });

TEST_F(CameraFramerTest, AModelOfNoSizeIsFramedFromItsPoint)
{
    auto& model = m_runtime.CreateObject("point");
    model.AddComponent<BoxRenderer>(Engine::Bounds({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));
    auto& framer = Framer({0.0f, 0.0f, -10.0f});
    // A region of no height gives 0 / 0.577 = 0, so this zoom is the whole distance and the camera
    // moves from z -10 to z -2. A target without size is therefore no reason to hold the pose.
    framer.AdditionalZoom = 2.0f;
    framer.SetTargetObject(&model);
    framer.Frame();

    const auto position = framer.Owner().GetTransform().Position();
    EXPECT_TRUE(Finite(position));
    EXPECT_NEAR(position.z, -2.0f, 1e-5f);
    EXPECT_TRUE(m_log.Containing("holds its pose").empty());
}

TEST_F(CameraFramerTest, AGoodFrameArmsTheWarningAgain)
{
    auto& model = Model(2.0f);
    auto& framer = Framer({0.0f, 1.0f, -10.0f}, 0.0f);
    framer.SetTargetObject(&model);
    framer.Frame();
    // The middle frame succeeds, so the same trouble afterwards counts as new and is reported
    // again. Without it the count would stay at 1, as in the hold tests.
    framer.Camera->FieldOfView = 60.0f;
    framer.Frame();
    framer.Camera->FieldOfView = 0.0f;
    framer.Frame();

    EXPECT_EQ(m_log.Containing("holds its pose").size(), 2u);
}

} // namespace
} // namespace Ruvadi::Map::Cameras
