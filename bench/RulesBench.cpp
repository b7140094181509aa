// The rule evaluators' hot paths: 10,000 condition trees of depth 5 (And and Or levels over numeric tests of vault
// quantities and hero levels and hero unlock checks, every leaf visited) against the same roster and vault lookups
// made directly (the character ids resolved as the evaluator resolves them), so the evaluator's own cost shows, also
// side by side in turns (ConditionTreesPaired); and numeric expressions of 100,000 nodes in all. Each reports the
// heap allocations per tree or expression.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/RosterManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/ConditionalManager.h"
#include "state/rules/NumExpressionManager.h"
#include "state/rules/ValueCurveManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Gmt = Ruvadi::Protos::Gmt;
namespace Inv = Ruvadi::Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace State = Ruvadi::State;
using Ruvadi::Core::Singleton;
using Op = Gmt::NumTest::Types::OpEnum;

constexpr int kTrees = 10000;
// Counts the leaves as a level: 5 levels of two children each give 16 leaves under 15 And and Or
// nodes.
constexpr int kDepth = 5;
constexpr int kHeroes = 40; // the first 30 unlocked
constexpr int kUnlocked = 30;
constexpr int kVaultItems = 40;
// 1,000 expressions of 100 nodes give the 100,000 nodes that one iteration evaluates.
constexpr int kExpressions = 1000;
constexpr int kNodesPerExpression = 100;

// Built by appending: gcc 12 warns falsely on a literal joined to a temporary string.
std::string Key(char kind, int i)
{
    std::string key(1, kind);
    key += std::to_string(i);
    return key;
}

// The different first letters keep hero and item keys apart: hero 7 is "H7" and item 7 is "V7".
std::string HeroKey(int i)
{
    return Key('H', i);
}

std::string ItemKey(int i)
{
    return Key('V', i);
}

// Joins a template prefix to a bare key, so "CI_" and "H7" give "CI_H7". Records and conditions
// refer to the bare key, while only the template id carries the prefix.
std::string TemplateId(const char* prefix, const std::string& name)
{
    std::string id = prefix;
    id += name;
    return id;
}

// Levels go from 1 to 9 and start over: hero 8 has 9, hero 9 has 1. MakeLeaf calls this again for
// its operands, so the inventory records and the expected results rest on the same formula.
int LevelOf(int hero)
{
    return 1 + hero % 9;
}

// Quantities go from 1 to 7, never 0. MakeExpression relies on this, since it divides by them.
int QuantityOf(int item)
{
    return 1 + item % 7;
}

