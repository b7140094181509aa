/*
 * Supplies compile-time text only and neither builds nor parses a link, so changing a value here
 * changes the link text for code that uses these names, while links already written out keep the
 * old spelling.
 */
#pragma once
// The vocabulary of in-game navigation links: "ruvadi://action=OPEN_SHOP;id=..." and the parameters they carry.

#include <string_view>

namespace Ruvadi::State
{

struct NavigationConstants
{
    static constexpr std::string_view NAVIGATION_PARAM_ACTION = "action";
    static constexpr std::string_view NAVIGATION_PARAM_ID = "id";
    static constexpr std::string_view NAVIGATION_PARAM_CAMPAIGN_CHAPTER = "chapter";
    static constexpr std::string_view NAVIGATION_PARAM_CAMPAIGN_DIFFICULTY = "difficulty";
    static constexpr std::string_view NAVIGATION_PARAM_CAMPAIGN_MISSION = "mission";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_MAP = "OPEN_MAP";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_HOME = "OPEN_HOME";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_CAMPAIGN_DETAILS = "OPEN_CAMPAIGN_DETAILS";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_SHOP = "OPEN_SHOP";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_MISSION = "OPEN_MISSION";
    static constexpr std::string_view NAVIGATION_ACTION_OPEN_COMBAT_LOADOUT = "OPEN_COMBAT_LOADOUT";
    static constexpr std::string_view URL_DIVIDER = "://";
    static constexpr std::string_view DEEP_LINK_SCHEMA = "ruvadi";
    // Separates whole pairs, where VALUE_DIVIDER splits key from value inside one:
    // "chapter=2;mission=3" is two pairs.
    static constexpr char ARGUMENT_DIVIDER = ';';
    static constexpr char VALUE_DIVIDER = '=';
};

} // namespace Ruvadi::State
