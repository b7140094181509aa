/*
 * Drives real actors through loading, state changes and disposal against a small content setup
 * built in memory. The fixture registers model templates whose assembler builds a bare model, and
 * the tests step frames of fixed length so that clip ends fall at known times. Settings in the
 * shared config and content are changed before an actor is spawned, since loading starts at once.
 * Counters shared with the assemblers and a reference to the actor's object let a test check
 * results after the actor or its template has gone.
 */
#include "animation/actor/BasicAnimatedActor.h"

#include "animation/actor/BAA_AnimCriteria.h"
#include "animation/actor/BasicAnimatedActorFactory.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/events/tests/CriteriaTestKit.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/api/AvatarMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/ObjectRef.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Actor
{
namespace
{

using AnimState = BasicAnimatedActor::AnimState;
using LoadState = BasicAnimatedActor::LoadState;
using End = OnAnimationEndBehavior;

// Builds a model with an animator, an event loader, the priority sets it was given and a rig type.
class ModelAssembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    // Stands in for a real assembler: it builds just the components the actor works with and
    // records which kind of placement it was handed. The model goes below the parent named in the
    // data, which is how it ends up under the actor's own object.
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        auto& model = GetRuntime().CreateObject(Name);
        model.GetTransform().SetParent(data.Parent);
        model.AddComponent<Engine::Animator>();
        model.AddComponent<Events::AnimEventLoader>();
        auto& list = model.AddComponent<Events::AnimationPrioritySetList>();
        list.PrioritySets = Sets;
        // Clips entered in the loaded map before the actor looks for missing ones leave its
        // preload nothing to request.
        for (const auto& [key, clip] : InPlace)
            list.LoadedGUIDClipMap[key] = clip;
        if (WithRig)
            model.AddComponent<Playback::RigTypeHelper>();
        auto instance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
        ++(*Made);
        // The pointer cast gives null for a plain placement, so a look of none means "not an
        // avatar placement", while an empty string means an avatar placement that names no preset.
        const auto* avatar = dynamic_cast<const Avatar::AvatarMeshData*>(&data);
        Looks->push_back(avatar != nullptr ? std::optional<std::string>(avatar->NPCAvatarId) : std::nullopt);
        return instance;
    }
    std::string Name;
    std::vector<std::shared_ptr<const AnimationPrioritySet>> Sets;
    bool WithRig = true;
    // Shared with the fixture, because each load of the template makes a new assembler and the
    // count has to outlive it.
    std::shared_ptr<int> Made;
    // Per instance: the look an avatar placement names (the preset), none for a plain placement.
    std::shared_ptr<std::vector<std::optional<std::string>>> Looks;
    std::map<std::string, Engine::AnimationClip*> InPlace; // clips the model comes with
};

