/*
 * Plays the account service without a network: each operation hands Run a function that fills in
 * its reply, and Run either fails the call at once or has that function run after the configured
 * delay. Settings are read at two moments. The server-down flag, the delay and the number of
 * contacts count as they stand at the call; statuses, name and consent are read when the reply is
 * built, so a change made during the wait shows in the answer. SetAccountContactSettings writes
 * into the same shared settings, which is how a later GetMyAccount returns the new name and
 * consent.
 */
#include "login/services/MockPelvoService.h"

#include "login/services/ServiceCoroutineUtil.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::PelvoClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using ServiceClients::PelvoCoroutineUtil;

// Right-to-left embedding before an Arabic name, then the pop and a left-to-right mark after it.
constexpr const char* kRtlOpen = "\u202B";
constexpr const char* kRtlClose = "\u202C\u200E";

// The localized name comes by value because RightToLeft makes a temporary string, which is then
// moved into the message instead of copied.
Protos::PhoneNumberCountryProto Country(const char* englishName, std::string localizedName, const char* callingCode,
                                        const char* countryCode)
{
    Protos::PhoneNumberCountryProto country;
    country.EnglishName = englishName;
    country.LocalizedName = std::move(localizedName);
    country.CallingCode = callingCode;
    country.CountryCode = countryCode;
    return country;
}

std::string RightToLeft(const char* name)
{
    // The sum starts from a std::string because two character pointers cannot be added. Without
    // the closing part the embedding would stay open over text that follows the name on the same
    // line.
    return std::string(kRtlOpen) + name + kRtlClose;
}

} // namespace

// A null pointer gives the mock default settings of its own, so _mockSettings is set from here on
// and the methods use it unchecked.
MockPelvoService::MockPelvoService(std::shared_ptr<MockPelvoServiceSettings> mockSettings)
    : _mockSettings(mockSettings ? std::move(mockSettings) : std::make_shared<MockPelvoServiceSettings>())
{
}

// Builds a new vector at each call, so a caller may change its copy. A localized name can be
// empty, as for the United States, and calling codes carry no plus sign.
std::vector<Protos::PhoneNumberCountryProto> MockPelvoService::Countries()
{
    return {
        Country("Algeria", RightToLeft("\u0627\u0644\u062C\u0632\u0627\u0626\u0631"), "213", "dz"),
        Country("Albania", "Shqip\u00EBri", "355", "al"),
        Country("United States", "", "1", "us"),
        Country("Saint Pierre and Miquelon", "Saint-Pierre-et-Miquelon", "508", "pm"),
        Country("Saudi Arabia",
                RightToLeft("\u0627\u0644\u0645\u0645\u0644\u0643\u0629 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "
                            "\u0627\u0644\u0633\u0639\u0648\u062F\u064A\u0629"),
                "966", "sa"),
        Country("South Korea", "\uB300\uD55C\uBBFC\uAD6D", "82", "kr"),
    };
}

// Callers name T themselves, since it cannot be deduced from a lambda passed as a std::function.
template <typename T>
IPelvoService::Future<T> MockPelvoService::Run(std::function<T(const MockPelvoServiceSettings&)> build)
{
    if (_mockSettings->ServerErrors)
        return Promises::PromiseUtil::GetFailedFuture<T>(
            Promises::MakeException<std::runtime_error>(kServerDownMessage));
    // The function holds the settings by shared pointer and not the mock itself, so a reply still
    // pending when the mock is destroyed can be built. It is given the settings as they are at
    // that later moment.
    return PelvoCoroutineUtil::RunFuncInSeconds<T>(_mockSettings->ServerResponseSeconds,
                                                   [settings = _mockSettings, build = std::move(build)]
                                                   { return build(*settings); });
}

