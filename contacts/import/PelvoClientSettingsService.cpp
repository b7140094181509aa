/*
 * Fetches the phone-number countries for a country code and remembers the last successful list
 * together with its code. A cached request is answered from memory when the code matches and
 * otherwise takes the same path as a forced fetch. Each reply is converted, stored in the cache if
 * the service still exists, and then handed to the caller's promise.
 */
#include "contacts/import/PelvoClientSettingsService.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiThaiFontAdjuster.h"
#include "login/services/IPelvoService.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Platform::Internal::Protos::GetClientSettingsResponse;

// The one country whose localized name the Thai font needs adjusted, matched exactly as the server spells it.
constexpr std::string_view kThailandEnglishName = "Thailand";

} // namespace

// The cache object exists from construction on, so the methods use m_cache without a null check;
// whether it holds a list is told by the optional inside.
PelvoClientSettingsService::PelvoClientSettingsService() : m_cache(std::make_shared<Cache>()) {}

PelvoClientSettingsService::~PelvoClientSettingsService() = default;

void PelvoClientSettingsService::Initialize(ServiceLocator& serviceLocator)
{
    m_pelvoService = serviceLocator.TryGet<PelvoClientApis::IPelvoService>();
}

Promises::Future<PelvoClientSettingsService::CountryList>
PelvoClientSettingsService::GetCachedPhoneNumberCountryInfo(const std::string& userCountryCode)
{
    // There is one entry and the code is compared exactly, so asking for "US", "TH" and "US" in
    // turn, each after the last reply, fetches three times. An empty list that was fetched counts
    // as a hit.
    if (m_cache->CachedPhoneNumberCountryInfo && m_cache->CountryCodeOfCachedInfo == userCountryCode)
        return Promises::PromiseUtil::GetSucceededFuture(*m_cache->CachedPhoneNumberCountryInfo);
    return GetPhoneNumberCountryInfo(userCountryCode);
}

Promises::Future<PelvoClientSettingsService::CountryList>
PelvoClientSettingsService::GetPhoneNumberCountryInfo(const std::string& userCountryCode)
{
    if (m_pelvoService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<CountryList>(
            Promises::MakeException<std::runtime_error>("The account service is not registered"));
    Promises::Future<CountryList> future;
    auto promise = Promises::Promise<CountryList>::Create(future);
    // Pending requests are not merged: two calls before the first reply send two requests, and the
    // reply that arrives last determines the cache.
    m_pelvoService->GetPelvoClientSettings(userCountryCode)
        .OnSucceeded(
            [promise, cache = std::weak_ptr<Cache>(m_cache),
             userCountryCode](const GetClientSettingsResponse& response) mutable
            {
                CountryList countries = GetPhoneNumberCountryProtos(response);
                // Only the cache write needs the service to be alive; the promise below is
                // completed either way.
                if (const auto live = cache.lock())
                {
                    // The list is copied because the original is moved into the promise below.
                    // List and code are written together so that they stay a matching pair.
                    live->CachedPhoneNumberCountryInfo = countries;
                    live->CountryCodeOfCachedInfo = userCountryCode;
                }
                promise.CompleteSucceeded(std::move(countries));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

PelvoClientSettingsService::CountryList
PelvoClientSettingsService::GetPhoneNumberCountryProtos(const GetClientSettingsResponse& response)
{
    CountryList countries;
    // A reply without phone-number settings yields an empty list, which the caller receives as a
    // success.
    if (!response.PhoneNumberSettings.HasValue())
        return countries;
    countries = response.PhoneNumberSettings->Country;
    // The loop works on the copy made above, so the response stays as it was received.
    for (auto& country : countries)
        if (country.EnglishName == kThailandEnglishName)
            country.LocalizedName = AdjustThaiText(country.LocalizedName);
    return countries;
}

std::string PelvoClientSettingsService::AdjustThaiText(std::string_view input)
{
    if (AbiThaiFontAdjuster::IsThaiString(input))
        return AbiThaiFontAdjuster::Adjust(input);
    return std::string(input);
}

std::optional<std::string> PelvoClientSettingsService::CountryCodeOfCachedInfo() const
{
    // The optional decides, not the string, which is also empty before the first fetch.
    if (!m_cache->CachedPhoneNumberCountryInfo)
        return std::nullopt;
    return m_cache->CountryCodeOfCachedInfo;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
