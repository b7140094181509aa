// The roster's hot paths: the value curve of 8 keyframes evaluated a million times (bit-exact against the golden
// table) against the engine's animation curve of the same keys (another rule at the ends: only a yardstick), the
// four combat figures of 9 actors, and the roster of 300 heroes sorted by shards against sorting the same keys by
// a count computed beforehand.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "engine/AnimationCurve.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/RosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/ValueCurveManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace Gmt = Ruvadi::Protos::Gmt;
namespace Inv = Ruvadi::Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;
using Ruvadi::State::Rules::ValueCurveManager;

// Both curve benchmarks take this many inputs per iteration, so their items per second can be
// compared directly.
constexpr int kEvaluations = 1000000;

// Reads the text as a double and narrows it to float; text with no leading number gives 0 rather
// than an error. The curve's keys and the expected values both pass through here, so they are
// rounded the same way before the exact comparison.
float ParseFloat(const std::string& text)
{
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// The golden table's curve of 8 keyframes with its values at whole inputs.
struct GoldenCurve
{
    Gmt::ValueCurveProto Proto;
    // Pairs of input and expected output. Empty when the file could not be opened or has no eval
    // line for this curve, which HermiteCurveEightKeys takes as its sign of a missing table.
    std::vector<std::pair<int, float>> Values;
};

// Reads the table line by line, each line starting with a kind and a curve name, and merges the
// curve line and the eval lines of one curve into a single result. A file that does not open is no
// error here: the first getline fails and the result comes back empty.
GoldenCurve LoadEightKeys()
{
    GoldenCurve golden;
    std::ifstream in(std::string(RUVADI_STATE_RULES_FIXTURE_DIR) + "/value_curve_golden.txt");
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind, name;
        // A blank line leaves both strings empty, so the name test below skips it like any other
        // curve's line.
        fields >> kind >> name;
        if (name != "eight_keys")
            continue;
        if (kind == "curve")
        {
            std::string i0, i1, o0, o1;
            int rounding = 0, count = 0;
            // The order of extraction is the file's format: the two input bounds, the two output
            // bounds, the rounding as the enum's number, the keyframe count, then four fields for
            // each keyframe on the same line.
            fields >> i0 >> i1 >> o0 >> o1 >> rounding >> count;
            auto& curve = golden.Proto.MutableCurve();
            curve.Input0 = ParseFloat(i0);
            curve.Input1 = ParseFloat(i1);
            curve.Output0 = ParseFloat(o0);
            curve.Output1 = ParseFloat(o1);
            curve.Rounding = static_cast<Gmt::ValueCurveHermiteProto_RoundEnum>(rounding);
            for (int k = 0; k < count; ++k)
            {
                std::string x, y, tin, tout;
                fields >> x >> y >> tin >> tout;
                auto& frame = curve.Keyframes.emplace_back();
                frame.X = ParseFloat(x);
                frame.Y = ParseFloat(y);
                frame.InTangent = ParseFloat(tin);
                frame.OutTangent = ParseFloat(tout);
            }
        }
        else if (kind == "eval")
        {
            int input = 0;
            std::string value;
            fields >> input >> value;
            golden.Values.emplace_back(input, ParseFloat(value));
        }
    }
    return golden;
}

// Sweeps evenly from one bound to the other, over and over. The divisor is 4095, not 4096, so a
// sweep reaches both ends: with -0.1 and 1.1, i = 0 gives -0.1, i = 4095 gives about 1.1 and i =
// 4096 starts again at -0.1. The values are computed ahead, which keeps this arithmetic out of the
// timed loops.
std::vector<float> Inputs(float from, float to)
{
    std::vector<float> inputs(kEvaluations);
    for (int i = 0; i < kEvaluations; ++i)
        inputs[static_cast<std::size_t>(i)] = from + (to - from) * static_cast<float>(i % 4096) / 4095.0f;
    return inputs;
}

