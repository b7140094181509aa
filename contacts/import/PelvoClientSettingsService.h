#pragma once
// The countries a player may choose for a phone number, with their calling codes, from the account service's
// client settings (Pelvo action 5), kept in a one-entry cache: the last list and the country code it was asked
// for. The Thai name is adjusted for the Thai font. One instance per contact-import manager, registered in its
// locator; a reply that arrives after the service has gone is dropped. Main thread only.
//
//     settings.Initialize(locator);
//     settings.GetCachedPhoneNumberCountryInfo(locale.CountryCode())
//         .OnSucceeded([](const std::vector<PhoneNumberCountryProto>& countries) { ... })
//         .Dispose();

#include "platform/promises/Future.h"
#include "protocol/platform/PelvoCommon.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Internal::Protos
{
class GetClientSettingsResponse;
}

namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class PelvoClientSettingsService final
{
public:
    using PhoneNumberCountryProto = Platform::Internal::Protos::PhoneNumberCountryProto;
    using CountryList = std::vector<PhoneNumberCountryProto>;

    PelvoClientSettingsService();
    PelvoClientSettingsService(const PelvoClientSettingsService&) = delete;
    PelvoClientSettingsService& operator=(const PelvoClientSettingsService&) = delete;
    ~PelvoClientSettingsService();

    // Takes IPelvoService from the locator (absent: every fetch fails).
    void Initialize(ServiceLocator& serviceLocator);

    // The cached list when it was fetched for this same country code, else a fresh fetch.
    [[nodiscard]] Promises::Future<CountryList> GetCachedPhoneNumberCountryInfo(const std::string& userCountryCode);
    // Always fetches; a success replaces the cache, a failure is passed on and leaves the cache as it was.
    [[nodiscard]] Promises::Future<CountryList> GetPhoneNumberCountryInfo(const std::string& userCountryCode);

    // The reply's countries in order, the entry named exactly "Thailand" with its localized name adjusted.
    [[nodiscard]] static CountryList
    GetPhoneNumberCountryProtos(const Platform::Internal::Protos::GetClientSettingsResponse& response);
    // The Thai font adjuster's form of a Thai text; any other text unchanged.
    [[nodiscard]] static std::string AdjustThaiText(std::string_view input);

    // The cache, for the settings screen's and the tests' checks: the country code of the cached list, or none.
    [[nodiscard]] std::optional<std::string> CountryCodeOfCachedInfo() const;

private:
    struct Cache
    {
        std::optional<CountryList> CachedPhoneNumberCountryInfo;
        std::string CountryCodeOfCachedInfo;
    };

    PelvoClientApis::IPelvoService* m_pelvoService = nullptr;
    // Shared with the pending replies as a weak reference, so a reply after the service went writes nowhere.
    std::shared_ptr<Cache> m_cache;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
