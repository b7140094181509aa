#pragma once
// Turns a copy of a fight template into the self-contained record the engine plays: it fetches the characters,
// versions, attacks, abilities, passives, targets, filters, procs, in-combat consumables and status effects the
// template names, fills the player's actor from the chosen characters, computes every character's 26 stats and
// boosts, applies the faction synergy and writes the damage carried in from earlier fights. After it, the engine
// never reads the template store.
//
// Each operation works on the record it is given and returns a Result: on failure the record is left exactly as
// it was (the operation works on a copy) and the error names the missing template or member. No exception leaves
// an operation: bad template data, a failed lookup in the store and a failed allocation all come back as the
// error (the contract is in DataProtoBuilderImpl.h). Templates are never changed: everything placed in the record
// is the record's own copy. Stateless; main thread.
//
//     auto record = gmt.Get<CombatCoreDataProto>("CCOD_Fixture")...;      // a copy of the fight template
//     auto enemies = DataProtoBuilder::PopulateEnemyCharacterData(record, level, constants, gmt, curves, nullptr,
//     nullptr); if (!enemies) log(enemies.Error().Message);

#include "combat/core/ValueCurveData.h"
#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/runtime/Map.h"
#include "state/rules/PartialMissionData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
class IConditionalManager;
} // namespace Ruvadi::State
namespace Ruvadi::State::Rules
{
class ICharacterData;
}

namespace Ruvadi::Combat::Core
{

class BotData;

struct DataProtoBuilder
{
    using Record = Protos::Gmt::Combat::CombatCoreDataProto;
    using Constants = Protos::Gmt::Combat::CombatConstantsProto;
    using ActorInfo = Protos::Gmt::Combat::CombatCoreDataProto_ActorInfo;
    using CharacterInputs = std::span<const State::Rules::ICharacterData* const>;
    using VaultItems = Protocol::Map<std::string, Protos::Gmt::VaultItemProto>;

    // The name of the combat constants and of the synergy bonus template a fight reads.
    static constexpr const char* DEFAULT_GMTs = "Default";
    // The deepest chain of filters inside filters one reference may open. Each level adds two message levels to
    // the record, which with the levels above the first filter keeps a record within the 64 the decoder reads.
    static constexpr int kMaxFilterDepth = 16;
    // The most nodes one build may resolve: every filter it walks (named or inline) and every template it copies
    // into the record (characters, versions, tasks, targets, passives, status effects, procs, consumables). The
    // depth limit and the cycle check do not bound the total: filters that each name the next one several times
    // multiply at every level, and a few hundred bytes of templates would ask for millions of copies. The
    // largest fight of the template fixtures resolves 107 nodes (the typical fight with three heroes), "Fixture"
    // 18; the limit sits some nine hundred times above, and a build past it fails with an error naming it.
    static constexpr std::int64_t kMaxBuildNodes = 100'000;

    // Spawn decisions, characters, actions and stats of team B. conditionalManager none: every condition held by
    // name spawns; botData none: enemies are template enemies (presets and variants still become standalone bots).
    [[nodiscard]] static Ruvadi::Core::Result<void>
    PopulateEnemyCharacterData(Record& record, int playerLevel, const Constants& constantsProto,
                               const State::IGmtManager& gmtManager, const ValueCurveData& valueCurveData,
                               const State::IConditionalManager* conditionalManager, const BotData* botData);

    // The player's actor from the chosen characters (null entries stay unresolved), the synergy bonus and the
    // damage history. The gear attribute points are the registered player manager's (Singleton<IPlayerManager>)
    // when one is registered, even when it answers none; without one, the character data's.
    [[nodiscard]] static Ruvadi::Core::Result<void>
    PopulatePlayerCharacterData(Record& record, const Constants& constantsProto, CharacterInputs characterDataInputs,
                                const State::IGmtManager& gmtManager, const ValueCurveData& valueCurveData,
                                int healthDam, int shieldDam);

    // One entry per status effect template in the eleven databases, each a copy (a splash's target resolved in it).
    [[nodiscard]] static Ruvadi::Core::Result<void>
    PopulateStatusEffectReferences(Record& record, const State::IGmtManager& gmtManager);