class ActorTest : public Events::Testing::CriteriaTest
{
protected:
    // Sets up two idle clips of equal weight, one fidget and one one-off. The clip lengths (2 s, 2
    // s, 1.5 s and 1 s) are what the run times in the tests below are measured against, so
    // changing one means checking those too.
    ActorTest() : Parent(Runtime().CreateObject("Parent"))
    {
        Seed(5);
        Config->_idleWeightings = {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}};
        Config->_fidgetWeightings = {{AnimState::Fidget1, 1}};
        Config->_chanceOfFidgetAfterIdle = 0.5f;
        AddClip(AnimState::Idle1, "Idle1", 2.0f);
        AddClip(AnimState::Idle2, "Idle2", 2.0f);
        AddClip(AnimState::Fidget1, "Fidget1", 1.5f);
        AddClip(AnimState::QuestGiver_Intro, "Intro", 1.0f);
        RegisterModel("ent_Hero1", "Hero1");
    }

    // A clip and the priority entry that plays it in the state.
    void AddClip(AnimState state, const std::string& name, float seconds)
    {
        // The content table and the clip map keep raw pointers. Holding each clip through its own
        // unique_ptr keeps those addresses valid when the vector grows.
        m_clips.push_back(std::make_unique<Engine::AnimationClip>(name, seconds));
        Content.Objects["clip_" + name] = m_clips.back().get();
        Clips["clip_" + name] = m_clips.back().get();
        AnimationCriteriaEntry entry{std::make_shared<BAA_AnimCriteria>(name, state), {Prio(Set(name), 1.0f)}};
        m_set->Entries.push_back(std::move(entry));
    }
    // The template is built when the content is loaded, not here, so the priority set and clips
    // are read at that moment and clips added in between are included. Tests register "ent_Hero1"
    // a second time to put another variant in place of the fixture's.
    void RegisterModel(const std::string& key, const std::string& modelName, bool withAssembler = true,
                       bool withRig = true, bool clipsInPlace = false)
    {
        Runtime().Content().Register(
            key,
            [this, modelName, withAssembler, withRig, clipsInPlace](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& object = runtime.CreateObject(modelName + "_template");
                if (withAssembler)
                {
                    auto& assembler = object.AddComponent<ModelAssembler>();
                    assembler.Name = modelName;
                    assembler.Sets = {m_set};
                    assembler.WithRig = withRig;
                    assembler.Made = Made;
                    assembler.Looks = Looks;
                    if (clipsInPlace)
                        assembler.InPlace = Clips;
                }
                return object;
            });
    }
    // Leaves Ref pointing at the actor's object, so a test can ask whether it still exists without
    // touching the actor pointer. When no actor is made, Ref stays as it was.
    BasicAnimatedActor* Spawn(const std::string& id = "Hero1", State::FeatureState features = State::FeatureState::Map)
    {
        auto* actor = BasicAnimatedActor::Instantiate(
            Runtime(), id, &Parent.GetTransform(), {2.0f, 2.0f, 2.0f}, Config, [this] { ++Ready; }, std::nullopt,
            features);
        if (actor != nullptr)
            Ref = &actor->Owner();
        return actor;
    }
    // Frames of 0.1 s until the actor is ready (at most 20).
    void UntilReady(BasicAnimatedActor& actor)
    {
        for (int i = 0; i < 20 && !actor.IsReady(); ++i)
            Frame();
        ASSERT_TRUE(actor.IsReady());
    }
    void Run(double seconds)
    {
        // The small tolerance keeps rounding from adding a frame. Ten steps of 0.1 add up to
        // 0.9999999999999999, which is below 1.0, so Run(1.0) would otherwise step an eleventh
        // frame.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1)
            Frame(0.1);
    }

    std::shared_ptr<BAA_IdleFidgetConfig> Config = std::make_shared<BAA_IdleFidgetConfig>("HeroIdleFidget");
    Engine::GameObject& Parent;
    Engine::ObjectRef Ref;
    std::shared_ptr<int> Made = std::make_shared<int>(0);
    std::shared_ptr<std::vector<std::optional<std::string>>> Looks =
        std::make_shared<std::vector<std::optional<std::string>>>();
    int Ready = 0;
    std::map<std::string, Engine::AnimationClip*> Clips; // every clip added, by its key

private:
    // One set serves every model registered here. It is flagged for the Map feature, the one Spawn
    // asks for by default, so that its clips belong to the animations the actor preloads.
    std::shared_ptr<AnimationPrioritySet> m_set = []
    {
        auto set = std::make_shared<AnimationPrioritySet>("HeroPrio");
        set->AnimFeatureSetFlags = State::FeatureState::Map;
        return set;
    }();
    std::vector<std::unique_ptr<Engine::AnimationClip>> m_clips;
};

TEST_F(ActorTest, LoadsTheModelBelowItsObjectBecomesReadyOnceAndEntersNone)
{
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->Owner().Name(), "BAA_Hero1");
    EXPECT_EQ(actor->Owner().GetTransform().Parent(), &Parent.GetTransform());
    EXPECT_EQ(actor->Owner().GetTransform().LocalScale, (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(actor->ActorModelLoadState(), LoadState::LOADING);
    EXPECT_FALSE(actor->IsReady());
    UntilReady(*actor);
    // Five more frames after readiness would show a ready callback that fires again.
    Run(0.5);
    EXPECT_EQ(Ready, 1);
    EXPECT_EQ(actor->ActorAnimLoadState(), LoadState::LOADED);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::None);
    ASSERT_NE(actor->GetMeshInstance(), nullptr);
    Engine::GameObject* model = actor->GetMeshInstance()->Mesh();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Hero1");
    EXPECT_EQ(model->GetTransform().Parent(), &actor->Owner().GetTransform());
    EXPECT_TRUE(model->ActiveSelf()) << "shown once a state is entered";
    EXPECT_NE(model->GetComponent<Events::AnimationCriteriaStatus>(), nullptr);
    EXPECT_EQ(Content.Requested.size(), 1u) << "one preload of the feature's clips";
}

