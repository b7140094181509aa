#pragma once
// The login providers an account can be linked with, and what a link asks of each: its provider id (as the login
// service and the link actions name it) and the options that select its token provider's sign-in flow. A type
// outside the table is an error line and no id or options. Main thread or any.
//
//     const std::string id = ProviderInfoHelper::GetProviderId(ProviderType::GOOGLE);          // "google"
//     auto options = ProviderInfoHelper::GetTokenRequestOptions(ProviderType::GOOGLE);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{
class ITokenRequestOptions;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

enum class ProviderType : std::int32_t
{
    NONE = 0,
    GOOGLE = 1,
    FACEBOOK = 2,
    APPLE = 3,
};

// "GOOGLE", ...; the number for a value without a name.
[[nodiscard]] std::string ToString(ProviderType type);

class ProviderInfoHelper
{
public:
    ProviderInfoHelper() = delete;

    // "google", "facebook", "apple"; "" after the error "Supply id for provider type: {0}".
    [[nodiscard]] static std::string GetProviderId(ProviderType type);
    // None after the error "Supply Token Request Option for provider type: {0}".
    [[nodiscard]] static std::unique_ptr<Auth::ITokenRequestOptions> GetTokenRequestOptions(ProviderType type);
    // The type of a provider id; none for an id outside the table.
    [[nodiscard]] static std::optional<ProviderType> ProviderTypeOf(const std::string& providerId);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
