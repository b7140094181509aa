#pragma once
// Fixed template ids. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct GmtConst
{
    static constexpr std::string_view CHARACTER_LEVELING_GMT_ID = "Default";
    static constexpr std::string_view POI_GLOBAL_SETTINGS_GMT_ID = "DefaultPoiSettings";
    static constexpr std::string_view NULL_FILE_NAME = "-- null --";
};

} // namespace Ruvadi::Core::Constants