// A player with a level, nothing else.
class Player final : public State::IPlayerManager
{
public:
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    // None of the trees or expressions built here reads the player's level; the number only has to
    // exist.
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 12; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    // Drops the callback without calling it, so code that waits for an answer would get none.
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Ruvadi::Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Gmt::HeroAttributesProto> GetPlayerAttributes() override { return std::nullopt; }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// What one leaf reads, for the direct lookups.
enum class LeafKind
{
    Vault,
    Level,
    Unlocked
};

// Key is an item's key for Vault and a hero's key for the other two kinds.
struct Leaf
{
    LeafKind Kind;
    std::string Key;
};

// The managers behind the evaluators: 40 playable heroes (30 unlocked) and 40 vault items.
struct RulesWorld
{
    // Swaps in what the managers depend on before making them, then loads templates, inventory and
    // roster in that order. Trees and expressions can be built and evaluated once this has run.
    RulesWorld()
    {
        m_systemsSwap = Singleton<Ruvadi::Core::ISystemManager>::Temp(m_systems);
        m_gmt = std::make_shared<State::GmtManager>(std::string());
        m_inventory = std::make_shared<State::InventoryManager>();
        m_gmtSwap = Singleton<State::IGmtManager>::Temp(m_gmt);
        m_inventorySwap = Singleton<State::IInventoryManager>::Temp(m_inventory);
        m_playerSwap = Singleton<State::IPlayerManager>::Temp(m_player);
        m_curvesSwap =
            Singleton<State::Rules::IValueCurveManager>::Temp(std::make_shared<State::Rules::ValueCurveManager>());
        // Conditions and Expressions are members handed over by reference, as are the recording
        // systems and the player, so the world has to stay at one address while the singletons
        // point into it.
        m_conditionsSwap = Singleton<State::IConditionalManager>::Temp(Conditions);
        m_expressionsSwap = Singleton<State::Rules::INumExpressionManager>::Temp(Expressions);
        std::vector<Gmt::RuvadiGMTProto> templates;
        for (int i = 0; i < kHeroes; ++i)
        {
            // This reference ends with the next emplace_back, which may move the vector's
            // elements; the info template is therefore finished before the playable one is added.
            auto& info = templates.emplace_back();
            info.TemplateId = TemplateId("CI_", HeroKey(i));
            info.MutableCharacterInfo().Name = HeroKey(i);
            auto& playable = templates.emplace_back();
            playable.TemplateId = TemplateId("PC_", HeroKey(i));
            playable.MutablePlayableCharacter().RefCiCharacterInfo = HeroKey(i);
        }
        // All 40 heroes have their templates before any record arrives; the records below name
        // heroes by the same keys.
        m_gmt->SetTemplates(std::move(templates));
        (void)m_inventory->Startup(0);
        Platform::InventoryDeltaProto delta;
        delta.NewTimestamp = 1;
        // Packs a record into an inventory entry as bytes and adds it to the delta; nothing
        // reaches the inventory until ProcessDelta is called.
        const auto add = [&delta](const Inv::RuvadiInventoryItemProto& item)
        {
            Platform::InventoryItemProto entry;
            entry.SetItem(item.ToByteArray());
            delta.InventoryItem.push_back(std::move(entry));
        };
        // Only heroes 0 to 29 get a record. Heroes 30 to 39 exist as templates alone, and MakeLeaf
        // uses them where an unlock check has to fail.
        for (int i = 0; i < kUnlocked; ++i)
        {
            Inv::RuvadiInventoryItemProto item;
            item.MutablePlayerCharacter().RefCiCharacterInfo = HeroKey(i);
            item.MutablePlayerCharacter().Level = LevelOf(i);
            add(item);
        }
        for (int i = 0; i < kVaultItems; ++i)
        {
            Inv::RuvadiInventoryItemProto item;
            item.MutablePlayerVaultItem().RefViId = ItemKey(i);
            item.MutablePlayerVaultItem().Quantity = QuantityOf(i);
            add(item);
        }
        (void)m_inventory->ProcessDelta(delta);
        // Made and started last, when the templates and the hero records it works from are in
        // place.
        Roster = std::make_shared<State::RosterManager>();
        m_rosterSwap = Singleton<State::IRosterManager>::Temp(Roster);
        (void)Roster->Startup(0);
    }
    // Stops the roster before the inventory, the reverse of their start, while the singletons are
    // still swapped.
    ~RulesWorld()
    {
        Roster->Dispose();
        m_inventory->Dispose();
    }

