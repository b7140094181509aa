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
//   nlohmann::json::parse of the same bytes (goal: at most 1.5 times the parse);
// - CombatAbilityPaired: 1,000 CombatStringAssembler::ParseAbilityToFinalString calls on an action task of five
//   actions, four of them applicable at the level shown (an attack with two stat modifiers, a heal and a stun with
//   one each, an energy gift), among 300 other action tasks, against the four TryResolveString calls of the same
//   keys "CombatAbilities.<id>.<i>" with their parameter lists written out beforehand (goal: at most 1.5 times the
//   four resolutions, and under 20 µs a description), with the heap allocations of one description; the assembler
//   keeps nothing between calls, so every call finds the template and builds the lists anew;
// - TextRiderPaired: 20,000 TextRider::UpdateText calls with a key of two tokens and its list, through the text
//   manager registered for the game, against Engine::Text::SetText of the same resolved text on the rider's display
//   (goal: under 5 µs an update);
// - FontPreload: the font manager's start-up over content that lists the build's two DejaVu files under
//   "Preloaded_Fonts": the listing, both loads and the faces registered by name, frame by frame on a headless runtime
//   (recorded, no goal; the frames it took are a counter).
// Goals are only reported (the goal_* counters), never checked.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/XorShift.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/DefaultFonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreTarget.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/FontManager.h"
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextManager.h"
#include "ui/framework/text/TextRider.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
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

// Combat ability descriptions.

namespace Combat = Ruvadi::Protos::Gmt::Combat;
using Ruvadi::Protos::Gmt::RuvadiGMTProto;
using Ruvadi::UI::Framework::CombatStringAssembler;
using Ruvadi::UI::Framework::CombatTextPart;

constexpr int kDescriptions = 1000;
constexpr int kAbilityLevel = 3;
constexpr const char* kAbilityId = "CCOA_Onslaught";
constexpr const char* kAbilityText =
    "Strikes 2 foes among the foes for 75% of attack, then raises attack by 10% and shields by 3. "
    "Heals 3 allies among the allies for 140 health and 15% more, and raises their maximum health by 7. "
    "Gives 1 ally 1 point of energy, and 4 to an ultimate ability. "
    "Stuns 1 foe with a 30% chance and lowers its dodge chance by 9%.";

// A level table from (level, value) steps in ascending level order.
Combat::LevelNumber Levels(std::vector<std::pair<int, int>> steps)
{
    Combat::LevelNumber table;
    for (const auto& [level, value] : steps)
    {
        Combat::LevelNumber_PerLevelNumber entry;
        entry.ForLevel = level;
        entry.PerCombo = {value};
        table.PerLevel.push_back(std::move(entry));
    }
    return table;
}

Combat::StatModifier Modifier(Combat::CCOCharacterStats stat, Combat::LevelNumber delta)
{
    Combat::StatModifier modifier;
    modifier.CharacterStat = stat;
    modifier.CharacterDelta = std::move(delta);
    return modifier;
}

Combat::Action Aimed(const char* targetType, Combat::LevelNumber limit, Combat::LevelNumber percentage)
{
    Combat::Action action;
    action.Limit = std::move(limit);
    action.Percentage = std::move(percentage);
    action.Target.Mutable().SetRefCcotTargetTypeId(targetType);
    return action;
}

