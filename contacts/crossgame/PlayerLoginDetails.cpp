/*
 * Copies the provider id and e-mail out of the login messages and answers lookups by linear search
 * over that list, where a provider may appear more than once.
 */
#include "contacts/crossgame/PlayerLoginDetails.h"

#include "protocol/platform/AccountRpcClient.msg.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{

PlayerLoginDetails
PlayerLoginDetails::FromLoginDetails(const std::vector<Platform::Internal::Protos::LoginDetail>& loginDetails)
{
    std::vector<ProviderLoginDetail> details;
    details.reserve(loginDetails.size());
    for (const auto& login : loginDetails)
        details.push_back(ProviderLoginDetail{.ProviderId = login.AuthProviderId, .Email = login.Email});
    return PlayerLoginDetails(std::move(details));
}

const ProviderLoginDetail* PlayerLoginDetails::FirstLoginOf(std::string_view providerId) const
{
    const auto found = std::find_if(m_providerLoginDetails.begin(), m_providerLoginDetails.end(),
                                    [&](const ProviderLoginDetail& login) { return login.ProviderId == providerId; });
    // The pointer refers into this object's own list, so it must not be used after the object is
    // destroyed or assigned to.
    return found != m_providerLoginDetails.end() ? &*found : nullptr;
}

std::vector<std::string> PlayerLoginDetails::ProviderIds() const
{
    // Searching the result itself keeps first-seen order, which a sorted set would lose: logins a,
    // b, a give a, b.
    std::vector<std::string> ids;
    for (const auto& login : m_providerLoginDetails)
        if (std::find(ids.begin(), ids.end(), login.ProviderId) == ids.end())
            ids.push_back(login.ProviderId);
    return ids;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
