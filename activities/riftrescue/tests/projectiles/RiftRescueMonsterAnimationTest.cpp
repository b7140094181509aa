/*
 * Plays monsters, creep entities and environment models through a stepped scene and checks what
 * the animation and loading components do over time. The first test fires real shots, so damage
 * travels from the flight through the health component to the animation controller and the mover.
 * The second calls DoDestroy directly and watches object lifetimes through life tokens. The last
 * builds a model through a small assembler that stands on the loader's own object. Components that
 * read their setup when they are added or first stepped get it before that moment, so the order of
 * the setup lines matters.
 */
#include "activities/riftrescue/RiftRescueMonsterAnimation.h"

#include "activities/riftrescue/RiftRescueEnvObjectLoader.h"
#include "activities/riftrescue/RiftRescueMonsterAnimData.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "activities/riftrescue/tests/projectiles/ProjectileTestScene.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/AnimationClip.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Activities::RiftRescue::Testing
{
namespace
{

using Animation::Playback::SimpleAnimationComponent;
using Animation::Playback::SimpleAnimationComponentLayer;

using ModelInstance = Avatar::Mesh::ObjectMeshInstance;

class RiftRescueMonsterAnimationTest : public ProjectileTestScene
{
protected:
    // Makes a new clip of one second on each call, so a test looks a clip up through the field
    // that holds it, not by making it again under the same name.
    static std::shared_ptr<const Engine::AnimationClip> Clip(const char* name)
    {
        return std::make_shared<Engine::AnimationClip>(name, 1.0f);
    }
    // Looks for an entry of the clip in the animator's default layer. A missing list and an empty
    // one both count as not played, and an entry does not tell whether the clip is still running.
    static bool Played(SimpleAnimationComponent& animator, const std::shared_ptr<const Engine::AnimationClip>& clip)
    {
        const auto* played = animator.GetClipData(clip, SimpleAnimationComponentLayer::Default);
        return played != nullptr && !played->empty();
    }
};

TEST_F(RiftRescueMonsterAnimationTest, TheThirdTouchStopsTheMoversAndPlaysTheDefeatAfterTwoHitReactions)
{
    // The ball's near side is at z 2, so a projectile of radius 0.25 touches it with its centre at
    // 1.75, in the sweep from 1.6 during the fourth step after Cast.
    auto& monster = Hittable("Monster", {0, 0, 3}, 1.0f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto& health = monster.AddComponent<RiftRescueDestructibleObject>();
    health.SetMaxHealth(3);
    health.SetCurrentHealth(3);
    auto& mover = monster.AddComponent<RiftRescueAxisRotation>();
    auto& controller = monster.AddComponent<RiftRescueAnimationController>(&health);
    auto& model = Runtime->CreateObject("Model");
    auto& data = monster.AddComponent<RiftRescueMonsterAnimData>();
    data.IdleAnimation = Clip("Idle");
    data.HitReactAnimation = Clip("Hit");
    data.DefeatedAnimation = Clip("Defeated");
    // The clips are set before this call, because the idle clip is expected right after it with no
    // step in between.
    controller.LoadInstance(ModelInstance(model), &data);
    ASSERT_NE(controller.Animator(), nullptr);
    EXPECT_TRUE(Played(*controller.Animator(), data.IdleAnimation));

    // A fresh projectile flies for each shot and Results keeps growing, so its size equals the
    // shot number while health goes 2, 1, 0.
    for (int shot = 1; shot <= 3; ++shot)
    {
        auto& projectile = Projectile(("Shot" + std::to_string(shot)).c_str());
        Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
        Step(10);
        ASSERT_EQ(Results.size(), static_cast<std::size_t>(shot));
        EXPECT_EQ(health.CurrentHealth(), 3 - shot);
        if (shot == 1)
            EXPECT_TRUE(Played(*controller.Animator(), data.HitReactAnimation));
        EXPECT_EQ(mover.Enabled(), shot < 3);
        // Comparing with the shot number also catches a defeat that plays too early, on the first
        // or second touch.
        EXPECT_EQ(Played(*controller.Animator(), data.DefeatedAnimation), shot == 3);
    }
    EXPECT_FALSE(monster.IsDestroyed()) << "the monster stays";
}

TEST_F(RiftRescueMonsterAnimationTest, ACreepEntityWithoutADestroyClipGoesAtOnceAndWithOneAfterIt)
{
    auto& quick = Runtime->CreateObject("Quick");
    quick.AddComponent<RiftRescueCreepEntity>();
    auto& slow = Runtime->CreateObject("Slow");
    auto& creep = slow.AddComponent<RiftRescueCreepEntity>();
    // Set before the first step, which is when the entity gets its animator and starts the idle
    // clip.
    creep._idleAnim = Clip("Idle");
    creep._destroyAnim = Clip("Vanish");
    Step(1);
    ASSERT_NE(creep.Animator(), nullptr);
    EXPECT_TRUE(Played(*creep.Animator(), creep._idleAnim));
    // After the removal the references to the objects must not be used, so the tokens are taken
    // while both are alive.
    const auto quickLife = quick.LifeToken();
    const auto slowLife = slow.LifeToken();
    quick.GetComponent<RiftRescueCreepEntity>()->DoDestroy();
    creep.DoDestroy();
    Step(1);
    EXPECT_TRUE(quickLife.expired());
    EXPECT_FALSE(slowLife.expired());
    EXPECT_TRUE(Played(*creep.Animator(), creep._destroyAnim));
    // With the step above this makes 56 steps or 1.12 s, just past the clip's one second.
    Step(55);
    EXPECT_TRUE(slowLife.expired()) << "gone once the clip's second has run";
}

// Makes a model object where it is asked, as a content assembler would.
class PlacingAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int> /*layerOverride*/) override
    {
        auto& model = GetRuntime().CreateObject("EnvModel");
        model.GetTransform().SetParent(data.Parent);
        // The pose is applied once the final parent is in place. No scale is set here, so the
        // scale the test finds on the model has to come from the loader.
        model.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        return std::make_shared<ModelInstance>(model);
    }
};

TEST_F(RiftRescueMonsterAnimationTest, TheEnvironmentLoaderPlacesItsModelBesideItWithItsScale)
{
    auto& module = Runtime->CreateObject("Module");
    auto& loaderObject = Runtime->CreateObject("Tree");
    loaderObject.GetTransform().SetParent(&module.GetTransform());
    loaderObject.GetTransform().LocalPosition = {1, 2, 3};
    loaderObject.GetTransform().LocalScale = {2, 2, 2};
    // The assembler goes on before the loader, which makes its model while it is being added; the
    // test takes no step before asking for it.
    loaderObject.AddComponent<PlacingAssembler>();
    auto& loader = loaderObject.AddComponent<RiftRescueEnvObjectLoader>();
    ASSERT_NE(loader.MeshInstance(), nullptr);
    Engine::GameObject* model = loader.MeshInstance()->Mesh();
    EXPECT_EQ(model->GetTransform().Parent(), &module.GetTransform());
    EXPECT_FLOAT_EQ(model->GetTransform().Position().z, 3.0f);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalScale.x, 2.0f);

    auto& bare = Runtime->CreateObject("Bare").AddComponent<RiftRescueEnvObjectLoader>();
    EXPECT_EQ(bare.MeshInstance(), nullptr) << "no assembler: logged, no model";
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::Testing
