#pragma once
// What a per-frame callback answers: call me again next frame, or remove me.

#include <cstdint>

namespace Ruvadi::Core
{

enum class RepeatCall : std::int32_t
{
    Again = 0,
    Done = 1,
};

[[nodiscard]] constexpr const char* ToString(RepeatCall call)
{
    return call == RepeatCall::Again ? "Again" : "Done";
}

} // namespace Ruvadi::Core
