// The app's cinematic content: the transition cinematic's description played by the cutscene player with an
// incident's transition (the preload reaches the incident manager, which starts the incident; the run waits until
// the incident reports itself loaded, then finishes the transition and the cinematic, while the chosen hero's copy
// dissolves in beside the avatar), the fixture's description read over the app's kinds, and the heroic choice's
// cinematic holding at its choice, and the portal fixture waiting for its tap.

#include "activities/api/IncidentTransitionData.h"
#include "activities/incident/IncidentManager.h"
#include "animation/effects/CharacterTransformVisibility.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/HeroicChoiceCutsceneContext.h"
#include "cinematics/PlayAnimationAction.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "standin/CinematicContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Sets up a runtime with the cutscene kinds, the update loop and the playback placed in their
// global slots. A slot's holder is declared after the object it refers to, and members are
// destroyed in reverse, so the holder goes first and the slot does not outlive its object. Keep
// that order when adding members.
class MapTransitionCinematicTest : public testing::Test
{
protected:
    // Static because it runs while the members are still being initialised. With the first scene's
    // name cleared, the tests see the objects they load or create themselves; the content path
    // comes from the build.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        return app;
    }
    // The content's object of a key, once loaded.
    Engine::GameObject* Load(std::string_view key)
    {
        // The handle stays in m_loads for the rest of the test, so the loaded object keeps its
        // owner. Three frames are allowed for the load; a key that gives nothing in that time
        // shows up as a null result, which the callers assert on.
        m_loads.push_back(m_runtime.Content().LoadAssetAsync(key));
        Run(3);
        return m_loads.back().Result();
    }
    void Run(int frames)
    {
        // The clock moves before the tick, so a tick sees its own frame's time. Run(30) is
        // therefore one second, and Run(15) half a second.
        for (; frames > 0; --frames)
        {
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
        }
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    std::shared_ptr<Cinematics::CutsceneKinds> m_kinds = std::make_shared<Cinematics::CutsceneKinds>();
    Core::Singleton<Cinematics::ICutsceneKinds>::Restore m_kindsSlot =
        Core::Singleton<Cinematics::ICutsceneKinds>::Temp(m_kinds);
    std::vector<Engine::AsyncOperationHandle<Engine::GameObject>> m_loads;
    // The fixture holds a reference, not the loop itself: the component belongs to its object in
    // the runtime's persistent scene.
    Core::UpdateManager& m_loop = m_runtime.CreateObject(Core::UpdateManager::kObjectName, &m_runtime.PersistentScene())
                                      .AddComponent<Core::UpdateManager>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSlot = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    Cinematics::CutscenePlayback m_playback;
    Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_slot =
        Core::Singleton<Cinematics::ICutscenePlayback>::Temp(m_playback);
    std::vector<std::string> m_events;
    // Built by a lambda called on the spot, which merges two subscriptions into one list. Both
    // handlers write to m_events, so the list is declared after it and its subscriptions end
    // before the vector is gone. Sharing one vector also records the order between the two events.
    Core::ChList m_listeners = [this]
    {
        Core::ChList all = Core::StaticCh<Activities::EvtIncidentStart>::Subscribe(
            [this](const Activities::EvtIncidentStart& e) { m_events.push_back("incident start " + e.Character); });
        all.Move(Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Subscribe(
            [this](const Map::EvtEncounterFinishMapTransition& e)
            {
                // A finish without transition data is recorded as "(none)", so it fails a
                // comparison with a readable text instead of dereferencing null.
                m_events.push_back("finish " + (e.EncounterTransitionData != nullptr
                                                    ? e.EncounterTransitionData->TransitionCharacter()
                                                    : std::string("(none)")));
            }));
        return all;
    }();
};

