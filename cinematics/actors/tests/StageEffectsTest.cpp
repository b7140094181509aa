// The light ramps and one-shot setters, the AR actors and actions on the AR kit's stand-in, the effect, sound and
// portal actions, the refusal of values that are not finite, and their description kinds.
#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/IAnimEventDispatcher.h"
#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "arkit/SpatikControl.h"
#include "boot/PermissionRequestHelper.h"
#include "cinematics/FollowARCamera.h"
#include "cinematics/IntroCineOpenPortalAction.h"
#include "cinematics/IntroCinematicPortalAction.h"
#include "cinematics/LightColorAction.h"
#include "cinematics/LightIntensityAction.h"
#include "cinematics/SetARComicFilterAction.h"
#include "cinematics/SetParticleStateAction.h"
#include "cinematics/SoundEventAction.h"
#include "cinematics/SpawnVFXAction.h"
#include "cinematics/StartARModeAction.h"
#include "cinematics/actors/ARAnchorActor.h"
#include "cinematics/actors/ARCameraActor.h"
#include "cinematics/actors/CameraMatrixFix.h"
#include "cinematics/actors/LightActor.h"
#include "cinematics/actors/StageEffectKinds.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/AndroidPermissions.h"
#include "engine/Camera.h"
#include "engine/DisplaySettings.h"
#include "engine/Light.h"
#include "engine/Matrix4x4.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/ui/GestureSystem.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ARManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

using Testing::PlainActorInstance;

class StageEffectsTest : public ActorTest
{
protected:
    template <typename A> A& ActorOn(const std::string& name, int layers = -1)
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Root.GetTransform());
        auto& actor = object.AddComponent<A>();
        actor.LayerMask(layers);
        Scene.AddActor(actor);
        return actor;
    }
    // An action of kind K on its own object below the actor's.
    template <typename K> K& ActionOn(AbstractActor& actor, const std::string& name)
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<K>();
        actor.AddAction(action);
        return action;
    }
    // The action's instance, fixed up against the actor's.
    std::unique_ptr<AbstractActionInstance> Prepared(const AbstractAction& action, AbstractActorInstance& actor)
    {
        (void)Playback.AddActorInstance(*action.Actor(), actor);
        auto instance = action.InstantiateAction();
        instance->Fixup(Playback);
        return instance;
    }
    // The portal's tap element: an object with the tap component.
    static std::shared_ptr<const Engine::ObjectTemplate> TapTemplate()
    {
        return std::make_shared<Engine::ObjectTemplate>("OpenPortalTap",
                                                        [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                        {
                                                            Engine::GameObject& made =
                                                                runtime.CreateObject("OpenPortalTap");
                                                            made.AddComponent<UI::OpenPortalUI_Tap>();
                                                            return made;
                                                        });
    }
    void Frame()
    {
        Clock->Advance(1.0 / 30);
        Runtime.Tick();
    }

    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Core::Singleton<Engine::Runtime>::Restore RuntimeSlot = Core::Singleton<Engine::Runtime>::Temp(Runtime);
};

