// The combat animation-event actions against a combat context that records what they ask of it: the three events
// that always go out, the hit reaction and the blended reaction through the context, the dodge condition, and the
// projectile contexts' aim.

#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/playback/PlayAnimationData.h"
#include "combat/presentation/board/BasicAttackDamageAction.h"
#include "combat/presentation/board/CombatAnimEventContextBase.h"
#include "combat/presentation/board/CombatAnimEvents.h"
#include "combat/presentation/board/CombatBlendableReactAnimAction.h"
#include "combat/presentation/board/CombatProjectileTargetContext.h"
#include "combat/presentation/board/CombatReactAnimAction.h"
#include "combat/presentation/board/CombatSlowMoAction.h"
#include "combat/presentation/board/DisplayCombatResultsAction.h"
#include "combat/presentation/board/TargetDodgeCondition.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Animation::AnimationSet;
using Animation::Events::AnimEventHandler;

// A combat context whose target is described by its fields; it records what the actions asked of it.
class RecordingCombatContext final : public CombatAnimEventContextBase
{
public:
    // Tests start with a valid target that did not dodge, and change these two fields for the
    // other cases.
    bool Target = true;
    bool Dodged = false;

    struct HitReact
    {
        CombatAnimationStateId State;
        // Shared pointer, so a test can check that the very same set object was handed on, not an
        // equal one.
        std::shared_ptr<const AnimationSet> Set;
    };
    std::vector<HitReact> HitReacts;
    // Holds copies of the blended sets, so they can be read after the action's call has returned.
    std::vector<std::pair<BlendedSets, CombatAnimationStateId>> Blended;

    [[nodiscard]] bool HasValidTarget() const override { return Target; }
    void PlayBlendedOneShotAnimationOnTarget(const BlendedSets& inSets, CombatAnimationStateId inState) override
    {
        Blended.emplace_back(inSets, inState);
    }
    // Left unrecorded: a reaction sent this way would show up in neither list.
    void PlayOneShotAnimationOnTarget(const AnimationSet&, CombatAnimationStateId,
                                      const Animation::Playback::PlayAnimationData*) override
    {
    }
    // Records without looking at Target, so an empty list proves that the action itself checked
    // for a target before calling.
    void SetupHitReact(CombatAnimationStateId inState, const std::shared_ptr<const AnimationSet>& inSet) override
    {
        HitReacts.push_back({inState, inSet});
    }
    [[nodiscard]] bool DidCharacterDodge() const override { return Dodged; }
};

// Each call makes a new object, even for a name used before. A test that needs the same set twice
// must keep the pointer and list it twice.
std::shared_ptr<AnimationSet> Set(const std::string& name)
{
    auto set = std::make_shared<AnimationSet>();
    set->Name = name;
    return set;
}

class CombatAnimEventActions : public testing::Test
{
protected:
    CombatAnimEventActions()
        : Clock(std::make_shared<Engine::ManualClock>()),
          Runtime(std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{})),
          Holder(Runtime->CreateObject("actions")), Model(Runtime->CreateObject("model")),
          Combat(Model.AddComponent<RecordingCombatContext>())
    {
        // Combat goes into Contexts alone; NoContexts stays empty, which gives the case of a list
        // without a combat context. Passing a null list is a third case, tested separately.
        Contexts.AddUniqueContextObject(Combat);
    }

    // An action of kind T on the action template.
    template <typename T> T& Action() { return Holder.AddComponent<T>(); }

    // The order of these members matters, since they are initialised as declared: the runtime
    // takes the clock, both objects come from the runtime, and Combat is a component on Model.
    std::shared_ptr<Engine::ManualClock> Clock;
    std::unique_ptr<Engine::Runtime> Runtime;
    Engine::GameObject& Holder;
    Engine::GameObject& Model;
    RecordingCombatContext& Combat;
    AnimEventHandler::AnimEventContextList Contexts;
    AnimEventHandler::AnimEventContextList NoContexts;
};

