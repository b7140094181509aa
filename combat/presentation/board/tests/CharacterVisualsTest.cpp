/*
 * Checks how a character's visuals blend and play one-shot animations, what a death sets off, and
 * which renderers a visibility toggle reaches. A test adds state clips, and sometimes blend times,
 * to the stage, then calls Build, which makes the character and sets up its visuals from them.
 * After that it starts a one-shot, steps frames and reads the Oneshot layer's weight and the last
 * state. The death tests also read two shared records: the stage's count of held-event runs and
 * the defeats caught by the trigger bus that fills the singleton slot for the length of a test.
 */
#include "combat/presentation/board/CharacterVisuals.h"

#include "animation/playback/AnimationClipData.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "core/Singleton.h"
#include "engine/SkinnedMeshRenderer.h"
#include "state/rules/ITriggerManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace G = Protos::Gmt::Combat;

using S = CombatAnimationStateId;
using Layer = Animation::Playback::SimpleAnimationComponentLayer;
using Testing::Path;

// Into HitReact: 0.1 s from any state, 0.3 s from resting (a higher priority), 0.5 s otherwise.
std::shared_ptr<CombatBlendTimes> HitReactBlends()
{
    // From RestingIdle both entries match, and priority 2 beats priority 1, so 0.3 s applies. The
    // three times lie far enough apart for a few frames to show which one was used.
    return std::make_shared<CombatBlendTimes>(
        0.5f,
        std::vector<CombatBlendTimeEntry>{{.From = S::Any, .To = S::HitReact, .Time = 0.1f, .Priority = 1},
                                          {.From = S::RestingIdle, .To = S::HitReact, .Time = 0.3f, .Priority = 2}});
}

// The trigger bus as a death reports to it: the defeated actors' ids, with how often the held end-of-round event
// had run when each was reported.
class DefeatTriggers final : public State::Rules::ITriggerManager
{
public:
    // The stage is kept by reference, so it must outlive this object; its counter is read afresh
    // at each defeat.
    explicit DefeatTriggers(const Testing::StageRunner& stage) : m_stage(stage) {}

    struct Defeat
    {
        int ActorLivingId;
        // Snapshot of the counter, which gives the order of events: 0 means the defeat was
        // reported before the held event ran.
        int CachedEventRunsBefore;
    };
    std::vector<Defeat> Defeats;

    // Registrations are dropped, so nobody is called back through this bus; it just records.
    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& trigger) override
    {
        using Kind = Protos::Common::CombatTrigger::TypeOneofCase;
        // The outer kind is tested first, so the combat trigger is read only when the proto holds
        // one. Other triggers pass unrecorded.
        if (trigger.TriggerTypeCase() == TriggerTypeOneofCase::CombatTrigger &&
            trigger.CombatTrigger().TypeCase() == Kind::OnActorDefeated)
            Defeats.push_back({trigger.CombatTrigger().OnActorDefeated().ActorLivingId, m_stage.CachedEventRuns});
    }

private:
    const Testing::StageRunner& m_stage;
};

// A Grunt enemy built by the model path; the clips of the states the test adds before Build.
class CharacterVisualsTest : public Testing::CharacterStage
{
protected:
    // Triggers must stay above TriggersSlot: the slot's initialiser takes it by reference, and
    // members are destroyed in reverse order, so the slot goes before the bus it refers to.
    DefeatTriggers Triggers{Stage};
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSlot =
        Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);

    // Call this after the clips and Stage.Blends are in place, because set-up already looks for
    // the resting clip. The returned reference points into m_built, so a second call in the same
    // test would replace what the first one returned.
    CharacterVisuals& Build(bool friendly = false)
    {
        DressModels();
        m_built = Make(Path::Model, friendly);
        m_built.At(0).InitCharacterVisuals(*Root);
        EXPECT_NE(m_built.At(0).Visuals(), nullptr);
        return *m_built.At(0).Visuals();
    }
    // Weight of the whole one-shot layer, which fades apart from the weight of the single clip
    // playing on it.
    [[nodiscard]] float OneshotWeight(CharacterVisuals& visuals)
    {
        return visuals.AnimationComponent()->GetLayerWeight(Layer::Oneshot);
    }

