// The pooled fights, the difficulty meter and the badges: seeding the pool generator and 10,000 draws, one
// faction-base population of 3 waves x 3 rows x 3 actors against copying the fight alone, the meter over 3 waves of
// 9 actors with 3 team members, and one badge refresh (30 features over 500 messages) against the same refresh
// sorted by a comparison that looks both messages up again each time.

#include "core/Singleton.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/ClientMessageOrder.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/MessageManager.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/CharacterPoolHelper.h"
#include "state/rules/CombatDifficultyMeterHelper.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/PoolRandomizer.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Gmt = Ruvadi::Protos::Gmt;
namespace Combat = Ruvadi::Protos::Gmt::Combat;
namespace Inv = Ruvadi::Protos::Inventory;
using Ruvadi::State::Rules::PoolRandomizer;
using Ruvadi::State::Testing::Entry;
using Ruvadi::State::Testing::Envelope;

// The three sizes multiply to 27 enemies (3 x 3 x 3), the count in the name
// DifficultyMeterOf27Enemies. Change a size and that name no longer fits, though both loops that
// build the fight and its encounter details follow the constants.
constexpr int kWaves = 3;
constexpr int kRows = 3;
constexpr int kActors = 3;
constexpr int kMessages = 500;
constexpr int kFeatures = 30;

// Every spawn condition holds.
class NoConditions final : public Ruvadi::State::IConditionalManager
{
public:
    // Both overloads ignore their arguments, so a null variable provider is accepted and the
    // condition's content has no effect on the answer.
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(const Gmt::ConditionalProto&,
                                                      const Ruvadi::State::IExpressionVariableProvider*) const override
    {
        return true;
    }
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(std::string_view,
                                                      const Ruvadi::State::IExpressionVariableProvider*) const override
    {
        return true;
    }
    // Hands back a copy of the input with its order and duplicates kept; an empty set stays empty.
    [[nodiscard]] std::vector<std::string> FilterCharacterSetByCondition(const std::vector<std::string>& characterSet,
                                                                         const Gmt::ConditionalProto&) const override
    {
        return characterSet;
    }
};