TEST_F(CombatAnimEventActions, SendingActionsSendTheirEventWithOrWithoutAContext)
{
    std::vector<float> basic;
    std::vector<EvtDisplayCombatResult> results;
    auto subscriptions = Ruvadi::Core::StaticCh<EvtApplyBasicAttackVisual>::Subscribe(
        [&](const EvtApplyBasicAttackVisual& e) { basic.push_back(e.NumberOfHits); });
    // Move puts the second subscription into the same holder, so both last until the test ends.
    // The holder is declared after the two vectors and is destroyed before them, which keeps the
    // references captured by the handlers valid.
    subscriptions.Move(Ruvadi::Core::StaticCh<EvtDisplayCombatResult>::Subscribe([&](const EvtDisplayCombatResult& e)
                                                                                 { results.push_back(e); }));

    auto& damage = Action<BasicAttackDamageAction>();
    damage.numberOfHits = 3.0f;
    auto& display = Action<DisplayCombatResultsAction>();
    display.results_tag = ActionResultsTag::CCO_RESULT_C;
    // An empty context list and a null one must both still send the event, hence two equal entries
    // in basic.
    damage.OnEvent(nullptr, &NoContexts, nullptr, {});
    damage.OnEvent(nullptr, nullptr, nullptr, {});
    display.OnEvent(nullptr, &Contexts, nullptr, {});

    EXPECT_EQ(basic, (std::vector<float>{3.0f, 3.0f}));
    ASSERT_EQ(results.size(), 1u);
    // The test sets nothing but the tag, so one hit is what the action sends by default.
    EXPECT_FLOAT_EQ(results[0].NumberOfHits, 1.0f);
    EXPECT_EQ(results[0].Tag, ActionResultsTag::CCO_RESULT_C);
}

