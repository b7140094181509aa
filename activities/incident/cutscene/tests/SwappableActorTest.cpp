// The incident's role actors and their animation action: the model a role shows (the incident's, the actor's own,
// or the "[missing:NAME]" placeholder), the rig-matched clip of an animation set, the action's length and
// fade-out, and the clip's release.

#include "activities/incident/cutscene/PlaySwappableAnimationAction.h"
#include "activities/incident/cutscene/SwappableMeshActor.h"
#include "activities/incident/cutscene/tests/IncidentCutsceneTestKit.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "engine/AnimationClip.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>

namespace Ruvadi::Activities::Incident
{
namespace
{

using namespace Testing;
using Animation::AnimationRigType;
using Cinematics::ActionState;
using Cinematics::Attribute;

// Makes a model named after it whose root carries the rig it is built on.
class RiggedModel final : public Avatar::Mesh::IMeshAssembler
{
public:
    // The name ends up on the model's root object, where ModelName reads it back, so a test can
    // tell which assembler supplied a model.
    RiggedModel(std::string name, AnimationRigType rig) : m_name(std::move(name)), m_rig(rig) {}
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        // The interface passes no runtime, so it is fetched from the singleton. A runtime must be
        // alive whenever a model is made.
        Engine::Runtime& runtime = *Core::Singleton<Engine::Runtime>::Get();
        auto& model = runtime.CreateObject(m_name);
        model.GetTransform().SetParent(data.Parent);
        // The rig is stored on the model itself, and that is where the match against an animation
        // set's entries gets it. The action thus follows the model that was loaded, not the role.
        model.AddComponent<Animation::RigTypeHelper>().RigType = m_rig;
        model.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        return model.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    }

private:
    std::string m_name;
    AnimationRigType m_rig;
};

// The fixture builds role actors beneath the cutscene and plays them in an incident that replaces
// only the featured character. The order is fixed: add actors and their actions, call Start to
// create the playback, then Play to instantiate an actor in it.
class SwappableActors : public IncidentCutscene
{
protected:
    // A null mesh means that the role has no model of its own, so it depends on the incident's
    // replacement or falls back to the placeholder.
    SwappableMeshActor& AddRoleActor(const std::string& name, ActorRole role,
                                     std::shared_ptr<Avatar::Mesh::IMeshAssembler> mesh = nullptr)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().SetParent(&Cutscene->Owner().GetTransform());
        auto& actor = object.AddComponent<SwappableMeshActor>();
        actor._role = role;
        actor._mesh = std::move(mesh);
        Cutscene->AddActor(actor);
        return actor;
    }
    // A failed instantiation is reported here with its error message and returns null, so callers
    // must check the result before using it. Playback is dereferenced, so Start has to come first.
    std::unique_ptr<Cinematics::AbstractActorInstance> Play(SwappableMeshActor& actor)
    {
        auto made = actor.InstantiateActor(*Playback);
        EXPECT_TRUE(made) << made.Error().Message;
        return made ? std::move(*made) : nullptr;
    }
    // The context has no games, since these tests need only its replacements. Ent_Vexa on a Tall
    // rig stands in for FeaturedCharacter; other roles have no replacement. It is registered for a
    // simulation too, which lets a test show that a preview ignores it.
    void Start(bool simulation = false)
    {
        auto context = std::make_shared<IncidentCutsceneInstanceContext>(
            FixtureStarRanges(), std::vector<Protos::Gmt::GenericGameplayProto>{});
        (void)context->AddReplacement(ActorRole::FeaturedCharacter,
                                      std::make_shared<RiggedModel>("Ent_Vexa", AnimationRigType::Tall));
        Instantiate(context, simulation);
    }
    // A role actor of the featured hero playing a set whose one entry (clip, rig Tall) fits the incident's model,
    // instantiated, loaded and its clip arrived; the action's instance, or null.
    PlaySwappableAnimationAction::Instance* PlayOnHero(std::shared_ptr<const Animation::AnimationSet> set,
                                                       const std::function<void(PlaySwappableAnimationAction&)>& tune)
    {
        // The hero gets no mesh of its own, so its rig can only come from the incident's Tall
        // model.
        auto& hero = AddRoleActor("Hero", ActorRole::FeaturedCharacter);
        auto& actionObject = Runtime->CreateObject("Move");
        actionObject.GetTransform().SetParent(&hero.Owner().GetTransform());
        auto& action = actionObject.AddComponent<PlaySwappableAnimationAction>();
        action._clipSet = std::move(set);
        // The caller's settings go in before the actor is instantiated, so that the instance is
        // made with them.
        tune(action);
        hero.AddAction(action);
        Start();
        HeroInstance = Play(hero);
        if (HeroInstance == nullptr)
            return nullptr;
        // Fixup and Load start the loading, and the engine frame after them lets the clip arrive
        // before the test steps the action.
        HeroInstance->Fixup(*Playback);
        HeroInstance->Load();
        Frame();
        // The pointer is not owning. It stays valid while HeroInstance lives, which is until
        // TearDown.
        return dynamic_cast<PlaySwappableAnimationAction::Instance*>(HeroInstance->Actions(0).front());
    }
    // An entry holds the clip's address, the rig the clip was made on, and the list of model rigs
    // it may be played on. Here both rigs are Tall, so the entry fits Ent_Vexa.
    static std::shared_ptr<Animation::AnimationSet> OneEntrySet(const std::string& clip)
    {
        auto set = std::make_shared<Animation::AnimationSet>();
        set->Name = "Move";
        set->Entries = {{clip, AnimationRigType::Tall, {AnimationRigType::Tall}}};
        return set;
    }
    // The hero is disposed before the base class takes down the set-up it was made in. Tests that
    // never call PlayOnHero leave the pointer null.
    void TearDown() override
    {
        if (HeroInstance != nullptr)
            HeroInstance->Dispose();
        HeroInstance.reset();
        IncidentCutscene::TearDown();
    }