TEST_F(ActorTest, IdleAndFidgetVariantsShareOneStateAndEveryOtherStateIsAOneOff)
{
    // No frame is run first: the states are registered and the conversion works as soon as
    // Instantiate returns, before the model has loaded.
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    const std::vector<AnimState> states = actor->RegisteredStates();
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], AnimState::None);
    EXPECT_EQ(states[1], AnimState::Idle);
    EXPECT_EQ(states[2], AnimState::Fidget);
    EXPECT_EQ(states[3], AnimState::Idle3) << "not in the weightings: its own one-off";
    // 33 values, less Idle1, Idle2 (idle) and Fidget1 (fidget).
    EXPECT_EQ(states.size(), 30u);
    EXPECT_EQ(actor->StateConversion(AnimState::Idle2), AnimState::Idle);
    EXPECT_EQ(actor->StateConversion(AnimState::Fidget1), AnimState::Fidget);
    EXPECT_EQ(actor->StateConversion(AnimState::QuestGiver_Intro), AnimState::QuestGiver_Intro);
}

// Asking for Idle2 only selects the shared idle state, which then draws its clip by weight, so
// either idle may play. The clip has to match the drawn state, and the requested Loop must give
// way to the end behaviour the idle state picks.
TEST_F(ActorTest, AnIdleVariantWithLoopEntersTheIdleCycleWithItsOwnEndBehaviour)
{
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    actor->SetAnimState(AnimState::Idle2, End::Loop);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);
    const AnimState chosen = actor->CurrentCriteriaState();
    EXPECT_TRUE(chosen == AnimState::Idle1 || chosen == AnimState::Idle2);
    EXPECT_NE(actor->CurrentEndBehavior(), End::Loop) << "the idle state chooses its own end";
    ASSERT_NE(actor->CurrentAnimation(), nullptr);
    EXPECT_EQ(actor->CurrentAnimation()->Clip()->Name(), chosen == AnimState::Idle1 ? "Idle1" : "Idle2");
}

TEST_F(ActorTest, AOneOffPlaysOnceThenTheIdleCycleStartsAndALoopStaysInItsState)
{
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    actor->SetAnimState(AnimState::QuestGiver_Intro, End::SwitchToIdle);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::QuestGiver_Intro);
    EXPECT_EQ(actor->CurrentEndBehavior(), End::SwitchToIdle);
    // The intro lasts 1 s, so 1.3 s takes the actor about 0.3 s into the idle clip, well short of
    // that clip's own end at 2 s.
    Run(1.3);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);

    actor->SetAnimState(AnimState::QuestGiver_Intro, End::Loop);
    // Long enough for the 1 s intro to end three times, so a loop that failed to restart would
    // have left the state by now.
    Run(3.5);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::QuestGiver_Intro) << "a loop restarts its clip";
    ASSERT_NE(actor->CurrentAnimation(), nullptr);
    EXPECT_EQ(actor->CurrentAnimation()->Clip()->Name(), "Intro");
}

TEST_F(ActorTest, FidgetChanceOneAlwaysFidgetsAfterAnIdleAndZeroNeverDoes)
{
    // Each chance gets a fresh actor, and the chance is set before it is spawned. With 1 the
    // entries run Idle, Fidget, Idle; with 0 the idle state is entered again, and that re-entry is
    // reported to the callback too.
    for (const float chance : {1.0f, 0.0f})
    {
        Config->_chanceOfFidgetAfterIdle = chance;
        auto* actor = Spawn();
        ASSERT_NE(actor, nullptr);
        UntilReady(*actor);
        std::vector<AnimState> entered;
        // Set only once the actor is ready, so the entry into None is not recorded: index 0 is the
        // requested idle and index 1 is what followed its clip.
        actor->SetStateEnteredCallback([&entered](AnimState id, AnimState) { entered.push_back(id); });
        actor->SetAnimState(AnimState::Idle1, End::None);
        Run(2.2); // the idle clip ends
        ASSERT_GE(entered.size(), 2u) << chance;
        EXPECT_EQ(entered[1], chance > 0.5f ? AnimState::Fidget : AnimState::Idle) << chance;
        if (chance > 0.5f)
        {
            EXPECT_EQ(actor->CurrentCriteriaState(), AnimState::Fidget1);
            // About 0.2 s of the fidget has already played, so 1.6 s more passes its 1.5 s length
            // but stays within the next idle clip.
            Run(1.6); // the fidget returns to idle
            EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);
        }
        // The callback refers to the local list, so the actor has to be gone before this pass of
        // the loop ends.
        actor->Dispose();
        Frame();
    }
}

