#pragma once
// The logins linked to the player's account as the last link reply listed them: one entry per login in reply
// order, each with its provider id and e-mail address ("" when the provider gave none). Values; any thread.
//
//     const auto details = PlayerLoginDetails::FromLoginDetails(reply.LoginDetail);
//     if (const auto* google = details.FirstLoginOf("google")) Show(google->Email);

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Internal::Protos
{
class LoginDetail;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

struct ProviderLoginDetail
{
    std::string ProviderId; // the login's auth provider id
    std::string Email;

    friend bool operator==(const ProviderLoginDetail&, const ProviderLoginDetail&) = default;
};

class PlayerLoginDetails
{
public:
    PlayerLoginDetails() = default;
    explicit PlayerLoginDetails(std::vector<ProviderLoginDetail> providerLoginDetails)
        : m_providerLoginDetails(std::move(providerLoginDetails))
    {
    }
    // ProviderId from AuthProviderId, Email from Email.
    [[nodiscard]] static PlayerLoginDetails
    FromLoginDetails(const std::vector<Platform::Internal::Protos::LoginDetail>& loginDetails);

    [[nodiscard]] const std::vector<ProviderLoginDetail>& ProviderLoginDetails() const
    {
        return m_providerLoginDetails;
    }
    // The first login of the provider; null when it has none.
    [[nodiscard]] const ProviderLoginDetail* FirstLoginOf(std::string_view providerId) const;
    [[nodiscard]] bool IsLinked(std::string_view providerId) const { return FirstLoginOf(providerId) != nullptr; }
    // The provider ids in list order, each once.
    [[nodiscard]] std::vector<std::string> ProviderIds() const;

    friend bool operator==(const PlayerLoginDetails&, const PlayerLoginDetails&) = default;

private:
    std::vector<ProviderLoginDetail> m_providerLoginDetails;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