    std::unique_ptr<Cinematics::AbstractActorInstance> HeroInstance;

    // The address serves as both content key and clip name. A clip has to be registered before the
    // action loads, and the returned pointer lets a test check that this very clip is played.
    std::shared_ptr<Engine::AnimationClip> AddClip(const std::string& address, float seconds)
    {
        auto clip = std::make_shared<Engine::AnimationClip>(address, seconds);
        Runtime->Content().Register(address, clip);
        return clip;
    }
};

// The result "(none)" stands for an actor whose model has not been made, as opposed to the
// placeholder, which is a real object with a name.
std::string ModelName(const Cinematics::AbstractActorInstance& instance)
{
    const Engine::GameObject* model = instance.GetRootGameObject();
    return model != nullptr ? model->Name() : "(none)";
}

// The hero has a model of its own, yet the incident's wins. The helper's role has no replacement,
// so its own model shows. The villain has neither and gets a placeholder named after its actor
// object.
TEST_F(SwappableActors, ARoleShowsTheIncidentsModelElseItsOwnElseAPlaceholder)
{
    auto& hero = AddRoleActor("Hero", ActorRole::FeaturedCharacter,
                              std::make_shared<RiggedModel>("Ent_Default", AnimationRigType::Medium));
    auto& helper =
        AddRoleActor("Helper", ActorRole::NPC1, std::make_shared<RiggedModel>("Ent_Helper", AnimationRigType::Small));
    auto& villain = AddRoleActor("Villain", ActorRole::Villain1);
    Start();
    const auto heroInstance = Play(hero);
    const auto helperInstance = Play(helper);
    const auto villainInstance = Play(villain);
    ASSERT_TRUE(heroInstance && helperInstance && villainInstance);
    EXPECT_EQ(ModelName(*heroInstance), "Ent_Vexa");
    EXPECT_EQ(ModelName(*helperInstance), "Ent_Helper");
    EXPECT_EQ(ModelName(*villainInstance), "[missing:Villain]");
    // These instances are local to the test and out of TearDown's reach, so they are disposed
    // here.
    for (auto* instance : {heroInstance.get(), helperInstance.get(), villainInstance.get()})
        instance->Dispose();
}

// In a simulation the model is made on demand: the root stays null after instantiation until the
// RootMotion attribute is set to 1.
TEST_F(SwappableActors, ASimulationLooksUpNoReplacementAndMakesTheModelOnlyForRootMotion)
{
    auto& hero = AddRoleActor("Hero", ActorRole::FeaturedCharacter,
                              std::make_shared<RiggedModel>("Ent_Default", AnimationRigType::Medium));
    Start(/*simulation=*/true);
    const auto instance = Play(hero);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
    instance->Set(Attribute::RootMotion, 1.0f);
    EXPECT_EQ(ModelName(*instance), "Ent_Default") << "the actor's own model: no incident in a preview";
    instance->Dispose();
}

