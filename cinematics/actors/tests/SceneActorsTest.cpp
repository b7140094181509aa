/*
 * Drives mesh, card, light, virtual and particle actors through the instances they make. A test
 * sets up an authored actor, calls DoInstantiate with the playback context, then writes attributes
 * to the instance and compares what it reads back with the engine objects behind it. Fields, layer
 * masks and the simulation flag are set before DoInstantiate, because the instance is made from
 * them. Authored actors sit under Root, while the models and placeholders made for playback hang
 * under PlaybackRoot.
 */
#include "animation/playback/RigTypeHelper.h"
#include "cinematics/actors/CardActor.h"
#include "cinematics/actors/LightActor.h"
#include "cinematics/actors/MeshActor.h"
#include "cinematics/actors/ParticleActor.h"
#include "cinematics/actors/VirtualActor.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/RootMotionCancel.h"
#include "engine/AnimationClip.h"
#include "engine/Light.h"
#include "engine/ObjectTemplate.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

class SceneActorsTest : public ActorTest
{
protected:
    // Puts an actor of type A on a new object under Root and adds it to the scene, whose layer
    // mapping the tests compare against. The default of -1 counts as having no mask of its own:
    // the fill light made with it below lights just the default layer.
    template <typename A> A& ActorOn(const std::string& name, int layers = -1)
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Root.GetTransform());
        auto& actor = object.AddComponent<A>();
        actor.LayerMask(layers);
        Scene.AddActor(actor);
        return actor;
    }
};

TEST_F(SceneActorsTest, AMeshActorMakesItsModelUnderTheRootPlacedAndOnItsLayer)
{
    MeshModel model = MakeModel("Ent_hero_kael");
    MeshActor& actor = MeshActorFor(model);
    // A bit mask, not a layer index; the scene translates it when the model is made.
    actor.LayerMask(1 << 2);
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{1.0f, 2.0f, 3.0f};
    actor.Owner().GetTransform().LocalScale = Engine::Vector3{2.0f, 2.0f, 2.0f};
    auto instance = actor.DoInstantiate(Playback);
    Engine::GameObject* made = instance->GetRootGameObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &PlaybackRoot.GetTransform());
    EXPECT_EQ(made->GetTransform().LocalPosition, (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(made->GetTransform().LocalScale, (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    // Models go through the scene's character mapping, whereas cards and effects are compared with
    // LayerMaskToLayerIndex.
    EXPECT_EQ(made->Layer(), Scene.CharacterLayerMaskToLayerIndex(1 << 2));
    EXPECT_NE(made->GetComponent<RootMotionCancel>(), nullptr);
    // The name comes from the model and loses its leading "Ent_", so "Ent_hero_kael" gives
    // "hero_kael".
    EXPECT_EQ(actor.GetActorName(true), "hero_kael");
    // Scale is a single number for all three axes: (2, 2, 2) reads as 2, and writing 3 below gives
    // (3, 3, 3).
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::Scale), 2.0f);

    // Visibility acts as a switch and not as a fade: at 0.2 the whole object is inactive.
    instance->Set(Attribute::Visibility, 0.2f);
    EXPECT_FALSE(made->ActiveSelf());
    instance->Set(Attribute::Scale, 3.0f);
    EXPECT_EQ(made->GetTransform().LocalScale, (Engine::Vector3{3.0f, 3.0f, 3.0f}));
    instance->Set(Attribute::RootMotion, 1.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::RootMotion), 1.0f);
    // The model goes with the instance.
    instance->Dispose();
    // Disposing twice must do no harm.
    instance->Dispose();
    // The root is read after a tick, so the test doesn't demand that the object is gone within
    // Dispose itself.
    Runtime.Tick();
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
}