TEST_F(MapTransitionCinematicTest, PreloadsTheIncidentThenRunsUntilItHasLoaded)
{
    m_runtime.Tick();
    Activities::Incident::IncidentManager incidents(Activities::Incident::IncidentManager::Registration::None);
    (void)incidents.Startup(0.0f);
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* cinematic = Load(kMapTransitionCinematic);
    ASSERT_NE(cinematic, nullptr);
    auto* cutscene = cinematic->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    // "Vexa" is the character that both recorded events carry, which ties the incident's start and
    // the transition's finish to this very transition.
    const auto transition = std::make_shared<Activities::IncidentTransitionData>("inc_rescue", "Vexa", "incident-40",
                                                                                 Activities::ConsumableUses{});
    // The context is set before Play, since the run needs the transition from its preload on.
    cutscene->InstanceContext = std::make_shared<Map::Cameras::MapCutsceneInstanceContext>(transition);
    int completed = 0;
    auto player = cutscene->Play(Core::Geometry::Xform{}, [] {});
    // Counted rather than flagged, so a second completion would fail the final check for exactly
    // 1.
    player->AddOnPlayComplete([&completed](Cinematics::ICinematicPlayer&) { ++completed; });

    Run(30); // one second: preloaded, the incident loading
    EXPECT_EQ(m_events, std::vector<std::string>{"incident start Vexa"});
    EXPECT_EQ(completed, 0);

    // A second full second with the same single event shows that the run is held by the missing
    // loaded event and is not just slow. Once that event is sent, half a second is enough for the
    // finish and the completion.
    Run(30); // still loading: the run waits
    EXPECT_EQ(m_events, std::vector<std::string>{"incident start Vexa"});
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({}); // the incident has loaded
    Run(15);
    EXPECT_EQ(m_events, (std::vector<std::string>{"incident start Vexa", "finish Vexa"}));
    EXPECT_EQ(completed, 1);
    player->Dispose();
}

TEST_F(MapTransitionCinematicTest, TheChosenHerosCopyDissolvesInBesideTheAvatarWhileTheTransitionRuns)
{
    m_runtime.Tick();
    Animation::Effects::CharacterTransformVisibilityMaker dissolves;
    // The factory has to be in its slot before Play, because the dissolve is made during the run.
    // The holder is declared after the factory, so it is destroyed before it.
    const auto dissolveSlot = Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Temp(dissolves);
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* cinematic = Load(kMapTransitionCinematic);
    ASSERT_NE(cinematic, nullptr);
    auto* cutscene = cinematic->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    auto& hero = m_runtime.CreateObject("Vexa map hero");
    hero.AddComponent<Engine::Animator>();
    hero.SetActive(false); // the avatar manager hands the hero over hidden
    auto context =
        std::make_shared<Map::Cameras::MapCutsceneInstanceContext>(std::make_shared<Activities::IncidentTransitionData>(
            "inc_rescue", "Vexa", "incident-40", Activities::ConsumableUses{}));
    context->AddReplacement(Map::Cameras::ActorRole::ChosenCharacter, &hero);
    cutscene->InstanceContext = context;
    auto player = cutscene->Play(Core::Geometry::Xform{}, [] {});
    ASSERT_NE(player, nullptr);
    // Kept to two frames, a fifteenth of a second, because the checks below need the dissolve to
    // be still under way; a longer run could find it finished.
    Run(2);

    Engine::GameObject* copy = nullptr;
    // The copy bears the hero's name, so a search by name finds both objects and the hero itself
    // is excluded by address.
    for (Engine::GameObject* object : m_runtime.AllObjects())
        if (object != &hero && object->Name() == "Vexa map hero")
            copy = object;
    ASSERT_NE(copy, nullptr) << "the swappable actor copies the hero";
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_NEAR(copy->GetTransform().LocalPosition.x, 40.0f, 1e-4f) << "placed beside the avatar";
    const auto* dissolve = copy->GetComponent<Animation::CharacterTransformVisibility>();
    ASSERT_NE(dissolve, nullptr);
    EXPECT_TRUE(dissolve->IsTransforming()) << "the hero dissolves in";
    EXPECT_LT(dissolve->TransformPct(), 1.0f);
    // The dissolve belongs to the copy alone; the hero handed over gets no such component.
    EXPECT_EQ(hero.GetComponent<Animation::CharacterTransformVisibility>(), nullptr);
    EXPECT_TRUE(m_log.Containing("cine_MapTransitionCine:").empty()) << "no description error";
    player->Dispose();
}