// The templates of a pooled fight of 3 x 3 x 3 enemies, the meter's constants and characters, and 500 messages
// (every other one a badge of one of 30 features).
struct PoolWorld
{
    // Builds the world in three steps: the two swaps, then the templates, then the fight and the
    // messages. Curves and m_conditions can be handed out in the first step because members are
    // constructed before this body runs.
    PoolWorld()
    {
        m_curvesSwap = Ruvadi::Core::Singleton<Ruvadi::State::Rules::IValueCurveManager>::Temp(Curves);
        m_conditionsSwap = Ruvadi::Core::Singleton<Ruvadi::State::IConditionalManager>::Temp(m_conditions);
        std::vector<Gmt::RuvadiGMTProto> templates;
        // Template ids carry a prefix that the references to them leave out: "Thug" in the pool
        // and in the fight stands for CI_Thug and CCOC_Thug, "Thugs" for CP_Thugs, "Streets" for
        // CCOEP_Streets. Rename one side and the other must follow.
        for (const auto* name : {"Thug", "Bruiser", "Sniper"})
        {
            templates.push_back(Envelope(std::string("CI_") + name,
                                         [&](Gmt::RuvadiGMTProto& e) { e.MutableCharacterInfo().Name = name; }));
            templates.push_back(Envelope(std::string("CCOC_") + name,
                                         [&](Gmt::RuvadiGMTProto& e)
                                         {
                                             auto& c = e.MutableCombatCoreCharacter();
                                             c.Name = name;
                                             // The std::string makes this a comparison of text
                                             // rather than of pointers. Sniper becomes ranged;
                                             // Thug and Bruiser become melee.
                                             c.AttackerType = std::string(name) == "Sniper"
                                                                  ? Combat::CCOAttackSubType::CCO_AST_RANGED
                                                                  : Combat::CCOAttackSubType::CCO_AST_MELEE;
                                             auto& version = c.Version.emplace_back();
                                             // "Npc" names the CCOCV_Npc template added after this
                                             // loop. The tag on the next line is the one that the
                                             // pool entries and the fight's enemies carry too, so
                                             // the three places have to agree.
                                             version.SetRefCcocvVersion("Npc");
                                             version.Tag = Combat::CharacterVersionTags::CCO_NPC;
                                         }));
        }
        templates.push_back(Envelope("CCOCV_Npc",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& npc = e.MutableCombatCoreCharVersion().MutableNpc();
                                         npc.HpMod = npc.ShieldMod = npc.AttackMod = npc.DefenseMod = 1;
                                     }));
        templates.push_back(Envelope("CCOCV_PlayerAvatar_Default",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& avatar = e.MutableCombatCoreCharVersion().MutableAvatar();
                                         avatar.HpMod = avatar.ShieldMod = avatar.AttackMod = avatar.DefenseMod = 1;
                                     }));
        // Starts from the test kit's constants and overrides two of them, which must happen before
        // the envelope is moved into the list below.
        auto constants = Ruvadi::State::Testing::DefaultCombatConstants();
        constants.MutableCombatConstants().BaseMaxHPExponent = 1.2f;
        constants.MutableCombatConstants().TargetRounds = 5;
        templates.push_back(std::move(constants));
        templates.push_back(Envelope("CP_Thugs",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         for (const auto* name : {"Thug", "Bruiser", "Sniper"})
                                         {
                                             auto& entry = e.MutableCharacterPool().Pool.emplace_back();
                                             entry.RefCiCharacter = name;
                                             // Equal weights, 2 out of a total of 6 for each of
                                             // the three characters, so the pool favours none of
                                             // them.
                                             entry.Weight = 2;
                                             entry.VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                                         }
                                     }));
        templates.push_back(Envelope("CCOEP_Streets",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& entry = e.MutableEnvironmentPool().Pool.emplace_back();
                                         entry.RefEnvEnvironmentName = "Alley";
                                         entry.Weight = 1;
                                     }));
        // The returned reference is dropped on purpose: calling the Mutable accessor is enough to
        // make the empty environment present in the envelope.
        templates.push_back(Envelope("ENV_Alley", [](Gmt::RuvadiGMTProto& e) { e.MutableEnvironmentProto(); }));
        Stage.SetTemplates(std::move(templates));

        auto& details = Encounter.EncounterDetails.Mutable();
        details.EncounterCombatType = Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE;
        details.RefCcoepEnvironmentPool = "Streets";
        // Fight and encounter details grow in lockstep, so the enemy at wave w, row r, place a has
        // its detail at the same three indices. The references to a wave or row are used only
        // until the next one is appended to the same list, which could move the elements.
        for (int w = 0; w < kWaves; ++w)
        {
            auto& wave = Fight.TeamB.emplace_back();
            auto& detailWave = details.EnemyDetailsWaves.emplace_back();
            for (int r = 0; r < kRows; ++r)
            {
                auto& row = wave.Rows.emplace_back();
                auto& detailRow = detailWave.Rows.emplace_back();
                for (int a = 0; a < kActors; ++a)
                {
                    auto& actor = row.Actor.emplace_back();
                    actor.ActionPoints = 2;
                    auto& entry = actor.CharacterData.emplace_back();
                    // Before population the 27 enemies are identical, a Thug of level 1. What
                    // differs from that comes from the details below, which name the pool and a
                    // level range of 3 to 9.
                    entry.MutableCharacter().RefCcocCharacterId = "Thug";
                    entry.MutableCharacter().VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                    entry.CharacterLevel.Mutable().SetCharacterLevel(1);
                    auto& detail = detailRow.Actors.emplace_back();
                    detail.RefCpCharacterPool = "Thugs";
                    detail.LevelDifficulty.Mutable().MutableRandomFromRange().MinLevel = 3;
                    // The second walk through the Mutable accessors reaches the same range message
                    // as the line above, so MinLevel stays set.
                    detail.LevelDifficulty.Mutable().MutableRandomFromRange().MaxLevel = 9;
                }
            }
        }
        // The other side is a single actor in one row of one wave, with no character data. The
        // meter gets its team members as a separate argument instead.
        Fight.TeamA.emplace_back().Rows.emplace_back().Actor.emplace_back().ActionPoints = 3;

        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> messages;
        for (int i = 0; i < kMessages; ++i)
        {
            // A fresh record per message, so no field or type choice carries over from the one
            // before.
            Inv::RuvadiInventoryItemProto record;
            auto& message = record.MutableClientMessage();
            message.Id = "m" + std::to_string(i);
            // Scatters the times so that the messages are not already in time order: i = 0, 1, 2,
            // 3 gives 0, 919, 838, 757. 7919 and 1000 share no factor, so the 500 times are all
            // different.
            message.TimeStamp = (i * 7919) % 1000;
            // Every third message gets 0, the rest a value from 5000 to 5099: i = 1 gives 5031, i
            // = 4 gives 5024.
            message.Expiry = i % 3 == 0 ? 0 : 5000 + (i * 31) % 100;
            if (i % 2 == 0)
                message.MutableBadge().FeatureBadge = "Feature" + std::to_string(i % kFeatures);
            else
                message.MutablePlayerLevelUp();
            messages.push_back(Entry(record));
        }
        (void)Stage.Apply(std::move(messages));
    }

    Ruvadi::State::Testing::ManagerStage Stage;
    Ruvadi::State::Rules::ValueCurveManager Curves;
    Combat::CombatCoreDataProto Fight;
    Gmt::EncounterCombatProto Encounter;