TEST_F(SceneActorsTest, AMeshActorWithoutAModelGetsAPlaceholderThatTakesEveryWrite)
{
    MeshActor& actor = MeshActorFor(MeshModel{}, "Villain");
    auto instance = actor.DoInstantiate(Playback);
    ASSERT_NE(instance->GetRootGameObject(), nullptr);
    // The placeholder takes the name of the actor's object, which tells an author whose model is
    // missing, while the actor's own name falls back to its class.
    EXPECT_EQ(instance->GetRootGameObject()->Name(), "[missing:Villain]");
    EXPECT_EQ(actor.GetActorName(true), "MeshActor");
    instance->Set(Attribute::Position, Engine::Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_EQ(instance->GetRootGameObject()->GetTransform().LocalPosition, (Engine::Vector3{0.0f, 1.0f, 0.0f}));
}

TEST_F(SceneActorsTest, SimulationsMakeNoObjectsUntilRootMotionIsAskedFor)
{
    // Has to be set before the first DoInstantiate, as it decides whether an instance starts with
    // an object.
    Playback.Simulation = true;
    MeshModel model = MakeModel("Hero");
    auto mesh = MeshActorFor(model).DoInstantiate(Playback);
    auto& cardActor = ActorOn<CardActor>("Card");
    auto card = cardActor.DoInstantiate(Playback);
    auto light = ActorOn<LightActor>("Key").DoInstantiate(Playback);
    EXPECT_EQ(mesh->GetRootGameObject(), nullptr);
    EXPECT_EQ(card->GetRootGameObject(), nullptr);
    EXPECT_EQ(light->GetRootGameObject(), nullptr);
    // Without a light object the instance has to remember the value itself, or this read would not
    // give 0.5.
    light->Set(Attribute::LightIntensity, 0.5f);
    EXPECT_FLOAT_EQ(light->GetFloat(Attribute::LightIntensity), 0.5f);
    // Written while there is no object yet; the instance keeps it for the object made later.
    mesh->Set(Attribute::Position, Engine::Vector3{4.0f, 0.0f, 0.0f});
    EXPECT_EQ(mesh->GetVector3(Attribute::Position), (Engine::Vector3{4.0f, 0.0f, 0.0f}));
    // Asking for root motion is what makes the objects. The mesh's one must appear at the
    // remembered (4, 0, 0) and not at the authored place.
    mesh->Set(Attribute::RootMotion, 1.0f);
    card->Set(Attribute::RootMotion, 1.0f);
    ASSERT_NE(mesh->GetRootGameObject(), nullptr);
    EXPECT_EQ(mesh->GetRootGameObject()->GetTransform().LocalPosition, (Engine::Vector3{4.0f, 0.0f, 0.0f}));
    EXPECT_NE(card->GetRootGameObject(), nullptr);
}

TEST_F(SceneActorsTest, ACardShowsItsSpriteOnTheCutscenesLayer)
{
    auto& actor = ActorOn<CardActor>("Portrait", 1 << 3);
    actor._sprite = std::make_shared<Engine::Sprite>("Ent_hero_mira", nullptr, Engine::Rect{});
    auto instance = actor.DoInstantiate(Playback);
    // The instance comes back as its base type and this cast is unchecked, so it has to name the
    // Instance type of the actor that made it.
    auto& card = static_cast<CardActor::Instance&>(*instance);
    ASSERT_NE(card.Sprite(), nullptr);
    EXPECT_EQ(card.Sprite()->GetSprite(), actor._sprite.get());
    // Two names are in play: the object is called after the actor's object, "Portrait", while the
    // actor's name comes from the sprite, again without "Ent_".
    EXPECT_EQ(instance->GetRootGameObject()->Name(), "Portrait");
    EXPECT_EQ(instance->GetRootGameObject()->Layer(), Scene.LayerMaskToLayerIndex(1 << 3));
    EXPECT_NE(instance->GetRootGameObject()->GetComponent<RootMotionCancel>(), nullptr);
    EXPECT_EQ(actor.GetActorName(true), "hero_mira");
    instance->Set(Attribute::Visibility, 0.0f);
    EXPECT_FALSE(instance->GetRootGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::Visibility), 0.0f);
    // Without a sprite: an empty renderer, named by the class.
    auto& blank = ActorOn<CardActor>("Blank");
    auto blankInstance = blank.DoInstantiate(Playback);
    EXPECT_EQ(static_cast<CardActor::Instance&>(*blankInstance).Sprite()->GetSprite(), nullptr);
    EXPECT_EQ(blank.GetActorName(true), "CardActor");
}

