#pragma once
// What a channel listener answers after each call: stay subscribed, or unsubscribe itself.

#include <cstdint>

namespace Ruvadi::Core
{

enum class ChListenerResult : std::int32_t
{
    KeepListener = 0,
    RemoveListener = 1,
};

[[nodiscard]] constexpr const char* ToString(ChListenerResult result)
{
    return result == ChListenerResult::KeepListener ? "KeepListener" : "RemoveListener";
}

} // namespace Ruvadi::Core