    // Resolves the default splash and ricochet targets into activeConstantsProto, the caller's own copy.
    [[nodiscard]] static Ruvadi::Core::Result<void> ApplyCombatConstantsRefs(Constants& activeConstantsProto,
                                                                             const State::IGmtManager& gmtManager);

    // Copies of every proc template into ProcDatabase and of every in-combat consumable into the consumables
    // database, in store order.
    [[nodiscard]] static Ruvadi::Core::Result<void>
    PopulateProcAndConsumableDatabases(Record& record, const State::IGmtManager& gmtManager);

    // The whole record in one call: the databases, the status effects, the player (no damage) and the enemies at
    // the first input's level, with no condition service and no bot. The default targets are left to
    // ApplyCombatConstantsRefs.
    [[nodiscard]] static Ruvadi::Core::Result<void> PopulateReferences(Record& record, const Constants& constantsProto,
                                                                       CharacterInputs characterInputs,
                                                                       const State::IGmtManager& gmtManager,
                                                                       const ValueCurveData& valueCurveData);

    // Keeps the items whose consume effects carry tag; returns the same map.
    static VaultItems& GetConsumableByTag(Protos::Gmt::ConsumableEffectTag tag, VaultItems& allConsumables);
    // The full ids of the fight templates whose Tag is type, in store order.
    [[nodiscard]] static std::vector<std::string> GetCCODByTag(Protos::Gmt::Combat::CombatType type,
                                                               const State::IGmtManager& gmtManager);

    // The damage of an interrupted fight into team B: the current wave and, per touched enemy that spawns, its
    // damage. An enemy found in the data whose wave holds no such entry keeps no history (logged).
    static void UpdateCCODHistory(Record& record, const State::Rules::PartialMissionData& partialMissionData);
    [[nodiscard]] static std::optional<int> WasEnemyTouchedPreviously(const State::Rules::PartialMissionData& data,
                                                                      int enemyLivingID);

    // The index of the first version with tag, else 0.
    [[nodiscard]] static int GetIndexOfVersion(const Protos::Gmt::Combat::CharacterProto& characterProto,
                                               Protos::Gmt::Combat::CharacterVersionTags tags);
    [[nodiscard]] static Protos::Gmt::Combat::CharacterVersionTags
    GetCharacterTag(const Protos::Gmt::Combat::CharacterProtoWrapper& characterProtoWrapper);

    // Stat helpers, public for the screens that show the same figures.
    [[nodiscard]] static int
    GetAbilityEnergy(std::span<const Protos::Gmt::Combat::StartingEnergyWrapper> energyWrappers,
                     Protos::Gmt::Combat::CombatType type, int defaultValue);
    [[nodiscard]] static int GetMaxAbilityEnergy(std::span<const Protos::Gmt::Combat::MaxEnergyWrapper> energyWrappers,
                                                 Protos::Gmt::Combat::CombatType type);
    [[nodiscard]] static int GetMaxAbilityEnergy(std::span<const Protos::Gmt::Combat::MaxEnergyWrapper> energyWrappers,
                                                 Protos::Gmt::Combat::CombatType type, int defaultValue);
    [[nodiscard]] static std::vector<Protos::Gmt::Combat::SynergyBonusItem>
    GetSynergyBonusItemsForFaction(const Protos::Gmt::Combat::SynergyBonus& synergyBonus,
                                   Protos::Gmt::Combat::CombatTraits trait);
    [[nodiscard]] static float
    GetMultiplierForFactionCount(int numberOfChars, const Protos::Gmt::Combat::SynergyBonusItem& synergyBonusItem);
    static void ApplySynergyBuffsToCharacter(float multiplier, Protos::Gmt::Combat::CharacterProto& characterProto,
                                             Protos::Gmt::Combat::SynergyBonusStats synergyBonusStats);
    // A float stat as stored (CombatMath::TruncToIntInfinityLowest): toward zero; both infinities the most negative
    // int, NaN 0, others saturate.
    [[nodiscard]] static std::int32_t ToStat(float value);
};

} // namespace Ruvadi::Combat::Core