TEST_F(SceneActorsTest, ALightReadsOneForWhatItDoesNotHandleAndLightsOnlyItsLayers)
{
    // Moving the parent makes world and local position differ: the root's 10 on x and the light's
    // own 5 on y give (10, 5, 0).
    Root.GetTransform().LocalPosition = Engine::Vector3{10.0f, 0.0f, 0.0f};
    auto& actor = ActorOn<LightActor>("Key", 0b01);
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 5.0f, 0.0f};
    actor._includeDefaultLayers = true;
    auto instance = actor.DoInstantiate(Playback);
    auto& light = static_cast<LightActor::Instance&>(*instance);
    ASSERT_NE(light.GetLight(), nullptr);
    EXPECT_EQ(light.GetLight()->Type, Engine::LightType::Directional);
    // The expected mask is built from the actor's own mask 0b01 and the default layers switched on
    // above.
    EXPECT_EQ(light.GetLight()->CullingMask, static_cast<std::uint32_t>(Scene.LayerMaskToMask(0b01, true, false)));
    // The authored world position, taken under the playback root.
    EXPECT_EQ(instance->GetRootGameObject()->GetTransform().LocalPosition, (Engine::Vector3{10.0f, 5.0f, 0.0f}));
    for (const Attribute other : {Attribute::Scale, Attribute::AnimationTime, Attribute::RootMotion})
        EXPECT_FLOAT_EQ(instance->GetFloat(other), 1.0f);
    instance->Set(Attribute::LightIntensity, 0.25f);
    // The vector's x, y and z become red, green and blue; alpha is filled in as 1.
    instance->Set(Attribute::LightColor, Engine::Vector3{1.0f, 0.5f, 0.0f});
    instance->Set(Attribute::Visibility, 0.4f);
    EXPECT_FLOAT_EQ(light.GetLight()->Intensity, 0.25f);
    EXPECT_EQ(light.GetLight()->LightColor, (Engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // Hiding a light turns off its component, and 0.4 is low enough for that.
    EXPECT_FALSE(light.GetLight()->Enabled());
    // The intensity survives being hidden, so it still reads 0.25.
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::LightIntensity), 0.25f);
    // No mask of its own: only the default layer.
    auto unmasked = ActorOn<LightActor>("Fill").DoInstantiate(Playback);
    // A culling mask of 1 has bit 0 alone set, which is layer 0.
    EXPECT_EQ(static_cast<LightActor::Instance&>(*unmasked).GetLight()->CullingMask, 1u);
}

