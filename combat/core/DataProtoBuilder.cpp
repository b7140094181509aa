/*
 * Fills combat records with the data a fight needs and answers small lookups on that data. The
 * Populate operations and ApplyCombatConstantsRefs run a short-lived BuilderImpl on a copy through
 * OnCopy and return its outcome, so a failed run leaves the caller's object as it was.
 * GetConsumableByTag, UpdateCCODHistory and ApplySynergyBuffsToCharacter instead change their
 * argument in place, with no such rollback. The remaining functions only read their input and
 * return a value, falling back to a default, an empty list or no value when nothing matches.
 */
#include "combat/core/DataProtoBuilder.h"

#include "combat/core/BotData.h"
#include "combat/core/DataProtoBuilderImpl.h"
#include "core/LogGroup.h"
#include "state/api/IGmtManager.h"
#include "state/rules/CombatMath.h"
#include "state/rules/ICharacterData.h"

#include <exception>
#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{

using Ruvadi::Core::ErrorCode;
using Fail = Ruvadi::Core::Result<void>;

const Ruvadi::Core::LogGroup& Log()
{
    // A local static is built on the first call, so it does not depend on the order in which
    // static objects of other source files are initialised.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.data_proto_builder", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

// Runs one operation on a copy of target; the copy replaces target only when the operation succeeded.
template <class T, class Op> Fail OnCopy(T& target, Op&& op)
{
    // The operation may stop halfway, because only the copy is then half written. The price is a
    // full copy of target per call. On success the contents of target are replaced, so references
    // the caller held into them must be fetched again.
    T copy = target;
    auto done = BuilderImpl::Guard([&] { op(copy); });
    if (done)
        target = std::move(copy);
    return done;
}

} // namespace

Fail DataProtoBuilder::PopulateEnemyCharacterData(Record& record, int playerLevel, const Constants& constantsProto,
                                                  const State::IGmtManager& gmtManager,
                                                  const ValueCurveData& valueCurveData,
                                                  const State::IConditionalManager* conditionalManager,
                                                  const BotData* botData)
{
    return OnCopy(record,
                  [&](Record& r)
                  {
                      // The builder is made inside the guarded operation, so its construction is
                      // covered by Guard as well as the work itself. conditionalManager and
                      // botData are pointers and may be null, which is how PopulateReferences runs
                      // the same step.
                      BuilderImpl impl(gmtManager, valueCurveData);
                      impl.Enemies(r, playerLevel, constantsProto, conditionalManager, botData);
                  });
}

Fail DataProtoBuilder::PopulatePlayerCharacterData(Record& record, const Constants& constantsProto,
                                                   CharacterInputs characterDataInputs,
                                                   const State::IGmtManager& gmtManager,
                                                   const ValueCurveData& valueCurveData, int healthDam, int shieldDam)
{
    return OnCopy(record,
                  [&](Record& r)
                  {
                      BuilderImpl impl(gmtManager, valueCurveData);
                      impl.Player(r, constantsProto, characterDataInputs, healthDam, shieldDam);
                  });
}

Fail DataProtoBuilder::PopulateStatusEffectReferences(Record& record, const State::IGmtManager& gmtManager)
{
    // The braces pass an empty ValueCurveData, a temporary that lives until the end of this full
    // expression. Keeping the call chained to the construction keeps it alive while StatusEffects
    // runs; a named builder would outlive it.
    return OnCopy(record, [&](Record& r) { BuilderImpl(gmtManager, {}).StatusEffects(r); });
}

Fail DataProtoBuilder::ApplyCombatConstantsRefs(Constants& activeConstantsProto, const State::IGmtManager& gmtManager)
{
    // Here the constants themselves are the object copied and replaced, not a record.
    return OnCopy(activeConstantsProto, [&](Constants& k) { BuilderImpl(gmtManager, {}).ConstantsTargets(k); });
}

Fail DataProtoBuilder::PopulateProcAndConsumableDatabases(Record& record, const State::IGmtManager& gmtManager)
{
    return OnCopy(record, [&](Record& r) { BuilderImpl(gmtManager, {}).Databases(r); });
}

