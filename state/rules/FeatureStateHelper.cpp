/*
 * Maps between features and text with two fixed tables, one searched by screen id for a single
 * feature, the other scanned in full to spell out a set of flags.
 */
#include "state/rules/FeatureStateHelper.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Ruvadi::State::Rules
{

FeatureState FeatureStateHelper::GetFeatureStateBasedOnScreen(std::string_view screenId)
{
    // Several screens may share a feature, as the two campaign screens do. The array size is
    // written out, so it has to change along with the entries.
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

std::string FeatureStateHelper::Name(FeatureState feature)
{
    // The order of this table is the order of the names in the result, whatever the numeric values
    // of the flags.
    static constexpr std::array<std::pair<FeatureState, std::string_view>, 12> kNames{{
        {FeatureState::Campaign, "Campaign"},
        {FeatureState::Cinematic, "Cinematic"},
        {FeatureState::Combat, "Combat"},
        {FeatureState::RiftRescue, "RiftRescue"},
        {FeatureState::Incident, "Incident"},
        {FeatureState::Map, "Map"},
        {FeatureState::Roster, "Roster"},
        {FeatureState::POIScreen, "POIScreen"},
        {FeatureState::MissionScreen, "MissionScreen"},
        {FeatureState::ARHeroReveal, "ARHeroReveal"},
        {FeatureState::PlayerProfile, "PlayerProfile"},
        {FeatureState::CombatCharacterSelect, "CombatCharacterSelect"},
    }};
    std::string names;
    for (const auto& [bit, name] : kNames)
        if ((static_cast<std::int32_t>(feature) & static_cast<std::int32_t>(bit)) != 0)
        {
            // The separator goes in front of every name but the first, so none is left at the end.
            if (!names.empty())
                names += '|';
            names += name;
        }
    // Bits that the table does not list add nothing, so a set made only of such bits also reads
    // "None".
    return names.empty() ? "None" : names;
}

} // namespace Ruvadi::State::Rules
