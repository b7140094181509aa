/*
 * Checks the look-at, keep-in-frame and animation camera behaviours through the pose of the
 * rendering camera. Tests place tagged objects in a CameraWorld, author a behaviour on a template,
 * build a CameraInstance from it and call Update before reading the result. Events go out over
 * static channels and reach a behaviour by its tag.
 */
#include "map/cameras/CameraBehaviors.h"

#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationClipPlayer.h"
#include "engine/AnimationCurve.h"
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

bool Finite(Engine::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(Engine::Quaternion q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class CameraBehaviorsTest : public testing::Test
{
protected:
    // Valid only once a test has built m_instance.
    [[nodiscard]] const Engine::Transform& Shown() const
    {
        return m_instance->GetRenderingCamera()->Owner().GetTransform();
    }
    [[nodiscard]] Engine::Vector3 Forward() const { return Shown().Rotation() * Engine::Vector3::Forward(); }

    // Authors the behaviour before the instance is built from the template. The tag
    // CharacterInfoLookAt is the one an EvtCameraLookAtUpdate has to name to reach it.
    void LookAt(const std::string& follow, const std::string& target, Engine::Vector3 offset = {})
    {
        Engine::GameObject& prefab = m_world.Template("View");
        auto& data = m_world.Script<LookatCameraBehavior>(prefab, "LookAt", 1, {"CharacterInfoLookAt"});
        data._followPosition = follow;
        data._lookAtTarget = target;
        data._lookAtTargetOffset = offset;
        m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
    }

    Testing::CameraWorld m_world;
    // Declared after m_world, so it is destroyed first, while the world it was built in still
    // exists.
    std::unique_ptr<CameraInstance> m_instance;
};

TEST_F(CameraBehaviorsTest, LookAtStandsAtOneObjectAndFacesTheOther)
{
    m_world.Tagged("Eye", Engine::Vector3(0.0f, 5.0f, 0.0f));
    m_world.Tagged("Hero", Engine::Vector3(0.0f, 0.0f, 5.0f));
    // The aim is (0, 5, 5), level with the eye, so the view runs straight along z. Without the
    // offset it would tilt down, with a forward y of about -0.71.
    LookAt("Eye", "Hero", Engine::Vector3(0.0f, 5.0f, 0.0f)); // the offset lifts the aim to eye height
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown().Position(), Engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_NEAR(Forward().z, 1.0f, 1e-5f);
    EXPECT_NEAR(Forward().y, 0.0f, 1e-5f);
}

TEST_F(CameraBehaviorsTest, ALookAtEventChangesWhatIsFollowedAndFaced)
{
    m_world.Tagged("Eye", Engine::Vector3(0.0f, 0.0f, 0.0f));
    m_world.Tagged("Side", Engine::Vector3(3.0f, 0.0f, 0.0f));
    m_world.Tagged("Other", Engine::Vector3(0.0f, 0.0f, 0.0f));
    LookAt("Eye", "Side");
    // Before the event the camera would stand at the origin facing +x; afterwards it stands at x =
    // 3 and faces back along -x, so both the position and the facing have to change for the test
    // to pass.
    Core::StaticCh<EvtCameraLookAtUpdate>::Send(
        EvtCameraLookAtUpdate{.Tag = "CharacterInfoLookAt", .Follow = "Side", .Target = "Other"});
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown().Position().x, 3.0f);
    EXPECT_NEAR(Forward().x, -1.0f, 1e-5f);
}

TEST_F(CameraBehaviorsTest, ATargetOnTheCameraOrNotANumberHoldsThePoseWithOneWarning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* Name;
        Engine::Vector3 Eye;
        Engine::Vector3 Target;
    };
    const Case cases[] = {
        {"target on the camera", {2.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}},
        {"target not a number", {2.0f, 1.0f, 0.0f}, {nan, 0.0f, 0.0f}},
        {"camera not a number", {nan, 1.0f, 0.0f}, {0.0f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases)
    {
        // A world for each case, so that the log holds that case's warnings alone.
        Testing::CameraWorld world;
        world.Tagged("Eye", c.Eye);
        world.Tagged("Hero", c.Target);
        Engine::GameObject& prefab = world.Template("View");
        auto& data = world.Script<LookatCameraBehavior>(prefab, "LookAt", 1);
        data._followPosition = "Eye";
        data._lookAtTarget = "Hero";
        CameraInstance instance(prefab, nullptr);
        // Three frames with the same bad input: a warning repeated per frame would be counted
        // three times below.
        for (int frame = 0; frame < 3; ++frame)
            instance.Update(0.1f);
        const Engine::Transform& shown = instance.GetRenderingCamera()->Owner().GetTransform();
        // The last case puts the NaN in the followed position itself, so the position has to be
        // guarded as well as the direction.
        EXPECT_TRUE(Finite(shown.Position())) << c.Name;
        EXPECT_TRUE(Finite(shown.Rotation())) << c.Name;
        EXPECT_EQ(world.Logs().Containing("cannot look at its target").size(), 1u) << c.Name;
    }
}

TEST_F(CameraBehaviorsTest, KeepInFrameFacesTheCentreOfItsTargets)
{
    // The targets' centre is (2, 0, 0), halfway between x = -2 and x = 6. Seen from z = -10 the
    // direction is (2, 0, 10), about (0.196, 0, 0.981) once normalized. The targets are not
    // symmetric about the origin, so facing the origin would fail.
    m_world.Tagged("Eye", Engine::Vector3(0.0f, 0.0f, -10.0f));
    m_world.Tagged("Hero", Engine::Vector3(-2.0f, 0.0f, 0.0f));
    m_world.Tagged("Villain", Engine::Vector3(6.0f, 0.0f, 0.0f));
    Engine::GameObject& prefab = m_world.Template("View");
    auto& data = m_world.Script<KeepInFrameBehavior>(prefab, "Frame", 1);
    data._followPosition = "Eye";
    data._lookAtTargets = {"Hero", "Villain"};
    m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown().Position(), Engine::Vector3(0.0f, 0.0f, -10.0f));
    const Engine::Vector3 expected = Engine::Vector3(2.0f, 0.0f, 10.0f).Normalized();
    EXPECT_NEAR(Forward().x, expected.x, 1e-5f);
    EXPECT_NEAR(Forward().z, expected.z, 1e-5f);
}

TEST_F(CameraBehaviorsTest, KeepInFrameWithoutTargetsLooksAtItsOffset)
{
    m_world.Tagged("Eye", Engine::Vector3(0.0f, 4.0f, 0.0f));
    Engine::GameObject& prefab = m_world.Template("View");
    auto& data = m_world.Script<KeepInFrameBehavior>(prefab, "Frame", 1);
    data._followPosition = "Eye";
    // No object carries this tag, so the offset alone is the aim, measured from the world origin:
    // (0, 4, 3) seen from (0, 4, 0) is straight along z.
    data._lookAtTargets = {"Nobody"};
    data._lookAtTargetOffset = Engine::Vector3(0.0f, 4.0f, 3.0f);
    m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
    m_instance->Update(0.1f);
    EXPECT_NEAR(Forward().z, 1.0f, 1e-5f);
}

TEST_F(CameraBehaviorsTest, AnAnimationEventPlaysTheClipInTheRelativeObjectsSpace)
{
    Engine::GameObject& prefab = m_world.Template("View");
    m_world.Script<PlayAnimationBehavior>(prefab, "Dolly", 1, {"Intro"});
    m_instance = std::make_unique<CameraInstance>(prefab, nullptr);
    // The template has a single behaviour, so it is the first in the update order.
    auto& behaviour = *dynamic_cast<PlayAnimationBehavior::Instance*>(m_instance->UpdateOrder()[0]);
    Engine::GameObject& stage = m_world.Runtime().CreateObject("stage");
    stage.GetTransform().LocalPosition = Engine::Vector3(100.0f, 0.0f, 0.0f);

    auto clip = std::make_shared<Engine::AnimationClip>("dolly", 2.0f);
    clip->SetCurve("", Engine::TransformProperty::LocalPositionX, Engine::AnimationCurve::Linear(0, 0, 2, 0));
    // Rises from 0 to 10 over the clip's two seconds, so z is 5 after one second.
    clip->SetCurve("", Engine::TransformProperty::LocalPositionZ, Engine::AnimationCurve::Linear(0, 0, 2, 10));
    Core::StaticCh<EvtCameraAnimationUpdate>::Send(
        EvtCameraAnimationUpdate{.Tag = "Intro", .Clip = clip, .RelativeTransform = &stage});

    EXPECT_EQ(behaviour.Clip(), clip.get());
    // The camera has been moved under the stage by now; the behaviour remembers the instance root
    // it was under before.
    EXPECT_EQ(behaviour.LastParent(), m_instance->Root());
    Engine::GameObject* camera = behaviour.Object();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetTransform().Parent(), &stage.GetTransform());
    // The clip is advanced by hand; the instance's Update then shows the pose without moving the
    // clip on. The local (0, 0, 5) under a stage at x = 100 gives (100, 0, 5).
    camera->GetComponent<Engine::AnimationClipPlayer>()->Advance(1.0f);
    m_instance->Update(0.1f);
    EXPECT_EQ(Shown().Position(), Engine::Vector3(100.0f, 0.0f, 5.0f));
}

} // namespace
} // namespace Ruvadi::Map::Cameras
