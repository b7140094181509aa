#pragma once
// The shared-login library's build environment.

#include <cstdint>

namespace Ruvadi::Core
{

enum class SharedLoginBuildEnvironment : std::int32_t
{
    Unset = 0,
    Dev = 1,
    Release = 2,
    Qa = 3,
    Dogfood = 4,
};

} // namespace Ruvadi::Core