Fail DataProtoBuilder::PopulateReferences(Record& record, const Constants& constantsProto,
                                          CharacterInputs characterInputs, const State::IGmtManager& gmtManager,
                                          const ValueCurveData& valueCurveData)
{
    // All four steps work on one copy, so a failure in the last one also discards what the first
    // three wrote. Calling the separate Populate functions in turn would instead keep the steps
    // that had succeeded.
    return OnCopy(record,
                  [&](Record& r)
                  {
                      BuilderImpl impl(gmtManager, valueCurveData);
                      // The steps share r, so each sees what the ones before it wrote: databases,
                      // status effects, player, then enemies. Keep this order when adding a step.
                      impl.Databases(r);
                      impl.StatusEffects(r);
                      impl.Player(r, constantsProto, characterInputs, 0, 0);
                      // Enemies are built for the level of the first character input: inputs of
                      // levels 12 and 30 give 12. With no inputs, or a null first one, the level
                      // comes from the value curve data. The empty test must come first, since
                      // reading element 0 of an empty span is undefined.
                      const int level = characterInputs.empty() || characterInputs[0] == nullptr
                                            ? valueCurveData.PlayerLevel
                                            : characterInputs[0]->Level();
                      impl.Enemies(r, level, constantsProto, nullptr, nullptr);
                  });
}

DataProtoBuilder::VaultItems& DataProtoBuilder::GetConsumableByTag(Protos::Gmt::ConsumableEffectTag tag,
                                                                   VaultItems& allConsumables)
{
    // Keys are gathered first and erased after the loop, because erasing during the walk would
    // disturb the iteration. They are copied as strings, so they stay valid while their entries go
    // away.
    std::vector<std::string> drop;
    for (const auto& entry : allConsumables)
    {
        const auto& item = entry.Value;
        bool keep = false;
        // The case is tested before ConsumeEffects is read. An item of another kind, or one
        // without the tag, keeps false and is dropped from the caller's own map; the returned
        // reference is that same map.
        if (item.TypeCase() == Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
            for (const auto t : item.ConsumeEffects().Tags)
                keep = keep || t == tag;
        if (!keep)
            drop.push_back(entry.Key);
    }
    for (const auto& key : drop)
        allConsumables.Erase(key);
    return allConsumables;
}

std::vector<std::string> DataProtoBuilder::GetCCODByTag(Protos::Gmt::Combat::CombatType type,
                                                        const State::IGmtManager& gmtManager)
{
    std::vector<std::string> ids;
    // Walks every record the manager holds on each call, and the ids come back in the manager's
    // order.
    for (const auto& [id, fight] : gmtManager.GetAll<Record>())
        if (fight.Tag == type)
            ids.emplace_back(id);
    return ids;
}

// Gives the position inside whichever wave's list holds the id first, without saying which wave
// that was. Position 0 is a valid answer, so test the optional itself and not the number.
std::optional<int> DataProtoBuilder::WasEnemyTouchedPreviously(const State::Rules::PartialMissionData& data,
                                                               int enemyLivingID)
{
    for (const auto& [wave, list] : data.PersistentEnemyData)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].living_id == enemyLivingID)
                return static_cast<int>(i);
    return std::nullopt;
}