TEST_F(SceneActorsTest, AVirtualActorIsAPointWithoutAnObject)
{
    auto& actor = ActorOn<VirtualActor>("Anchor");
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, 7.0f};
    auto instance = actor.DoInstantiate(Playback);
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
    // With no object to read from, the instance starts at the position of the authored actor.
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{0.0f, 0.0f, 7.0f}));
    instance->Set(Attribute::Position, Engine::Vector3{1.0f, 1.0f, 1.0f});
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    // One bad component refuses the whole vector. Were just the finite ones taken, y and z would
    // read 0 afterwards and not 1.
    instance->Set(Attribute::Position, Engine::Vector3{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    instance->Set(Attribute::Position, Engine::Vector3{0.0f, std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{1.0f, 1.0f, 1.0f})) << "not finite: kept";
}

TEST_F(SceneActorsTest, TheRigHelperOfTheModelSuppliesTheJobs)
{
    MeshModel plain = MakeModel("Prop");
    auto prop = MeshActorFor(plain, "PropActor").DoInstantiate(Playback);
    AnimationHelper* propHelper = static_cast<AbstractMeshActor::Instance&>(*prop).Helper();
    // A collector that was never set tests as false, so the plain model has nobody to supply jobs.
    EXPECT_FALSE(propHelper->CollectPreOutputAnimationJobs);
    EXPECT_FALSE(propHelper->CollectPostClipAnimationJobs);

    // This factory runs when the model is made and puts an animator and a rig helper on the same
    // object; the helper is what sets it apart from the plain model.
    auto rigged = std::make_shared<Engine::ObjectTemplate>("Rigged",
                                                           [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                           {
                                                               Engine::GameObject& made =
                                                                   runtime.CreateObject("Rigged");
                                                               made.AddComponent<Engine::Animator>();
                                                               made.AddComponent<Animation::Playback::RigTypeHelper>();
                                                               return made;
                                                           });
    // The assembler is a component and needs an object to live on; the mesh actor gets it as a
    // shared pointer together with the model's name.
    Engine::GameObject& holder = Runtime.CreateObject("RiggedFactory");
    holder.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh = rigged;
    auto hero = MeshActorFor({holder.GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>(), "Rigged"})
                    .DoInstantiate(Playback);
    AnimationHelper* heroHelper = static_cast<AbstractMeshActor::Instance&>(*hero).Helper();
    EXPECT_TRUE(heroHelper->CollectPreOutputAnimationJobs);
    EXPECT_TRUE(heroHelper->CollectPostClipAnimationJobs);
    // A model without joints to fix asks for no jobs; the clip plays without them.
    heroHelper->SetClip(std::make_shared<Engine::AnimationClip>("Idle", 1.0f));
    heroHelper->Apply();
    // Set collectors don't promise jobs: here they add none, and the graph must still be valid
    // with a job count of 0.
    EXPECT_TRUE(heroHelper->Graph().IsValid());
    EXPECT_EQ(heroHelper->JobCount(), 0u);
}

class ParticleActorTest : public SceneActorsTest
{
protected:
    // One particle system sits on the effect and one on its child "Trail", so a count of 2 shows
    // that children are searched as well.
    std::shared_ptr<Engine::ObjectTemplate> Sparks =
        std::make_shared<Engine::ObjectTemplate>("Ent_Sparks",
                                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     Engine::GameObject& effect = runtime.CreateObject("Sparks");
                                                     effect.AddComponent<Engine::ParticleSystem>();
                                                     Engine::GameObject& trail = runtime.CreateObject("Trail");
                                                     trail.GetTransform().SetParent(&effect.GetTransform());
                                                     trail.AddComponent<Engine::ParticleSystem>();
                                                     return effect;
                                                 });
};

TEST_F(ParticleActorTest, StoppedAtCreationAndAtTheFirstTickThenPlayedOnce)
{
    auto& actor = ActorOn<ParticleActor>("Fx", 1 << 4);
    actor._vfxTemplate = Sparks;
    auto instance = actor.DoInstantiate(Playback);
    auto& fx = static_cast<ParticleActor::Instance&>(*instance);
    ASSERT_EQ(fx.ParticleSystems().size(), 2u);
    EXPECT_EQ(instance->GetRootGameObject()->Layer(), Scene.LayerMaskToLayerIndex(1 << 4));
    EXPECT_EQ(actor.GetActorName(true), "Sparks");
    // Nothing may play straight after creation, since _enableAtStart was left unset.
    for (auto* system : fx.ParticleSystems())
        EXPECT_FALSE(system->IsPlaying());
    // Something played them meanwhile: the first tick stops them once more, later ticks leave them.
    ParticleActor::PlayAllParticleSystems(fx.ParticleSystems());
    // The stop at the first tick catches systems started between creation and playback. It must
    // happen once: repeated on the second tick, it would cut off an effect that was started
    // properly.
    instance->OnTickStart();
    instance->OnTickDone();
    EXPECT_FALSE(fx.ParticleSystems()[0]->IsPlaying());
    ParticleActor::PlayAllParticleSystems(fx.ParticleSystems());
    instance->OnTickStart();
    EXPECT_TRUE(fx.ParticleSystems()[0]->IsPlaying());
    ParticleActor::StopAllParticleSystems(fx.ParticleSystems());
    // ParticleState 1 plays them; 1 again does nothing.
    instance->Set(Attribute::ParticleState, 1.0f);
    EXPECT_TRUE(fx.ParticleSystems()[1]->IsPlaying());
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::ParticleState), 1.0f);
    // This stops the systems behind the instance's back, so its kept state still reads 1. The next
    // write of 1 is therefore no change and doesn't start them again.
    ParticleActor::StopAllParticleSystems(fx.ParticleSystems());
    instance->Set(Attribute::ParticleState, 1.0f);
    EXPECT_FALSE(fx.ParticleSystems()[1]->IsPlaying());
    instance->Set(Attribute::ParticleState, 0.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::ParticleState), 0.0f);
}