// Ent_Vexa's rig is Tall. The first entry accepts only Medium and is passed over; the second lists
// Tall among its rigs and is chosen, although its clip was made on Large.
TEST_F(SwappableActors, TheActionPlaysTheEntryThatMatchesTheLoadedRig)
{
    // The unsuitable clip is registered as well, so a wrong choice would load normally and be
    // caught by the checks below.
    AddClip("clip_medium", 2.0f);
    auto tall = AddClip("clip_tall", 2.0f);
    auto set = std::make_shared<Animation::AnimationSet>();
    set->Name = "Wave";
    set->Entries = {{"clip_medium", AnimationRigType::Medium, {AnimationRigType::Medium}},
                    {"clip_tall", AnimationRigType::Large, {AnimationRigType::Tall, AnimationRigType::Large}}};
    auto& hero = AddRoleActor("Hero", ActorRole::FeaturedCharacter);
    auto& actionObject = Runtime->CreateObject("Wave");
    actionObject.GetTransform().SetParent(&hero.Owner().GetTransform());
    auto& action = actionObject.AddComponent<PlaySwappableAnimationAction>();
    action._clipSet = set;
    hero.AddAction(action);
    Start();
    auto instance = Play(hero);
    ASSERT_NE(instance, nullptr);
    instance->Fixup(*Playback);
    instance->Load();
    Frame();
    ASSERT_TRUE(instance->IsLoaded());
    auto* play = dynamic_cast<PlaySwappableAnimationAction::Instance*>(instance->Actions(0).front());
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->ChosenEntry(), nullptr);
    EXPECT_EQ(play->ChosenEntry()->AnimationClip, "clip_tall");
    EXPECT_EQ(play->ChosenRigType(), AnimationRigType::Tall);
    // The action writes into this bare attribute store and not into the hero, so the test can read
    // exactly what a step sets.
    Cinematics::Testing::PlainActorInstance dest(*Actor);
    EXPECT_EQ(Cinematics::Testing::Step(*play, dest, 0.0f), ActionState::Running);
    EXPECT_EQ(std::any_cast<Cinematics::AnimationClipRef>(dest.Objects[Attribute::Animation]).get(), tall.get());
    // The source rig is the one the clip was made on and the target is the model's. They differ
    // here, so swapping the two would fail.
    EXPECT_EQ(std::any_cast<AnimationRigType>(dest.Objects[Attribute::AnimationSourceRig]), AnimationRigType::Large);
    EXPECT_EQ(std::any_cast<AnimationRigType>(dest.Objects[Attribute::AnimationTargetRig]), AnimationRigType::Tall);
    // The clip must still be held after a step. The count reaches 1 only through Dispose, which
    // shows that the instance owns the load for its whole life.
    EXPECT_EQ(Runtime->Content().CountsOf("clip_tall").Released, 0);
    instance->Dispose();
    EXPECT_EQ(Runtime->Content().CountsOf("clip_tall").Released, 1) << "the clip is released with the instance";
}

// The only entry accepts Medium and the model is Tall. The action is then Done at its first step
// and leaves the animation slot unwritten, rather than falling back to a clip that does not fit.
TEST_F(SwappableActors, AModelWithoutAMatchingEntryPlaysNothing)
{
    AddClip("clip_medium", 2.0f);
    auto set = std::make_shared<Animation::AnimationSet>();
    set->Name = "Wave";
    set->Entries = {{"clip_medium", AnimationRigType::Medium, {AnimationRigType::Medium}}};
    auto* play = PlayOnHero(set, [](PlaySwappableAnimationAction&) {});
    ASSERT_NE(play, nullptr);
    Cinematics::Testing::PlainActorInstance dest(*Actor);
    EXPECT_EQ(Cinematics::Testing::Step(*play, dest, 0.0f), ActionState::Done);
    EXPECT_FALSE(dest.Objects.contains(Attribute::Animation));
}

struct LengthCase
{
    const char* Name;
    Cinematics::AnimationWrapMode Wrap;
    // Zero takes the length from the clip, a positive value sets the frame count itself, and a
    // negative value shortens the clip's length by that many frames.
    int Duration;
    // These frames are skipped at the clip's start, so they also shorten a length that is taken
    // from the clip.
    int FrameOffset;
    // The action reports Ending this many frames before its end, but not before frame 1.
    int FadeOut;
    int Frames;     // frames until Done
    int EndingFrom; // first frame in the previous slot (-1: never)
};

