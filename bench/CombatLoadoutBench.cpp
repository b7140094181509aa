// The character-select screen's two hot paths:
//  - the slot picker's list: 300 unlocked heroes described, passed through the shared filter with three rules and
//    turned into item widgets (goal: under 5 ms), against the filter alone over the same descriptions;
//  - the difficulty grade recomputed on a consumable use with three heroes in the line-up, through the slider's
//    channel, against the meter's reading alone (recorded).

#include "combat/core/TemplateFightFixture.h"
#include "combat/presentation/encounters/CharacterDataCache.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/encounters/CombatDifficultyMeter.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "combat/presentation/encounters/tests/EncountersTestKit.h"
#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/CombatDifficultySliderScreenController.h"
#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "core/FilterControl.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Core::Singleton;
namespace P = Combat::Presentation;

// The ids run from Hero_0 to Hero_299, and PickerRoster's rules name ids in that range. With 200
// heroes the rule for Hero_299 would match nobody: 198 would be left where the check of kHeroes -
// 3 expects 197, and the list benchmark would be skipped.
constexpr int kHeroes = 300;

// 300 unlocked heroes, a daily limit of 3 at every level, and the element table the widgets register in.
struct PickerRoster
{
    PickerRoster()
    {
        // Each hero needs the same id in three places: the unlocked list, the names and the
        // records.
        for (int i = 0; i < kHeroes; ++i)
        {
            const std::string id = "Hero_" + std::to_string(i);
            roster->Unlocked.push_back(id);
            roster->Names[id] = "Hero number " + std::to_string(i);
            roster->Records[id].RefCiCharacterInfo = id;
            // Uses cycle through 0, 1, 2 and 3 against the limit of 3 set below, so Hero_3 has
            // spent its uses while Hero_4 has none. The expected 297 counts the spent heroes too:
            // they stay in the list.
            roster->Records[id].CombatUseLimitsTracker.Mutable().CurrentUses = i % 4;
        }
        stage.SetTemplates({State::Testing::Envelope(
            "CCV_CharacterConfigValues",
            [](Protos::Gmt::RuvadiGMTProto& e)
            {
                auto& entry =
                    e.MutableCharacterConfigValues().CombatUseLimits.Mutable().MaxUsages.Mutable().Entry.emplace_back();
                entry.Level = 0;
                entry.Value = 3;
            })});
        // Each rule turns away one existing hero, at the start, the middle and the very end of the
        // roster, which leaves 300 - 3 = 297.
        for (const char* rejected : {"Hero_7", "Hero_150", "Hero_299"})
            rules.AddRule(std::make_shared<Core::FilterRuleDoesNotEqualString>(rejected));
        // The name must match the one the list benchmark passes to GetAllItemSubControllers.
        registry.RegisterController("Combat_Loadout_Controller");
    }

    // Members are built from top to bottom and destroyed in reverse, so each swap below comes
    // after the object it installs and ends before that object is gone. Keep each pair in this
    // order. The constructor's body runs once all of them are in place.
    Core::Testing::RecordingSystems systems;
    Singleton<Core::ISystemManager>::Restore systemsSwap = Singleton<Core::ISystemManager>::Temp(systems);
    Core::Testing::FakeFrameLoop loop;
    UI::Framework::Testing::ListingRegistry registry;
    Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    State::Testing::ManagerStage stage;
    std::shared_ptr<UI::Framework::Testing::GenericRoster> roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Singleton<State::IRosterManager>::Restore rosterSwap = Singleton<State::IRosterManager>::Temp(roster);
    Core::FilterControl rules;
};

