#pragma once
// Keys of the contextual values handed to tween sequences. Fixed values; text keys and ids are case-sensitive and "{0}"
// marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct TweenContextualDataConst
{
    static constexpr std::string_view TEXT_INCREMENT_START_KEY = "increment_start_value";
    static constexpr std::string_view TEXT_INCREMENT_BY_VALUE_KEY = "increment_by_value";
    static constexpr std::string_view FADE_IN_KEY = "fade_in";
    static constexpr std::string_view FADE_DURATION_KEY = "fade_duration";
    static constexpr std::string_view FILL_FROM_KEY = "fill_from";
    static constexpr std::string_view FILL_TO_KEY = "fill_to";
};

} // namespace Ruvadi::Core::Constants