    // A leaf whose result is want; n picks its kind and operands.
    Gmt::ConditionalProto MakeLeaf(int n, bool want, std::vector<Leaf>& leaves) const
    {
        Gmt::ConditionalProto leaf;
        // Successive values of n cycle through the three kinds, so a forest holds nearly equal
        // numbers of each.
        switch (n % 3)
        {
        case 0:
        {
            const int item = n % kVaultItems;
            auto& test = leaf.MutableNumTest();
            test.Left.Mutable().MutableVaultItem().RefViVaultItemId = ItemKey(item);
            test.Op = Op::OP_GREATER_EQUAL;
            // The bound sits right at the quantity, so a difference of one decides the result. For
            // n = 6 the item is V6 with quantity 7: the test is 7 >= 7 when true is wanted and 7
            // >= 8 when false is.
            test.Right.Mutable().SetValue(QuantityOf(item) + (want ? 0 : 1));
            leaves.push_back({LeafKind::Vault, ItemKey(item)});
            break;
        }
        case 1:
        {
            const int hero = n % kUnlocked;
            auto& test = leaf.MutableNumTest();
            test.Left.Mutable().MutableCharacterLevel().RefCiCharacterId = HeroKey(hero);
            test.Op = Op::OP_LESS_EQUAL;
            // The mirror image of the quantity test. For n = 7 the hero is H7 at level 8: 8 <= 8
            // holds, 8 <= 7 does not.
            test.Right.Mutable().SetValue(LevelOf(hero) - (want ? 0 : 1));
            leaves.push_back({LeafKind::Level, HeroKey(hero)});
            break;
        }
        default:
        {
            // Here the hero decides the result, not a bound: n = 8 gives H8, which is unlocked,
            // when true is wanted, and 30 + 8 % 10 = 38, a locked hero, when false is.
            const int hero = want ? n % kUnlocked : kUnlocked + n % (kHeroes - kUnlocked);
            leaf.MutableIsCharUnlocked().RefCiCharacterId = HeroKey(hero);
            leaves.push_back({LeafKind::Unlocked, HeroKey(hero)});
            break;
        }
        }
        return leaf;
    }

    // A tree of depth levels whose result is want and whose every leaf is visited: And above Or above And ...
    Gmt::ConditionalProto MakeTree(int depth, bool want, int& n, std::vector<Leaf>& leaves) const
    {
        // n is shared by reference across the whole recursion and from tree to tree, so each leaf
        // gets its own number and its own choice of operands.
        if (depth == 1)
            return MakeLeaf(n++, want, leaves);
        Gmt::ConditionalProto node;
        // With the leaves at depth 1, odd depths are And and even ones Or, so a tree of depth 5
        // has And at its root and Or just above its leaves.
        if (depth % 2 == 1)
        {
            auto& all = node.MutableAnd().Conditional;
            // The first child of an And is always true, so the evaluator cannot stop there, and
            // the second child alone decides the result.
            all.push_back(MakeTree(depth - 1, true, n, leaves));
            all.push_back(MakeTree(depth - 1, want, n, leaves));
        }
        else
        {
            auto& any = node.MutableOr().Conditional;
            // The first child of an Or is always false for the same reason: a true one would end
            // the evaluation and leave the second subtree unvisited.
            any.push_back(MakeTree(depth - 1, false, n, leaves));
            any.push_back(MakeTree(depth - 1, want, n, leaves));
        }
        return node;
    }

