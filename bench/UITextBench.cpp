// The text manager's hot paths, each side by side in turns with the plain work it is held against, on the same
// inputs:
// - TextLookupPaired: 100,000 TryRetrieveValueForKey calls over a table of 5,000 entries ("Bench.entry.N") against
//   std::unordered_map<std::string, std::string>::find over the same keys, each copying the value out as the manager
//   does (goal: under 1 µs a lookup, and at most 3 times the map);
// - TextResolvePaired: 100,000 TryResolveString calls on a value of four tokens (a number {n1}, a plurality
//   {u1 key:keys}, a string with a selector {d1-2} over "alpha:beta" and a hero's name {c1h} read from the
//   CharacterInfo table) against TryRetrieveValueForKey of the same key (goal: under 5 µs a resolution), with the
//   heap allocations of one resolution;
// - TextLoadPaired: the 29 standard tables, about 5 MB of JSON in the stored form, loaded through AddTable against
//   nlohmann::json::parse of the same bytes (goal: at most 1.5 times the parse).
// Goals are only reported (the goal_* counters), never checked.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/XorShift.h"
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

namespace Text = Ruvadi::UI::Framework::Text;
using Ruvadi::UI::Framework::TableEnum;
using Ruvadi::UI::Framework::TextReference;
using Ruvadi::UI::Framework::TokenTypeEnum;

using Random = Ruvadi::Bench::XorShift;

// Words of UI texts, a few of them not ASCII, so values have the lengths and bytes of translated texts.
constexpr const char* kWords[] = {
    "the", "hero", "vault",  "mission", "reward", "unlock", "team",  "of",   "your", "daily", "collect",      "energy",
    "to",  "and",  "équipe", "Straße",  "rescue", "shield", "level", "rift", "a",    "city",  "\xE6\xBC\xA2", "gear"};

// `words` words apart by spaces.
std::string Sentence(Random& random, std::uint64_t words)
{
    std::string text;
    for (std::uint64_t i = 0; i < words; ++i)
    {
        if (i != 0)
        {
            text += ' ';
        }
        text += kWords[random.Below(std::size(kWords))];
    }
    return text;
}

Text::TextValue Entry(std::string value)
{
    Text::TextValue entry;
    entry.Value = std::move(value);
    return entry;
}

// Lookups.

constexpr int kLookupEntries = 5000;
constexpr int kLookups = 100000;

struct LookupInputs
{
    Text::TextManager Manager;
    std::unordered_map<std::string, std::string> Map;
    std::vector<std::string> Keys;    // "Bench.entry.N", both sides' keys
    std::vector<std::uint32_t> Order; // kLookups indices into Keys, each key about 20 times, in no order
};

const LookupInputs& Lookups()
{
    static const LookupInputs inputs = []
    {
        LookupInputs made;
        Random random(0x7E47u);
        Text::TextAsset table;
        for (int i = 0; i < kLookupEntries; ++i)
        {
            std::string entryKey = "entry.";
            entryKey += std::to_string(i);
            std::string value = Sentence(random, 1 + random.Below(12));
            std::string key = "Bench.";
            key += entryKey;
            made.Map.emplace(key, value);
            made.Keys.push_back(std::move(key));
            table.SetEntry(entryKey, Entry(std::move(value)));
        }
        made.Manager.AddTable("Bench", std::move(table));
        made.Order.reserve(kLookups);
        for (int i = 0; i < kLookups; ++i)
        {
            made.Order.push_back(static_cast<std::uint32_t>(random.Below(kLookupEntries)));
        }
        return made;
    }();
    return inputs;
}

std::size_t ManagerLookups(const LookupInputs& inputs, std::string& value)
{
    std::size_t bytes = 0;
    for (const std::uint32_t at : inputs.Order)
    {
        if (inputs.Manager.TryRetrieveValueForKey(inputs.Keys[at], value))
        {
            bytes += value.size();
        }
    }
    return bytes;
}