void PickerListOf300Heroes(benchmark::State& state)
{
    PickerRoster fixture;
    P::CharacterSlotHelper helper;
    int selected = 0;
    const auto onSelect = [&selected](const P::LoadoutSlotData&)
    {
        ++selected;
    };
    // An untimed trial run proves that the rules really apply. Without it a filter that let
    // everything through, or nothing, would still yield a plausible time.
    if (helper.GetAllItemSubControllers("Combat_Loadout_Controller", onSelect, &fixture.rules).size() !=
        static_cast<std::size_t>(kHeroes - 3))
    {
        state.SkipWithError("the filter does not leave 297 heroes");
        return;
    }
    for (auto _ : state)
    {
        auto items = helper.GetAllItemSubControllers("Combat_Loadout_Controller", onSelect, &fixture.rules);
        benchmark::DoNotOptimize(items.data());
        // The clean-up between iterations is kept out of the measured time.
        state.PauseTiming();
        // Without this, the widgets' entries would pile up from one iteration to the next and
        // later iterations would work against an ever larger table. The controller is registered
        // again straight after, so each build finds its name.
        fixture.registry.Clear();
        fixture.registry.RegisterController("Combat_Loadout_Controller");
        // Emptied while the clock is stopped. Left to the end of the scope, the widgets would be
        // destroyed after ResumeTiming and their destruction counted.
        items.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(PickerListOf300Heroes)->Unit(benchmark::kMillisecond);

void PickerFilterAlone(benchmark::State& state)
{
    PickerRoster fixture;
    std::vector<P::LoadoutSlotData> entries;
    // The descriptions are made once, before the loop, so the gap between this time and the list
    // benchmark's is mostly the cost of describing heroes and building widgets.
    for (const auto& id : fixture.roster->Unlocked)
        entries.push_back(P::CharacterSlotHelper::CreateCharacterLoadoutSlotData(id, -1));
    for (auto _ : state)
    {
        // The kept list is also freed inside the timed part, at the end of each iteration.
        auto kept = P::LoadoutSlotHelper::FilterLoadoutSlotData(entries, &fixture.rules);
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(PickerFilterAlone)->Unit(benchmark::kMillisecond);

// The typical fight of the combat fixtures, prepared with the avatar and three heroes in the line-up.
struct GradedFight
{
    // Failure is reported through the error field, not thrown. When the templates do not load, the
    // constructor returns early with no line-up and no fight, so a user must check the field
    // before touching the rest.
    GradedFight()
    {
        auto loaded =
            Combat::Core::TemplateFightFixture::LoadTemplates("typical-fight-templates", RUVADI_COMBAT_FIXTURE_DIR);
        if (!loaded)
        {
            error = loaded.Error().Message;
            return;
        }
        store->SetTemplates(std::move(loaded.Value()));
        using Character = State::Rules::GeneralCombatCharacterData;
        const int level = Combat::Core::TemplateFightFixture::kLevel;
        cache.PlayerData = std::make_shared<Character>("PlayerAvatar", level, std::nullopt, "", "");
        for (const char* hero : {"Ashe", "Corvin", "Dara"})
            cache.AllyData.push_back(std::make_shared<Character>(hero, level, std::nullopt, "", ""));
        // The allies are pushed into the cache directly, so the flag that marks them as built is
        // set by hand too.
        cache.AllyDataBuilt = true;
        // Done last, when the templates and the line-up are in place. Success is read back from
        // ActiveCombatData: null means that no fight was prepared.
        visuals->SetActiveCombatData("CCOD_Typical", nullptr, nullptr, nullptr);
        if (visuals->ActiveCombatData() == nullptr)
            error = "the typical fight is not prepared";
    }

    // The same order rule as in PickerRoster holds here: each object stands above its swap, and
    // the meter and the visuals are made when the store, the curves and the cache are already
    // installed.
    std::shared_ptr<State::Rules::GmtStore> store = std::make_shared<State::Rules::GmtStore>();
    Singleton<State::IGmtManager>::Restore gmtSwap = Singleton<State::IGmtManager>::Temp(store);
    Singleton<State::IInventoryManager>::Restore inventorySwap =
        Singleton<State::IInventoryManager>::Temp(std::make_shared<P::Testing::EntitlementInventory>());
    Singleton<State::IConditionalManager>::Restore conditionsSwap =
        Singleton<State::IConditionalManager>::Temp(std::make_shared<State::Testing::NamedConditions>());
    std::shared_ptr<State::Rules::ValueCurveManager> curves = std::make_shared<State::Rules::ValueCurveManager>();
    Singleton<State::Rules::IValueCurveManager>::Restore curvesSwap =
        Singleton<State::Rules::IValueCurveManager>::Temp(curves);
    P::CharacterDataCache cache;
    Singleton<P::ICharacterDataCache>::Restore cacheSwap = Singleton<P::ICharacterDataCache>::Temp(cache);
    std::shared_ptr<P::CombatDifficultyMeter> meter = std::make_shared<P::CombatDifficultyMeter>();
    Singleton<P::IDifficultyMeter>::Restore meterSwap = Singleton<P::IDifficultyMeter>::Temp(meter);
    std::shared_ptr<P::CombatVisualsManager> visuals = std::make_shared<P::CombatVisualsManager>();
    Singleton<P::ICombatVisualsManager>::Restore visualsSwap = Singleton<P::ICombatVisualsManager>::Temp(visuals);
    Core::Testing::FakeFrameLoop loop;
    UI::Framework::Testing::ListingRegistry registry;
    Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    // Empty means that the fight is ready.
    std::string error;
};

void DifficultyOnConsumableUse(benchmark::State& state)
{
    GradedFight fixture;
    // Made after the fixture, so it finds the swapped singletons, and destroyed before they are
    // put back.
    P::CombatDifficultySliderScreenController slider;
    // The error must be tested first: the fight may be null when it is set, and the short circuit
    // keeps it from being dereferenced. A reading of 1.0 or more counts as a fight that cannot be
    // weighed.
    if (!fixture.error.empty() || fixture.meter->FillAmount(*fixture.visuals->ActiveCombatData()) >= 1.0F)
    {
        state.SkipWithError(fixture.error.empty() ? "the fight cannot be weighed" : fixture.error.c_str());
        return;
    }
    for (auto _ : state)
    {
        // The slider is not called directly; the event reaches it through the static channel. No
        // frame is run before the grade is read, so only work done within the send is measured.
        Core::StaticCh<UI::Framework::EvtConsumableUsed>::Send({});
        benchmark::DoNotOptimize(slider.GradeRect(0).Visible());
    }
}
BENCHMARK(DifficultyOnConsumableUse)->Unit(benchmark::kMicrosecond);

void DifficultyMeterAlone(benchmark::State& state)
{
    GradedFight fixture;
    if (!fixture.error.empty())
    {
        state.SkipWithError(fixture.error.c_str());
        return;
    }
    // Fetched once, so that the loop times the reading and not the lookup.
    const auto fight = fixture.visuals->ActiveCombatData();
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.meter->FillAmount(*fight));
}
BENCHMARK(DifficultyMeterAlone)->Unit(benchmark::kMicrosecond);

} // namespace

// Expands to main(), so this source builds into a program of its own.
BENCHMARK_MAIN();
