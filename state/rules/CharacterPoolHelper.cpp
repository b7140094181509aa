/*
 * Overwrites parts of a fight template with draws from pools, and separately narrows the roster by
 * a condition. The fill walks TeamB beside the encounter's details, matching them by position, and
 * passes one randomizer through the whole walk: level, then character for each slot, and the
 * environment last. That order is part of the result, since a draw added, dropped or moved can
 * change what the later ones yield for the same seed.
 */
#include "state/rules/CharacterPoolHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/heroes/CharacterPool.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/PoolRandomizer.h"

namespace Ruvadi::State::Rules
{
namespace
{

using Protos::Gmt::EncounterCombatType;
using Wrapper = Protos::Gmt::Combat::CharacterProtoWrapper;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.character_pool", Core::LogLevel::Error);
    return s_log;
}

template <class T> const T* At(const std::vector<T>& list, std::size_t index)
{
    // The details may have fewer waves, rows or actors than the fight. With two detail waves, w =
    // 2 gives null here instead of reading past the end.
    return index < list.size() ? &list[index] : nullptr;
}

} // namespace

bool CharacterPoolHelper::ShouldUseCharacterPooling(EncounterCombatType type)
{
    return type == EncounterCombatType::CCO_ECT_FACTION_BASE || type == EncounterCombatType::CCO_ECT_CRIME_SCENE;
}

void CharacterPoolHelper::PopulateDetailsFromEncounterPool(
    Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto,
    const Protos::Gmt::EncounterCombatProto& encounterCombatProto, PoolRandomizer& randomizer,
    const IGmtManager& gmtManager, int playerLevel, const IValueCurveManager& valueCurveManager)
{
    if (!encounterCombatProto.EncounterDetails.HasValue())
        return;
    const auto& details = encounterCombatProto.EncounterDetails.Get();
    if (!ShouldUseCharacterPooling(details.EncounterCombatType))
        return;
    for (std::size_t w = 0; w < combatCoreDataProto.TeamB.size(); ++w)
    {
        auto& wave = combatCoreDataProto.TeamB[w];
        const auto* waveDetails = At(details.EnemyDetailsWaves, w);
        for (std::size_t r = 0; r < wave.Rows.size(); ++r)
        {
            auto& row = wave.Rows[r];
            // Null is handed down: a missing wave gives a null row, and that a null slot, so the
            // one test on slotDetails covers all three levels.
            const auto* rowDetails = waveDetails != nullptr ? At(waveDetails->Rows, r) : nullptr;
            for (std::size_t a = 0; a < row.Actor.size(); ++a)
            {
                const auto* slotDetails = rowDetails != nullptr ? At(rowDetails->Actors, a) : nullptr;
                if (slotDetails == nullptr)
                {
                    Log().Error("enemy slot {0}.{1}.{2} has no pool details: it keeps its template character", w, r, a);
                    continue;
                }
                auto& actor = row.Actor[a];
                if (actor.CharacterData.empty())
                {
                    Log().Error("enemy slot {0}.{1}.{2} has no character entry to fill", w, r, a);
                    continue;
                }
                // Fetched before the slot is touched and for every kind of entry, so a missing
                // pool throws even where no character would be drawn. Slots filled earlier in the
                // walk keep their changes when that happens.
                const auto& pool = gmtManager.Get<Ruvadi::Gmt::CharacterPoolProto>(slotDetails->RefCpCharacterPool);
                auto& entry = actor.CharacterData.front();
                static const Protos::Gmt::EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType kNoRule;
                const auto& rule =
                    slotDetails->LevelDifficulty.HasValue() ? slotDetails->LevelDifficulty.Get() : kNoRule;
                // Set ahead of the case test below, so entries that are not plain characters get a
                // level too, and a slot whose pool turns out empty keeps its new level with its
                // old character.
                entry.CharacterLevel.Mutable().SetCharacterLevel(
                    randomizer.GetLevel(rule, gmtManager, playerLevel, valueCurveManager));
                if (entry.OneofCharacterCase() != Wrapper::OneofCharacterOneofCase::Character)
                    continue;
                const auto drawn = randomizer.FetchRandomCharacterFromPool(pool, gmtManager);
                if (!drawn)
                {
                    Log().Error("character pool '{0}' is empty: enemy slot {1}.{2}.{3} keeps its template character",
                                slotDetails->RefCpCharacterPool, w, r, a);
                    continue;
                }
                // Id and tag are replaced together, because a version is looked up by its tag
                // within the character's own template; a new id with the old tag could find none.
                auto& character = entry.MutableCharacter();
                character.RefCcocCharacterId = drawn->Ref_Character;
                character.VersionTag = drawn->Version_Tag;
            }
        }
    }
    const auto& environments = gmtManager.Get<Protos::Gmt::EnvironmentPoolProto>(details.RefCcoepEnvironmentPool);
    if (auto environment = randomizer.FetchRandomEnvironment(environments, gmtManager))
        combatCoreDataProto.RefEnvEnvironmentName = std::move(*environment);
    else
        Log().Error("environment pool '{0}' is empty: the fight keeps its environment",
                    details.RefCcoepEnvironmentPool);
}

std::vector<std::string> CharacterPoolHelper::FilterRoster(std::string_view conditionalId)
{
    const auto& roster = Core::Singleton<IRosterManager>::Require();
    auto unlocked = roster.GetUnlockedCharacterKeysSet(false);
    // An empty id returns the unlocked set even when it is empty; the fallback at the end is
    // reached only with a condition id.
    if (conditionalId.empty())
        return unlocked;
    const auto& gmt = Core::Singleton<IGmtManager>::Require();
    if (const auto* condition = gmt.TryGet<Protos::Gmt::ConditionalProto>(conditionalId))
    {
        auto meeting =
            Core::Singleton<IConditionalManager>::Require().FilterCharacterSetByCondition(unlocked, *condition);
        if (!meeting.empty())
            return meeting;
    }
    else if (!unlocked.empty())
        return unlocked;
    // Two ways lead here: the condition exists but no unlocked character meets it, or it does not
    // exist and nothing is unlocked.
    return roster.GetAllPlayableCharacterKeysSet();
}

} // namespace Ruvadi::State::Rules