// The avatar meets the chosen hero on the map: the transition shows a copy of the hero's model beside the avatar,
// 40 m to its right and turned toward it, through a camera of its own (the map's cameras are off meanwhile).
TEST_F(MapTransitionCinematicTest, ShowsTheChosenHeroBesideTheAvatar)
{
    // Looks at where and how the copy stands, where the test above looks at its dissolve. No
    // dissolve factory is put in the slot here.
    m_runtime.Tick();
    Activities::Incident::IncidentManager incidents(Activities::Incident::IncidentManager::Registration::None);
    (void)incidents.Startup(0.0f);
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* cinematic = Load(kMapTransitionCinematic);
    ASSERT_NE(cinematic, nullptr);
    auto* cutscene = cinematic->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    Engine::GameObject& hero = m_runtime.CreateObject("ent_Vexa model");
    hero.SetActive(false); // the avatar manager hands the hero over hidden
    const auto transition = std::make_shared<Activities::IncidentTransitionData>("inc_rescue", "Vexa", "incident-40",
                                                                                 Activities::ConsumableUses{});
    auto context = std::make_shared<Map::Cameras::MapCutsceneInstanceContext>(transition);
    context->AddReplacement(Map::Cameras::ActorRole::ChosenCharacter, &hero);
    // The hero itself is left at its own scale; the 25 checked on the copy's local scale below
    // comes from this value in the context.
    context->MeshScale(25.0f);
    cutscene->InstanceContext = context;
    // The cutscene is played at a default transform, so the world position checked below, 40 in x
    // and 10 in z, can be compared directly with no offset to add.
    auto player = cutscene->Play(Core::Geometry::Xform{}, [] {});
    Run(3);

    Engine::GameObject* shown = nullptr;
    for (Engine::GameObject* object : m_runtime.AllObjects())
        if (object != &hero && !object->IsDestroyed() && object->Name() == "ent_Vexa model")
            shown = object;
    ASSERT_NE(shown, nullptr) << "a copy of the hero's model";
    // The source object is inactive, so a plain copy would be hidden as well. Checking the whole
    // hierarchy also catches an inactive parent.
    EXPECT_TRUE(shown->ActiveInHierarchy());
    EXPECT_NEAR(shown->GetTransform().Position().x, 40.0f, 1e-3f);
    EXPECT_NEAR(shown->GetTransform().Position().z, 10.0f, 1e-3f);
    EXPECT_NEAR(shown->GetTransform().LocalScale.x, 25.0f, 1e-3f);
    // A yaw of 270 degrees turns the forward axis from +z to -x, which from x = 40 points back
    // toward x = 0.
    EXPECT_NEAR(shown->GetTransform().Rotation().EulerAngles().y, 270.0f, 1e-2f) << "turned toward the avatar";
    EXPECT_FALSE(hero.ActiveSelf()) << "the original stays hidden";
    player->Dispose();
}

TEST_F(MapTransitionCinematicTest, TheFixtureIsAHeroWithItsAnimationsAndThreeSceneActors)
{
    m_runtime.Tick();
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* fixture = Load(kFixtureCinematic);
    ASSERT_NE(fixture, nullptr);
    auto* cutscene = fixture->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr) << "the description reads over the app's kinds";
    EXPECT_EQ(cutscene->GetNextSegmentID(0), 1);
    // 0 has two meanings here: it is the id of the first segment, and as a successor it marks the
    // end. The pair of checks reads as 0, then 1, then stop.
    EXPECT_EQ(cutscene->GetNextSegmentID(1), 0) << "segment 1's successor ends the cutscene";
    // Name and kind are joined into one text per actor, so a single comparison covers the count,
    // the order and the kinds, and a failure prints the whole list.
    std::vector<std::string> actors;
    for (const auto* actor : cutscene->Actors())
        actors.push_back(actor->Owner().Name() + ":" + actor->KindName());
    EXPECT_EQ(actors, (std::vector<std::string>{"Hero:MeshActor", "Anchor:VirtualActor", "Card:CardActor",
                                                "Light:LightActor"}));
    std::vector<std::string> actions;
    // Index 0 is the Hero of the list above. The number after the @ is the action's segment, so
    // the expected list is one action in segment 0 and two in segment 1.
    for (const auto* action : cutscene->Actors()[0]->AllActions())
        actions.push_back(action->ActionName() + "@" + std::to_string(action->SegmentId()));
    EXPECT_EQ(actions,
              (std::vector<std::string>{"PlayAnimationAction@0", "PlaybackSpeedAction@1", "PlayAnimationAction@1"}));
    EXPECT_TRUE(m_log.Containing("cine_Fixture:").empty()) << "no description error";
}