class SwappableActionLengths : public SwappableActors, public testing::WithParamInterface<LengthCase>
{
};

TEST_P(SwappableActionLengths, TheActionRunsItsFramesAndFadesOutBeforeItsEnd)
{
    AddClip("clip", 2.0f); // 60 frames
    auto* play = PlayOnHero(OneEntrySet("clip"),
                            [](PlaySwappableAnimationAction& action)
                            {
                                action._wrapMode = GetParam().Wrap;
                                action._duration = GetParam().Duration;
                                action._frameOffset = GetParam().FrameOffset;
                                action._fadeOutFrames = GetParam().FadeOut;
                            });
    ASSERT_NE(play, nullptr);
    Cinematics::Testing::PlainActorInstance dest(*Actor);
    int endingFrom = -1;
    int frame = 0;
    // The limit of 400 is well above the longest case of 100 frames. An action that did not end
    // would leave the counter at 400 and fail the length check.
    for (; frame < 400; ++frame)
    {
        const ActionState state = Cinematics::Testing::Step(*play, dest, static_cast<float>(frame));
        // Only the first Ending frame is kept; -1 means that none has been seen yet.
        if (state == ActionState::Ending && endingFrom < 0)
            endingFrom = frame;
        // Leaving the loop here keeps the counter at the first Done frame, which equals the number
        // of frames the action ran.
        if (state == ActionState::Done)
            break;
    }
    EXPECT_EQ(frame, GetParam().Frames);
    EXPECT_EQ(endingFrom, GetParam().EndingFrom);
}

// The clip has 60 frames. Ping-pong from frame 10 plays the remaining 50 there and back, so 100.
// Once with -20 gives 60 - 10 - 20 = 30. A fade of 6 in 30 frames starts at 24. In the last row 3
// - 6 would be negative, so the fade starts at frame 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwappableActionLengths,
    testing::Values(LengthCase{"PingPongFromFrameTen", Cinematics::AnimationWrapMode::PingPong, 0, 10, 0, 100, -1},
                    LengthCase{"OnceShortenedByTwenty", Cinematics::AnimationWrapMode::Once, -20, 10, 0, 30, -1},
                    LengthCase{"FadeOutSixFramesBeforeTheEnd", Cinematics::AnimationWrapMode::Once, 30, 0, 6, 30, 24},
                    LengthCase{"NeverOnTheFirstFrame", Cinematics::AnimationWrapMode::Once, 3, 0, 6, 3, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

struct WrapCase
{
    const char* Name;
    Cinematics::AnimationWrapMode Wrap;
    float SecondsAtFrame60;
};

class SwappableActionWraps : public SwappableActors, public testing::WithParamInterface<WrapCase>
{
};

// The action lasts 90 frames but the clip only 30, so frame 60 lies one second past the clip's
// end, where the wrap modes differ.
TEST_P(SwappableActionWraps, LoopingTimesPassBeyondTheClipAndClampedOnesStopAtItsEnd)
{
    AddClip("clip", 1.0f); // 30 frames
    auto* play = PlayOnHero(OneEntrySet("clip"),
                            [](PlaySwappableAnimationAction& action)
                            {
                                action._wrapMode = GetParam().Wrap;
                                action._duration = 90;
                            });
    ASSERT_NE(play, nullptr);
    Cinematics::Testing::PlainActorInstance dest(*Actor);
    (void)Cinematics::Testing::Step(*play, dest, 0.0f);
    (void)Cinematics::Testing::Step(*play, dest, 60.0f);
    // Frame 60 is 2 s. Loop writes that time as it is and leaves the wrapping to whoever samples
    // the clip, while the clamped modes write the clip's length of 1 s.
    EXPECT_FLOAT_EQ(dest.Floats[Attribute::AnimationTime], GetParam().SecondsAtFrame60);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappableActionWraps,
                         testing::Values(WrapCase{"Loop", Cinematics::AnimationWrapMode::Loop, 2.0f},
                                         WrapCase{"ClampForever", Cinematics::AnimationWrapMode::ClampForever, 1.0f},
                                         WrapCase{"Once", Cinematics::AnimationWrapMode::Once, 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Activities::Incident