std::size_t MapLookups(const LookupInputs& inputs, std::string& value)
{
    std::size_t bytes = 0;
    for (const std::uint32_t at : inputs.Order)
    {
        const auto it = inputs.Map.find(inputs.Keys[at]);
        if (it != inputs.Map.end())
        {
            value = it->second;
            bytes += value.size();
        }
    }
    return bytes;
}

// ours_ns and plain_ns are per lookup; ratio is the manager's time over the map's.
void TextLookupPaired(benchmark::State& state)
{
    const LookupInputs& inputs = Lookups();
    std::string ours;
    std::string plain;
    if (ManagerLookups(inputs, ours) != MapLookups(inputs, plain))
    {
        state.SkipWithError("the manager and the map found different values");
        return;
    }
    Ruvadi::Bench::TakeTurns(
        state, "ours_ns", [&] { benchmark::DoNotOptimize(ManagerLookups(inputs, ours)); }, "plain_ns",
        [&] { benchmark::DoNotOptimize(MapLookups(inputs, plain)); }, {.Chunk = 1, .UnitsPerSecond = 1e9 / kLookups});
    state.counters["goal_ns"] = 1000;
    state.counters["goal_ratio"] = 3;
}
BENCHMARK(TextLookupPaired)->Unit(benchmark::kMillisecond);

// Resolutions.

constexpr int kResolutions = 100000;
constexpr const char* kResolvedKey = "UI.bench.hold";
constexpr const char* kResolvedText = "You hold 3 keys of the beta vault for Blaze.";

struct ResolveInputs
{
    Text::TextManager Manager;
    std::vector<TextReference> Parameters;
};

const ResolveInputs& Resolutions()
{
    static const ResolveInputs inputs = []
    {
        ResolveInputs made;
        // Tables of a size texts have, so the lookups inside the tokens are not of a tiny table.
        Random random(0x4E50u);
        Text::TextAsset ui;
        Text::TextAsset heroes;
        for (int i = 0; i < 2000; ++i)
        {
            std::string n = std::to_string(i);
            ui.SetEntry(std::string("filler.") + n, Entry(Sentence(random, 1 + random.Below(10))));
            heroes.SetEntry(std::string("hero") + n + ".FullName", Entry(Sentence(random, 2)));
            heroes.SetEntry(std::string("hero") + n + ".HeroName", Entry(Sentence(random, 1)));
        }
        ui.SetEntry("bench.hold", Entry("You hold {n1} {u1 key:keys} of the {d1-2} vault for {c1h}."));
        heroes.SetEntry("hero7.HeroName", Entry("Blaze"));
        made.Manager.AddTable("UI", std::move(ui));
        made.Manager.AddTable("CharacterInfo", std::move(heroes));
        // A hero's name needs no facts; its pronouns would.
        made.Parameters = {{TokenTypeEnum::Number, "3"},
                           {TokenTypeEnum::Plurality, "3"},
                           {TokenTypeEnum::String, "alpha:beta"},
                           {TokenTypeEnum::Character, "hero7"}};
        return made;
    }();
    return inputs;
}

// ours_ns is per resolution, plain_ns per lookup of the same key; allocs/resolution counts the global operator new
// calls of the resolutions alone (0 under AddressSanitizer, which owns the allocator).
void TextResolvePaired(benchmark::State& state)
{
    const ResolveInputs& inputs = Resolutions();
    std::string resolved;
    std::string raw;
    if (!inputs.Manager.TryResolveString(kResolvedKey, resolved, &inputs.Parameters) || resolved != kResolvedText ||
        !inputs.Manager.TryRetrieveValueForKey(kResolvedKey, raw))
    {
        state.SkipWithError("the four-token text did not resolve as written");
        return;
    }
    std::int64_t allocations = 0;
    std::int64_t resolutions = 0;
    Ruvadi::Bench::TakeTurns(
        state, "ours_ns",
        [&]
        {
            const std::int64_t before = Ruvadi::Bench::AllocationCount();
            for (int i = 0; i < kResolutions; ++i)
            {
                benchmark::DoNotOptimize(inputs.Manager.TryResolveString(kResolvedKey, resolved, &inputs.Parameters));
            }
            allocations += Ruvadi::Bench::AllocationCount() - before;
            resolutions += kResolutions;
        },
        "plain_ns",
        [&]
        {
            for (int i = 0; i < kResolutions; ++i)
            {
                benchmark::DoNotOptimize(inputs.Manager.TryRetrieveValueForKey(kResolvedKey, raw));
            }
        },
        {.Chunk = 1, .UnitsPerSecond = 1e9 / kResolutions});
    state.counters["allocs/resolution"] =
        resolutions > 0 ? static_cast<double>(allocations) / static_cast<double>(resolutions) : 0;
    state.counters["goal_ns"] = 5000;
}
BENCHMARK(TextResolvePaired)->Unit(benchmark::kMillisecond);

