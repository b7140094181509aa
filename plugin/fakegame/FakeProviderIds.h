#pragma once
// The provider ids under which the fake server takes credentials, as a session sends them with each credential; the
// server's own list, kept beside the accounts that answer them. Any thread.

#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

struct FakeProviderIds
{
    static constexpr std::string_view Google = "google";
    static constexpr std::string_view Facebook = "facebook";
    static constexpr std::string_view Apple = "apple";
    static constexpr std::string_view SuperAwesome = "super_awesome";
    static constexpr std::string_view GuestLoginToken = "guest_login_token";
    static constexpr std::string_view SharedLoginToken = "cvx-shared-login-token";
    // The desktop development login's developer token.
    static constexpr std::string_view Developer = "developer";
};

} // namespace Ruvadi::Plugin::FakeGame