// The stage fixture reads over the app's kinds: the camera, the walking hero with the whoosh, the card, the dimmed
// light and the switched-on particles, with the camera's pan, panel and fade in their segments.
TEST_F(MapTransitionCinematicTest, TheStageFixtureStagesEveryKindOverTheAppsContent)
{
    m_runtime.Tick();
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* stage = Load(kStageCinematic);
    ASSERT_NE(stage, nullptr);
    auto* cutscene = stage->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr) << "the description reads over the app's kinds";
    // Flattened actor by actor, so the order follows the actors and not the segments: the camera's
    // fade in segment 1 comes before the hero's actions in segment 0.
    std::vector<std::string> staged;
    for (const auto* actor : cutscene->Actors())
        for (const auto* action : actor->AllActions())
            staged.push_back(actor->Owner().Name() + ":" + actor->KindName() + "." + action->ActionName() + "@" +
                             std::to_string(action->SegmentId()));
    EXPECT_EQ(staged, (std::vector<std::string>{
                          "Cam_Main:CameraActor.SetViewportAction@0", "Cam_Main:CameraActor.TextureMaskAction@0",
                          "Cam_Main:CameraActor.FadeCameraAction@1", "Hero:MeshActor.SimpleSplineAction@0",
                          "Hero:MeshActor.SoundEventAction@0", "Key:LightActor.LightIntensityAction@0",
                          "Sparks:ParticleActor.SetParticleStateAction@0"}));
    // An actor without actions adds no row to the list above. That list names four actors, so the
    // count of five is what shows that the card was read.
    EXPECT_EQ(cutscene->Actors().size(), 5u) << "the card has no actions";
    EXPECT_TRUE(m_log.Containing("cine_Stage:").empty()) << "no description error";
}

// The heroic choice's cinematic holds at its choice with the options' screen until an option is pressed, then ends.
TEST_F(MapTransitionCinematicTest, TheHeroicChoiceCinematicHoldsAtItsChoiceUntilAnOptionIsPressed)
{
    m_runtime.Tick();
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* choice = Load("cine_HeroicChoice");
    ASSERT_NE(choice, nullptr);
    auto* cutscene = choice->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr) << "the description reads over the app's kinds";
    std::vector<std::string> staged;
    for (const auto* actor : cutscene->Actors())
        for (const auto* action : actor->AllActions())
            staged.push_back(actor->Owner().Name() + ":" + actor->KindName() + "." + action->ActionName());
    EXPECT_EQ(staged, (std::vector<std::string>{"Camera:CameraActor.HeroicChoiceAction",
                                                "Camera:CameraActor.EndCutsceneAction"}));
    EXPECT_TRUE(m_log.Containing("cine_HeroicChoice:").empty()) << "no description error";

    // The choice needs its own kind of context, set before Play. An empty message is enough here,
    // because the test checks that the screen shows and not what the options say.
    cutscene->InstanceContext =
        std::make_shared<Cinematics::HeroicChoiceCutsceneContext>(std::make_shared<const Gmt::HeroicChoiceProto>());
    int completed = 0;
    auto player = cutscene->Play(Core::Geometry::Xform{}, [] {});
    player->AddOnPlayComplete([&completed](Cinematics::ICinematicPlayer&) { ++completed; });
    // Two seconds without a press. Completion has to stay at 0, or the cinematic would have run
    // past its choice.
    Run(60);
    EXPECT_EQ(completed, 0) << "held at the choice";
    Engine::GameObject* button = nullptr;
    // Destroyed and inactive objects are passed over, so a button that exists on a hidden screen
    // does not count as shown.
    for (Engine::GameObject* object : m_runtime.AllObjects())
        if (!object->IsDestroyed() && object->ActiveInHierarchy() &&
            object->Name() == "hc_cine_overlay_choice_1.btn_choice")
            button = object;
    EXPECT_NE(button, nullptr) << "the options' screen shows";

    // The press is sent as its event instead of through the button found above, so the button
    // check covers the screen and this part covers what ends the hold.
    Core::StaticCh<Cinematics::EvtChoicesPressed>::Send({.ChoiceIdx = 1, .CineCompleted = true});
    Run(10);
    EXPECT_EQ(completed, 1);
    player->Dispose();
}

