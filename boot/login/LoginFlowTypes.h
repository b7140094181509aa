#pragma once
// The login flow's enumerations: the pre-login steps in their order, the path a player takes (new or existing
// account) and the login providers the screens offer. Plain values.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Boot::Login
{

enum class PreLoginStateOrder : std::int32_t
{
    Unset = 0,
    AgeGate = 1,
    TermsOfService = 2,
    AccountChoice = 3,
    LoginChoiceState = 4,
};

enum class LoginPath : std::int32_t
{
    Unknown = 0,
    ExistingPlayer = 1,
    NewPlayer = 2,
};

enum class AuthTokenProvider : std::int32_t
{
    None = 0,
    Google = 1,
    Facebook = 2,
    SuperAwesome = 3,
    Apple = 4,
    Developer = 5,
    Guest = 6,
};

[[nodiscard]] constexpr std::string_view ToString(AuthTokenProvider provider)
{
    switch (provider)
    {
    case AuthTokenProvider::None:
        return "None";
    case AuthTokenProvider::Google:
        return "Google";
    case AuthTokenProvider::Facebook:
        return "Facebook";
    case AuthTokenProvider::SuperAwesome:
        return "SuperAwesome";
    case AuthTokenProvider::Apple:
        return "Apple";
    case AuthTokenProvider::Developer:
        return "Developer";
    case AuthTokenProvider::Guest:
        return "Guest";
    }
    return "Unknown";
}

} // namespace Ruvadi::Boot::Login