private:
    // Must stay above the two Restore members. Members are destroyed in reverse order, so both
    // swaps end while m_conditions and Curves, the objects they were given, still exist.
    NoConditions m_conditions;
    Ruvadi::Core::Singleton<Ruvadi::State::Rules::IValueCurveManager>::Restore m_curvesSwap;
    Ruvadi::Core::Singleton<Ruvadi::State::IConditionalManager>::Restore m_conditionsSwap;
};

void PoolSeeding(benchmark::State& state)
{
    std::int32_t seed = 0;
    for (auto _ : state)
    {
        // The seed changes with each iteration, so the figure is not that of one particular seed.
        // DoNotOptimize keeps the compiler from dropping a generator that nobody draws from.
        PoolRandomizer random(++seed);
        benchmark::DoNotOptimize(random);
    }
}
BENCHMARK(PoolSeeding)->Unit(benchmark::kMicrosecond);

void PoolSeedingAnd10000Draws(benchmark::State& state)
{
    std::int32_t seed = 0;
    for (auto _ : state)
    {
        PoolRandomizer random(++seed);
        // Summing makes each draw count, so the loop cannot be optimised away. 64 bits leave ample
        // room: 10,000 numbers near 2^31 add up to about 2.1e13.
        std::int64_t sum = 0;
        for (int i = 0; i < 10000; ++i)
            sum += random.Next();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PoolSeedingAnd10000Draws)->Unit(benchmark::kMicrosecond);

void FactionBasePopulation(benchmark::State& state)
{
    PoolWorld world;
    std::int32_t seed = 0;
    for (auto _ : state)
    {
        // Population writes into the fight, so each iteration needs an unpopulated copy. The copy
        // is inside the timed loop; subtract the time of FightCopyAlone to get the population
        // itself.
        auto fight = world.Fight;
        PoolRandomizer random(++seed);
        Ruvadi::State::Rules::CharacterPoolHelper::PopulateDetailsFromEncounterPool(fight, world.Encounter, random,
                                                                                    *world.Stage.Gmt, 10, world.Curves);
        benchmark::DoNotOptimize(fight);
    }
}
BENCHMARK(FactionBasePopulation)->Unit(benchmark::kMicrosecond);

void FightCopyAlone(benchmark::State& state)
{
    PoolWorld world;
    for (auto _ : state)
    {
        auto fight = world.Fight;
        benchmark::DoNotOptimize(fight);
    }
}
BENCHMARK(FightCopyAlone)->Unit(benchmark::kMicrosecond);

void DifficultyMeterOf27Enemies(benchmark::State& state)
{
    PoolWorld world;
    // A fixed seed and a single population ahead of the loop: the iterations all measure the same
    // fight, and neither drawing nor copying is timed.
    PoolRandomizer random(42);
    auto fight = world.Fight;
    Ruvadi::State::Rules::CharacterPoolHelper::PopulateDetailsFromEncounterPool(fight, world.Encounter, random,
                                                                                *world.Stage.Gmt, 10, world.Curves);
    const Ruvadi::State::Rules::GeneralCombatCharacterData lead("PlayerAvatar", 10, std::nullopt, {}, {});
    const Ruvadi::State::Rules::GeneralCombatCharacterData second("Ace", 8, std::nullopt, {}, {});
    const Ruvadi::State::Rules::GeneralCombatCharacterData third("Bolt", 6, std::nullopt, {}, {});
    // The list holds plain pointers to the three locals above and owns nothing, so they have to
    // outlive the loop.
    const std::vector<const Ruvadi::State::Rules::ICharacterData*> team = {&lead, &second, &third};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Ruvadi::State::Rules::CombatDifficultyMeterHelper::GetDifficultyFillAmount(fight, team));
}
BENCHMARK(DifficultyMeterOf27Enemies)->Unit(benchmark::kMicrosecond);