struct SlowMoCase
{
    const char* Name;
    std::optional<float> ClipFrameRate; // none: an event without its clip
    float SlowMoFrames;
    // Frames divided by the clip's rate, in seconds.
    float ExpectedDuration;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CombatSlowMo : public CombatAnimEventActions, public testing::WithParamInterface<SlowMoCase>
{
};

TEST_P(CombatSlowMo, OpensTheWindowForTheFramesAtTheFiringClipsRate)
{
    const SlowMoCase& c = GetParam();
    std::vector<EvtComboWindowStart> windows;
    auto subscription = Ruvadi::Core::StaticCh<EvtComboWindowStart>::Subscribe([&](const EvtComboWindowStart& e)
                                                                               { windows.push_back(e); });
    auto& slowMo = Action<CombatSlowMoAction>();
    slowMo._slowMoFrames = c.SlowMoFrames;
    std::optional<Engine::FiredAnimationEvent> fired;
    // A case without a rate leaves fired empty and passes a null event below, while a rate of 0
    // still builds a clip. The two fallbacks are thus reached separately.
    if (c.ClipFrameRate)
    {
        auto clip = std::make_shared<Engine::AnimationClip>("Attack", 1.0f);
        clip->FrameRate = *c.ClipFrameRate;
        fired = Engine::FiredAnimationEvent{{}, clip};
    }

    slowMo.OnEvent(nullptr, &NoContexts, fired ? &*fired : nullptr, {});

    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FLOAT_EQ(windows[0].SlowMoDuration, c.ExpectedDuration);
    EXPECT_FLOAT_EQ(windows[0].SlowMoAmount, 0.2f);
}

// At 60 frames a second 6 frames last 0.1 s, and 12 frames at 24 last 0.5 s. With no clip, or a
// rate of 0 that could not be divided by, 30 is used: 6 / 30 = 0.2 s. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CombatSlowMo,
                         testing::Values(SlowMoCase{"DefaultsAt30", 30.0f, 6.0f, 0.2f},
                                         SlowMoCase{"At60", 60.0f, 6.0f, 0.1f},
                                         SlowMoCase{"TwelveFramesAt24", 24.0f, 12.0f, 0.5f},
                                         SlowMoCase{"WithoutClipAt30", std::nullopt, 6.0f, 0.2f},
                                         SlowMoCase{"ZeroFrameRateAt30", 0.0f, 6.0f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatAnimEventActions, SlowMoShowsAuthorsTheWindowsRealTimeLength)
{
    auto& slowMo = Action<CombatSlowMoAction>();
    // Cleared first, so the value checked below must come from OnValidate. The window's 0.2 s
    // divided by the slow-motion amount of 0.2 gives 1 s of real time.
    slowMo._readOnlyTotalRealtimeDuration = 0.0f;
    slowMo.OnValidate();
    EXPECT_FLOAT_EQ(slowMo._readOnlyTotalRealtimeDuration, 1.0f);
    slowMo._slowMoAmount = 0.0f; // no real-time length: the shown value stays
    slowMo.OnValidate();
    EXPECT_FLOAT_EQ(slowMo._readOnlyTotalRealtimeDuration, 1.0f);
}

TEST_F(CombatAnimEventActions, HitReactionGoesToTheContextOnlyWithATarget)
{
    auto& react = Action<CombatReactAnimAction>();
    react._animationToPlay = Set("Hit_Left");
    // Buff instead of HitReact shows that the field's value is passed on, not a fixed state.
    react._animationType = CombatAnimationStateId::Buff;

    react.OnEvent(nullptr, &NoContexts, nullptr, {});
    Combat.Target = false;
    react.OnEvent(nullptr, &Contexts, nullptr, {});
    // Covers both calls above: one without a context, one with a context that has no target.
    EXPECT_TRUE(Combat.HitReacts.empty());

    Combat.Target = true;
    react.OnEvent(nullptr, &Contexts, nullptr, {});
    ASSERT_EQ(Combat.HitReacts.size(), 1u);
    EXPECT_EQ(Combat.HitReacts[0].State, CombatAnimationStateId::Buff);
    EXPECT_EQ(Combat.HitReacts[0].Set, react._animationToPlay);
}

// The condition is true when the target did not dodge. A missing context does not count as "no
// dodge": it gives false, just like a dodge.
TEST_F(CombatAnimEventActions, DodgeConditionHoldsForAHitOrBlockAndFailsForADodgeOrNoContext)
{
    const TargetDodgeCondition condition;
    EXPECT_TRUE(condition.IsTrue(nullptr, &Contexts));
    Combat.Dodged = true;
    EXPECT_FALSE(condition.IsTrue(nullptr, &Contexts));
    EXPECT_FALSE(condition.IsTrue(nullptr, &NoContexts));
    EXPECT_FALSE(condition.IsTrue(nullptr, nullptr));
}

// Each entry must carry its blend data, as the optional is read without a check.
float WeightSum(const CombatAnimEventContextBase::BlendedSets& sets)
{
    return std::accumulate(sets.begin(), sets.end(), 0.0f,
                           [](float sum, const auto& entry) { return sum + entry.second->endWeight; });
}

TEST_F(CombatAnimEventActions, BlendedReactionWithOneEntryPlaysItAtFullWeight)
{
    auto& blend = Action<CombatBlendableReactAnimAction>();
    // A single weight is divided by itself, so 0.3 becomes 1 whatever the random draw took off it.
    blend._animationsToPlay = {{Set("Hit_Gut"), 0.3f}};
    blend.OnEvent(nullptr, &Contexts, nullptr, {});

    ASSERT_EQ(Combat.Blended.size(), 1u);
    const auto& [sets, state] = Combat.Blended[0];
    EXPECT_EQ(state, CombatAnimationStateId::HitReact);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_FLOAT_EQ(sets[0].second->endWeight, 1.0f);
}

TEST_F(CombatAnimEventActions, BlendedWeightsKeepBetweenHalfAndAllOfTheirValueAndAddUpToOne)
{
    auto& blend = Action<CombatBlendableReactAnimAction>();
    blend._animationsToPlay = {{Set("A"), 1.0f}, {Set("B"), 1.0f}, {Set("C"), 2.0f}};
    // A fixed seed gives the same 50 draws on every run, so a failure can be repeated.
    Engine::RandomSource random(7);
    for (int draw = 0; draw < 50; ++draw)
    {
        const auto sets = blend.BlendWeights(random);
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_NEAR(WeightSum(sets), 1.0f, 1e-5f);
        // Before normalising each keeps [w/2, w]: the ratio of C to A lies within [2 · 1/2, 2 / (1/2)].
        const float ratio = sets[2].second->endWeight / sets[0].second->endWeight;
        EXPECT_GE(ratio, 1.0f - 1e-5f);
        EXPECT_LE(ratio, 4.0f + 1e-5f);
    }
}

// Weights that sum to zero cannot be normalised, so the first entry takes 1 and the other 0 and
// the total is still 1.
TEST_F(CombatAnimEventActions, BlendedWeightsOfZeroGiveTheFirstEntryTheWholeWeight)
{
    auto& blend = Action<CombatBlendableReactAnimAction>();
    blend._animationsToPlay = {{Set("A"), 0.0f}, {Set("B"), 0.0f}};
    Engine::RandomSource random(3);
    // The second pass checks that the first call left nothing behind that changes the result.
    for (int event = 0; event < 2; ++event)
    {
        const auto sets = blend.BlendWeights(random);
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_FLOAT_EQ(sets[0].second->endWeight, 1.0f);
        EXPECT_FLOAT_EQ(sets[1].second->endWeight, 0.0f);
    }
}

TEST_F(CombatAnimEventActions, BlendedReactionKeepsTheFirstEntryOfASetListedTwice)
{
    auto& blend = Action<CombatBlendableReactAnimAction>();
    const auto twice = Set("Twice");
    blend._animationsToPlay = {{twice, 1.0f}, {Set("Other"), 1.0f}, {twice, 5.0f}};
    // No randomness, so the weights come out exactly.
    blend._randomness = 0.0f;
    Engine::RandomSource random(3);
    const auto sets = blend.BlendWeights(random);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].first, twice);
    // Keeping the first entry gives 1 / (1 + 1) = 0.5. Had the later weight of 5 won, it would be
    // 5 / 6, and had both been added, 6 / 7.
    EXPECT_FLOAT_EQ(sets[0].second->endWeight, 0.5f);
    EXPECT_FLOAT_EQ(sets[1].second->endWeight, 0.5f);
}

TEST_F(CombatAnimEventActions, BlendedReactionDoesNothingWithoutSetsOrTarget)
{
    auto& blend = Action<CombatBlendableReactAnimAction>();
    blend.OnEvent(nullptr, &Contexts, nullptr, {});
    // With a set in the list, the next two calls can be stopped only by the missing target and the
    // missing context.
    blend._animationsToPlay = {{Set("A"), 1.0f}};
    Combat.Target = false;
    blend.OnEvent(nullptr, &Contexts, nullptr, {});
    blend.OnEvent(nullptr, &NoContexts, nullptr, {});
    EXPECT_TRUE(Combat.Blended.empty());
}

TEST_F(CombatAnimEventActions, ProjectileContextAimsAtItsManualTargetWhileItLives)
{
    auto& aim = Model.AddComponent<CombatProjectileTargetContext>();
    EXPECT_EQ(aim.Target(), nullptr);
    auto& dummy = Runtime->CreateObject("dummy");
    aim._manualTarget = &dummy;
    EXPECT_EQ(aim.Target(), &dummy.GetTransform());
    // _manualTarget is not cleared here, so Target() itself has to notice that the object is gone.
    Runtime->Destroy(dummy);
    EXPECT_EQ(aim.Target(), nullptr);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
