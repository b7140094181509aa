#pragma once
// The difficulty class of a fight for the player's characters, from the difficulty meter: x = 1 - fill, and
// VERY_HARD from 0.9, HARD from 0.75, NORMAL from 0.45, EASY from 0.25, else VERY_EASY. Main thread only.
//
//     const auto difficulty = CombatHelper::GetCombatDifficultyFromCcod(fight);

#include "combat/presentation/api/IDifficultyMeter.h"
#include "core/Singleton.h"
#include "core/constants/GameConstants.h"

namespace Ruvadi::Combat::Presentation
{

class CombatHelper
{
public:
    using CombatDifficulty = Ruvadi::Core::Constants::GameConstants::CombatDifficulty;

    [[nodiscard]] static constexpr CombatDifficulty DifficultyFromFill(float fillAmount)
    {
        const float x = 1.0f - fillAmount;
        if (x >= 0.9f)
            return CombatDifficulty::VERY_HARD;
        if (x >= 0.75f)
            return CombatDifficulty::HARD;
        if (x >= 0.45f)
            return CombatDifficulty::NORMAL;
        if (x >= 0.25f)
            return CombatDifficulty::EASY;
        return CombatDifficulty::VERY_EASY;
    }
    // Without a meter installed the meter reads empty, so the fight counts as very hard rather than as easy.
    [[nodiscard]] static CombatDifficulty
    GetCombatDifficultyFromCcod(const Protos::Gmt::Combat::CombatCoreDataProto& fight)
    {
        const auto* meter = Ruvadi::Core::Singleton<IDifficultyMeter>::Get(); // none: a build without fights
        return DifficultyFromFill(meter != nullptr ? meter->FillAmount(fight) : 0.0f);
    }
};

} // namespace Ruvadi::Combat::Presentation
