#include "login/providers/SuperAwesomeParsedToken.h"

#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"

#include <nlohmann/json.hpp>

namespace Corvane::Platform::Auth
{

std::optional<SuperAwesomeParsedToken> SuperAwesomeParsedToken::FromJWT(std::string_view accessToken)
{
    const std::size_t firstDot = accessToken.find('.');
    if (firstDot == std::string_view::npos)
    {
        AuthLog::Error("Unable to parse SuperAwesome JWT - wrong length.");
        return std::nullopt;
    }
    std::string_view payload = accessToken.substr(firstDot + 1);
    payload = payload.substr(0, payload.find('.'));
    const auto bytes = CoreUtil::Base64UrlDecode(payload);
    if (!bytes)
    {
        return std::nullopt;
    }
    // Text that is not UTF-8 fails the parse like any other text that is not JSON.
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded())
    {
        return std::nullopt;
    }
    SuperAwesomeParsedToken token;
    if (!json.is_object())
    {
        return token;
    }
    if (const auto userId = json.find("userId"); userId != json.end())
    {
        if (userId->is_number_unsigned())
        {
            token.UserId = std::to_string(userId->get<std::uint64_t>());
        }
        else if (userId->is_number_integer())
        {
            token.UserId = std::to_string(userId->get<std::int64_t>());
        }
    }
    if (const auto isMinor = json.find("isMinor"); isMinor != json.end() && isMinor->is_boolean())
    {
        token.IsMinor = isMinor->get<bool>();
    }
    if (const auto verified = json.find("parentVerified"); verified != json.end() && verified->is_boolean())
    {
        token.IsParentVerified = verified->get<bool>();
    }
    if (const auto permissions = json.find("appPermissions"); permissions != json.end() && permissions->is_array())
    {
        for (const auto& permission : *permissions)
        {
            if (permission.is_string())
            {
                token.Permissions.push_back(permission.get<std::string>());
            }
        }
    }
    return token;
}

} // namespace Corvane::Platform::Auth
