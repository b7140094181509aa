#pragma once
// The per-play values a tween sequence reads: the element's map from key to a value of exactly the type the key
// carries, the key strings, and the typed reads. A read of a value held with another type fails (the update that
// carried it is reported as failed; nothing is converted and nothing throws); a key that is absent leaves the
// reader's own value as it is.
//
//     Core::Result<void> ImageFadeTween::SetContextualData(const ContextualData& data)
//     {
//         auto fadeIn = ReadContextualValue(data, ContextKeys::FADE_IN_KEY, _fadeIn);
//         if (!fadeIn)
//             return fadeIn;
//         return ReadContextualValue(data, ContextKeys::FADE_DURATION_KEY, _fadeDuration);
//     }

#include "core/Result.h"
#include "ui/framework/elements/TweenElement.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{

using ContextualValue = Framework::TweenContextualValue;
using ContextualData = Framework::TweenElementData::ContextualData;
using FloatPairList = std::vector<std::pair<float, float>>;
using IntList = std::vector<std::int32_t>;

// The keys the sequences read, with the type each carries.
struct ContextKeys
{
    static constexpr std::string_view FILL_FROM_KEY = "fill_from";         // float; a 3-vector for the scaled fill
    static constexpr std::string_view FILL_TO_KEY = "fill_to";             // float; a 3-vector for the scaled fill
    static constexpr std::string_view FADE_IN_KEY = "fade_in";             // bool
    static constexpr std::string_view FADE_DURATION_KEY = "fade_duration"; // float, seconds
    static constexpr std::string_view WAIT_BEFORE_FADE_KEY = "wait_before_fade";           // float, seconds
    static constexpr std::string_view GRADIENT_COLOR1_CONTEXT = "gradient_color1";         // colour
    static constexpr std::string_view GRADIENT_COLOR2_CONTEXT = "gradient_color2";         // colour
    static constexpr std::string_view GRADIENT_COLOR3_CONTEXT = "gradient_color3";         // colour
    static constexpr std::string_view GRADIENT_COLOR4_CONTEXT = "gradient_color4";         // colour
    static constexpr std::string_view CONTEXT_ENDPOS = "EndPos";                           // 3-vector, world position
    static constexpr std::string_view ScrollIndexKey = "scroll_index";                     // int
    static constexpr std::string_view ForceJumpKey = "force_jump";                         // bool
    static constexpr std::string_view INCREMENT_START_VALUE_KEY = "increment_start_value"; // int
    static constexpr std::string_view INCREMENT_BY_VALUE_KEY = "increment_by_value";       // int
    static constexpr std::string_view HITS_KEY = "Hits";                                   // int
    static constexpr std::string_view OPEN = "OPEN";                                       // bool
    static constexpr std::string_view QUICK = "QUICK";                                     // bool
    static constexpr std::string_view TYPE = "TYPE";             // int (the value of a transition action enumeration)
    static constexpr std::string_view TWEEN_IN_KEY = "tween_in"; // bool
    static constexpr std::string_view TweenInKey = "popup_tween_in";                           // bool
    static constexpr std::string_view RosterIndexKey = "roster_index";                         // int
    static constexpr std::string_view NUM_STARS_KEY = "num_stars";                             // int
    static constexpr std::string_view PROGRESS_BAR_TWEEN_INFO_KEY = "progress_bar_tween_info"; // FloatPairList
    static constexpr std::string_view MAIN_REWARD_QUANTITY_INFO_KEY = "main_reward_quantity_tween_info"; // IntList
};

// The name of the type a value holds ("bool", "int", "float", "vector2", "vector3", "colour", "string", "int list",
// "float pair list"), for messages.
[[nodiscard]] std::string_view ContextualTypeName(const ContextualValue& value);
template <typename T> [[nodiscard]] constexpr std::string_view ContextualTypeName();

// The value under key when it holds a T; null when the key is absent; an InvalidInput error naming the key and both
// types when it holds another type. The pointer is valid while the map is.
template <typename T>
[[nodiscard]] Core::Result<const T*> FindContextualValue(const ContextualData& data, std::string_view key);

// Copies the value under key into target when it holds a T; leaves target as it is when the key is absent; fails as
// FindContextualValue does, target unchanged.
template <typename T>
[[nodiscard]] Core::Result<void> ReadContextualValue(const ContextualData& data, std::string_view key, T& target);

namespace Detail
{
[[nodiscard]] Core::Error WrongContextualType(std::string_view key, std::string_view expected,
                                              const ContextualValue& held);
} // namespace Detail

template <typename T> constexpr std::string_view ContextualTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, Engine::Vector2>)
        return "vector2";
    else if constexpr (std::is_same_v<T, Engine::Vector3>)
        return "vector3";
    else if constexpr (std::is_same_v<T, Engine::Color>)
        return "colour";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, IntList>)
        return "int list";
    else
    {
        static_assert(std::is_same_v<T, FloatPairList>, "not a contextual value type");
        return "float pair list";
    }
}

template <typename T> Core::Result<const T*> FindContextualValue(const ContextualData& data, std::string_view key)
{
    const auto found = data.find(key);
    if (found == data.end())
        return static_cast<const T*>(nullptr);
    if (const T* value = std::get_if<T>(&found->second))
        return value;
    return Detail::WrongContextualType(key, ContextualTypeName<T>(), found->second);
}

template <typename T>
Core::Result<void> ReadContextualValue(const ContextualData& data, std::string_view key, T& target)
{
    auto found = FindContextualValue<T>(data, key);
    if (!found)
        return found.Error();
    if (*found != nullptr)
        target = **found;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