// Checks the results once through EvaluateCurve, then times EvaluateHermiteCurve directly on the
// curve inside the same proto. A run that fails the check reports an error instead of a time.
void HermiteCurveEightKeys(benchmark::State& state)
{
    const auto golden = LoadEightKeys();
    const ValueCurveManager curves;
    if (golden.Values.empty())
    {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return after it.
        state.SkipWithError("golden table missing");
        return;
    }
    // Compares without a tolerance, so a result off by its last bit ends the run.
    for (const auto& [input, expected] : golden.Values)
        if (curves.EvaluateCurve(golden.Proto, static_cast<float>(input)) != expected)
        {
            state.SkipWithError("the curve differs from the golden table");
            return;
        }
    const auto& curve = golden.Proto.Curve();
    // The 5 units added on either side put some inputs beyond both ends of the curve, so the
    // handling of the ends is timed along with the interpolation.
    const auto inputs = Inputs(curve.Input0 - 5.0f, curve.Input1 + 5.0f);
    for (auto _ : state)
        for (const float input : inputs)
            benchmark::DoNotOptimize(ValueCurveManager::EvaluateHermiteCurve(curve, input));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(HermiteCurveEightKeys)->Unit(benchmark::kMillisecond);

// Hands over the keyframes with their own X, Y and tangents but without the input bounds, output
// bounds or rounding, so the time covers the keys alone. The results are not compared with the
// golden values.
void AnimationCurveSameKeys(benchmark::State& state)
{
    const auto golden = LoadEightKeys();
    const auto& curve = golden.Proto.Curve();
    std::vector<Ruvadi::Engine::Keyframe> keys;
    for (const auto& frame : curve.Keyframes)
        keys.push_back({frame.X, frame.Y, frame.InTangent, frame.OutTangent});
    const Ruvadi::Engine::AnimationCurve animation(keys);
    // The keys are sampled on their own X axis, from 0.1 below 0 to 0.1 above 1, not on the scaled
    // input axis of the other benchmark.
    const auto inputs = Inputs(-0.1f, 1.1f);
    for (auto _ : state)
        for (const float input : inputs)
            benchmark::DoNotOptimize(animation.Evaluate(input));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(AnimationCurveSameKeys)->Unit(benchmark::kMillisecond);

void FourFiguresOfNineActors(benchmark::State& state)
{
    // The constants are filled in here rather than read from templates, so this benchmark needs
    // neither a manager nor a fixture file.
    Gmt::Combat::CombatConstantsProto k;
    k.BaseMaxHP = 240;
    k.MaxHPPerLevel = 37.5f;
    k.BaseMaxHPExponent = 1.35f;
    k.PercentOfHPIsHealth = 0.65f;
    k.PercentOfHPIsShields = 0.35f;
    k.BaseStatPctTeamA = 1.1f;
    k.BaseStatPctTeamB = 0.85f;
    k.AtkDefPerLevel = 6.25f;
    k.BaseAttkDefExponent = 1.15f;
    k.AttkDefScoocher = 12;
    Gmt::VaultItemProto boost;
    boost.MutableConsumeEffects().Effects.emplace_back().MutableCharacterHealthIncrease().IncreasePercent = 10;
    std::vector<Ruvadi::State::Rules::GeneralCombatCharacterData> heroes;
    // Levels run from 5 to 53 in steps of 6, and each hero holds the one item that raises health
    // by 10 percent.
    for (int i = 0; i < 9; ++i)
        heroes.emplace_back("Hero", 5 + i * 6, std::vector<Gmt::VaultItemProto>{boost}, "", "");
    using Calculator = Ruvadi::State::Rules::CombatStatCalculator;
    for (auto _ : state)
        for (int i = 0; i < 9; ++i)
        {
            // Three of the nine are enemies (team B, no character data).
            const auto* data = i % 3 == 2 ? nullptr : &heroes[static_cast<std::size_t>(i)];
            // The level comes from heroes even for an enemy, whose data is null: actors 2, 5 and 8
            // count as levels 17, 35 and 53.
            const int level = heroes[static_cast<std::size_t>(i)].Level();
            benchmark::DoNotOptimize(Calculator::GetTotalHealth(k, level, data, 1.2f));
            benchmark::DoNotOptimize(Calculator::GetTotalShields(k, level, data, 0.9f));
            benchmark::DoNotOptimize(Calculator::GetTotalAttack(k, level, data, 1.1f));
            benchmark::DoNotOptimize(Calculator::GetTotalDefense(k, level, data, 0.8f));
        }
    // One item is one actor with all four figures, not one figure.
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(FourFiguresOfNineActors);

constexpr int kHeroes = 300;

// The same key names the hero in the template, in the hero record and, after "Shard_", in the
// shard record; the three must agree for the roster to link them.
std::string HeroKey(int i)
{
    std::string key = "Hero";
    key += std::to_string(i);
    return key;
}

// Shards by hero: a spread with many equal counts, and every fifth hero locked.
int ShardsOf(int i)
{
    // 37 and 50 share no factor, so any 50 heroes in a row get each count from 0 to 49 once, and
    // heroes 0 and 50 tie at 0. Every fifth hero, the locked one, has a count ending in 3 or 8
    // (hero 4: 148 % 50 = 48), so the unlocked heroes share 40 counts, six heroes to each.
    return (i * 37) % 50;
}

// 300 playable heroes, 240 of them unlocked with shards, behind a started roster.
struct RosterWorld
{
    // The order matters: the recording systems are in place before the managers are made, the
    // managers are swapped in before the roster is made, and the templates are set before the
    // inventory receives its records.
    RosterWorld()
    {
        m_systemsSwap = Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(m_systems);
        m_gmt = std::make_shared<Ruvadi::State::GmtManager>(std::string());
        m_inventory = std::make_shared<Ruvadi::State::InventoryManager>();
        m_gmtSwap = Ruvadi::Core::Singleton<Ruvadi::State::IGmtManager>::Temp(m_gmt);
        m_inventorySwap = Ruvadi::Core::Singleton<Ruvadi::State::IInventoryManager>::Temp(m_inventory);
        std::vector<Gmt::RuvadiGMTProto> templates;
        Platform::InventoryDeltaProto delta;
        delta.NewTimestamp = 1;
        for (int i = 0; i < kHeroes; ++i)
        {
            const auto key = HeroKey(i);
            auto& envelope = templates.emplace_back();
            envelope.TemplateId = "PC_" + key;
            envelope.MutablePlayableCharacter().RefCiCharacterInfo = key;
            // Heroes 4, 9, 14 and so on keep their template but get no records, which is what
            // makes them locked: 60 of the 300.
            if (i % 5 == 4)
                continue;
            Inv::RuvadiInventoryItemProto hero;
            hero.MutablePlayerCharacter().RefCiCharacterInfo = key;
            // An inventory entry carries its record as serialized bytes, so each record is filled
            // in first and then packed.
            delta.InventoryItem.emplace_back().SetItem(hero.ToByteArray());
            Inv::RuvadiInventoryItemProto shards;
            shards.MutablePlayerVaultItem().RefViId = "Shard_" + key;
            shards.MutablePlayerVaultItem().Quantity = ShardsOf(i);
            delta.InventoryItem.emplace_back().SetItem(shards.ToByteArray());
        }
        m_gmt->SetTemplates(std::move(templates));
        (void)m_inventory->Startup(0);
        (void)m_inventory->ProcessDelta(delta);
        Roster = std::make_shared<Ruvadi::State::RosterManager>();
        (void)Roster->Startup(0);
    }
    // Disposes the roster before the inventory it was started on. The body runs before any member
    // is destroyed, so the swapped singletons are still in place during both calls.
    ~RosterWorld()
    {
        Roster->Dispose();
        m_inventory->Dispose();
    }

    std::shared_ptr<Ruvadi::State::RosterManager> Roster;

private:
    Ruvadi::Core::Testing::RecordingSystems m_systems;
    std::shared_ptr<Ruvadi::State::GmtManager> m_gmt;
    std::shared_ptr<Ruvadi::State::InventoryManager> m_inventory;
    // Members are destroyed in reverse order, so these handles go before the managers they were
    // obtained for.
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore m_systemsSwap;
    Ruvadi::Core::Singleton<Ruvadi::State::IGmtManager>::Restore m_gmtSwap;
    Ruvadi::Core::Singleton<Ruvadi::State::IInventoryManager>::Restore m_inventorySwap;
};

// The world is built once, outside the loop, so only the sorting call is timed, including whatever
// it does to find each hero's shards.
void RosterSortedByShards(benchmark::State& state)
{
    const RosterWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Roster->GetRosterSortedByUnlocked());
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(RosterSortedByShards)->Unit(benchmark::kMicrosecond);

// Sorts the 240 unlocked heroes with their counts already beside the keys, which leaves out every
// lookup the roster has to make.
void KeysSortedByPrecomputedCount(benchmark::State& state)
{
    std::vector<std::pair<int, std::string>> keyed;
    for (int i = 0; i < kHeroes; ++i)
        if (i % 5 != 4)
            keyed.emplace_back(ShardsOf(i), HeroKey(i));
    for (auto _ : state)
    {
        // Each iteration needs a fresh unsorted copy, since sorting an already sorted vector would
        // be other work; the copy is part of the measured time.
        auto sorted = keyed;
        // The highest count comes first, and ties keep their order of insertion: Hero27 and Hero77
        // both have 49, so they lead in that order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(sorted.data());
    }
    // Counts all 300 heroes, as RosterSortedByShards does, so the two rates share one base
    // although 240 pairs are sorted.
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(KeysSortedByPrecomputedCount)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
