#pragma once
// The claims of a kid-safe access token, read without checking its signature: they gate the login on this client
// only, and the service's servers enforce parental verification and permissions themselves. Any thread.
//
//     if (auto claims = SuperAwesomeParsedToken::FromJWT(accessToken); claims && claims->IsParentVerified) { ... }

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

struct SuperAwesomeParsedToken
{
    std::string UserId; // the decimal text of the integer "userId", empty when there is none
    bool IsMinor = false;
    bool IsParentVerified = false;
    std::vector<std::string> Permissions;

    // None when the token has fewer than two parts or its second part is not base64url JSON; an empty token when
    // that JSON is not an object. Members of another type are skipped.
    [[nodiscard]] static std::optional<SuperAwesomeParsedToken> FromJWT(std::string_view accessToken);
};

} // namespace Corvane::Platform::Auth
