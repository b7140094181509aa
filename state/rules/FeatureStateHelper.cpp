#include "state/rules/FeatureStateHelper.h"

#include <array>
#include <utility>

namespace Ruvadi::State::Rules
{

FeatureState FeatureStateHelper::GetFeatureStateBasedOnScreen(std::string_view screenId)
{
    static constexpr std::array<std::pair<std::string_view, FeatureState>, 10> kScreens = {{
        {"campaigndetails", FeatureState::Campaign},
        {"campaignlist", FeatureState::Campaign},
        {"combatvisuals", FeatureState::Combat},
        {"heroics", FeatureState::RiftRescue},
        {"map", FeatureState::Map},
        {"roster", FeatureState::Roster},
        {"poioverview", FeatureState::POIScreen},
        {"missions", FeatureState::MissionScreen},
        {"playerprofile", FeatureState::PlayerProfile},
        {"combatcharacterselect", FeatureState::CombatCharacterSelect},
    }};
    for (const auto& [id, state] : kScreens)
        if (id == screenId)
            return state;
    return FeatureState::None;
}

} // namespace Ruvadi::State::Rules