// The portal fixture plays the introduction's two portal steps: the hero glides into the portal and hangs under it,
// then the playback waits on the portal's tap element (made from the app's template, with its finger-down effect)
// however long it takes; one tap anywhere opens the portal, takes the element away and lets the playback end.
TEST_F(MapTransitionCinematicTest, ThePortalFixtureGlidesIntoThePortalThenWaitsForOneTap)
{
    m_runtime.Tick();
    RegisterCinematicContent(m_runtime);
    Engine::GameObject* portalCinematic = Load(kPortalCinematic);
    ASSERT_NE(portalCinematic, nullptr);
    auto* cutscene = portalCinematic->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr) << "the description reads over the app's kinds";
    EXPECT_TRUE(m_log.Containing("cine_Portal:").empty()) << "no description error";
    int completed = 0;
    auto played = cutscene->Play(Core::Geometry::Xform{}, [] {});
    // Enumerating the actors is done through the concrete player, hence the cast. Both pointers
    // share ownership of the same player, and a player of another type would give null and stop at
    // the assertion.
    auto player = std::dynamic_pointer_cast<Cinematics::CutscenePlayer>(played);
    ASSERT_NE(player, nullptr);
    player->AddOnPlayComplete([&completed](Cinematics::ICinematicPlayer&) { ++completed; });
    const auto rootOf = [&player](std::string_view actor) -> Engine::GameObject*
    {
        // The loop ends at the first null instance, which marks the end of the actors. An unknown
        // name gives null, so callers check the result before using it.
        for (int k = 0; Cinematics::AbstractActorInstance* instance = player->EnumActors(k); ++k)
            if (instance->Data().Owner().Name() == actor)
                return instance->GetRootGameObject();
        return nullptr;
    };
    // Searches afresh at each call, so the same lambda can show one element during the wait and
    // none after the tap.
    const auto tapElements = [this]
    {
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* object : m_runtime.AllObjects())
            if (!object->IsDestroyed() && object->GetComponent<Cinematics::UI::OpenPortalUI_Tap>() != nullptr)
                found.push_back(object);
        return found;
    };

    // Ten frames more than the glide takes, so the hero has been placed under the portal and the
    // playback has reached its wait.
    Run(60); // the glide takes 50 frames
    Engine::GameObject* hero = rootOf("Hero");
    Engine::GameObject* portal = rootOf("Portal");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(hero->GetTransform().Parent(), &portal->GetTransform()) << "the glide ends under its target";
    // Compared in world space: the hero is now a child of the portal, so its local position would
    // be measured from the portal and would not show where the glide ended.
    EXPECT_NEAR(Engine::Vector3::Distance(hero->GetTransform().Position(), Engine::Vector3{0.0f, 0.0f, 5.0f}), 0.0f,
                0.01f)
        << "1 unit short of the portal, where it arrived in the world";
    ASSERT_EQ(tapElements().size(), 1u);
    // Held through a reference that reads as null once the object is destroyed, because the
    // opening removes the element and a raw pointer could not be checked afterwards. The tap
    // pointer below is used before the opening only.
    const Engine::ObjectRef element(tapElements().front());
    const auto* tap = element.Get()->GetComponent<Cinematics::UI::OpenPortalUI_Tap>();
    EXPECT_NE(tap->FingerDownVFX.Get(), nullptr) << "the template's finger-down effect";
    EXPECT_FALSE(tap->IsComplete());

    // Twenty seconds at 30 frames a second, far beyond the glide, so a wait with a short time
    // limit would show up as a completion.
    Run(600);
    EXPECT_EQ(completed, 0) << "the wait holds however long the player takes";
    // A default finger carries no chosen position, which is what makes this a tap anywhere: it is
    // raised on the gesture system itself and not aimed at the element.
    m_runtime.Extension<Engine::GestureSystem>().OnFingerDown().Invoke(Engine::Finger{});
    Run(30); // the light's ramp after the opening takes 15 frames
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(element.Get(), nullptr) << "the element goes with the opening";
    // Goes further than the check on the old element: no replacement may have been made either.
    EXPECT_TRUE(tapElements().empty());
    player->Dispose();
}

} // namespace
} // namespace Ruvadi::App