// The description's five actions; the fourth does nothing below level 5, so at level 3 the stun is text ".3".
std::vector<Combat::Action> OnslaughtActions()
{
    using Stat = Combat::CCOCharacterStats;
    Combat::Action attack = Aimed("Foes", Levels({{1, 1}, {3, 2}}), Levels({{1, 60}, {3, 75}}));
    attack.MutableAttack();
    attack.StatMod = {Modifier(Stat::CCO_CS_ATTACK_PCT, Levels({{1, 5}, {3, 10}})),
                      Modifier(Stat::CCO_CS_SHIELD, Levels({{1, 3}}))};
    Combat::Action heal = Aimed("Allies", Levels({{1, 3}}), Levels({{1, 100}}));
    heal.MutableHeal().HealAmt = Levels({{1, 100}, {3, 140}});
    heal.MutableHeal().HealPct = Levels({{1, 15}});
    heal.StatMod = {Modifier(Stat::CCO_CS_MAX_HP, Levels({{1, 7}}))};
    Combat::Action energy = Aimed("Allies", Levels({{1, 1}}), Levels({{1, 100}}));
    energy.MutableEnergy().PrimaryAbilityAmount = Levels({{1, 1}});
    energy.MutableEnergy().UltimateAbilityAmount = Levels({{1, 2}, {3, 4}});
    Combat::Action later = Aimed("Foes", Levels({{1, 1}}), Levels({{1, 0}, {5, 50}}));
    later.MutableProcRemove().NumOfProcs = Levels({{1, 1}});
    Combat::Action stun = Aimed("Foes", Levels({{1, 1}}), Levels({{1, 20}, {3, 30}}));
    stun.MutableStun();
    stun.StatMod = {Modifier(Stat::CCO_CS_DODGE_CHANCE_PCT, Levels({{1, 9}}))};
    return {attack, heal, energy, later, stun};
}

RuvadiGMTProto Ability(std::string id, std::vector<Combat::Action> actions)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    envelope.MutableCombatCoreAction().Actions = std::move(actions);
    return envelope;
}

struct AbilityInputs
{
    AbilityInputs();

    Ruvadi::State::Rules::GmtStore Gmt;
    Text::TextManager Manager;
    // The four texts of the description at kAbilityLevel, with the lists the assembler is to build for them.
    std::vector<CombatTextPart> Parts;
};

AbilityInputs::AbilityInputs()
{
    using T = TokenTypeEnum;
    // Other abilities and texts around the description's own, so that the template and text lookups are not of
    // tiny tables.
    Random random(0xAB17u);
    std::vector<RuvadiGMTProto> templates;
    Text::TextAsset abilities;
    Text::TextAsset common;
    for (int i = 0; i < 300; ++i)
    {
        std::string id = std::string("CCOA_Other") + std::to_string(i);
        Combat::Action attack = Aimed("Foes", Levels({{1, 1}}), Levels({{1, 50}}));
        attack.MutableAttack();
        templates.push_back(Ability(id, {attack}));
        abilities.SetEntry(id + ".0", Entry(Sentence(random, 4 + random.Below(12)) + " {n2}%"));
        common.SetEntry(std::string("filler.") + std::to_string(i), Entry(Sentence(random, 1 + random.Below(10))));
    }
    templates.push_back(Ability(kAbilityId, OnslaughtActions()));
    Gmt.SetTemplates(std::move(templates));

    const std::string id = kAbilityId;
    abilities.SetEntry(id + ".0", Entry("Strikes {n1} {u1 foe:foes} among the {s1} for {n2}% of attack, then raises "
                                        "{f1n} by {n3}% and {f2n} by {n4}. "));
    abilities.SetEntry(id + ".1", Entry("Heals {n1} {u1 ally:allies} among the {s1} for {n3} health and {n4}% more, "
                                        "and raises their {f1n} by {n5}. "));
    abilities.SetEntry(id + ".2",
                       Entry("Gives {n1} {u1 ally:allies} {n3} {u3 point:points} of energy, and {n4} to an ultimate "
                             "ability. "));
    abilities.SetEntry(id + ".3", Entry("Stuns {n1} {u1 foe:foes} with a {n2}% chance and lowers its {f1n} by {n3}%."));
    common.SetEntry("Foes", Entry("foes"));
    common.SetEntry("Allies", Entry("allies"));
    common.SetEntry("CCO_CS_ATTACK_PCT.Name", Entry("attack"));
    common.SetEntry("CCO_CS_SHIELD.Name", Entry("shields"));
    common.SetEntry("CCO_CS_MAX_HP.Name", Entry("maximum health"));
    common.SetEntry("CCO_CS_DODGE_CHANCE_PCT.Name", Entry("dodge chance"));
    Manager.AddTable("CombatAbilities", std::move(abilities));
    Manager.AddTable("Common", std::move(common));

    // Target, limit and its plurality, percentage and its plurality; then each case's own.
    const auto generic = [](const char* target, const char* limit, const char* percentage)
    {
        return std::vector<TextReference>{{T::Target, target},
                                          {T::Number, limit},
                                          {T::Plurality, limit},
                                          {T::Number, percentage},
                                          {T::Plurality, percentage}};
    };
    const auto then = [](std::vector<TextReference> list, std::vector<TextReference> rest)
    {
        list.insert(list.end(), rest.begin(), rest.end());
        return list;
    };
    const std::string prefix = std::string("CombatAbilities.") + id + ".";
    Parts = {
        {prefix + "0",
         then(generic("Foes", "2", "75"),
              {{T::Number, "10"}, {T::Effect, "CCO_CS_ATTACK_PCT"}, {T::Number, "3"}, {T::Effect, "CCO_CS_SHIELD"}})},
        {prefix + "1", then(generic("Allies", "3", "100"),
                            {{T::Number, "140"}, {T::Number, "15"}, {T::Number, "7"}, {T::Effect, "CCO_CS_MAX_HP"}})},
        {prefix + "2", then(generic("Allies", "1", "100"),
                            {{T::Number, "1"}, {T::Plurality, "1"}, {T::Number, "4"}, {T::Number, "4"}})},
        {prefix + "3", then(generic("Foes", "1", "30"), {{T::Number, "9"}, {T::Effect, "CCO_CS_DODGE_CHANCE_PCT"}})}};
}