// One iteration is a whole refresh, 30 calls, and building the feature names is part of the time
// here as in the benchmark below. The world is created before the manager and so is destroyed
// after it.
void BadgeRefreshOf30Features(benchmark::State& state)
{
    PoolWorld world;
    Ruvadi::State::MessageManager messages;
    for (auto _ : state)
        for (int f = 0; f < kFeatures; ++f)
            benchmark::DoNotOptimize(messages.GetAllBadgesMatchingFeature("Feature" + std::to_string(f), false));
}
BENCHMARK(BadgeRefreshOf30Features)->Unit(benchmark::kMicrosecond);

// The same refresh with each comparison of the sort looking both messages up in the inventory again.
void BadgeRefreshLookingUpPerComparison(benchmark::State& state)
{
    PoolWorld world;
    const auto& inventory = *world.Stage.Inventory;
    for (auto _ : state)
        for (int f = 0; f < kFeatures; ++f)
        {
            const auto feature = "Feature" + std::to_string(f);
            std::vector<std::string> ids;
            auto walk = inventory.Enumerate<Inv::ClientMessageProto>();
            // Ends the walk on a failed step as well as at the end of the messages; the step has
            // to be tested before its value is read.
            for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
                if (walk.Current().TypeCase() == Inv::ClientMessageProto::TypeOneofCase::Badge)
                    ids.push_back(walk.Current().Id);
            // Sorts before filtering, so all 250 badges are sorted again for each of the 30
            // features. At roughly 8 comparisons per id that is about 2,000 comparisons, or 4,000
            // lookups, per feature.
            std::stable_sort(ids.begin(), ids.end(),
                             [&](const std::string& a, const std::string& b) {
                                 // The first lookup is dereferenced unchecked, which relies on the
                                 // ids having just been read from this same inventory, unchanged
                                 // since. "< 0" is false for equal messages, as the sort requires,
                                 // and those keep their walk order.
                                 return Inv::CompareTo(*inventory.Get<Inv::ClientMessageProto>(a),
                                                       inventory.Get<Inv::ClientMessageProto>(b)) < 0;
                             });
            std::vector<std::string> kept;
            // Looks each id up once more and keeps the badges whose name contains the feature's
            // text, so "Feature2" also keeps "Feature20". The null test comes first because the
            // badge is read through the pointer.
            for (const auto& id : ids)
                if (const auto* message = inventory.Get<Inv::ClientMessageProto>(id);
                    message != nullptr && message->Badge().FeatureBadge.find(feature) != std::string::npos)
                    kept.push_back(id);
            benchmark::DoNotOptimize(kept);
        }
}
BENCHMARK(BadgeRefreshLookingUpPerComparison)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