private:
    Built m_built;
};

TEST_F(CharacterVisualsTest, WithNoAnimationFoundYetAOneShotBlendsByAnEntryFromAny)
{
    // No resting clip: nothing is found at set-up, so the last state stays None.
    AddStateClip(S::HitReact, "Hit", 1.0f);
    // The 0.05 s step below is half of the 0.1 s entry, so the layer must still be fading there.
    Stage.Blends = HitReactBlends();
    CharacterVisuals& visuals = Build();
    EXPECT_EQ(visuals.LastState(), S::None);
    ASSERT_NE(visuals.PlayMostRelevantOneShot(nullptr, S::HitReact), nullptr);
    Frames(1, 0.05);
    EXPECT_LT(OneshotWeight(visuals), 1.0f);
    Frames(3, 0.04); // 0.17 s: past 0.1, short of the 0.3 of the resting entry and of the default
    EXPECT_FLOAT_EQ(OneshotWeight(visuals), 1.0f);
    EXPECT_EQ(visuals.LastState(), S::HitReact);
}

TEST_F(CharacterVisualsTest, FromRestingTheHigherPriorityEntryGivesTheBlend)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    AddStateClip(S::HitReact, "Hit", 1.0f);
    Stage.Blends = HitReactBlends();
    CharacterVisuals& visuals = Build();
    EXPECT_EQ(visuals.LastState(), S::RestingIdle);
    ASSERT_NE(visuals.PlayMostRelevantOneShot(nullptr, S::HitReact), nullptr);
    // Four frames make 0.2 s, where the 0.1 s entry from Any would already have reached full
    // weight. Seven make 0.35 s, past 0.3 s but short of the 0.5 s default, so just the resting
    // entry fits both checks.
    Frames(4, 0.05);
    EXPECT_LT(OneshotWeight(visuals), 1.0f); // 0.2 s of 0.3
    Frames(3, 0.05);
    EXPECT_FLOAT_EQ(OneshotWeight(visuals), 1.0f);
}

TEST_F(CharacterVisualsTest, AOneShotAtLayerWeightZeroStartsWithoutAClipFadeAndAReplacingOneCrossFades)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    AddStateClip(S::HitReact, "Hit", 3.0f);
    AddStateClip(S::Dodge, "Dodge", 3.0f);
    CharacterVisuals& visuals = Build();
    const auto first = visuals.PlayMostRelevantOneShot(nullptr, S::HitReact);
    ASSERT_NE(first, nullptr);
    // The layer itself is still fading in from zero, so the clip can carry its full weight at
    // once.
    EXPECT_FLOAT_EQ(first->Weight(), 1.0f);
    // Half a second in, the layer is at full weight and the 3 s clip is still running, so the next
    // one-shot has a live clip to fade from and starts below weight 1.
    Frames(10, 0.05);
    ASSERT_FLOAT_EQ(OneshotWeight(visuals), 1.0f);
    const auto second = visuals.PlayMostRelevantOneShot(nullptr, S::Dodge);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->Weight(), 1.0f);
}

TEST_F(CharacterVisualsTest, ABlendedOneShotWithAnUnloadedClipPlaysNothing)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    AddStateClip(S::HitReact, "Hit", 1.0f);
    CharacterVisuals& visuals = Build();
    // A key with a null clip stands for a clip that is listed but not loaded.
    visuals.PrioritySetList()->LoadedGUIDClipMap["Unloaded"] = nullptr;
    const CharacterVisuals::BlendedSets sets{{Testing::ClipSet("Hit"), std::nullopt},
                                             {Testing::ClipSet("Unloaded"), std::nullopt}};
    // One missing clip rejects the whole list, even though Hit is loaded: no animation is
    // returned, the layer stays at zero and the last state is kept.
    EXPECT_TRUE(visuals.PlayOneshotAnimationBlended(sets, S::HitReact).empty());
    Frames(5);
    EXPECT_FLOAT_EQ(OneshotWeight(visuals), 0.0f);
    EXPECT_EQ(visuals.LastState(), S::RestingIdle);
    EXPECT_EQ(Logs.Containing("Unloaded was not loaded. Add to CombatPrioritySet under appropriate criteria").size(),
              1u);
    // The same Hit set plays when it is alone, so the refusal above came from the unloaded entry.
    EXPECT_EQ(visuals.PlayOneshotAnimationBlended({{Testing::ClipSet("Hit"), std::nullopt}}, S::HitReact).size(), 1u);
    EXPECT_EQ(visuals.LastState(), S::HitReact);
}

