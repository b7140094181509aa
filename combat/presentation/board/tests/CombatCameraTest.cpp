/*
 * These tests check where a CombatCamera rig ends up after ResetTargetTransform: the transform it
 * hangs under and its place and turn in the world. Every test starts from the same scene, a rig
 * under a raised root and a hero that stands elsewhere and is turned. Since root and hero differ
 * in place, a rig left under the wrong parent shows in the positions as well as in Parent().
 */
#include "combat/presentation/board/CombatCamera.h"

#include "combat/presentation/board/tests/BoardTestKit.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::Near;
using Testing::SameRotation;
using Xform = Ruvadi::Core::Geometry::Xform;

class CombatCameraTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        root = &Runtime->CreateObject("rig root").GetTransform();
        root->LocalPosition = {0, 5, -10};
        auto& rigObject = Runtime->CreateObject("CombatCamera");
        rigObject.GetTransform().SetParent(root);
        camera = &rigObject.AddComponent<CombatCamera>();
        // The rig returns to this transform when the target is null, so it is set before a test
        // resets the target.
        camera->_rootTransform = root;
        hero = &Runtime->CreateObject("hero").GetTransform();
        hero->LocalPosition = {3, 0, 1};
        // The quarter turn sets the hero apart from the identity, so a rig that kept a world
        // rotation of zero would fail the first test.
        hero->LocalRotation = Engine::Quaternion::Euler({0, 90, 0});
    }

    [[nodiscard]] Engine::Transform& Rig() const { return camera->Owner().GetTransform(); }

    Engine::Transform* root = nullptr;
    Engine::Transform* hero = nullptr;
    CombatCamera* camera = nullptr;
};

TEST_F(CombatCameraTest, SitsOnTheTargetsOriginWithItsRotationForAnAllZeroOffset)
{
    // Four zeros in the rotation: no rotation at all, taken as the identity rather than applied.
    camera->ResetTargetTransform(hero, Xform{.Position = {}, .Rotation = {0, 0, 0, 0}, .Scale = 1.0f});

    EXPECT_EQ(Rig().Parent(), hero);
    EXPECT_TRUE(Near(Rig().Position(), {3, 0, 1}));
    EXPECT_TRUE(SameRotation(Rig().Rotation(), hero->Rotation()));
    EXPECT_TRUE(SameRotation(Rig().LocalRotation, Engine::Quaternion::Identity()));
}

TEST_F(CombatCameraTest, ReturnsToItsRootWhenNoCharacterIsFollowed)
{
    camera->ResetTargetTransform(hero, Xform{});
    camera->ResetTargetTransform(nullptr, Xform{});

    EXPECT_EQ(Rig().Parent(), root);
    // This is the root's own position, so the rig comes back without any offset left from the
    // hero.
    EXPECT_TRUE(Near(Rig().Position(), {0, 5, -10}));
}

TEST_F(CombatCameraTest, TakesAnOffsetAsAWorldPlacement)
{
    const Engine::Quaternion turned = Engine::Quaternion::Euler({0, -45, 0});
    camera->ResetTargetTransform(hero, Xform{.Position = {1, 2, 3}, .Rotation = turned, .Scale = 1.0f});

    EXPECT_EQ(Rig().Parent(), hero);
    // The offset is not added to the hero's place: with the hero at (3, 0, 1), the rig still
    // stands at exactly (1, 2, 3).
    EXPECT_TRUE(Near(Rig().Position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(Rig().Rotation(), turned));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
