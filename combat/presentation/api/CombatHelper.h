#pragma once
// Small static helpers of combat: the combat templates by id, the spawn test of a wave or an enemy, and the
// difficulty class of a fight for the player's characters from the difficulty meter, graded by the meter's fill
// (the enemies' share of the strength): VERY_HARD from 0.9, HARD from 0.75, NORMAL from 0.45, EASY from 0.25, else
// VERY_EASY, and the character ids of the player's actor in the prepared fight. The effect pools a character brings
// are made and released by CharacterPooledObjects::SetupVFXPools and CleanupVFXPools. Reads the services in the
// locator at the moment of use. Main thread only.
//
//     const auto difficulty = CombatHelper::GetCombatDifficultyFromCcod(fight);
//     if (const auto* fight = CombatHelper::GetCombatCoreDataProtoById(combat.EncounterDetails->RefCcodCombatCoreData))
//         ...

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IDifficultyMeter.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/constants/GameConstants.h"
#include "platform/network/CharacterProtoWrapperExt.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatHelper
{
public:
    using CombatDifficulty = Ruvadi::Core::Constants::GameConstants::CombatDifficulty;

    [[nodiscard]] static constexpr CombatDifficulty DifficultyFromFill(float fillAmount)
    {
        if (fillAmount >= 0.9f)
            return CombatDifficulty::VERY_HARD;
        if (fillAmount >= 0.75f)
            return CombatDifficulty::HARD;
        if (fillAmount >= 0.45f)
            return CombatDifficulty::NORMAL;
        if (fillAmount >= 0.25f)
            return CombatDifficulty::EASY;
        return CombatDifficulty::VERY_EASY;
    }
    // Without a meter installed the fight cannot be weighed, so it counts as very hard rather than as easy.
    [[nodiscard]] static CombatDifficulty
    GetCombatDifficultyFromCcod(const Protos::Gmt::Combat::CombatCoreDataProto& fight)
    {
        const auto* meter = Ruvadi::Core::Singleton<IDifficultyMeter>::Get(); // none: a build without fights
        return DifficultyFromFill(meter != nullptr ? meter->FillAmount(fight) : 1.0f);
    }

    // The combat templates by id: none for an empty id (logged at Trace), a missing one or without a store.
    [[nodiscard]] static const Protos::Gmt::Combat::CombatCoreDataProto* GetCombatCoreDataProtoById(std::string_view id)
    {
        return Lookup<Protos::Gmt::Combat::CombatCoreDataProto>(
            id, "Failed to get combat core proto. Requested id is either null or empty");
    }
    [[nodiscard]] static const Protos::Gmt::Combat::CharacterProto* GetCombatCoreCharProtoById(std::string_view id)
    {
        return Lookup<Protos::Gmt::Combat::CharacterProto>(
            id, "Failed to get combat core character proto. Requested id is either null or empty");
    }
    [[nodiscard]] static const Protos::Gmt::Combat::CombatCoreCharacterVersion*
    GetCombatCoreCharVersionProtoById(std::string_view id)
    {
        return Lookup<Protos::Gmt::Combat::CombatCoreCharacterVersion>(
            id, "Failed to get combat core character version proto. Requested id is either null or empty");
    }

    // Whether a wave or enemy with this condition spawns: an empty condition reference or no case spawns; a
    // reference holds when the condition manager says so (a condition that cannot be evaluated does not; without
    // a condition manager nothing can be judged and the enemy spawns, as the fight builder has it).
    [[nodiscard]] static bool IsEnemySpawned(const Protos::Gmt::Combat::SpawningConditional& conditional)
    {
        using Case = Protos::Gmt::Combat::SpawningConditional::TypeOneofCase;
        switch (conditional.TypeCase())
        {
        case Case::RefCondToSpawn:
        {
            if (conditional.RefCondToSpawn().empty())
                return true;
            return Ruvadi::Core::Singleton<State::IConditionalManager>::Require().Holds(conditional.RefCondToSpawn(),
                                                                                        nullptr);
        }
        case Case::ShouldSpawn:
            return conditional.ShouldSpawn();
        default:
            return true;
        }
    }

    // The character ids of the player's actor in the prepared fight (team A's first wave, first row, first actor),
    // one per character entry in its order, empty for an entry without a character; none without a prepared fight
    // (or a fight whose team A has no actor).
    [[nodiscard]] static std::vector<std::string> GetAllAllyCharacters()
    {
        std::vector<std::string> ids;
        const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none: a build without fights
        const auto data = visuals != nullptr ? visuals->ActiveCombatData() : nullptr;
        if (data == nullptr || data->TeamA.empty() || data->TeamA.front().Rows.empty() ||
            data->TeamA.front().Rows.front().Actor.empty())
            return ids;
        for (const auto& character : data->TeamA.front().Rows.front().Actor.front().CharacterData)
            ids.push_back(Platform::Network::CharacterProtoWrapperExt::GetCharacterId(character));
        return ids;
    }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log()
    {
        static const Ruvadi::Core::LogGroup& s_log =
            Ruvadi::Core::LogGroup::Create("helpers.combat_helper", Ruvadi::Core::LogLevel::Error);
        return s_log;
    }

private:
    template <class T> static const T* Lookup(std::string_view id, const char* emptyText)
    {
        if (id.empty())
        {
            Log().Trace("{0}", emptyText);
            return nullptr;
        }
        return Ruvadi::Core::Singleton<State::IGmtManager>::Require().TryGet<T>(id);
    }
};

} // namespace Ruvadi::Combat::Presentation