void DataProtoBuilder::UpdateCCODHistory(Record& record, const State::Rules::PartialMissionData& partialMissionData)
{
    using Spawn = Protos::Gmt::Combat::SpawningConditional::TypeOneofCase;
    record.CurrentWaveTeamB = partialMissionData.CurrentWave;
    // Living ids are not stored in the record but counted here from 1, over waves, then rows, then
    // actors. With three actors in the first wave, the second actor of the next wave is 5. The ids
    // in the saved data must come from the same count, or damage lands on the wrong enemy.
    int livingId = 0;
    for (std::size_t wave = 0; wave < record.TeamB.size(); ++wave)
        for (auto& row : record.TeamB[wave].Rows)
            for (auto& actor : row.Actor)
            {
                // Counted before any continue, so an actor that is skipped still uses up its id
                // and the later ones keep theirs.
                ++livingId;
                // Every actor gets a fresh, empty history before the tests, so damage from an
                // earlier call does not stay on an actor that now has none.
                actor.ActorHistoryData = Protos::Gmt::Combat::CombatCoreDataProto_ActorHistoryData();
                const auto at = WasEnemyTouchedPreviously(partialMissionData, livingId);
                // HasValue guards the dereferences after it. Only a condition holding the plain
                // ShouldSpawn flag set to true counts; an actor with no condition or another kind
                // gets no history.
                const bool spawns = actor.ShouldSpawn.HasValue() &&
                                    actor.ShouldSpawn->TypeCase() == Spawn::ShouldSpawn &&
                                    actor.ShouldSpawn->ShouldSpawn();
                if (!at || !spawns)
                    continue;
                const auto list = partialMissionData.PersistentEnemyData.find(static_cast<std::int32_t>(wave));
                // The end test comes first, because list->second may not be read when the wave has
                // no list.
                if (list == partialMissionData.PersistentEnemyData.end() ||
                    static_cast<std::size_t>(*at) >= list->second.size())
                {
                    // The position was found in another wave's list: this wave's list cannot answer it.
                    Log().Warning("enemy {0} of wave {1}: no damage entry {2} in its wave's data; no history read",
                                  livingId, wave, *at);
                    continue;
                }
                const auto& entry = list->second[static_cast<std::size_t>(*at)];
                actor.ActorHistoryData.Mutable().HealthDamage = entry.health_damage;
                actor.ActorHistoryData.Mutable().ShieldDamage = entry.shield_damage;
            }
}

// Returns 0 both for a match in first place and for no match, so an unknown tag selects the first
// version. A caller that indexes with the result needs a non-empty Version list.
int DataProtoBuilder::GetIndexOfVersion(const Protos::Gmt::Combat::CharacterProto& characterProto,
                                        Protos::Gmt::Combat::CharacterVersionTags tags)
{
    for (std::size_t i = 0; i < characterProto.Version.size(); ++i)
        if (characterProto.Version[i].Tag == tags)
            return static_cast<int>(i);
    return 0;
}

Protos::Gmt::Combat::CharacterVersionTags
DataProtoBuilder::GetCharacterTag(const Protos::Gmt::Combat::CharacterProtoWrapper& w)
{
    using C = Protos::Gmt::Combat::CharacterProtoWrapper::OneofCharacterOneofCase;
    switch (w.OneofCharacterCase())
    {
    case C::Avatar:
        return w.Avatar().VersionTag;
    case C::Character:
        return w.Character().VersionTag;
    case C::BotPreset:
        return w.BotPreset().VersionTag;
    case C::AvatarAlly:
        return w.AvatarAlly().VersionTag;
    case C::PlayerVariant:
        return w.PlayerVariant().VersionTag;
    // Also covers a wrapper with no character set.
    default:
        return Protos::Gmt::Combat::CharacterVersionTags::CCO_DEFAULT_COLLECTIBLE;
    }
}

// An entry for the exact type beats a general one, which beats defaultValue, wherever they stand
// in the list.
int DataProtoBuilder::GetAbilityEnergy(std::span<const Protos::Gmt::Combat::StartingEnergyWrapper> energyWrappers,
                                       Protos::Gmt::Combat::CombatType type, int defaultValue)
{
    int value = defaultValue;
    for (const auto& e : energyWrappers)
        if (e.CombatType == Protos::Gmt::Combat::CombatType::CCO_GENERAL)
        {
            value = e.Energy;
            break;
        }
    // There is no break here, so the last entry of the type wins, while the loop above takes the
    // first general one. With general 20 and then 30 and 50 for the type, the result is 50. Asking
    // for CCO_GENERAL itself therefore yields the last general entry.
    for (const auto& e : energyWrappers)
        if (e.CombatType == type)
            value = e.Energy;
    return value;
}

