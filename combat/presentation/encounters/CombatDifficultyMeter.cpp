/*
 * Weighs a fight against the player's line-up and gives the result as the fill of a meter.
 * FillAmount fetches the line-up, hands its members as plain pointers to the stat formulas and
 * turns an exception thrown there into a full meter.
 */
#include "combat/presentation/encounters/CombatDifficultyMeter.h"

#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "state/rules/CombatDifficultyMeterHelper.h"

#include <exception>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

void CombatDifficultyMeter::Create()
{
    Ruvadi::Core::Singleton<IDifficultyMeter>::Set(std::make_shared<CombatDifficultyMeter>());
}

const Ruvadi::Core::LogGroup& CombatDifficultyMeter::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.difficulty_meter", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

float CombatDifficultyMeter::FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const
{
    // Has to stay alive for the whole call: team holds only plain pointers to the characters that
    // this list owns.
    const auto lineUp = CharacterDataHelper::GetAllCharacterData(false);
    std::vector<const State::Rules::ICharacterData*> team;
    team.reserve(lineUp.size());
    for (const auto& member : lineUp)
        team.push_back(member.get());
    try
    {
        return State::Rules::CombatDifficultyMeterHelper::GetDifficultyFillAmount(fight, team);
    }
    catch (const std::exception& e)
    {
        Log().Error("The fight cannot be weighed, so it reads as the hardest: {0}", e.what());
        return 1.0f;
    }
}

} // namespace Ruvadi::Combat::Presentation