TEST_F(ActorTest, ALongRunOfIdlesAndFidgetsKeepsEachStateOnceOnTheStack)
{
    Config->_chanceOfFidgetAfterIdle = 1.0f; // every idle clip's end switches to a fidget, every fidget's back
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    std::size_t switches = 0;
    actor->SetStateEnteredCallback([&switches](AnimState, AnimState) { ++switches; });
    actor->SetAnimState(AnimState::Idle1, End::None);
    // An idle of 2 s and a fidget of 1.5 s make a cycle of 3.5 s with two switches, so a minute
    // gives roughly 34. The floor of 20 leaves room for frame steps.
    Run(60.0);
    ASSERT_GE(switches, 20u) << "the idle and fidget clips took turns";
    // None (entered once ready), Idle and Fidget: three entries, not one per switch.
    EXPECT_EQ(actor->StateStackDepth(), 3u);
    EXPECT_TRUE(actor->CurrentStateId() == AnimState::Idle || actor->CurrentStateId() == AnimState::Fidget);
}

// The idle clip is left at 1.5 s of its 2 s and another second is run, which takes it past its end
// at 2 s. With the fidget chance at 1, a late end that still counted would show up as a fidget.
TEST_F(ActorTest, AClipOfAnExitedStateNeverSwitchesTheStateThatFollowedIt)
{
    Config->_chanceOfFidgetAfterIdle = 1.0f; // the idle clip's end would switch to a fidget
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    for (const AnimState next : {AnimState::None, AnimState::QuestGiver_Intro})
    {
        actor->SetAnimState(AnimState::Idle1, End::None);
        Run(1.5);
        // None plays nothing, so the idle clip plays on past its end; the intro fades it out over 1 s.
        actor->SetAnimState(next, End::Loop);
        Run(1.0);
        EXPECT_EQ(actor->CurrentStateId(), next) << BasicAnimatedActor::StateName(next);
    }
}

// The idle state itself is requested, because with no weightings Idle1 would no longer convert to
// it and would be a one-off of its own.
TEST_F(ActorTest, EmptyIdleWeightingsSelectNoneAndLogThatNoAnimationWasFound)
{
    Config->_idleWeightings.clear();
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    actor->SetAnimState(AnimState::Idle, End::Loop);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle) << "the state stays current";
    EXPECT_EQ(actor->CurrentCriteriaState(), AnimState::None);
    EXPECT_EQ(actor->CurrentAnimation(), nullptr);
    EXPECT_EQ(Log.Containing("No animation found for character Hero1 in state").size(), 1u);
}

// Nothing is registered under "ent_Nobody", so the default template is used, while the log line
// still names the id that was asked for.
TEST_F(ActorTest, AModelWithoutContentFallsBackToTheDefaultMapHero)
{
    RegisterModel("ent_DefaultMapHero", "DefaultHero");
    auto* actor = Spawn("Nobody");
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    EXPECT_EQ(actor->GetMeshInstance()->Mesh()->Name(), "DefaultHero");
    EXPECT_EQ(Log.Containing("Basic Animated Actor: Mesh Assembler does not exist for: Nobody").size(), 1u);
}

TEST_F(ActorTest, AMissingConfigLogsAndLeavesNothingBehind)
{
    Config = nullptr;
    EXPECT_EQ(Spawn(), nullptr);
    EXPECT_EQ(Log.Containing("BAA idle fidget config for BAA_Hero1 is null.Make sure entity's idle fidget config is "
                             "set before Instantiating BAA.")
                  .size(),
              1u);
    // The actor's object is made before the config is checked and then destroyed; the frame lets
    // that destruction take effect before the lookup by name.
    Frame();
    EXPECT_EQ(Runtime().Find("BAA_Hero1"), nullptr);
    EXPECT_EQ(*Made, 0);
}