const AbilityInputs& Abilities()
{
    static const AbilityInputs inputs;
    return inputs;
}

// The four texts resolved one after another and joined, as the description joins them.
void ResolveParts(const AbilityInputs& inputs, std::string& joined, std::string& resolved)
{
    joined.clear();
    for (const auto& part : inputs.Parts)
    {
        if (inputs.Manager.TryResolveString(part.Key, resolved, &part.Parameters))
        {
            joined += resolved;
        }
    }
}

// ours_ns is per description, plain_ns per four resolutions; allocs/description counts the global operator new
// calls of the descriptions alone (0 under AddressSanitizer).
void CombatAbilityPaired(benchmark::State& state)
{
    const AbilityInputs& inputs = Abilities();
    std::string joined;
    std::string resolved;
    ResolveParts(inputs, joined, resolved);
    const std::string described =
        CombatStringAssembler::ParseAbilityToFinalString(kAbilityId, kAbilityLevel, inputs.Gmt, inputs.Manager);
    if (joined != kAbilityText || described != kAbilityText)
    {
        const std::string message = std::string("the description and its four texts differ from the text written: '") +
                                    described + "' and '" + joined + "'";
        state.SkipWithError(message.c_str());
        return;
    }
    std::int64_t allocations = 0;
    std::int64_t descriptions = 0;
    Ruvadi::Bench::TakeTurns(
        state, "ours_ns",
        [&]
        {
            const std::int64_t before = Ruvadi::Bench::AllocationCount();
            for (int i = 0; i < kDescriptions; ++i)
            {
                benchmark::DoNotOptimize(CombatStringAssembler::ParseAbilityToFinalString(kAbilityId, kAbilityLevel,
                                                                                          inputs.Gmt, inputs.Manager));
            }
            allocations += Ruvadi::Bench::AllocationCount() - before;
            descriptions += kDescriptions;
        },
        "plain_ns",
        [&]
        {
            for (int i = 0; i < kDescriptions; ++i)
            {
                ResolveParts(inputs, joined, resolved);
                benchmark::DoNotOptimize(joined.data());
            }
        },
        {.Chunk = 1, .UnitsPerSecond = 1e9 / kDescriptions});
    state.counters["allocs/description"] =
        descriptions > 0 ? static_cast<double>(allocations) / static_cast<double>(descriptions) : 0;
    state.counters["goal_ns"] = 20000;
    state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(CombatAbilityPaired)->Unit(benchmark::kMillisecond);

// Text riders.

constexpr int kUpdates = 20000;
constexpr const char* kRiderKey = "UI.bench.welcome";
constexpr const char* kRiderText = "Welcome back, Blaze: 12 rewards wait in the vault.";

struct RiderInputs
{
    RiderInputs();

    // Registered as the game's text manager while the benchmark runs.
    Text::TextManager Manager;
    std::vector<TextReference> Parameters;
};

RiderInputs::RiderInputs()
{
    Random random(0x41D3u);
    Text::TextAsset ui;
    for (int i = 0; i < 2000; ++i)
    {
        ui.SetEntry(std::string("filler.") + std::to_string(i), Entry(Sentence(random, 1 + random.Below(10))));
    }
    ui.SetEntry("bench.welcome", Entry("Welcome back, {d1}: {n1} rewards wait in the vault."));
    Manager.AddTable("UI", std::move(ui));
    Parameters = {{TokenTypeEnum::String, "Blaze"}, {TokenTypeEnum::Number, "12"}};
}

// A runtime with one label of a rect, a text display and a rider, built inactive as a screen template is and then
// shown, the rider's display found by the rider itself.
struct RiderScreen
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Engine{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::Text* Display = nullptr;
    Text::TextRider* Rider = nullptr;

    RiderScreen()
    {
        Ruvadi::Engine::GameObject& label = Engine.CreateObject("Label");
        label.SetActive(false);
        label.AddComponent<Ruvadi::Engine::RectTransform>();
        Display = &label.AddComponent<Ruvadi::Engine::Text>();
        Display->SetText("template");
        Rider = &label.AddComponent<Text::TextRider>();
        label.SetActive(true);
    }
};

// ours_ns is per update through the rider, plain_ns per SetText of the resolved text.
void TextRiderPaired(benchmark::State& state)
{
    // Built for each run, the manager lent to the slot for the run only: the slot is as it was once the run is over.
    RiderInputs inputs;
    const auto registered = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(inputs.Manager);
    RiderScreen screen;
    screen.Rider->UpdateText(kRiderKey, &inputs.Parameters);
    if (screen.Display->GetText() != kRiderText || !screen.Rider->ResolvedText())
    {
        const std::string message = std::string("the rider showed '") + screen.Display->GetText() + "'";
        state.SkipWithError(message.c_str());
        return;
    }
    const std::string resolved = kRiderText;
    Ruvadi::Bench::TakeTurns(
        state, "ours_ns",
        [&]
        {
            for (int i = 0; i < kUpdates; ++i)
            {
                screen.Rider->UpdateText(kRiderKey, &inputs.Parameters);
            }
            benchmark::DoNotOptimize(screen.Display->GetText().data());
        },
        "plain_ns",
        [&]
        {
            for (int i = 0; i < kUpdates; ++i)
            {
                screen.Display->SetText(resolved);
            }
            benchmark::DoNotOptimize(screen.Display->GetText().data());
        },
        {.Chunk = 1, .UnitsPerSecond = 1e9 / kUpdates});
    state.counters["goal_ns"] = 5000;
}
BENCHMARK(TextRiderPaired)->Unit(benchmark::kMillisecond);

// A headless runtime installed for the font manager, whose content lists the build's DejaVu files.
struct FontScreen
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::shared_ptr<Ruvadi::Engine::Runtime> Engine =
        std::make_shared<Ruvadi::Engine::Runtime>(Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore Lent =
        Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(Engine);

    void Frame()
    {
        Clock->Advance(1.0 / 30);
        Engine->Tick();
    }
};

// One preload from nothing: a fresh runtime and content listing, the start-up run to its end.
void FontPreload(benchmark::State& state)
{
    if (Ruvadi::Engine::DefaultFonts::RegularPath().empty() || Ruvadi::Engine::DefaultFonts::BoldPath().empty())
    {
        state.SkipWithError("this build found no DejaVu font files");
        return;
    }
    std::size_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            FontScreen screen;
            (void)Ruvadi::Engine::DefaultFonts::RegisterContent(screen.Engine->Content(),
                                                                Text::FontManager::FontsLabel);
            Text::FontManager fonts;
            state.ResumeTiming();
            frames = 0;
            while (fonts.Startup(0.0F) == Ruvadi::Core::RepeatCall::Again && frames < 100)
            {
                screen.Frame();
                ++frames;
            }
            state.PauseTiming();
            if (fonts.RegisteredFonts().size() != 2)
            {
                state.SkipWithError("the preload did not register both faces");
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(FontPreload)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
