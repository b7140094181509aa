#pragma once
// The provider ids under which the login providers register and which the server session sends with each
// credential, and the credential message each one carries: the login providers' table. The fake servers keep their
// own list of the same ids (plugin/fakegame/FakeProviderIds.h). Any thread.

#include <array>
#include <optional>
#include <string_view>

namespace Corvane::Platform::Auth
{

class AuthProviderIds
{
public:
    static constexpr std::string_view Google = "google";
    static constexpr std::string_view Facebook = "facebook";
    static constexpr std::string_view Apple = "apple";
    static constexpr std::string_view SuperAwesome = "super_awesome";
    static constexpr std::string_view GuestLoginToken = "guest_login_token";
    static constexpr std::string_view SharedLoginToken = "cvx-shared-login-token";
    // Our own desktop development login: the developer token message of DeveloperTokenAuthSource.
    static constexpr std::string_view Developer = "developer";

    struct Credential
    {
        std::string_view ProviderId;
        std::string_view AuthSource;
        std::string_view Message;
    };

    static constexpr std::array<Credential, 7> kCredentials = {{
        {Google, "GoogleAuthSource", "GoogleToken"},
        {Facebook, "FacebookAuthSource", "FbTokenProto"},
        {Apple, "AppleAuthSource", "AppleToken"},
        {SuperAwesome, "SuperAwesomeAuthSource", "SuperAwesomeTokenProto"},
        {GuestLoginToken, "GuestAuthSource", "GuestLoginAuthToken"},
        {SharedLoginToken, "SharedLoginAuthSource", "CorvaneSharedLoginProto"},
        {Developer, "DeveloperTokenAuthSource", "DeveloperToken"},
    }};

    // The row of a provider id, or none for an id no provider uses.
    [[nodiscard]] static constexpr std::optional<Credential> Find(std::string_view providerId)
    {
        for (const auto& credential : kCredentials)
        {
            if (credential.ProviderId == providerId)
            {
                return credential;
            }
        }
        return std::nullopt;
    }
};

} // namespace Corvane::Platform::Auth
