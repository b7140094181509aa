#pragma once
// How a login with a token shared by the maker's other apps on the device ended.

#include <cstdint>

namespace Ruvadi::Boot
{

enum class SharedLoginResult : std::int32_t
{
    Unset = 0,
    NewPlayerSuccess = 1,
    ReturningPlayerSuccess = 2,
    NoValidToken = 3,
    Cancelled = 4,
    AuthorizationError = 5,
    FeatureDisabled = 6,
};

} // namespace Ruvadi::Boot