TEST_F(ParticleActorTest, TransparentEffectsLayerAndPlayingFromTheStart)
{
    auto& actor = ActorOn<ParticleActor>("Fx", 1 << 4);
    actor._vfxTemplate = Sparks;
    // This flag wins over the actor's mask: the effect goes to the fixed layer and not to the one
    // mapped from 1 << 4.
    actor._setLayerToTransparentFX = true;
    actor._enableAtStart = true;
    auto instance = actor.DoInstantiate(Playback);
    auto& fx = static_cast<ParticleActor::Instance&>(*instance);
    EXPECT_EQ(instance->GetRootGameObject()->Layer(), ParticleActor::Instance::TRANSPARENTFX_LAYER);
    EXPECT_TRUE(fx.ParticleSystems()[0]->IsPlaying());
    // With _enableAtStart the stop of the first tick must be left out too, or the effect would end
    // as soon as the playback begins.
    instance->OnTickStart();
    EXPECT_TRUE(fx.ParticleSystems()[0]->IsPlaying());
    // Rig types are read only on an effect.
    instance->Set(Attribute::AnimationSourceRig, std::any(Animation::AnimationRigType::Tall));
    // The write of Tall had no effect, so Child is read back. std::any_cast needs the exact type
    // stored and throws on another one.
    EXPECT_EQ(std::any_cast<Animation::AnimationRigType>(instance->GetObject(Attribute::AnimationSourceRig)),
              Animation::AnimationRigType::Child);
}

TEST_F(ParticleActorTest, AnAnimatorOnTheEffectIsDrivenWithoutCancellingItsRootMotion)
{
    auto animated = std::make_shared<Engine::ObjectTemplate>("Swirl",
                                                             [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                             {
                                                                 Engine::GameObject& effect =
                                                                     runtime.CreateObject("Swirl");
                                                                 effect.AddComponent<Engine::Animator>();
                                                                 effect.AddComponent<Engine::ParticleSystem>();
                                                                 return effect;
                                                             });
    auto& actor = ActorOn<ParticleActor>("Fx");
    actor._vfxTemplate = animated;
    auto instance = actor.DoInstantiate(Playback);
    auto& fx = static_cast<ParticleActor::Instance&>(*instance);
    ASSERT_NE(fx.Helper(), nullptr);
    EXPECT_EQ(fx.Helper()->GetAnimator(), instance->GetRootGameObject()->GetComponent<Engine::Animator>());
    // Models and cards get this component; an effect must not, so that its animator may move it.
    EXPECT_EQ(instance->GetRootGameObject()->GetComponent<RootMotionCancel>(), nullptr);
    // The clip is wrapped as an AnimationClipRef because std::any keeps the exact type put in, and
    // the reader has to ask for that same type.
    instance->Set(Attribute::Animation,
                  std::any(AnimationClipRef(std::make_shared<Engine::AnimationClip>("Spin", 1.0f))));
    // The graph is checked after a full tick, start and done, and not right after the write.
    instance->OnTickStart();
    instance->OnTickDone();
    EXPECT_TRUE(fx.Helper()->Graph().IsValid());
    instance->Dispose();
    // The instance object itself still exists after Dispose, so asking it for the helper is valid
    // and gives null.
    EXPECT_EQ(fx.Helper(), nullptr);
}

TEST_F(ParticleActorTest, WithoutATemplateItLeavesAMissingObjectAndDrivesNothing)
{
    auto& actor = ActorOn<ParticleActor>("Fx");
    auto instance = actor.DoInstantiate(Playback);
    // Unlike a mesh actor's placeholder, the missing object is not the instance's root: it merely
    // hangs under the playback root, and the instance reports none.
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
    ASSERT_EQ(PlaybackRoot.GetTransform().Children().size(), 1u);
    EXPECT_EQ(PlaybackRoot.GetTransform().Children()[0]->Owner().Name(), "[missing:Fx]");
    // With neither systems nor a root, these writes and ticks have nothing to act on; the test
    // asks just that they return.
    instance->Set(Attribute::ParticleState, 1.0f);
    instance->Set(Attribute::Visibility, 0.0f);
    instance->OnTickStart();
    instance->OnTickDone();
    EXPECT_EQ(actor.GetActorName(true), "ParticleActor");
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
