#pragma once
// Id formats and text keys of faction bases. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct POIConstants
{
    static constexpr std::string_view FactionBaseLevelGmtFormat = "{0}_Level_{1}";
    static constexpr std::string_view FactionBaseIconFormat = "UI_Icon_{0}_Faction";
    static constexpr std::string_view FactionBaseBackgroundFormat = "UI_Faction_Background_{0}";
    static constexpr std::string_view DefaultFactionBackgroundAddress = "UI_Faction_Background_Grollax";
    static constexpr std::string_view TotalContributionTxtLocKey =
        "UI.PoiOverview.FactionSelection.faction_select.total_contribution_txt";
    static constexpr std::string_view HijackedByTxtLocKey =
        "UI.POIOverview.faction_landing_controller.hijacked_by_text";
    static constexpr std::string_view LoadingScreenTxtLocKey =
        "UI.PoiOverview.faction_landing_controller.faction_base_loading_screen_txt";
};

} // namespace Ruvadi::Core::Constants