TEST_F(CharacterVisualsTest, AnEnemysDeathReleasesTheHeldEventWhenItsClipEnds)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    AddStateClip(S::Death, "Death", 1.0f);
    CharacterVisuals& visuals = Build();
    ASSERT_NE(visuals.PlayMostRelevantOneShot(nullptr, S::Death), nullptr);
    EXPECT_TRUE(visuals.PlayingDeathAnimation);
    // Still inside the 1 s clip: nothing may be released, destroyed or reported yet.
    Frames(10);
    EXPECT_EQ(Stage.CachedEventRuns, 0);
    EXPECT_NE(Root->Owner().IsDestroyed(), true);
    EXPECT_TRUE(Triggers.Defeats.empty()) << "the defeat is reported when the death is over";
    Frames(30);
    EXPECT_EQ(Stage.CachedEventRuns, 1);
    EXPECT_TRUE(Root->IsDestroyed());
    ASSERT_EQ(Triggers.Defeats.size(), 1u);
    EXPECT_EQ(Triggers.Defeats[0].ActorLivingId, 4);
    // The counter ends at 1 but stood at 0 when the defeat came in, so the report precedes the
    // held event.
    EXPECT_EQ(Triggers.Defeats[0].CachedEventRunsBefore, 0) << "reported while the fight still listens";
}

TEST_F(CharacterVisualsTest, AnEnemyWithoutADeathClipReleasesTheHeldEventAtOnce)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    CharacterVisuals& visuals = Build();
    EXPECT_EQ(visuals.PlayMostRelevantOneShot(nullptr, S::Death), nullptr);
    // No frame has run since the call, so both the event and the defeat report happen inside it.
    EXPECT_EQ(Stage.CachedEventRuns, 1);
    ASSERT_EQ(Triggers.Defeats.size(), 1u);
    EXPECT_EQ(Triggers.Defeats[0].ActorLivingId, 4);
    Frames(1);
    EXPECT_TRUE(Root->IsDestroyed());
}

TEST_F(CharacterVisualsTest, AFriendlyDeathHoldsItsLastPoseAndReleasesNothing)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    AddStateClip(S::Death, "Death", 0.5f);
    CharacterVisuals& visuals = Build(true);
    EXPECT_EQ(visuals.Team, G::CombatTeam::CCO_T_TEAMA);
    ASSERT_NE(visuals.PlayMostRelevantOneShot(nullptr, S::Death), nullptr);
    // The enemy test shows that 40 frames outlast a 1 s clip, so this 0.5 s one is long over; a
    // layer weight still at 1 means the last pose is held.
    Frames(40);
    EXPECT_EQ(Stage.CachedEventRuns, 0);
    EXPECT_FALSE(Root->IsDestroyed());
    EXPECT_FLOAT_EQ(OneshotWeight(visuals), 1.0f);
    ASSERT_EQ(Triggers.Defeats.size(), 1u) << "a hero's defeat is reported too";
    EXPECT_EQ(Triggers.Defeats[0].ActorLivingId, 0);
}

TEST_F(CharacterVisualsTest, ToggleVisualsReachesRenderersAddedAfterSetUp)
{
    AddStateClip(S::RestingIdle, "Idle", 2.0f);
    CharacterVisuals& visuals = Build();
    // The cape joins the hierarchy after Build, so a renderer list gathered once at set-up would
    // miss it.
    auto& cape = Runtime().CreateObject("cape");
    cape.GetTransform().SetParent(&visuals.Owner().GetTransform());
    auto& late = cape.AddComponent<Engine::SkinnedMeshRenderer>();
    visuals.ToggleVisuals(false);
    EXPECT_FALSE(late.Enabled());
    for (auto* renderer :
         visuals.Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
        EXPECT_FALSE(renderer->Enabled());
    visuals.ToggleVisuals(true);
    EXPECT_TRUE(late.Enabled());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