int DataProtoBuilder::GetMaxAbilityEnergy(std::span<const Protos::Gmt::Combat::MaxEnergyWrapper> energyWrappers,
                                          Protos::Gmt::Combat::CombatType type)
{
    // Zero stands for no matching entry. An exact entry replaces the general one even when it is
    // smaller: general 100 and type 80 give 80.
    int value = 0;
    for (const auto& e : energyWrappers)
        if (e.CombatType == Protos::Gmt::Combat::CombatType::CCO_GENERAL)
        {
            value = e.MaxEnergy;
            break;
        }
    for (const auto& e : energyWrappers)
        if (e.CombatType == type)
            value = e.MaxEnergy;
    return value;
}

int DataProtoBuilder::GetMaxAbilityEnergy(std::span<const Protos::Gmt::Combat::MaxEnergyWrapper> energyWrappers,
                                          Protos::Gmt::Combat::CombatType type, int defaultValue)
{
    const int value = GetMaxAbilityEnergy(energyWrappers, type);
    // A maximum below 1 counts as not given, so an entry that says 0 also yields defaultValue.
    return value < 1 ? defaultValue : value;
}

std::vector<Protos::Gmt::Combat::SynergyBonusItem>
DataProtoBuilder::GetSynergyBonusItemsForFaction(const Protos::Gmt::Combat::SynergyBonus& synergyBonus,
                                                 Protos::Gmt::Combat::CombatTraits trait)
{
    // The matches are copies in list order; changing them does not touch synergyBonus.
    std::vector<Protos::Gmt::Combat::SynergyBonusItem> items;
    for (const auto& item : synergyBonus.FactionBonuses)
        if (item.CombatTrait == trait)
            items.push_back(item);
    return items;
}

float DataProtoBuilder::GetMultiplierForFactionCount(int numberOfChars, const Protos::Gmt::Combat::SynergyBonusItem& i)
{
    switch (numberOfChars)
    {
    case 2:
        return i.SameFaction2;
    case 3:
        return i.SameFaction3;
    case 4:
        return i.SameFaction4;
    case 5:
        return i.SameFaction5;
    case 6:
        return i.SameFaction6;
    case 7:
        return i.SameFaction7;
    case 8:
        return i.SameFaction8;
    case 9:
        return i.SameFaction9;
    case 10:
        return i.SameFaction10;
    // Counts below 2 or above 10 have no entry and give the neutral factor: 11 characters get 1.0,
    // not the rate for 10.
    default:
        return 1.0f;
    }
}

void DataProtoBuilder::ApplySynergyBuffsToCharacter(float multiplier, Protos::Gmt::Combat::CharacterProto& character,
                                                    Protos::Gmt::Combat::SynergyBonusStats stat)
{
    using S = Protos::Gmt::Combat::SynergyBonusStats;
    // Stat 1 is the maximum health, 3 the shield; boost 2 the synergy attack, 3 the synergy defense. A list too
    // short for the entry (a character without its stats) is left alone.
    const auto scale = [&](std::size_t entry)
    {
        // Scales the stored value, so calls add up: health 1000 with multiplier 1.5 becomes 1500,
        // and 2250 after a second call. Apply each bonus once per freshly built character.
        if (entry < character.CharacterStat.size())
            character.CharacterStat[entry] = ToStat(static_cast<float>(character.CharacterStat[entry]) * multiplier);
    };
    const auto boost = [&](std::size_t entry)
    {
        // Stores the multiplier itself instead of scaling the old value, so a second call replaces
        // the first and does not compound like the stats above.
        if (entry < character.UpgradeBoost.size())
            character.UpgradeBoost[entry] = multiplier;
    };
    switch (stat)
    {
    case S::CCO_FB_MAX_HEALTH:
        scale(1);
        break;
    case S::CCO_FB_MAX_SHIELDS:
        scale(3);
        break;
    case S::CCO_FB_ATTACK:
        boost(2);
        break;
    case S::CCO_FB_DEFENSE:
        boost(3);
        break;
    default:
        break;
    }
}

std::int32_t DataProtoBuilder::ToStat(float value)
{
    // Goes through CombatMath because a plain cast of a float outside the int range is undefined
    // in C++.
    return State::Rules::CombatMath::TruncToIntInfinityLowest(value);
}

} // namespace Ruvadi::Combat::Core
