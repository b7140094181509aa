// The rift rescue cutscene's context and its swappable hero actor: a role takes one model, the actor shows the model
// its context lends its role under the playback at its authored placement and leaves it to its owner, shows nothing
// without one (or in another feature's context), shows "[missing:NAME]" in a preview without an authoring model, and
// its description kind takes roles 0 and 1 only.

#include "activities/riftrescue/RiftRescueCutsceneInstanceContext.h"
#include "activities/riftrescue/RiftRescueSwappableMeshActor.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/RootMotionCancel.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Cinematics::Attribute;

TEST(RiftRescueCutsceneContext, ARoleTakesOneModelAndDisposeForgetsThem)
{
    RiftRescueCutsceneInstanceContext context;
    // Two separate instances, so that comparing pointers can tell a refused second model from one
    // that replaced the first.
    const auto hero = std::make_shared<Avatar::Mesh::SimpleMeshInstance>();
    const auto other = std::make_shared<Avatar::Mesh::SimpleMeshInstance>();
    EXPECT_TRUE(context.AddReplacement(ActorRole::HeroActor, hero));
    EXPECT_FALSE(context.AddReplacement(ActorRole::HeroActor, other)) << "a role already present is refused";
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::HeroActor), hero);
    // A role without a model is an ordinary case that answers null.
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::NONE), nullptr);
    context.Dispose();
    // The local hero pointer still owns the instance here, so null means that the context dropped
    // its entry, not that the model died.
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::HeroActor), nullptr);
}

// Actor() places the actor in the scene, LendHero() fills the context and hands it to the scene.
// Context reaches the scene only through LendHero(), so a test that skips it runs without a lent
// model. Lending comes before DoInstantiate, which is when the actor looks for its model.
class RiftRescueHeroActor : public Cinematics::Actors::ActorTest
{
protected:
    // Each call makes a new object and adds another actor to the scene, so a test that needs the
    // same actor twice keeps the reference.
    RiftRescueSwappableMeshActor& Actor()
    {
        Engine::GameObject& object = Runtime.CreateObject("Hero");
        object.GetTransform().SetParent(&Root.GetTransform());
        object.GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, 3.0f};
        auto& actor = object.AddComponent<RiftRescueSwappableMeshActor>();
        actor._role = ActorRole::HeroActor;
        Scene.AddActor(actor);
        return actor;
    }
    // The hero's model as the rift rescue would lend it: hidden, with an animator.
    Engine::GameObject& LendHero()
    {
        Engine::GameObject& hero = Runtime.CreateObject("ent_Vexa");
        hero.AddComponent<Engine::Animator>();
        hero.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        // Starting hidden makes the later ActiveSelf() check meaningful: only the actor can have
        // switched the model on.
        hero.SetActive(false);
        // The context takes a shared pointer to the component, while the game object itself stays
        // with the runtime.
        Context->AddReplacement(ActorRole::HeroActor, hero.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>());
        Scene.InstanceContext = Context;
        return hero;
    }
    std::shared_ptr<RiftRescueCutsceneInstanceContext> Context = std::make_shared<RiftRescueCutsceneInstanceContext>();
};

TEST_F(RiftRescueHeroActor, ShowsTheLentHeroUnderThePlaybackAndLeavesItToItsOwner)
{
    Engine::GameObject& hero = LendHero();
    auto instance = Actor().DoInstantiate(Playback);
    ASSERT_EQ(instance->GetRootGameObject(), &hero);
    // The model hangs under the playback's root, not under the actor's object, and so takes over
    // the actor's authored local position, z = 3.
    EXPECT_EQ(hero.GetTransform().Parent(), &PlaybackRoot.GetTransform());
    EXPECT_EQ(hero.GetTransform().LocalPosition, (Engine::Vector3{0.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(hero.ActiveSelf());
    EXPECT_NE(hero.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    // Visibility is a float that drives an on/off state, and 0.2 is low enough to count as hidden.
    instance->Set(Attribute::Visibility, 0.2f);
    EXPECT_FALSE(hero.ActiveSelf());
    instance->Dispose();
    // One tick lets a delayed destruction take effect, so the checks below would notice a model
    // wrongly destroyed. The RootMotionCancel that the actor added must be gone by then, leaving
    // the model as it was lent.
    Runtime.Tick();
    EXPECT_FALSE(hero.IsDestroyed()) << "the model is its maker's";
    EXPECT_EQ(hero.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
}

TEST_F(RiftRescueHeroActor, ShowsNothingWithoutALentModelOrInAnotherFeaturesContext)
{
    auto bare = Actor().DoInstantiate(Playback);
    // Without a model there is still an instance, only its root object is null. It can be given
    // values and read back like any other.
    EXPECT_EQ(bare->GetRootGameObject(), nullptr);
    bare->Set(Attribute::Position, Engine::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(bare->GetVector3(Attribute::Position), (Engine::Vector3{1.0f, 2.0f, 3.0f})) << "the values are kept";

    // The plain base context stands for another feature's: it is present but has no role models to
    // lend.
    Scene.InstanceContext = std::make_shared<Cinematics::CutsceneInstanceContext>();
    EXPECT_EQ(Actor().DoInstantiate(Playback)->GetRootGameObject(), nullptr);
}

TEST_F(RiftRescueHeroActor, APreviewWithoutAnAuthoringModelShowsAMissingPlaceholder)
{
    // Set before DoInstantiate so that the instance is made as a preview.
    Playback.Simulation = true;
    auto& actor = Actor();
    auto instance = actor.DoInstantiate(Playback);
    instance->Set(Attribute::RootMotion, 1.0f); // a preview makes its model when root motion is asked for
    // Asked for only after the root motion is set, as that is what brings the placeholder into
    // being.
    Engine::GameObject* shown = instance->GetRootGameObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "[missing:Hero]");
    EXPECT_EQ(actor.GetActorName(true), "RiftRescueSwappableMeshActor");
}

TEST(RiftRescueHeroActorKind, TakesTheHeroRoleAndRefusesAnyOther)
{
    // This test does not use the actor fixture, so it makes a runtime of its own to create objects
    // in.
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    const auto factory = RiftRescueSwappableMeshActor::Factory();
    const Cinematics::KindReadScope scope{};
    auto& hero = runtime.CreateObject("Hero");
    // The role comes as a number: 1 is read as HeroActor. The result is tested before it is
    // dereferenced, because a refused description gives an empty one.
    const auto made = factory(hero, nlohmann::json{{"role", 1}}, scope);
    ASSERT_TRUE(made);
    EXPECT_EQ(dynamic_cast<RiftRescueSwappableMeshActor*>(*made)->_role, ActorRole::HeroActor);
    auto& stage = runtime.CreateObject("Stage");
    // An unknown role such as 2 is reported through the result and does not fall back to another
    // role.
    EXPECT_FALSE(factory(stage, nlohmann::json{{"role", 2}}, scope)) << "the rift rescue has no stage role";
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
