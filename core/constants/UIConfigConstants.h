#pragma once
// Asset ids of UI configuration objects. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct UIConfigConstants
{
    static constexpr std::string_view TOASTS_CONFIG_ASSET_ID = "toasts_config";
    static constexpr std::string_view COLOR_CONFIG_ASSET_ID = "color_config";
};

} // namespace Ruvadi::Core::Constants
