// The map's cinematic pieces: the swappable actor that shows, animates and dissolves the model its role is given,
// the action that starts a model's dissolve, the action that follows the map camera, and the kinds that read them.

#include "animation/api/CharacterTransformVisibility.h"
#include "animation/api/ICharacterTransformVisibilityFactory.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "map/api/MapCameraLocation.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "map/screens/cutscenes/CharacterTransformVisibilityAction.h"
#include "map/screens/cutscenes/MapCutsceneKinds.h"
#include "map/screens/cutscenes/SetPosToMapCamAction.h"
#include "map/screens/cutscenes/SwappableMapMeshActor.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Map::Screens::Cutscenes
{
namespace
{

using Cameras::ActorRole;
using Cameras::MapCutsceneInstanceContext;
using Cinematics::Testing::Step;
using Transition = Animation::CharacterTransformVisibility::VisibilityTransition;

// A dissolve that records what it was asked to do.
class RecordingDissolve final : public Animation::CharacterTransformVisibility
{
public:
    // Hands back no operations, so a caller has nothing to wait for, and counts the call so that a
    // test can tell loading was asked for exactly once.
    std::vector<Engine::AsyncOperation> InitializeLoadingTasks() override
    {
        ++Loads;
        return {};
    }
    void DoForceVisible() override {}
    void DoForceInvisible() override {}
    [[nodiscard]] float TransformPct() const override { return 0.0f; }
    // True from the first recorded transition on: the list is only added to, so a dissolve here
    // does not come to an end.
    [[nodiscard]] bool IsTransforming() const override { return !Transitions.empty(); }

    int Loads = 0;
    std::vector<CharacterTransformVisibilitySettings> Transitions;

protected:
    // The finish callback is dropped, so nothing that waits for the end of a transition goes on
    // with this fake. The settings are copied, since the pointer is only known to be good during
    // the call. A null pointer is recorded as default settings, which keeps the number of entries
    // equal to the number of calls.
    void Transform(std::function<void()> /*onDidFinishTransform*/,
                   const CharacterTransformVisibilitySettings* settings) override
    {
        Transitions.push_back(settings != nullptr ? *settings : CharacterTransformVisibilitySettings{});
    }
};

class RecordingDissolves final : public Animation::ICharacterTransformVisibilityFactory
{
public:
    // Looks before it adds, so a second request for the same object gives the same component and
    // the recorded loads and transitions stay in one place. The component belongs to the object
    // and the factory keeps no state, which is why this can be const.
    Animation::CharacterTransformVisibility& GetOrAdd(Engine::GameObject& object) const override
    {
        if (auto* found = object.GetComponent<RecordingDissolve>())
            return *found;
        return object.AddComponent<RecordingDissolve>();
    }
};

// A playback context with the root object (null for none).
Cinematics::Testing::TestPlaybackContext Playback(bool simulation, Engine::GameObject* root)
{
    return Cinematics::Testing::TestPlaybackContext(simulation, root != nullptr ? &root->GetTransform() : nullptr);
}

// An actor instance that only records what its actions wrote.
class RecordingActor final : public Cinematics::AbstractActorInstance
{
public:
    using AbstractActorInstance::AbstractActorInstance;
    // Without a root object an action has no model to search for components, which is the first of
    // the two cases in TheDissolveActionLeavesAnActorWithoutDissolveAlone.
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    // Only position writes are kept and counted; a vector written to another attribute is dropped
    // without a trace.
    void Set(Cinematics::Attribute attribute, Engine::Vector3 value) override
    {
        if (attribute == Cinematics::Attribute::Position)
        {
            Position = value;
            ++Writes;
        }
    }
    // Rotation is kept but not counted, so a camera pose that brings both position and rotation
    // adds one to Writes, not two.
    void Set(Cinematics::Attribute attribute, Engine::Quaternion value) override
    {
        if (attribute == Cinematics::Attribute::Rotation)
            Rotation = value;
    }

    // Empty until the first write, which tells an actor nobody moved from one moved to the origin.
    std::optional<Engine::Vector3> Position;
    std::optional<Engine::Quaternion> Rotation;
    int Writes = 0;
};

// The members depend on their order: the runtime needs the clock, the objects need the runtime,
// and the cutscene component needs its object. Destruction runs the other way round, so the
// runtime goes before its clock.
class MapCutsceneTest : public testing::Test
{
protected:
    // The channel is static and keeps the last pose set, so it is emptied before and after each
    // test. A pose left by one test would otherwise reach the next, and the test that expects no
    // movement before the first pose would fail.
    MapCutsceneTest() { Core::StaticCh<MapCameraLocation>::Clear(); }
    ~MapCutsceneTest() override { Core::StaticCh<MapCameraLocation>::Clear(); }

    // Clears the scene name that a default AppInfo may carry, so the runtime is not told to begin
    // with a scene and the tests work on the objects they create.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // A swappable actor of a role, authored at local (1, 2, 3) with scale 2.
    // Under the cutscene, whose instance context is the one given (none for null).
    SwappableMapMeshActor& Actor(ActorRole role, MapCutsceneInstanceContext* context = nullptr)
    {
        // The aliasing constructor with an empty owner makes a pointer that owns nothing, so the
        // context on the test's stack is not deleted through it. The test must therefore keep the
        // context alive while the cutscene uses it. A null context gives a null pointer, which
        // reads as no context. Each call overwrites the one context of the shared cutscene.
        m_cutscene.InstanceContext =
            std::shared_ptr<Cinematics::CutsceneInstanceContext>(std::shared_ptr<void>(), context);
        auto& object = m_runtime.CreateObject("actor");
        object.GetTransform().SetParent(&m_cutsceneObject.GetTransform());
        // The three coordinates differ, so a mixed-up axis shows, and the scale of 2 differs from
        // the context's 0.5 in the scale test, so the check can tell which of the two was used.
        object.GetTransform().LocalPosition = {1.0f, 2.0f, 3.0f};
        object.GetTransform().LocalScale = {2.0f, 2.0f, 2.0f};
        auto& actor = object.AddComponent<SwappableMapMeshActor>();
        actor._role = role;
        return actor;
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Engine::GameObject& m_root = m_runtime.CreateObject("playback root");
    Engine::GameObject& m_cutsceneObject = m_runtime.CreateObject("cutscene");
    Cinematics::Cutscene& m_cutscene = m_cutsceneObject.AddComponent<Cinematics::Cutscene>();
    // Its only use is as the actor that the RecordingActor instances are constructed from.
    Cinematics::Testing::PlainActor& m_plain =
        m_runtime.CreateObject("plain").AddComponent<Cinematics::Testing::PlainActor>();
    Engine::GameObject& m_avatar = m_runtime.CreateObject("avatar model");
    Engine::GameObject& m_hero = m_runtime.CreateObject("hero model");
    RecordingDissolves m_dissolves;
    // Declared after the factory it installs, so it is destroyed first and the slot is restored
    // while the factory still exists.
    Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Restore m_dissolveSlot =
        Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Temp(m_dissolves);
};

// A hero model: an animator on its root and an arm the clip "Raise" moves 1 along x over a second.
std::shared_ptr<const Engine::AnimationClip> AddRig(Engine::GameObject& model)
{
    // Must run before the actor is instantiated, because the copy takes over the animator and the
    // arm as they are then. The curve names its target by the path "Arm", so the same clip moves
    // the arm of whichever model's animator plays it. It is linear from 0 to 1 over one second, so
    // at 0.5 seconds x is 0.5.
    model.AddComponent<Engine::Animator>();
    auto& arm = model.GetRuntime().CreateObject("Arm");
    arm.GetTransform().SetParent(&model.GetTransform());
    auto clip = std::make_shared<Engine::AnimationClip>("Raise", 1.0f);
    clip->SetCurve("Arm", Engine::TransformProperty::LocalPositionX, Engine::AnimationCurve::Linear(0, 0, 1, 1));
    return clip;
}

// Follows one actor from instantiation through a tick and a dissolve to its disposal, checking the
// copy and the original side by side so that a change to the wrong model shows.
TEST_F(MapCutsceneTest, TheSwappableActorAnimatesAndDissolvesItsCopy)
{
    const auto raise = AddRig(m_hero);
    MapCutsceneInstanceContext context;
    context.AddReplacement(ActorRole::ChosenCharacter, &m_hero);
    // Both arguments matter: a simulation without a root shows no model at all, as the test
    // TheActorShowsNothingAndStillAnswers proves.
    auto playback = Playback(false, &m_root);
    auto& actor = Actor(ActorRole::ChosenCharacter, &context);
    auto instance = actor.DoInstantiate(playback);
    auto& swappable = static_cast<SwappableMapMeshActor::Instance&>(*instance);
    Engine::GameObject* copy = swappable.Mesh();
    ASSERT_NE(copy, nullptr);

    // The copy's own animator is the one the cutscene drives, never the original's.
    auto* animator = copy->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(swappable.Helper(), nullptr);
    EXPECT_EQ(swappable.Helper()->GetAnimator(), animator);
    EXPECT_EQ(animator->CullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
    EXPECT_NE(copy->GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    auto* dissolve = copy->GetComponent<RecordingDissolve>();
    ASSERT_NE(dissolve, nullptr);
    EXPECT_EQ(dissolve->Loads, 1) << "the dissolve's texture starts loading with the model";
    // The dissolve belongs to the copy alone; the hero model handed to the context stays as it
    // was.
    EXPECT_EQ(m_hero.GetComponent<RecordingDissolve>(), nullptr);

    // A clip written by an action plays on the copy at the time the cutscene sets.
    instance->OnTickStart();
    // std::any is read back by exact type, so the clip goes in as the shared pointer to a const
    // clip that AddRig returns. A pointer to a non-const clip would be a different type to the
    // any.
    instance->Set(Cinematics::Attribute::Animation, std::any(raise));
    instance->Set(Cinematics::Attribute::AnimationTime, 0.5f);
    // Clip and time are written between OnTickStart and OnTickDone, and the pose is read after
    // both. With the time at 0.5 the copy's arm stands at 0.5, while the original's arm is still
    // at 0.
    instance->OnTickDone();
    EXPECT_NEAR(copy->GetTransform().Find("Arm")->LocalPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(m_hero.GetTransform().Find("Arm")->LocalPosition.x, 0.0f, 1e-6f);
    EXPECT_EQ(Cinematics::ClipFromAttribute(instance->GetObject(Cinematics::Attribute::Animation)), raise);

    // The dissolve action on this actor starts the copy's transition with the authored settings.
    auto& action = m_runtime.CreateObject("dissolve").AddComponent<CharacterTransformVisibilityAction>();
    action._settings.visibilityTransition = Transition::BecomeVisible;
    action._settings.transitionLength = 0.25f;
    auto dissolveStep = action.InstantiateAction();
    // The action has no start frame set here, so a step at time 0 already runs it. It reports Done
    // at once although the dissolve has only begun: the action starts the transition and does not
    // wait for its end.
    EXPECT_EQ(Step(*dissolveStep, *instance, 0.0f), Cinematics::ActionState::Done);
    ASSERT_EQ(dissolve->Transitions.size(), 1u);
    EXPECT_EQ(dissolve->Transitions[0].visibilityTransition, Transition::BecomeVisible);
    EXPECT_EQ(dissolve->Transitions[0].transitionLength, 0.25f);

    // A real playback keeps the copy and takes back only the root-motion canceller.
    instance->Dispose();
    // The tick lets any removal that waits for the runtime's next frame take place before the
    // components are looked up. The mesh pointer is asked for again instead of reusing the earlier
    // one, so a destroyed copy would be noticed.
    m_runtime.Tick();
    ASSERT_NE(swappable.Mesh(), nullptr);
    EXPECT_EQ(swappable.Mesh()->GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    EXPECT_EQ(swappable.Helper(), nullptr);
}

// Here the animator sits on a child of the model and not on its root. The helper must take that
// child's animator in the copy, and the dissolve is added to the same child, so both are looked up
// through the copied "Rig" transform.
TEST_F(MapCutsceneTest, AnAvatarsAnimatorOnItsRigIsTheOneDriven)
{
    auto& rig = m_runtime.CreateObject("Rig");
    rig.GetTransform().SetParent(&m_avatar.GetTransform());
    rig.AddComponent<Engine::Animator>();
    MapCutsceneInstanceContext context;
    context.AddReplacement(ActorRole::Avatar, &m_avatar);
    auto playback = Playback(false, &m_root);
    auto instance = Actor(ActorRole::Avatar, &context).DoInstantiate(playback);
    auto& swappable = static_cast<SwappableMapMeshActor::Instance&>(*instance);
    ASSERT_NE(swappable.Mesh(), nullptr);
    Engine::Transform* copiedRig = swappable.Mesh()->GetTransform().Find("Rig");
    ASSERT_NE(copiedRig, nullptr);
    EXPECT_EQ(swappable.Helper()->GetAnimator(), copiedRig->Owner().GetComponent<Engine::Animator>());
    EXPECT_NE(copiedRig->Owner().GetComponent<RecordingDissolve>(), nullptr);

    // The dissolve action finds the dissolve on the rig below the actor's root.
    auto& action = m_runtime.CreateObject("dissolve").AddComponent<CharacterTransformVisibilityAction>();
    // The step is given only the actor instance, whose root is above the rig, so finding the
    // dissolve takes a search of the children. The single recorded transition proves that the
    // search got there.
    auto step = action.InstantiateAction();
    EXPECT_EQ(Step(*step, *instance, 0.0f), Cinematics::ActionState::Done);
    EXPECT_EQ(copiedRig->Owner().GetComponent<RecordingDissolve>()->Transitions.size(), 1u);
    instance->Dispose();
}

// Covers two ways of having no dissolve: an actor without a root object, and a model that was
// copied while no dissolve factory was present. In both the action must still report Done, or a
// cutscene would wait on it.
TEST_F(MapCutsceneTest, TheDissolveActionLeavesAnActorWithoutDissolveAlone)
{
    auto& action = m_runtime.CreateObject("dissolve").AddComponent<CharacterTransformVisibilityAction>();
    action.RelStartFrame(1);
    auto step = action.InstantiateAction();
    RecordingActor actor(m_plain);
    // With the start at frame 1, a step at 0 waits and a step at 1 is done, so the start itself is
    // already in range.
    EXPECT_EQ(Step(*step, actor, 0.0f), Cinematics::ActionState::Waiting);
    EXPECT_EQ(Step(*step, actor, 1.0f), Cinematics::ActionState::Done);

    // A model without dissolve (a boot without the effects library) is left as it is.
    MapCutsceneInstanceContext context;
    context.AddReplacement(ActorRole::ChosenCharacter, &m_hero);
    AddRig(m_hero);
    // Empties the slot that the fixture filled. It must come before DoInstantiate, since the copy
    // gets its dissolve there, and it needs a name: an unnamed result would be destroyed at the
    // end of the statement and put the factory back.
    const auto noDissolves = Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Temp(nullptr);
    auto playback = Playback(false, &m_root);
    auto instance = Actor(ActorRole::ChosenCharacter, &context).DoInstantiate(playback);
    // Makes sure there is a model, so that the missing component below is not just the result of a
    // missing copy.
    ASSERT_NE(static_cast<SwappableMapMeshActor::Instance&>(*instance).Mesh(), nullptr);
    auto again = action.InstantiateAction();
    EXPECT_EQ(Step(*again, *instance, 1.0f), Cinematics::ActionState::Done);
    EXPECT_EQ(static_cast<SwappableMapMeshActor::Instance&>(*instance).Mesh()->GetComponent<RecordingDissolve>(),
              nullptr);
    instance->Dispose();
}

// One row of the table of kinds: the JSON fields given to a kind and the text that its refusal
// must contain. Name becomes part of the test's name, so it is limited to letters, digits and
// underscores and must be unique in the suite.
struct KindCase
{
    const char* Name;
    const char* Kind;
    // True makes the kind with MakeActor, false with MakeAction.
    bool Actor;
    const char* Fields;
    const char* Error; // empty: read
};

class MapCutsceneKindsTest : public MapCutsceneTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(MapCutsceneKindsTest, ReadTheirFieldsAndRefuseBadOnes)
{
    const KindCase& c = GetParam();
    Cinematics::CutsceneKinds kinds;
    ASSERT_TRUE(AddMapCutsceneKinds(kinds));
    auto& object = m_runtime.CreateObject("made");
    const auto fields = nlohmann::json::parse(c.Fields);
    const Cinematics::KindReadScope scope;
    // Each branch runs its own lambda, which turns its result into a string: empty when the kind
    // was read, else the error's message. This gives both branches of the conditional one type and
    // leaves a single check for all rows.
    const std::string error = c.Actor ? [&]
    {
        auto made = kinds.MakeActor(c.Kind, object, fields, scope);
        return made ? std::string() : made.Error().Message;
    }()
                                      : [&]
    {
        auto made = kinds.MakeAction(c.Kind, object, fields, scope);
        return made ? std::string() : made.Error().Message;
    }();
    // The empty case needs its own comparison. Searching for an empty string succeeds at position
    // 0 in any message, so a refused row that should have been read would pass the search below.
    if (std::string(c.Error).empty())
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
}

// The refused rows look for the name of the offending field in the message. A transition of 2 and
// a length of -1 have the right type but a bad value, a useRotation of 1 is a number where a
// boolean is needed, and x is a field that RunEncounter does not know.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MapCutsceneKindsTest,
    testing::Values(KindCase{"Swappable", "SwappableMapMeshActor", true, R"({"role": "ChosenCharacter"})", ""},
                    KindCase{"Dissolve", "CharacterTransformVisibilityAction", false,
                             R"({"transition": 0, "length": 0.5, "scrollSpeed": 1})", ""},
                    KindCase{"DissolveTransitionOutOfRange", "CharacterTransformVisibilityAction", false,
                             R"({"transition": 2})", "transition"},
                    KindCase{"DissolveNegativeLength", "CharacterTransformVisibilityAction", false, R"({"length": -1})",
                             "length"},
                    KindCase{"SetPos", "SetPosToMapCamAction", false, R"({"useRotation": true})", ""},
                    KindCase{"SetPosWrongType", "SetPosToMapCamAction", false, R"({"useRotation": 1})", "useRotation"},
                    KindCase{"Preload", "PreloadEncounter", false, "{}", ""},
                    KindCase{"RunWithField", "RunEncounter", false, R"({"x": 1})", "x"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.Name); });

// Checks where the JSON values land, which the table above does not: transition 0 is
// BecomeVisible, length becomes transitionLength and scrollSpeed becomes materialScrollSpeed. The
// numbers 0.5 and 2 differ, so swapped fields would show.
TEST_F(MapCutsceneTest, TheDissolveKindReadsItsSettings)
{
    Cinematics::CutsceneKinds kinds;
    ASSERT_TRUE(AddMapCutsceneKinds(kinds));
    auto& object = m_runtime.CreateObject("made");
    auto made = kinds.MakeAction("CharacterTransformVisibilityAction", object,
                                 nlohmann::json::parse(R"({"transition": 0, "length": 0.5, "scrollSpeed": 2})"), {});
    ASSERT_TRUE(made);
    const auto& settings = static_cast<CharacterTransformVisibilityAction*>(*made)->_settings;
    EXPECT_EQ(settings.visibilityTransition, Transition::BecomeVisible);
    EXPECT_EQ(settings.transitionLength, 0.5f);
    EXPECT_EQ(settings.materialScrollSpeed, 2.0f);
}

// A missing role is accepted and reads as NONE, while a role that is present must be one of the
// accepted names. FeaturedCharacter is refused, so is the number 2, and an unknown field such as
// mesh refuses the whole description even beside a valid role.
TEST_F(MapCutsceneTest, TheSwappableActorsKindReadsItsRoleByNameAndRefusesAnyOther)
{
    struct Case
    {
        const char* Fields;
        std::optional<ActorRole> Role; // none: refused
    };
    const auto factory = SwappableMapMeshActor::Factory();
    for (const Case& row : {
             Case{R"({})", ActorRole::NONE},
             Case{R"({"role": "Avatar"})", ActorRole::Avatar},
             Case{R"({"role": "ChosenCharacter"})", ActorRole::ChosenCharacter},
             Case{R"({"role": "FeaturedCharacter"})", std::nullopt},
             Case{R"({"role": 2})", std::nullopt},
             Case{R"({"role": "Avatar", "mesh": "ent_Vexa"})", std::nullopt},
         })
    {
        // Adds the row's JSON to a failure's message, since all rows run in one test.
        SCOPED_TRACE(row.Fields);
        auto& object = m_runtime.CreateObject("described actor");
        const auto made = factory(object, nlohmann::json::parse(row.Fields), Cinematics::KindReadScope{});
        // Compares both directions, so a row wrongly accepted fails as well as one wrongly
        // refused. Being an assert, it also stops the test before a refused result is dereferenced
        // below.
        ASSERT_EQ(made.HasValue(), row.Role.has_value()) << (made ? std::string() : made.Error().Message);
        // Tests whether the row expects a role at all, not which one: NONE is a value like the
        // others and is compared too.
        if (row.Role)
            EXPECT_EQ(static_cast<SwappableMapMeshActor*>(*made)->_role, *row.Role);
    }
}

// Position and scale come from different places: the copy keeps the authored position, with z at
// 3, but the context's scale of 0.5 replaces the authored 2. Later writes to the instance go
// straight to the copy's transform and active state, with no tick in between.
TEST_F(MapCutsceneTest, TheSwappableActorShowsACopyOfItsRolesModelAtTheContextsScale)
{
    MapCutsceneInstanceContext context;
    context.AddReplacement(ActorRole::ChosenCharacter, &m_hero);
    context.MeshScale(0.5f);
    auto playback = Playback(false, &m_root);
    auto& actor = Actor(ActorRole::ChosenCharacter, &context);
    auto instance = actor.DoInstantiate(playback);
    auto& swappable = static_cast<SwappableMapMeshActor::Instance&>(*instance);

    Engine::GameObject* copy = swappable.Mesh();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &m_hero);
    EXPECT_EQ(copy->Name(), "hero model");
    // The copy hangs under the playback's root, not under the cutscene object that the authored
    // actor belongs to.
    EXPECT_EQ(copy->GetTransform().Parent(), &m_root.GetTransform());
    EXPECT_NEAR(copy->GetTransform().LocalPosition.z, 3.0f, 1e-6f);
    EXPECT_NEAR(copy->GetTransform().LocalScale.x, 0.5f, 1e-6f);
    EXPECT_EQ(instance->GetFloat(Cinematics::Attribute::Scale), 0.5f);

    instance->Set(Cinematics::Attribute::Position, Engine::Vector3{7.0f, 0.0f, 0.0f});
    EXPECT_NEAR(copy->GetTransform().LocalPosition.x, 7.0f, 1e-6f);
    instance->Set(Cinematics::Attribute::Visibility, 0.5f);
    EXPECT_FALSE(copy->ActiveSelf()) << "only values above 0.5 show the model";
    instance->Set(Cinematics::Attribute::Visibility, 0.75f);
    EXPECT_TRUE(copy->ActiveSelf());

    // A real playback leaves the copy under its root.
    instance->Dispose();
    m_runtime.Tick();
    EXPECT_NE(swappable.Mesh(), nullptr);
}

// One reason for an actor to have no model. WithContext says whether the cutscene gets the
// context, and Role is the role that the actor asks for.
struct NoModelCase
{
    std::string Name;
    bool Simulation;
    bool WithContext;
    ActorRole Role;
};

class MapCutsceneNoModelTest : public MapCutsceneTest, public testing::WithParamInterface<NoModelCase>
{
};

// Without a copy the instance answers from the authored transform: y is 2 and the scale is 2. An
// attribute it has no value for, the field of view, reads as 0, and a visibility that is written
// can be read back although there is nothing to hide.
TEST_P(MapCutsceneNoModelTest, TheActorShowsNothingAndStillAnswers)
{
    const NoModelCase& c = GetParam();
    MapCutsceneInstanceContext context;
    // Only the avatar has a model in this context, so a request for ChosenCharacter finds none.
    context.AddReplacement(ActorRole::Avatar, &m_avatar);
    auto playback = Playback(c.Simulation, c.Simulation ? nullptr : &m_root);
    auto& actor = Actor(c.Role, c.WithContext ? &context : nullptr);
    auto instance = actor.DoInstantiate(playback);

    EXPECT_EQ(static_cast<SwappableMapMeshActor::Instance&>(*instance).Mesh(), nullptr);
    EXPECT_TRUE(m_root.GetTransform().Children().empty());
    EXPECT_EQ(instance->GetVector3(Cinematics::Attribute::Position).y, 2.0f);
    EXPECT_EQ(instance->GetFloat(Cinematics::Attribute::Scale), 2.0f);
    EXPECT_EQ(instance->GetFloat(Cinematics::Attribute::FieldOfView), 0.0f);
    instance->Set(Cinematics::Attribute::Visibility, 0.0f);
    EXPECT_EQ(instance->GetFloat(Cinematics::Attribute::Visibility), 0.0f);
    instance->Dispose();
}

// Each row takes away one thing: the context, the model for the role, or real playback. In the
// last row context and role fit together, and still no copy is made.
INSTANTIATE_TEST_SUITE_P(Plays, MapCutsceneNoModelTest,
                         testing::Values(NoModelCase{"NoContext", false, false, ActorRole::Avatar},
                                         NoModelCase{"RoleWithoutModel", false, true, ActorRole::ChosenCharacter},
                                         NoModelCase{"Simulation", true, true, ActorRole::Avatar}),
                         [](const testing::TestParamInfo<NoModelCase>& info) { return info.param.Name; });

// Without a mesh the name falls back to the type's. With one, the mesh's name is used and every
// "Ent_" in it is dropped, not just the leading one: "Ent_Avatar_Ent_Map" becomes "Avatar_Map".
TEST_F(MapCutsceneTest, TheActorsNameDropsTheEntityPrefix)
{
    auto& actor = Actor(ActorRole::Avatar);
    EXPECT_EQ(actor.GetActorName(true), "SwappableMapMeshActor");
    auto& model = m_runtime.CreateObject("Ent_Avatar_Ent_Map");
    actor._mesh = &model;
    EXPECT_EQ(actor.GetActorName(true), "Avatar_Map");
    // An empty store is installed for the call with false, so a lookup there finds no entry and
    // the name from the mesh is the answer again.
    State::Rules::GmtStore templates;
    const auto templatesSwap = Core::Singleton<State::IGmtManager>::Temp(templates);
    EXPECT_EQ(actor.GetActorName(false), "Avatar_Map") << "no character info names it";
}

// Done ends the action's part in the timeline but not its listening: the poses arrive after that
// step and still move the actor. Only disposing the actor ends it.
TEST_F(MapCutsceneTest, SetPosToMapCamIsDoneAtOnceAndFollowsTheMapCameraUntilItsActorGoes)
{
    auto& object = m_runtime.CreateObject("action");
    auto& action = object.AddComponent<SetPosToMapCamAction>();
    action._useRotation = true;
    action.RelStartFrame(2);
    auto instance = action.InstantiateAction();
    RecordingActor actor(m_plain);

    EXPECT_EQ(Step(*instance, actor, 1.0f), Cinematics::ActionState::Waiting);
    EXPECT_EQ(Step(*instance, actor, 2.0f), Cinematics::ActionState::Done);
    // No pose published yet: nothing moves until the first one.
    EXPECT_FALSE(actor.Position.has_value());
    // The first three numbers are the position, so z is 3 here. Setting the channel reaches the
    // actor at once, without another step of the action.
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(1, 2, 3, 0, 0, 0, 1));
    ASSERT_TRUE(actor.Position.has_value());
    EXPECT_EQ(actor.Position->z, 3.0f);
    ASSERT_TRUE(actor.Rotation.has_value());
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(4, 5, 6, 0, 0, 0, 1));
    EXPECT_EQ(actor.Position->x, 4.0f);
    EXPECT_EQ(actor.Writes, 2);

    actor.Dispose();
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(9, 9, 9, 0, 0, 0, 1));
    // Two poses were written before the disposal, and the one at 9, 9, 9 must not add a third.
    EXPECT_EQ(actor.Writes, 2);
}

// The reverse order of the test above: the pose is already on the channel when the action first
// steps, and that step alone must apply it. The pose carries a rotation, but _useRotation is left
// at its default, so only the position is written.
TEST_F(MapCutsceneTest, SetPosToMapCamTakesAPublishedPoseAtOnceAndTheRotationOnlyWhenAsked)
{
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(1, 2, 3, 0, 1, 0, 0));
    auto& action = m_runtime.CreateObject("action").AddComponent<SetPosToMapCamAction>();
    auto instance = action.InstantiateAction();
    RecordingActor actor(m_plain);
    EXPECT_EQ(Step(*instance, actor, 0.0f), Cinematics::ActionState::Done);

    ASSERT_TRUE(actor.Position.has_value());
    EXPECT_EQ(actor.Position->y, 2.0f);
    EXPECT_FALSE(actor.Rotation.has_value());
}

} // namespace
} // namespace Ruvadi::Map::Screens::Cutscenes
