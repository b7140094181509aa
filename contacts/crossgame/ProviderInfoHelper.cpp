/*
 * Maps a provider type to its display name, id and token request options, and maps an id back to
 * its type. Names and ids come from one constant table; lookups by type share a search that yields
 * null when there is no row, so each caller picks its own fallback. The options come from a switch
 * instead, so a new provider needs both a row and a case.
 */
#include "contacts/crossgame/ProviderInfoHelper.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "login/providers/AppleTokenProvider.h"
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/GoogleTokenProvider.h"
#include "platform/debugging/Log.h"

#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

struct ProviderRow
{
    ProviderType Type;
    std::string_view Name;
    std::string_view ProviderId;
};
// NONE has no row, so asking for its id takes the error path and no id maps back to it.
constexpr ProviderRow kProviders[] = {
    {ProviderType::GOOGLE, "GOOGLE", "google"},
    {ProviderType::FACEBOOK, "FACEBOOK", "facebook"},
    {ProviderType::APPLE, "APPLE", "apple"},
};

const ProviderRow* RowOf(ProviderType type)
{
    for (const auto& row : kProviders)
        if (row.Type == type)
            return &row;
    return nullptr;
}

} // namespace

std::string ToString(ProviderType type)
{
    // Without this test NONE, having no row, would print as "0".
    if (type == ProviderType::NONE)
        return "NONE";
    if (const auto* row = RowOf(type))
        return std::string(row->Name);
    // A value outside the enum, say 7, becomes "7", so the error lines still show what was passed.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ProviderInfoHelper::GetProviderId(ProviderType type)
{
    if (const auto* row = RowOf(type))
        return std::string(row->ProviderId);
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Supply id for provider type: {0}", ToString(type));
    return {};
}

std::unique_ptr<Auth::ITokenRequestOptions> ProviderInfoHelper::GetTokenRequestOptions(ProviderType type)
{
    switch (type)
    {
    case ProviderType::GOOGLE:
        return std::make_unique<Auth::GoogleTokenRequestOptions>();
    case ProviderType::FACEBOOK:
        return std::make_unique<Auth::FacebookTokenRequestOptions>();
    case ProviderType::APPLE:
        return std::make_unique<Auth::AppleTokenRequestOptions>();
    case ProviderType::NONE:
        break;
    }
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Supply Token Request Option for provider type: {0}",
                                   ToString(type));
    return nullptr;
}

std::optional<ProviderType> ProviderInfoHelper::ProviderTypeOf(const std::string& providerId)
{
    // The match is exact and case-sensitive: "google" gives GOOGLE, "Google" gives no type.
    for (const auto& row : kProviders)
        if (row.ProviderId == providerId)
            return row.Type;
    return std::nullopt;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