// Both cases share one log, so each has to be told by its own line, counted once. The template
// without an assembler stays registered for the second case, where the load fails before it
// matters.
TEST_F(ActorTest, ATemplateWithoutAssemblerOrAFailedLoadDisposesTheActor)
{
    struct Case
    {
        const char* What;
        std::function<void()> Arrange;
        const char* Line;
    };
    const std::vector<Case> cases = {
        {"no assembler", [this] { RegisterModel("ent_Hero1", "Hero1", false); },
         "Mesh Assembler for Hero1 was null after load."},
        {"failed load", [this] { Runtime().Content().SetLoadBehaviour("ent_Hero1", Engine::LoadBehaviour::Fail("x")); },
         "Failed to load mesh assembler for Hero1"},
    };
    for (const Case& c : cases)
    {
        c.Arrange();
        auto* actor = Spawn();
        ASSERT_NE(actor, nullptr) << c.What;
        Run(0.5);
        // Checked through the reference, since the actor has been destroyed by now and its pointer
        // must not be used.
        EXPECT_EQ(Ref.Get(), nullptr) << c.What;
        EXPECT_EQ(Log.Containing(c.Line).size(), 1u) << c.What;
    }
}

// The model still loads and the actor still becomes ready; the missing rig type only shows when a
// state tries to pick a clip.
TEST_F(ActorTest, WithoutARigTypeNothingPlays)
{
    RegisterModel("ent_Hero1", "Hero1", true, false);
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    actor->SetAnimState(AnimState::Idle1, End::None);
    EXPECT_EQ(actor->CurrentAnimation(), nullptr);
    EXPECT_EQ(Log.Containing("has no rig type").size(), 1u);
}

// The load is held back for four frames and the actor is disposed after the first, so the
// completion arrives when the actor has already gone. The second that follows is ten frames,
// enough for it to come in.
TEST_F(ActorTest, DisposedWhileTheModelLoadsTheLateCompletionTouchesNothing)
{
    Runtime().Content().SetLoadBehaviour("ent_Hero1", Engine::LoadBehaviour::AfterFrames(4));
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    Frame();
    actor->Dispose();
    Frame();
    EXPECT_EQ(Ref.Get(), nullptr);
    Run(1.0); // the listing and the template complete late
    EXPECT_EQ(*Made, 0) << "no model made for a disposed actor";
    EXPECT_EQ(Ready, 0);
    EXPECT_EQ(Runtime().Content().CountsOf("ent_Hero1").Live, 0) << "a late template load is given back";
}

// Dispose is not called here: destroying the parent takes the actor along, and its own destruction
// has to release the template and the model.
TEST_F(ActorTest, DestroyedByItsParentTheInstanceDataGoesAndTheModelWithIt)
{
    auto* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    Engine::ObjectRef model = actor->GetMeshInstance()->Mesh();
    actor->SetAnimState(AnimState::Idle1, End::None);
    Runtime().Destroy(Parent);
    // Runs past the 2 s idle clip, so its end would fall after the actor has gone. The fixture's
    // Parent must not be used from here on.
    Run(3.0);
    EXPECT_EQ(Ref.Get(), nullptr);
    EXPECT_EQ(model.Get(), nullptr);
    EXPECT_EQ(Runtime().Content().CountsOf("ent_Hero1").Live, 0);
}

// The player's avatar is a model template like any other ("ent_PlayerAvatar"): its assembler is handed an avatar
// placement naming the preset, the look to build (empty: the own player's); a character's template gets a plain one.
struct PlacementCase
{
    const char* Name;
    const char* ActorId;
    const char* Preset;
    // None expects a plain placement; an empty string expects an avatar placement without a
    // preset.
    std::optional<std::string> Look;
};

class ActorPlacementTest : public ActorTest, public testing::WithParamInterface<PlacementCase>
{
};

