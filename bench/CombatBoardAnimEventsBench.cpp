// 2,000 animation events of attack clips through the combat actions: each event finds the combat context among the
// model's contexts and acts through it (the hit's damage event, the hit reaction, a blended reaction of three sets,
// the dodge condition, the combo window), against the same work called directly on the context and the channels.
// Recorded, no goal.

#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "combat/presentation/board/BasicAttackDamageAction.h"
#include "combat/presentation/board/CombatAnimEventContextBase.h"
#include "combat/presentation/board/CombatAnimEvents.h"
#include "combat/presentation/board/CombatBlendableReactAnimAction.h"
#include "combat/presentation/board/CombatProjectileTargetContext.h"
#include "combat/presentation/board/CombatReactAnimAction.h"
#include "combat/presentation/board/CombatSlowMoAction.h"
#include "combat/presentation/board/TargetDodgeCondition.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Presentation;
using Ruvadi::Animation::Events::AnimEventHandler;
namespace Engine = Ruvadi::Engine;

// A multiple of four, so each of the four kinds of event comes up exactly 500 times in a pass.
constexpr int kEvents = 2000;

// A combat context that counts what it is asked; what a target's visuals would do is not measured here.
class CountingContext final : public CombatAnimEventContextBase
{
public:
    // Written by the overrides and read after each pass, so the compiler cannot drop the calls as
    // unused.
    int Calls = 0;
    // There is a target at all times, so an action that asks first has no reason to stop early.
    [[nodiscard]] bool HasValidTarget() const override { return true; }
    void PlayBlendedOneShotAnimationOnTarget(const BlendedSets& sets, CombatAnimationStateId) override
    {
        // Adds the number of sets, not one for the call: a reaction blended from three sets adds
        // 3. In the direct benchmark a pass therefore adds 500 for the hit reactions and 1,500 for
        // the blends, 2,000 in all.
        Calls += static_cast<int>(sets.size());
    }
    void PlayOneShotAnimationOnTarget(const Ruvadi::Animation::AnimationSet&, CombatAnimationStateId,
                                      const Ruvadi::Animation::Playback::PlayAnimationData*) override
    {
        ++Calls;
    }
    void SetupHitReact(CombatAnimationStateId, const std::shared_ptr<const Ruvadi::Animation::AnimationSet>&) override
    {
        ++Calls;
    }
    // No hit is ever dodged, so the direct loop sends its damage event for every event of that
    // kind.
    [[nodiscard]] bool DidCharacterDodge() const override { return false; }
};

// Runtime is declared first because the two objects and the combat context are created from it.
// The references and pointers here own nothing; the components belong to their objects.
struct Fixture
{
    Fixture()
        : Runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}),
          Model(Runtime.CreateObject("model")), Actions(Runtime.CreateObject("actions")),
          Combat(Model.AddComponent<CountingContext>())
    {
        // The contexts a combat model carries besides the combat one.
        Contexts.AddUniqueContextObject(Model.AddComponent<Ruvadi::Animation::Events::CharacterAnimEventContext>(
            "Grunt", std::vector<Ruvadi::Core::TagCat>{}));
        Contexts.AddUniqueContextObject(Model.AddComponent<CombatProjectileTargetContext>());
        // The combat context is registered beside two others, so the actions have to find it among
        // several.
        Contexts.AddUniqueContextObject(Combat);
        // Three sets of equal weight make up the blend. They have names but no entries, since the
        // counting context only counts them and plays nothing.
        auto& blend = Actions.AddComponent<CombatBlendableReactAnimAction>();
        for (const char* name : {"Hit_Left", "Hit_High", "Hit_Gut"})
        {
            auto set = std::make_shared<Ruvadi::Animation::AnimationSet>();
            set->Name = name;
            blend._animationsToPlay.push_back({set, 1.0f});
        }
        Blend = &blend;
        Damage = &Actions.AddComponent<BasicAttackDamageAction>();
        React = &Actions.AddComponent<CombatReactAnimAction>();
        // The actions are components of a separate object, so they reach the combat context
        // through the list passed to OnEvent and not through their own object.
        SlowMo = &Actions.AddComponent<CombatSlowMoAction>();
        // Someone listens, as the runner does.
        Listening = Ruvadi::Core::StaticCh<EvtApplyBasicAttackVisual>::Subscribe(
            [this](const EvtApplyBasicAttackVisual&) { ++Heard; });
        // Both subscriptions are kept in one list that lives as long as the fixture. The callbacks
        // capture this, so a fixture must stay where it was made.
        Listening.Move(
            Ruvadi::Core::StaticCh<EvtComboWindowStart>::Subscribe([this](const EvtComboWindowStart&) { ++Heard; }));
    }

    Engine::Runtime Runtime;
    Engine::GameObject& Model;
    Engine::GameObject& Actions;
    CountingContext& Combat;
    AnimEventHandler::AnimEventContextList Contexts;
    CombatBlendableReactAnimAction* Blend = nullptr;
    BasicAttackDamageAction* Damage = nullptr;
    CombatReactAnimAction* React = nullptr;
    CombatSlowMoAction* SlowMo = nullptr;
    TargetDodgeCondition Dodge;
    Ruvadi::Core::ChList Listening;
    // Counts the events heard on both channels, which gives the listeners some real work to do on
    // each send.
    int Heard = 0;
};