// The ramp of the light intensity: the first tick records the start value and writes nothing; every later tick in
// the span writes the linear share; the tick that reaches the end writes the target and finishes; a duration of 0
// writes the target at once; a first tick already past the end writes nothing at all.
TEST_F(StageEffectsTest, TheLightRampsWriteTheirShareFromTheValueTheyFound)
{
    struct Step
    {
        int Frame;
        float Expected; // the attribute after the tick
        ActionState State;
    };
    struct Case
    {
        const char* Name;
        int Duration;
        int FirstFrame;
        std::vector<Step> Steps;
    };
    const std::vector<Case> cases = {
        {"thirty frames from 1 to 0.5",
         30,
         0,
         {{0, 1.0f, ActionState::Running}, {15, 0.75f, ActionState::Running}, {30, 0.5f, ActionState::Done}}},
        // Decided at frame 9 to start at 10; the next tick comes at 12, past the end of two frames.
        {"past the end at its first tick", 2, 10, {{9, 1.0f, ActionState::Waiting}, {12, 1.0f, ActionState::Done}}},
        {"at once", 0, 5, {{5, 0.5f, ActionState::Done}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto& actor = ActorOn<LightActor>(std::string("Key") + c.Name);
        auto& ramp = ActionOn<LightIntensityAction>(actor, "Dim");
        ramp._intensity = 0.5f;
        ramp._duration = c.Duration;
        ramp.RelStartFrame(c.FirstFrame);
        auto light = actor.DoInstantiate(Playback);
        auto instance = Prepared(ramp, *light);
        for (const Step& step : c.Steps)
        {
            EXPECT_EQ(Tick(*instance, *light, step.Frame), step.State) << "frame " << step.Frame;
            EXPECT_FLOAT_EQ(light->GetFloat(Attribute::LightIntensity), step.Expected) << "frame " << step.Frame;
        }
        EXPECT_FLOAT_EQ(static_cast<LightActor::Instance&>(*light).GetLight()->Intensity, c.Steps.back().Expected);
    }
}

TEST_F(StageEffectsTest, TheColourRampWithoutADurationWritesTheColourAtOnce)
{
    auto& actor = ActorOn<LightActor>("Key");
    auto& ramp = ActionOn<LightColorAction>(actor, "Warm");
    ramp._lightColor = Engine::Vector3{1.0f, 0.5f, 0.25f};
    ramp._duration = 0;
    auto light = actor.DoInstantiate(Playback);
    auto instance = Prepared(ramp, *light);
    EXPECT_EQ(Tick(*instance, *light, 3), ActionState::Done);
    EXPECT_EQ(static_cast<LightActor::Instance&>(*light).GetLight()->LightColor,
              (Engine::Color{1.0f, 0.5f, 0.25f, 1.0f}));
}

// A NaN or an infinity never reaches the light or its object: refused with an error, the old value kept.
TEST_F(StageEffectsTest, ALightRefusesValuesThatAreNotFiniteAndKeepsTheOldOnes)
{
    auto& actor = ActorOn<LightActor>("Key");
    auto instance = actor.DoInstantiate(Playback);
    auto& light = *static_cast<LightActor::Instance&>(*instance).GetLight();
    instance->Set(Attribute::LightIntensity, 0.5f);
    instance->Set(Attribute::Position, Engine::Vector3{1.0f, 2.0f, 3.0f});
    Core::Testing::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    instance->Set(Attribute::LightIntensity, nan);
    instance->Set(Attribute::LightColor, Engine::Vector3{inf, 0.0f, 0.0f});
    instance->Set(Attribute::Position, Engine::Vector3{0.0f, nan, 0.0f});
    instance->Set(Attribute::Rotation, Engine::Quaternion{nan, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(light.Intensity, 0.5f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::LightIntensity), 0.5f);
    EXPECT_EQ(light.LightColor, (Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(light.Owner().GetTransform().LocalRotation, Engine::Quaternion::Identity());
    EXPECT_EQ(static_cast<int>(log.Containing("attribute").size()), 4);
}

TEST_F(StageEffectsTest, TheOneShotSettersWriteTheirValueOnceAndFinish)
{
    struct Case
    {
        const char* Name;
        bool On;
        Attribute Written;
    };
    for (const Case c :
         {Case{"particles on", true, Attribute::ParticleState}, Case{"particles off", false, Attribute::ParticleState},
          Case{"comic filter on", true, Attribute::ARComicFilter},
          Case{"comic filter off", false, Attribute::ARComicFilter}})
    {
        SCOPED_TRACE(c.Name);
        auto& actor = ActorOn<Testing::PlainActor>(std::string("A") + c.Name);
        std::unique_ptr<AbstractActionInstance> instance;
        if (c.Written == Attribute::ParticleState)
        {
            auto& set = ActionOn<SetParticleStateAction>(actor, "Set");
            set._shouldPlayParticleSystem = c.On;
            instance = set.InstantiateAction();
        }
        else
        {
            auto& set = ActionOn<SetARComicFilterAction>(actor, "Set");
            set._shouldUseComicFilter = c.On;
            instance = set.InstantiateAction();
        }
        PlainActorInstance dest(actor);
        EXPECT_EQ(Tick(*instance, dest, 4), ActionState::Done);
        EXPECT_FLOAT_EQ(dest.Floats.at(c.Written), c.On ? 1.0f : 0.0f);
    }
}

// The camera permission: asked for when the playback makes the instance; already granted (or answered, and so off
// the queue) it finishes at once; while another permission waits it runs, never beyond 300 frames of its start.
TEST_F(StageEffectsTest, StartingARWaitsForThePermissionAtMostThreeHundredFrames)
{
    auto& actor = ActorOn<Testing::PlainActor>("Cam");
    auto& start = ActionOn<StartARModeAction>(actor, "Start");
    auto& permissions = Runtime.Extension<Engine::AndroidPermissions>();
    {
        SCOPED_TRACE("granted");
        permissions.Grant(Boot::PermissionRequestHelper::NameOf(Boot::AndroidPermission::Camera));
        PlainActorInstance dest(actor);
        auto instance = Prepared(start, dest);
        EXPECT_EQ(Tick(*instance, dest, 10), ActionState::Done);
        permissions.Revoke(Boot::PermissionRequestHelper::NameOf(Boot::AndroidPermission::Camera));
    }
    {
        SCOPED_TRACE("waiting");
        // A permission queued before it is the one asked for now; the camera stays queued and not granted.
        Runtime.Extension<Boot::PermissionRequestHelper>().AddPermissionRequest(Boot::AndroidPermission::FineLocation);
        PlainActorInstance dest(actor);
        auto instance = Prepared(start, dest);
        EXPECT_EQ(Tick(*instance, dest, 10), ActionState::Running);
        EXPECT_EQ(Tick(*instance, dest, 310), ActionState::Running);
        EXPECT_EQ(Tick(*instance, dest, 311), ActionState::Done);
    }
    {
        SCOPED_TRACE("a simulation");
        Testing::TestPlaybackContext simulation(true);
        auto instance = start.InstantiateAction();
        instance->Fixup(simulation);
        PlainActorInstance dest(actor);
        EXPECT_EQ(Tick(*instance, dest, 0), ActionState::Done);
    }
}

// With AR off the anchor is an animated empty object: writing its pose moves only it. With an AR camera (the AR kit's
// stand-in), its world pose becomes the AR camera's.
TEST_F(StageEffectsTest, AnAnchorHandsItsWorldPoseToTheARCameraWhenThereIsOne)
{
    PlaybackRoot.GetTransform().LocalPosition = Engine::Vector3{0.0f, 10.0f, 0.0f};
    auto& actor = ActorOn<ARAnchorActor>("Anchor", 0b10);
    Map::AR::ARManager::Create();
    auto& ar = Core::Singleton<Map::IARManager>::Require();
    auto instance = actor.DoInstantiate(Playback);
    Engine::GameObject* anchor = instance->GetRootGameObject();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Layer(), Scene.LayerMaskToLayerIndex(0b10));
    EXPECT_NE(anchor->GetComponent<Animation::Events::AnimEventHandler>(), nullptr);
    instance->Set(Attribute::Position, Engine::Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_EQ(anchor->GetTransform().Position(), (Engine::Vector3{1.0f, 10.0f, 0.0f}));
    EXPECT_EQ(ar.GetARCameraPosition(), Engine::Vector3{});

    Map::AR::ARCameraActor& camera = ar.CreateARCamera(false);
    instance->Set(Attribute::Position, Engine::Vector3{2.0f, 0.0f, 0.0f});
    const Engine::Quaternion turned = Engine::Quaternion::Euler(Engine::Vector3{0.0f, 90.0f, 0.0f});
    instance->Set(Attribute::Rotation, turned);
    EXPECT_EQ(camera.Owner().GetTransform().Position(), (Engine::Vector3{2.0f, 10.0f, 0.0f}));
    const Engine::Quaternion rotation = camera.Owner().GetTransform().Rotation();
    EXPECT_NEAR(std::fabs(rotation.y), std::fabs(turned.y), 1e-5f);
    Core::Singleton<Map::IARManager>::Clear();
}

TEST_F(StageEffectsTest, FollowingTheARCameraMovesNothingWithoutARunningSession)
{
    Corvane::Platform::Spatik::SpatikControl control{Runtime};
    Map::AR::ARManager::Create();
    auto& ar = Core::Singleton<Map::IARManager>::Require();
    Engine::GameObject& prop = Runtime.CreateObject("Prop");
    prop.AddComponent<FollowARCamera>();
    prop.GetTransform().LocalPosition = Engine::Vector3{5.0f, 0.0f, 0.0f};
    ar.CreateARCamera(false).SetARCameraPosition(Engine::Vector3{0.0f, 3.0f, 0.0f});
    Frame();
    EXPECT_EQ(prop.GetTransform().Position(), (Engine::Vector3{5.0f, 0.0f, 0.0f})) << "no session";

    control.SetDeviceAnswer(Corvane::Platform::Spatik::ARHardwareCapability::Capable,
                            Corvane::Platform::Spatik::ARSoftwareSupport::Supported);
    ar.InitAndRunSession();
    Frame();
    ASSERT_TRUE(ar.IsArSessionInitialized());
    Frame();
    EXPECT_EQ(prop.GetTransform().Position(), ar.GetARCameraPosition());
    Core::Singleton<Map::IARManager>::Clear();
}

// An entry of an effect dispatcher that notes each model and context list it is asked about and handles nothing.
class AskedEntry final : public Engine::Component, public Animation::Events::IAnimEventDispatcher
{
public:
    [[nodiscard]] bool WillHandleEvent(Engine::Transform* src,
                                       const Animation::Events::IAnimEventContextList* ctx) const override
    {
        Asked.emplace_back(src, ctx);
        return false;
    }
    [[nodiscard]] const Animation::Events::ComponentReferenceAnimEventAction* EventAction() const override
    {
        return nullptr;
    }
    mutable std::vector<std::pair<Engine::Transform*, const Animation::Events::IAnimEventContextList*>> Asked;
};

// The effect event goes to the dispatcher for the model's root with the model's contexts: once to preload what it
// will need, once when it fires.
TEST_F(StageEffectsTest, AnEffectAsksItsDispatcherForTheModelWithItsContexts)
{
    Engine::GameObject& dispatcherObject = Runtime.CreateObject("VFX_Burst");
    dispatcherObject.AddComponent<Animation::Events::AnimEventDispatcherPrefab>();
    auto& entry = dispatcherObject.AddComponent<AskedEntry>();
    auto& actor = ActorOn<ARAnchorActor>("Hero");
    auto& spawn = ActionOn<SpawnVFXAction>(actor, "Burst");
    spawn._animEvent = dispatcherObject.GetComponentShared<Animation::Events::AnimEventDispatcherPrefab>();
    auto model = actor.DoInstantiate(Playback);
    Engine::GameObject* root = model->GetRootGameObject();
    ASSERT_NE(root, nullptr);
    auto* handler = root->GetComponent<Animation::Events::AnimEventHandler>();
    ASSERT_NE(handler, nullptr);
    auto instance = Prepared(spawn, *model);
    instance->Load();
    ASSERT_EQ(entry.Asked.size(), 1u) << "preloaded";
    EXPECT_EQ(Tick(*instance, *model, 0), ActionState::Done);
    ASSERT_EQ(entry.Asked.size(), 2u) << "fired";
    for (const auto& [src, ctx] : entry.Asked)
    {
        EXPECT_EQ(src, &root->GetTransform());
        EXPECT_EQ(ctx, &handler->ContextList());
    }
}

// An effect event fired on a model without an animation-event handler: nothing fires, and that is said once.
TEST_F(StageEffectsTest, AnEffectOnAModelWithoutAHandlerFiresNothingAndSaysSoOnce)
{
    Engine::GameObject& dispatcherObject = Runtime.CreateObject("VFX_Burst");
    dispatcherObject.AddComponent<Animation::Events::AnimEventDispatcherPrefab>();
    auto& actor = ActorOn<Testing::PlainActor>("Hero");
    auto& spawn = ActionOn<SpawnVFXAction>(actor, "Burst");
    spawn._animEvent = dispatcherObject.GetComponentShared<Animation::Events::AnimEventDispatcherPrefab>();
    struct ModelInstance final : public AbstractActorInstance
    {
        using AbstractActorInstance::AbstractActorInstance;
        Engine::GameObject* Model = nullptr;
        [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return Model; }
    } dest(actor);
    dest.Model = &Runtime.CreateObject("HeroModel");
    Core::Testing::LogCapture log;
    for (int playback = 0; playback < 2; ++playback)
    {
        auto instance = Prepared(spawn, dest);
        instance->Load();
        EXPECT_TRUE(instance->IsLoaded());
        EXPECT_EQ(Tick(*instance, dest, 0), ActionState::Done);
    }
    EXPECT_EQ(static_cast<int>(log.Containing("has no AnimEventHandler").size()), 2) << "once per playback";

    Testing::TestPlaybackContext simulation(true);
    auto previewed = spawn.InstantiateAction();
    previewed->Fixup(simulation);
    EXPECT_EQ(Tick(*previewed, dest, 0), ActionState::Done);
    EXPECT_EQ(static_cast<int>(log.Containing("has no AnimEventHandler").size()), 2)
        << "a simulation fires nothing and asks for no handler";
}

// The sound action: the receiver is on the cutscene's object once the action is prepared; its list is the
// sequence's, with its Self entries on the actor's object. Without a sequence it finishes silently.
TEST_F(StageEffectsTest, TheSoundActionRunsItsSequenceThroughTheScenesReceiver)
{
    auto& actor = ActorOn<Testing::PlainActor>("Speaker");
    auto& sound = ActionOn<SoundEventAction>(actor, "Whoosh");
    Audio::AudioActionList list;
    list.audioActions.emplace_back(Audio::AudioEventActionContext::Named("Play_C_SFX_Whoosh"));
    sound._audioSequence = std::make_shared<Audio::AudioActionContextSequence>("Whoosh", list);
    PlainActorInstance dest(actor);
    auto instance = Prepared(sound, dest);
    auto* receiver = Root.GetComponent<Audio::SceneReceiverAudioActionHandler>();
    ASSERT_NE(receiver, nullptr) << "added when the action is prepared";
    EXPECT_TRUE(receiver->Current().audioActions.empty());
    EXPECT_EQ(Tick(*instance, dest, 0), ActionState::Done);
    ASSERT_EQ(receiver->Current().audioActions.size(), 1u);
    EXPECT_EQ(receiver->Current().audioActions[0].ActionContext()->Name(), "Play_C_SFX_Whoosh");

    auto& silent = ActionOn<SoundEventAction>(actor, "Silent");
    auto quiet = Prepared(silent, dest);
    EXPECT_EQ(Root.GetComponents<Audio::SceneReceiverAudioActionHandler>().size(), 1u) << "one receiver for all";
    EXPECT_EQ(Tick(*quiet, dest, 0), ActionState::Done);
}

// The portal's wait: it runs however long the player waits; the element shows itself _duration frames in; one tap
// anywhere ends it once and removes the element and the subscription; a later tap reaches nothing.
TEST_F(StageEffectsTest, OneTapAnywhereEndsThePortalWaitOnceAndRemovesTheElement)
{
    const auto tapTemplate = TapTemplate();
    auto& actor = ActorOn<ARAnchorActor>("Portal");
    auto& open = ActionOn<IntroCineOpenPortalAction>(actor, "Open");
    open.openPortalTapPrefab = tapTemplate;
    auto anchor = actor.DoInstantiate(Playback);
    auto instance = Prepared(open, *anchor);
    EXPECT_EQ(Tick(*instance, *anchor, 0), ActionState::Running);
    ASSERT_NE(open.Element(), nullptr);
    EXPECT_EQ(open.Element()->Owner().GetTransform().Parent(), &PlaybackRoot.GetTransform());
    EXPECT_FALSE(open.Element()->IsComplete());
    for (int frame = 1; frame < 2000; frame += 97)
        EXPECT_EQ(Tick(*instance, *anchor, frame), ActionState::Running);

    const Engine::ObjectRef element(&open.Element()->Owner());
    auto& gestures = Runtime.Extension<Engine::GestureSystem>();
    EXPECT_EQ(gestures.OnFingerDown().ListenerCount(), 1u);
    int completions = 0;
    Core::ChList counted =
        Core::StaticCh<EvtOpenPortalCompleted>::Subscribe([&](const EvtOpenPortalCompleted&) { ++completions; });
    gestures.OnFingerDown().Invoke(Engine::Finger{});
    gestures.OnFingerDown().Invoke(Engine::Finger{});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tick(*instance, *anchor, 2100), ActionState::Done);
    EXPECT_EQ(open.Element(), nullptr);
    Frame();
    EXPECT_EQ(element.Get(), nullptr);
    Core::StaticCh<EvtOpenPortalCompleted>::Send(EvtOpenPortalCompleted{});
    EXPECT_EQ(completions, 2) << "only the counter still listens";
}

// A playback cut short before the tap takes its element with it; without a template the wait would never end.
TEST_F(StageEffectsTest, APortalWaitCutShortOrWithoutATemplateLeavesNothingWaiting)
{
    const auto tapTemplate = TapTemplate();
    auto& actor = ActorOn<ARAnchorActor>("Portal");
    auto& open = ActionOn<IntroCineOpenPortalAction>(actor, "Open");
    open.openPortalTapPrefab = tapTemplate;
    auto anchor = actor.DoInstantiate(Playback);
    {
        auto instance = Prepared(open, *anchor);
        EXPECT_EQ(Tick(*instance, *anchor, 0), ActionState::Running);
        ASSERT_NE(open.Element(), nullptr);
        instance->Dispose();
    }
    EXPECT_EQ(open.Element(), nullptr);
    Core::StaticCh<EvtOpenPortalCompleted>::Send(EvtOpenPortalCompleted{}); // reaches no gone instance

    open.openPortalTapPrefab = nullptr;
    Core::Testing::LogCapture log;
    auto bare = Prepared(open, *anchor);
    EXPECT_EQ(Tick(*bare, *anchor, 0), ActionState::Done);
    EXPECT_EQ(static_cast<int>(log.Containing("no portal tap template").size()), 1);
}

// The authoring helper makes the element once, initialised, on the cutscene layer of the action's own mask (the
// actor's mask is another one here).
TEST_F(StageEffectsTest, TheAuthoringHelperPutsTheTapElementOnTheLayerOfTheActionsOwnMask)
{
    ActorOn<ARAnchorActor>("First", 5);
    auto& actor = ActorOn<ARAnchorActor>("Portal", 7);
    struct Case
    {
        int Layers;
        int Expected;
    };
    for (const Case& c :
         {Case{5, Scene.LayerMaskToLayerIndex(5)}, Case{7, Scene.LayerMaskToLayerIndex(7)}, Case{-1, 0}})
    {
        auto& open = ActionOn<IntroCineOpenPortalAction>(actor, "Open" + std::to_string(c.Layers));
        open.openPortalTapPrefab = TapTemplate();
        open._layers = c.Layers;
        open.CheckAndCreateOpenPortalUI(&PlaybackRoot.GetTransform());
        ASSERT_NE(open.Element(), nullptr) << c.Layers;
        const Engine::GameObject* made = &open.Element()->Owner();
        EXPECT_EQ(made->Layer(), c.Expected) << c.Layers;
        EXPECT_FALSE(open.Element()->IsComplete()) << "initialised";
        open.CheckAndCreateOpenPortalUI(&PlaybackRoot.GetTransform());
        EXPECT_EQ(&open.Element()->Owner(), made) << "one element while it exists";
        open.ClearDialogReference();
    }
    EXPECT_NE(Scene.LayerMaskToLayerIndex(5), Scene.LayerMaskToLayerIndex(7));
}

// The portal glide: at constant speed 3 units a second, 10 frames move 1 unit (less when the target is nearer) and
// it finishes on the tick it comes within 0.01; then the glider hangs under the target, where it was in the world.
TEST_F(StageEffectsTest, ThePortalGlidesAtItsSpeedAndEndsUnderItsTarget)
{
    auto& portal = ActorOn<ARAnchorActor>("Portal");
    portal.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, 1.5f};
    auto& hero = ActorOn<ARAnchorActor>("Hero");
    auto& glide = ActionOn<IntroCinematicPortalAction>(hero, "Glide");
    glide._target._actor = &portal;
    glide._moveMode = IntroCinematicPortalAction::MoveMode::ConstantSpeed;
    glide._speed = FloatValue{3.0f};
    auto target = portal.DoInstantiate(Playback);
    (void)Playback.AddActorInstance(portal, *target);
    auto mover = hero.DoInstantiate(Playback);
    auto instance = Prepared(glide, *mover);
    EXPECT_EQ(Tick(*instance, *mover, 0), ActionState::Running);
    EXPECT_EQ(Tick(*instance, *mover, 10), ActionState::Running);
    EXPECT_NEAR(mover->GetVector3(Attribute::Position).z, 1.0f, 1e-5f);
    EXPECT_EQ(Tick(*instance, *mover, 20), ActionState::Done) << "half a unit left, less than the step";
    EXPECT_NEAR(mover->GetVector3(Attribute::Position).z, 1.5f, 1e-5f);
    Engine::Transform& moved = mover->GetRootGameObject()->GetTransform();
    EXPECT_EQ(moved.Parent(), &target->GetRootGameObject()->GetTransform());
    EXPECT_NEAR(moved.Position().z, 1.5f, 1e-5f);
}

// Lerp covers a share of what is left each tick (a factor above 1 counts as 1); a target that names no actor is
// its offset, and the glider ends at the top level, keeping its world pose; turning along a motion of nothing
// leaves the rotation alone.
TEST_F(StageEffectsTest, ThePortalLerpsToABareOffsetAndTurnsOnlyWhenItMoves)
{
    struct Case
    {
        const char* Name;
        float Factor;
        float After; // the x left after one tick from 10
        ActionState State;
    };
    for (const Case c :
         {Case{"a tenth", 0.1f, 9.0f, ActionState::Running}, Case{"above one", 4.0f, 0.0f, ActionState::Done}})
    {
        SCOPED_TRACE(c.Name);
        auto& hero = ActorOn<ARAnchorActor>(std::string("Hero") + c.Name);
        hero.Owner().GetTransform().LocalPosition = Engine::Vector3{10.0f, 0.0f, 0.0f};
        auto& glide = ActionOn<IntroCinematicPortalAction>(hero, "Glide");
        glide._lerpFactor = FloatValue{c.Factor};
        glide._rotateMode = IntroCinematicPortalAction::RotateMode::SlerpMovingDirection;
        auto mover = hero.DoInstantiate(Playback);
        const Engine::Quaternion start = mover->GetQuaternion(Attribute::Rotation);
        auto instance = Prepared(glide, *mover);
        EXPECT_EQ(Tick(*instance, *mover, 0), c.State);
        EXPECT_NEAR(mover->GetVector3(Attribute::Position).x, c.After, 1e-4f);
        EXPECT_NE(mover->GetQuaternion(Attribute::Rotation), start) << "it moved, so it turned";
        if (c.State == ActionState::Done)
        {
            Engine::Transform& moved = mover->GetRootGameObject()->GetTransform();
            EXPECT_EQ(moved.Parent(), nullptr);
            EXPECT_NEAR(moved.Position().x, 0.0f, 1e-4f);
            // At the destination nothing moves any more: no turn.
            const Engine::Quaternion turned = mover->GetQuaternion(Attribute::Rotation);
            auto again = Prepared(glide, *mover);
            (void)Tick(*again, *mover, 1);
            EXPECT_EQ(mover->GetQuaternion(Attribute::Rotation), turned);
        }
    }
}

// With AR off the AR camera is a plain camera at its authored pose: its scene camera copies the authored one,
// draws over the real-world camera's picture, takes the camera attributes and gets the projection fix once for a
// viewport that leaves the screen; the comic filter follows its attribute although no AR runs.
TEST_F(StageEffectsTest, WithoutARTheARCameraIsAPlainCameraAtItsPose)
{
    auto& actor = ActorOn<ARCameraActor>("Cam_AR", 0b1);
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 2.0f, -5.0f};
    auto& authored = actor.Owner().AddComponent<Engine::Camera>();
    authored.FieldOfView = 40.0f;
    authored.SetEnabled(false);
    auto& filterOff = ActionOn<SetARComicFilterAction>(actor, "FilterOff");
    filterOff._shouldUseComicFilter = false;
    auto instance = actor.DoInstantiate(Playback);
    auto& camera = static_cast<ARCameraActor::Instance&>(*instance);
    ASSERT_NE(camera.SceneCamera(), nullptr);
    ASSERT_NE(camera.RealWorldCamera(), nullptr);
    EXPECT_EQ(camera.RealWorldCamera()->Owner().Name(), ARCameraActor::kRealWorldCamera);
    EXPECT_FLOAT_EQ(camera.SceneCamera()->FieldOfView, 40.0f);
    EXPECT_TRUE(camera.SceneCamera()->Enabled());
    EXPECT_EQ(camera.SceneCamera()->ClearFlags, Engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera.RealWorldCamera()->CullingMask, 0);
    EXPECT_EQ(camera.SceneCamera()->Owner().GetTransform().Position(), (Engine::Vector3{0.0f, 2.0f, -5.0f}));
    ASSERT_NE(camera.ComicFilter(), nullptr);
    EXPECT_FALSE(camera.ComicFilter()->Enabled());

    instance->Set(Attribute::ARComicFilter, 1.0f);
    EXPECT_TRUE(camera.ComicFilter()->Enabled());
    auto off = Prepared(filterOff, *instance);
    EXPECT_EQ(Tick(*off, *instance, 0), ActionState::Done);
    EXPECT_FALSE(camera.ComicFilter()->Enabled());

    instance->Set(Attribute::Viewport, Engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(camera.HasMatrixFix());
    instance->Set(Attribute::Viewport, Engine::Vector4{0.5f, 0.0f, 0.6f, 1.0f});
    EXPECT_TRUE(camera.HasMatrixFix());
    EXPECT_EQ(camera.SceneCamera()->Owner().GetComponents<CameraMatrixFix>().size(), 1u);
    instance->Set(Attribute::Viewport, Engine::Vector4{-0.5f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(camera.SceneCamera()->Owner().GetComponents<CameraMatrixFix>().size(), 1u) << "added once";

    instance->Set(Attribute::FieldOfView, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(camera.SceneCamera()->FieldOfView, 40.0f);
    MaskSetting broken;
    broken.Curtain = std::numeric_limits<float>::infinity();
    instance->Set(Attribute::MaskSetting, std::any(broken));
    EXPECT_FALSE(instance->GetObject(Attribute::MaskSetting).has_value()) << "the panel that is not finite is refused";
    instance->Set(Attribute::Visibility, 0.0f);
    EXPECT_FALSE(camera.SceneCamera()->Enabled());
    instance->Set(Attribute::FreezeCamera, 1.0f);
    ASSERT_NE(camera.RenderTexture(), nullptr);
    EXPECT_TRUE(camera.RenderTexture()->IsFrozen());

    const Engine::ObjectRef sceneObject(camera.GetRootGameObject());
    instance->Dispose();
    Frame();
    EXPECT_EQ(sceneObject.Get(), nullptr);
}

// The AR form, on the AR kit's stand-in: each frame of the running session puts the scene camera at the device
// camera's pose under the root, which keeps the authored pose.
TEST_F(StageEffectsTest, WithASessionTheARCameraFollowsTheDeviceCamera)
{
    Corvane::Platform::Spatik::SpatikControl control{Runtime};
    control.SetDeviceAnswer(Corvane::Platform::Spatik::ARHardwareCapability::Capable,
                            Corvane::Platform::Spatik::ARSoftwareSupport::Supported);
    Map::AR::ARManager::Create();
    auto& ar = Core::Singleton<Map::IARManager>::Require();
    ar.InitAndRunSession();
    Frame();
    ASSERT_NE(ar.GetARSession(), nullptr);
    auto& actor = ActorOn<ARCameraActor>("Cam_AR");
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, 10.0f};
    actor.Owner().AddComponent<Engine::Camera>().SetEnabled(false);
    auto instance = actor.DoInstantiate(Playback);
    auto& camera = static_cast<ARCameraActor::Instance&>(*instance);
    // The device camera one unit up: its view matrix moves the world one unit down.
    Engine::Matrix4x4 view;
    view.At(1, 3) = -1.0f;
    ASSERT_TRUE(control.RaiseFrame(*ar.GetARSession(), view));
    EXPECT_EQ(camera.SceneCamera()->Owner().GetTransform().LocalPosition, (Engine::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(camera.SceneCamera()->Owner().GetTransform().Position(), (Engine::Vector3{0.0f, 1.0f, 10.0f}));
    instance->Dispose();
    EXPECT_TRUE(control.RaiseFrame(*ar.GetARSession(), view)) << "a frame after the camera went reaches nothing";
    Core::Singleton<Map::IARManager>::Clear();
}

// A device whose view differs by orientation: held in landscape, the camera is asked for the landscape view.
class TurningFrame final : public Corvane::Platform::Spatik::IARFrame, private Corvane::Platform::Spatik::IARCamera
{
public:
    [[nodiscard]] const IARCamera& Camera() const override { return *this; }

private:
    [[nodiscard]] Engine::Matrix4x4
    GetViewMatrix(Corvane::Platform::Spatik::ScreenOrientation orientation) const override
    {
        Engine::Matrix4x4 view;
        view.At(1, 3) = orientation == Corvane::Platform::Spatik::ScreenOrientation::Portrait ? -1.0f : -2.0f;
        return view;
    }
};

TEST_F(StageEffectsTest, TheARCameraFollowsTheDeviceCameraForTheScreenAsItIsHeld)
{
    Corvane::Platform::Spatik::SpatikControl control{Runtime};
    control.SetDeviceAnswer(Corvane::Platform::Spatik::ARHardwareCapability::Capable,
                            Corvane::Platform::Spatik::ARSoftwareSupport::Supported);
    Map::AR::ARManager::Create();
    auto& ar = Core::Singleton<Map::IARManager>::Require();
    ar.InitAndRunSession();
    Frame();
    ASSERT_NE(ar.GetARSession(), nullptr);
    auto& actor = ActorOn<ARCameraActor>("Cam_AR");
    actor.Owner().AddComponent<Engine::Camera>().SetEnabled(false);
    auto instance = actor.DoInstantiate(Playback);
    auto& camera = static_cast<ARCameraActor::Instance&>(*instance);
    const TurningFrame frame;
    for (const auto& [held, height] : {std::pair{Engine::ScreenOrientation::Portrait, 1.0f},
                                       std::pair{Engine::ScreenOrientation::LandscapeLeft, 2.0f}})
    {
        Runtime.Extension<Engine::DisplaySettings>().Orientation = held;
        ar.GetARSession()->FrameUpdated().Raise(frame);
        EXPECT_EQ(camera.SceneCamera()->Owner().GetTransform().LocalPosition, (Engine::Vector3{0.0f, height, 0.0f}))
            << static_cast<int>(held);
    }
    instance->Dispose();
    Core::Singleton<Map::IARManager>::Clear();
}

// The kinds read their fields and refuse what they do not know.
TEST_F(StageEffectsTest, TheKindsReadTheirFieldsAndRefuseBadOnes)
{
    CutsceneKinds kinds;
    ASSERT_TRUE(AddStageEffectKinds(kinds, {}));
    EXPECT_FALSE(AddStageEffectKinds(kinds, {})) << "a name is registered once";
    const KindReadScope scope;
    Engine::GameObject& a = Runtime.CreateObject("a");
    const auto light = kinds.MakeAction("LightIntensityAction", a,
                                        nlohmann::json::parse(R"({"intensity": 0.5, "duration": 12})"), scope);
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(static_cast<LightIntensityAction*>(*light)->_intensity, 0.5f);
    EXPECT_EQ(static_cast<LightIntensityAction*>(*light)->_duration, 12);
    Engine::GameObject& b = Runtime.CreateObject("b");
    const auto sound = kinds.MakeAction(
        "SoundEventAction", b,
        nlohmann::json::parse(R"({"loadBanks": ["Combat"], "postEvents": ["Play_C_SFX_Whoosh"]})"), scope);
    ASSERT_TRUE(sound);
    const auto& nodes = static_cast<SoundEventAction*>(*sound)->_audioSequence->actions().audioActions;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].ActionContext()->Action(), Audio::AudioAction::LoadBank);
    EXPECT_EQ(nodes[1].ActionContext()->Action(), Audio::AudioAction::PostEvent);
    struct Bad
    {
        const char* Kind;
        const char* Fields;
    };
    for (const Bad bad :
         {Bad{"LightIntensityAction", R"({"duration": -1})"}, Bad{"LightColorAction", R"({"lightColor": [1, 1]})"},
          Bad{"SetParticleStateAction", R"({"shouldPlayParticleSystem": 1})"},
          Bad{"SoundEventAction", R"({"postEvents": [""]})"}, Bad{"SpawnVFXAction", R"({"animEvent": "VFX_Unknown"})"},
          Bad{"IntroCineOpenPortalAction", R"({"layers": 300})"}, Bad{"StopARModeAction", R"({"x": 1})"}})
    {
        SCOPED_TRACE(bad.Kind);
        Engine::GameObject& object = Runtime.CreateObject("bad");
        EXPECT_FALSE(kinds.MakeAction(bad.Kind, object, nlohmann::json::parse(bad.Fields), scope));
    }
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