IPelvoService::Future<Protos::GetMyAccountResponse> MockPelvoService::GetMyAccount()
{
    // The contact points are made now; the rest when the reply is built.
    std::vector<Protos::GetMyAccountResponse::Types::ContactProto> contacts;
    // With NumPhoneNumbers at 2 this makes Contact0 with "+xxxxxxx0" and Contact1 with
    // "+xxxxxxx1"; zero or a negative number gives an empty list.
    for (int i = 0; i < _mockSettings->NumPhoneNumbers; ++i)
    {
        Protos::GetMyAccountResponse::Types::ContactProto contact;
        contact.ContactId = "Contact" + std::to_string(i);
        contact.Contact = "+xxxxxxx" + std::to_string(i);
        contact.Type = Protos::GetMyAccountResponse::Types::ContactProto::Types::Type::MASKED_PHONE_NUMBER;
        contacts.push_back(std::move(contact));
    }
    // The finished list moves into the function, so changing NumPhoneNumbers during the wait does
    // not alter this reply, unlike a change to the name or status.
    return Run<Protos::GetMyAccountResponse>(
        [contacts = std::move(contacts)](const MockPelvoServiceSettings& settings)
        {
            Protos::GetMyAccountResponse response;
            response.Status = settings.GetMyAccountResponse;
            response.Contact = contacts;
            response.FullName = settings.FullName;
            response.ContactImportDiscoverabilityConsent = settings.ContactImportDiscoverabilityConsentStatus;
            return response;
        });
}

IPelvoService::Future<Protos::SetAccountContactSettingsResponse>
MockPelvoService::SetAccountContactSettings(const std::string& fullName,
                                            std::optional<ConsentStatus> contactImportDiscoverabilityConsent)
{
    // The account changes at the call, also while the server plays down.
    if (!fullName.empty())
        _mockSettings->FullName = fullName;
    // A missing consent leaves the stored one alone, while a consent of UNKNOWN that is passed in
    // overwrites it. With neither value given, nothing changes and the reply still has the
    // configured status.
    if (contactImportDiscoverabilityConsent)
        _mockSettings->ContactImportDiscoverabilityConsentStatus = *contactImportDiscoverabilityConsent;
    return Run<Protos::SetAccountContactSettingsResponse>(
        [](const MockPelvoServiceSettings& settings)
        {
            Protos::SetAccountContactSettingsResponse response;
            response.Status = settings.SetAccountContactSettingsResponse;
            return response;
        });
}

// The arguments are ignored: any number gets the configured status, and the delay comes from the
// settings and not from the time-out.
IPelvoService::Future<Protos::SendSmsVerificationCodeResponse>
MockPelvoService::SendSmsVerificationCodeToNumber(const std::string&, const std::string&, std::int32_t, std::int32_t)
{
    return Run<Protos::SendSmsVerificationCodeResponse>(
        [](const MockPelvoServiceSettings& settings)
        {
            Protos::SendSmsVerificationCodeResponse response;
            response.Status = settings.SendSmsVerificationCodeResponse;
            return response;
        });
}

// Only the status is answered. No number is stored, so the contacts GetMyAccount lists stay the
// same after a successful update.
IPelvoService::Future<Protos::UpdatePhoneNumberResponse>
MockPelvoService::UpdatePhoneNumber(const std::string&, const std::string&, const std::string&, const std::string&,
                                    std::int32_t, std::int32_t)
{
    return Run<Protos::UpdatePhoneNumberResponse>(
        [](const MockPelvoServiceSettings& settings)
        {
            Protos::UpdatePhoneNumberResponse response;
            response.Status = settings.UpdatePhoneNumberResponse;
            return response;
        });
}

// The country code is ignored and the full list returned. The settings hold no status for this
// reply; they decide only its delay and whether it fails.
IPelvoService::Future<Protos::GetClientSettingsResponse> MockPelvoService::GetPelvoClientSettings(const std::string&)
{
    return Run<Protos::GetClientSettingsResponse>(
        [](const MockPelvoServiceSettings&)
        {
            Protos::GetClientSettingsResponse response;
            response.PhoneNumberSettings.Mutable().Country = Countries();
            return response;
        });
}

IPelvoService::Future<Protos::CreateSharedLoginTokenResponse>
MockPelvoService::CreateSharedLoginToken(const std::string&)
{
    return Run<Protos::CreateSharedLoginTokenResponse>(
        [](const MockPelvoServiceSettings& settings)
        {
            Protos::CreateSharedLoginTokenResponse response;
            response.Status = settings.CreateSharedLoginTokenResponse;
            // The token data is filled in whatever the status, so a reply set to a failure carries
            // it too.
            auto& meta = response.TokenMetaData.Mutable();
            meta.Email = kTokenEmail;
            meta.ExpirationTimestampMs = kTokenExpirationTimestampMs;
            return response;
        });
}

} // namespace Corvane::Platform::PelvoClientApis