void BM_EventsThroughTheCombatActions(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        for (int event = 0; event < kEvents; ++event)
        {
            // The remainder picks the kind of event, so the four are interleaved as 0, 1, 2, 3, 0
            // and so on, and no action runs many times in a row.
            switch (event % 4)
            {
            case 0:
                // The dodge condition is asked before the damage action, as a guard on the event;
                // it gets the same context list as the actions.
                if (f.Dodge.IsTrue(nullptr, &f.Contexts))
                    f.Damage->OnEvent(nullptr, &f.Contexts, nullptr, {});
                break;
            case 1:
                f.React->OnEvent(nullptr, &f.Contexts, nullptr, {});
                break;
            case 2:
                f.Blend->OnEvent(nullptr, &f.Contexts, nullptr, {});
                break;
            default:
                f.SlowMo->OnEvent(nullptr, &f.Contexts, nullptr, {});
                break;
            }
        }
        benchmark::DoNotOptimize(f.Combat.Calls);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_EventsThroughTheCombatActions);

void BM_SameWorkCalledDirectly(benchmark::State& state)
{
    Fixture f;
    // Fetched once outside the loop, so the direct version pays for drawing numbers but not for
    // finding the source each time.
    auto& random = f.Runtime.Extension<Engine::RandomSource>();
    for (auto _ : state)
    {
        for (int event = 0; event < kEvents; ++event)
        {
            switch (event % 4)
            {
            case 0:
                // The same question the dodge condition stands for, asked of the context itself
                // without a search through the list.
                if (!f.Combat.DidCharacterDodge())
                    Ruvadi::Core::StaticCh<EvtApplyBasicAttackVisual>::Send({1.0f});
                break;
            case 1:
                f.Combat.SetupHitReact(CombatAnimationStateId::HitReact, nullptr);
                break;
            case 2:
                // The weights come from the same blend component as in the other benchmark, so
                // working them out costs the same here and the difference left is the way to the
                // context.
                f.Combat.PlayBlendedOneShotAnimationOnTarget(f.Blend->BlendWeights(random),
                                                             CombatAnimationStateId::HitReact);
                break;
            default:
                // Sends the combo window's event straight on its channel, where the other loop
                // goes through the slow motion action. The fixture's listener hears it.
                Ruvadi::Core::StaticCh<EvtComboWindowStart>::Send({0.2f, 0.2f});
                break;
            }
        }
        benchmark::DoNotOptimize(f.Combat.Calls);
    }
    // The same item count as above, so the two rates can be compared event for event.
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_SameWorkCalledDirectly);

} // namespace

BENCHMARK_MAIN();