TEST_P(ActorPlacementTest, HandsThePlayersAvatarTemplateThePresetAsTheLookToBuild)
{
    RegisterModel("ent_PlayerAvatar", "Avatar");
    const PlacementCase& row = GetParam();
    auto* actor =
        BasicAnimatedActor::Instantiate(Runtime(), row.ActorId, &Parent.GetTransform(), {1.0f, 1.0f, 1.0f}, Config,
                                        nullptr, row.Preset, nullptr, std::nullopt, State::FeatureState::Map);
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    // One live template while the actor exists and none after disposal: the actor holds its
    // template for as long as it lives.
    EXPECT_EQ(Runtime().Content().CountsOf(std::string("ent_") + row.ActorId).Live, 1);
    // Comparing the whole list also proves that exactly one model was made.
    EXPECT_EQ(*Looks, (std::vector<std::optional<std::string>>{row.Look}));
    actor->Dispose();
    Frame();
    EXPECT_EQ(Runtime().Content().CountsOf(std::string("ent_") + row.ActorId).Live, 0);
}

// The last row passes a preset to an ordinary character and expects no look, so the preset counts
// only for the player's avatar. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ids, ActorPlacementTest,
                         testing::Values(PlacementCase{"Preset", "PlayerAvatar", "Civilian_F_Casual_01",
                                                       "Civilian_F_Casual_01"},
                                         PlacementCase{"OwnLook", "PlayerAvatar", "", ""},
                                         PlacementCase{"Character", "Hero1", "Civilian_F_Casual_01", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ActorTest, AModelThatComesWithItsClipsIsReadyWithoutAPreload)
{
    RegisterModel("ent_Hero2", "Hero2", true, true, true);
    auto* actor = Spawn("Hero2");
    ASSERT_NE(actor, nullptr);
    UntilReady(*actor);
    EXPECT_EQ(Ready, 1);
    EXPECT_TRUE(Content.Requested.empty()) << "nothing left to load";
    actor->SetAnimState(AnimState::Idle1, End::Loop);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);
    ASSERT_NE(actor->CurrentAnimation(), nullptr);
    // Five seconds outlast the first idle clip and the one after it, so the actor has to start
    // further clips from those the model brought along.
    Run(5.0);
    EXPECT_NE(actor->CurrentAnimation(), nullptr) << "the shared idle keeps playing clips it holds";
    EXPECT_EQ(Ready, 1);
}

// First an empty slot, where the interface answers null and leaves no child below the parent, then
// an installed factory, through which the same call makes a working actor.
TEST_F(ActorTest, TheHoldersInstantiateGoesThroughTheInstalledFactory)
{
    {
        const auto none =
            Core::Singleton<IBasicAnimatedActorFactory>::Temp(std::shared_ptr<IBasicAnimatedActorFactory>());
        EXPECT_EQ(IBasicAnimatedActor::Instantiate(Runtime(), "Hero1", &Parent.GetTransform(), {1.0f, 1.0f, 1.0f},
                                                   Config, nullptr, std::nullopt, State::FeatureState::Map),
                  nullptr)
            << "no factory, no actor";
        EXPECT_TRUE(Parent.GetTransform().Children().empty());
    }
    // Declared before the slot that refers to it, so that the slot is destroyed first and never
    // points at a factory that has gone.
    BasicAnimatedActorFactory factory;
    const auto slot = Core::Singleton<IBasicAnimatedActorFactory>::Temp(factory);
    IBasicAnimatedActor* actor = IBasicAnimatedActor::Instantiate(
        Runtime(), "Hero1", &Parent.GetTransform(), {1.0f, 1.0f, 1.0f}, Config, [this] { ++Ready; }, std::nullopt,
        State::FeatureState::Map);
    ASSERT_NE(actor, nullptr);
    EXPECT_NE(dynamic_cast<BasicAnimatedActor*>(actor), nullptr);
    EXPECT_EQ(actor->ActorId(), "Hero1");
    // The wait is written out because UntilReady takes the concrete class and this actor is held
    // through the interface.
    for (int i = 0; i < 20 && !actor->IsReady(); ++i)
        Frame();
    EXPECT_TRUE(actor->IsReady());
    EXPECT_EQ(Ready, 1);
    ASSERT_NE(actor->GetMeshInstance(), nullptr);
    EXPECT_NE(actor->GetMeshInstance()->Mesh(), nullptr);
    // Taken before Dispose, as the actor can't be asked for its object afterwards.
    const Engine::ObjectRef object = &actor->Owner();
    actor->Dispose();
    Frame();
    EXPECT_EQ(object.Get(), nullptr);
}

} // namespace
} // namespace Ruvadi::Animation::Actor