// Loading.

constexpr std::size_t kLoadBytes = 5'000'000;

struct LoadInputs
{
    std::vector<std::pair<std::string, std::string>> Tables; // name, JSON text
    std::size_t Bytes = 0;
};

// Each table written by TextAsset::ToJson, the stored form: entries of one to twenty words, one in four with a
// translator's note, one in eight with a grammatical gender, a few with tokens, until the table holds its share.
const LoadInputs& Loads()
{
    static const LoadInputs inputs = []
    {
        LoadInputs made;
        Random random(0x10ADu);
        constexpr std::size_t kShare = kLoadBytes / Ruvadi::UI::Framework::kStandardTableCount;
        for (int t = 0; t < Ruvadi::UI::Framework::kStandardTableCount; ++t)
        {
            Text::TextAsset table;
            std::size_t estimate = 0;
            for (int i = 0; estimate < kShare; ++i)
            {
                std::string key = "Item_";
                key += std::to_string(i);
                key += random.Below(2) == 0 ? ".Name" : ".Description";
                Text::TextValue entry = Entry(Sentence(random, 1 + random.Below(20)));
                if (random.Below(10) == 0)
                {
                    entry.Value += " {n1} {u1 item:items}";
                }
                if (random.Below(4) == 0)
                {
                    entry.Meta.Context = Sentence(random, 3 + random.Below(6));
                }
                if (random.Below(8) == 0)
                {
                    entry.Meta.Gender = static_cast<std::int32_t>(1 + random.Below(2));
                }
                // The pretty-printed members around an entry's key, value and note are about 120 bytes.
                estimate += 120 + key.size() + entry.Value.size() + entry.Meta.Context.value_or("").size();
                table.SetEntry(key, std::move(entry));
            }
            std::string json = table.ToJson();
            made.Bytes += json.size();
            made.Tables.emplace_back(std::string(Text::TextEnumHelper::EnumToString(static_cast<TableEnum>(t))),
                                     std::move(json));
        }
        return made;
    }();
    return inputs;
}

// load_ms and parse_ms are per load of all 29 tables; ratio is the load's time over the parse's.
void TextLoadPaired(benchmark::State& state)
{
    const LoadInputs& inputs = Loads();
    Text::TextManager manager;
    std::string error;
    for (const auto& [name, json] : inputs.Tables)
    {
        if (!manager.AddTable(name, json, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    if (!manager.TablesLoaded())
    {
        state.SkipWithError("not every standard table loaded");
        return;
    }
    Ruvadi::Bench::TakeTurns(
        state, "load_ms",
        [&]
        {
            for (const auto& [name, json] : inputs.Tables)
            {
                benchmark::DoNotOptimize(manager.AddTable(name, json, error));
            }
        },
        "parse_ms",
        [&]
        {
            for (const auto& table : inputs.Tables)
            {
                const nlohmann::json parsed = nlohmann::json::parse(table.second);
                benchmark::DoNotOptimize(parsed.size());
            }
        },
        {.Chunk = 1, .UnitsPerSecond = 1e3});
    state.counters["MB"] = static_cast<double>(inputs.Bytes) / 1e6;
    state.counters["goal_ratio"] = 1.5;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                            static_cast<std::int64_t>(inputs.Bytes));
}
BENCHMARK(TextLoadPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