    // Public because the benchmarks call the evaluators directly. Being declared first, they are
    // destroyed last, after the handles below that were obtained for them.
    State::Rules::ConditionalManager Conditions;
    State::Rules::NumExpressionManager Expressions;
    std::shared_ptr<State::RosterManager> Roster;

private:
    Ruvadi::Core::Testing::RecordingSystems m_systems;
    Player m_player;
    std::shared_ptr<State::GmtManager> m_gmt;
    std::shared_ptr<State::InventoryManager> m_inventory;
    Singleton<Ruvadi::Core::ISystemManager>::Restore m_systemsSwap;
    Singleton<State::IGmtManager>::Restore m_gmtSwap;
    Singleton<State::IInventoryManager>::Restore m_inventorySwap;
    Singleton<State::IPlayerManager>::Restore m_playerSwap;
    Singleton<State::Rules::IValueCurveManager>::Restore m_curvesSwap;
    Singleton<State::IConditionalManager>::Restore m_conditionsSwap;
    Singleton<State::Rules::INumExpressionManager>::Restore m_expressionsSwap;
    Singleton<State::IRosterManager>::Restore m_rosterSwap;
};

struct Forest
{
    std::vector<Gmt::ConditionalProto> Trees;
    // Runs parallel to Trees: the entry at i is the result that tree i was built to give.
    std::vector<bool> Expected;
    // The leaves of all trees in one flat list, from left to right and tree after tree, 16 to a
    // tree; 10,000 trees give 160,000 entries.
    std::vector<Leaf> Leaves;
};

// Wants true and false in turn, so an evaluator that gave one fixed answer would fail the check at
// the first or second tree. The leaf counter runs on between trees: tree 0 takes numbers 0 to 15
// and tree 1 takes 16 to 31.
Forest MakeForest(const RulesWorld& world, int trees)
{
    Forest forest;
    int n = 0;
    for (int i = 0; i < trees; ++i)
    {
        const bool want = i % 2 == 0;
        forest.Trees.push_back(world.MakeTree(kDepth, want, n, forest.Leaves));
        forest.Expected.push_back(want);
    }
    return forest;
}

void ConditionTreesDepthFive(benchmark::State& state)
{
    const RulesWorld world;
    // The argument given at registration: 100 or 10,000 trees.
    const int trees = static_cast<int>(state.range(0));
    const auto forest = MakeForest(world, trees);
    // Evaluates each tree once before the timing. An empty result fails like a wrong one, which
    // matters because the timed loop turns an empty result into false and would hide it.
    for (int i = 0; i < trees; ++i)
        if (const auto held = world.Conditions.Evaluate(forest.Trees[static_cast<std::size_t>(i)], nullptr);
            !held || *held != forest.Expected[static_cast<std::size_t>(i)])
        {
            state.SkipWithError("a tree evaluated to the wrong result");
            return;
        }
    // Read only after the world, the forest and the check are done, so their allocations stay out
    // of the count.
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        for (const auto& tree : forest.Trees)
            benchmark::DoNotOptimize(world.Conditions.Evaluate(tree, nullptr).ValueOr(false));
    state.SetItemsProcessed(state.iterations() * trees);
    state.counters["leaves/tree"] = static_cast<double>(forest.Leaves.size()) / trees;
    // Divides by iterations times trees, so the figure does not depend on how many iterations the
    // library chose to run.
    state.counters["allocs/tree"] = static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                    (static_cast<double>(state.iterations()) * trees);
}
// 100 trees stay in the cache; 10,000 (about 310,000 nodes, each its own heap block) do not.
BENCHMARK(ConditionTreesDepthFive)->Arg(100)->Arg(kTrees)->Unit(benchmark::kMillisecond);

// The lookups the trees' leaves make, one after the other: a vault record; a hero's id resolved (a template names
// it, or the generic character stands in) and its level or its record.
void LookUpLeaves(const Forest& forest, const State::IInventoryManager& inventory, const State::RosterManager& roster)
{
    // Walks the flat list in the order the trees hold their leaves, so the memory of the managers
    // is touched in much the same pattern as by the evaluator.
    for (const auto& leaf : forest.Leaves)
        switch (leaf.Kind)
        {
        case LeafKind::Vault:
            benchmark::DoNotOptimize(inventory.Get<Inv::PlayerVaultItem>(leaf.Key));
            break;
        case LeafKind::Level:
            // The id is resolved again for each leaf, not once per hero, because the comparison
            // should contain that cost on both sides.
            benchmark::DoNotOptimize(
                roster.GetPlayerCharacterLevel(roster.ResolveGenericCharacterId(leaf.Key, nullptr), nullptr));
            break;
        case LeafKind::Unlocked:
            // An unlock check comes down to whether this record is found; for heroes 30 to 39
            // there is none.
            benchmark::DoNotOptimize(
                inventory.Get<Inv::PlayerCharacter>(roster.ResolveGenericCharacterId(leaf.Key, nullptr)));
            break;
        }
}

// Uses the forest only for its list of leaves; no tree is evaluated. The rates are still per tree,
// so they can be set against those of ConditionTreesDepthFive with 10,000 trees.
void DirectLookupsOfTheSameTrees(benchmark::State& state)
{
    const RulesWorld world;
    const auto forest = MakeForest(world, kTrees);
    // Must come after the world, whose constructor puts its inventory manager behind this
    // singleton.
    const auto& inventory = Singleton<State::IInventoryManager>::Require();
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        LookUpLeaves(forest, inventory, *world.Roster);
    state.SetItemsProcessed(state.iterations() * kTrees);
    state.counters["allocs/tree"] = static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                    (static_cast<double>(state.iterations()) * kTrees);
}
BENCHMARK(DirectLookupsOfTheSameTrees)->Unit(benchmark::kMillisecond);

// The 10,000 trees and their direct lookups in turns: ratio is the trees' time over the lookups', own_ns_per_tree
// what the evaluator adds to a tree's lookups.
void ConditionTreesPaired(benchmark::State& state)
{
    const RulesWorld world;
    const auto forest = MakeForest(world, kTrees);
    const auto& inventory = Singleton<State::IInventoryManager>::Require();
    // Both lambdas do one full pass over the same forest, which makes the two times comparable
    // turn by turn.
    const auto trees = [&]
    {
        for (const auto& tree : forest.Trees)
            benchmark::DoNotOptimize(world.Conditions.Evaluate(tree, nullptr).ValueOr(false));
    };
    const auto lookups = [&]
    {
        LookUpLeaves(forest, inventory, *world.Roster);
    };
    Ruvadi::Bench::TakeTurns(state, "trees_ms", trees, "lookups_ms", lookups);
    // Reads the two counters named in the call above, so it has to follow it. Milliseconds become
    // nanoseconds by 1e6: with 12 ms against 7 ms, the difference of 5 ms over 10,000 trees would
    // be 500 ns a tree.
    state.counters["own_ns_per_tree"] =
        (state.counters["trees_ms"] - state.counters["lookups_ms"]) * 1e6 / static_cast<double>(kTrees);
}
BENCHMARK(ConditionTreesPaired)->Unit(benchmark::kMillisecond);

// An expression of kNodesPerExpression nodes: a sum over products, differences, quotients, constants and vault
// quantities.
Gmt::NumExpressionProto MakeExpression(int seed)
{
    Gmt::NumExpressionProto sum;
    auto& members = sum.MutableAdd().NumExpr;
    // Starts at 1 because the sum itself is a node.
    int nodes = 1;
    for (int i = 0; nodes < kNodesPerExpression; ++i)
    {
        auto& member = members.emplace_back();
        // A product or quotient costs 3 nodes, itself and two operands, and is added only if it
        // still fits, so the total lands exactly on 100. Three members take 3 + 3 + 1 nodes: 42
        // members bring the count to 99, and since a pair no longer fits, member 42 becomes a
        // single constant.
        if (nodes + 3 <= kNodesPerExpression && i % 3 != 2)
        {
            // i % 3 picks the kind: 0 a product, 1 a quotient, 2 the plain constant of the other
            // branch.
            auto& pair = i % 3 == 0 ? member.MutableMul().NumExpr : member.MutableDiv().NumExpr;
            pair.emplace_back().SetValue(1.5 + i);
            // The second operand is the divisor in a quotient, and every item has a quantity of at
            // least 1, so no division by zero arises. The seed shifts the items, so neighbouring
            // expressions read different ones.
            pair.emplace_back().MutableVaultItem().RefViVaultItemId = ItemKey((seed + i) % kVaultItems);
            nodes += 3;
        }
        else
        {
            member.SetValue(i * 0.25);
            nodes += 1;
        }
    }
    return sum;
}

// The expressions are built before the timing and evaluated in full each iteration; their values
// are not checked, and an empty result would count as 0.
void ExpressionsOfAHundredThousandNodes(benchmark::State& state)
{
    const RulesWorld world;
    std::vector<Gmt::NumExpressionProto> expressions;
    for (int i = 0; i < kExpressions; ++i)
        expressions.push_back(MakeExpression(i));
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        for (const auto& expression : expressions)
            benchmark::DoNotOptimize(world.Expressions.Evaluate(expression, nullptr).ValueOr(0.0));
    // Items are nodes here, while the allocation counter below is per expression of 100 nodes.
    state.SetItemsProcessed(state.iterations() * kExpressions * kNodesPerExpression);
    state.counters["allocs/expr"] = static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                    (static_cast<double>(state.iterations()) * kExpressions);
}
BENCHMARK(ExpressionsOfAHundredThousandNodes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
