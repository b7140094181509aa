#pragma once
// The kid-safe service's permission rule and the addresses of its registration and forgot-password pages. Values go
// into the addresses unescaped, as the pages expect them. Any thread.
//
//     RegistrationUrlOptions options(clientId);
//     options.RequiredPermissions = {"location"};
//     const std::string url = SuperAwesomeUtil::GetRegistrationUrl(baseUrl, options);

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

struct RegistrationUrlOptions
{
    explicit RegistrationUrlOptions(std::string clientId) : ClientId(std::move(clientId)) {}
    std::string ClientId;
    std::vector<std::string> RequiredPermissions;
    // None: no birth date was entered.
    std::optional<std::chrono::year_month_day> DateOfBirth;
};

struct ForgotPasswordUrlOptions
{
    explicit ForgotPasswordUrlOptions(std::string clientId) : ClientId(std::move(clientId)) {}
    std::string ClientId;
};

class SuperAwesomeUtil
{
public:
    [[nodiscard]] static std::string GetRegistrationUrl(std::string baseUrl, const RegistrationUrlOptions& options);
    [[nodiscard]] static std::string GetForgotPasswordUrl(std::string baseUrl, const ForgotPasswordUrlOptions& options);
    // True when nothing is required or the player is not a minor; otherwise every required permission is granted.
    [[nodiscard]] static bool CheckPermissions(bool isMinor, const std::vector<std::string>& requiredPermissions,
                                               const std::vector<std::string>& grantedPermissions);
};

} // namespace Corvane::Platform::Auth
