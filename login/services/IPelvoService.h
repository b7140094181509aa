#pragma once
// The maker's account service (Pelvo) as its callers see it: the account's name, phone numbers and contact-import
// consent, SMS verification codes, phone-number countries and shared login tokens. Each operation returns the
// future of the service's reply message; a refusal the service reports inside its reply (a status of the message)
// is a successful future that the caller reads. Two implementations: the real client over the plug-in
// (PelvoService) and an offline twin (MockPelvoService). Main thread only.

#include "platform/promises/Future.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::Platform::Internal::Protos
{
enum class AccountContactSettings_ConsentStatus : std::int32_t;
class CreateSharedLoginTokenResponse;
class GetClientSettingsResponse;
class GetMyAccountResponse;
class SetAccountContactSettingsResponse;
class SendSmsVerificationCodeResponse;
class UpdatePhoneNumberResponse;
} // namespace Corvane::Platform::Internal::Protos

namespace Corvane::Platform::PelvoClientApis
{

using ConsentStatus = Internal::Protos::AccountContactSettings_ConsentStatus;

class IPelvoService
{
public:
    template <typename T> using Future = Promises::Future<T>;

    virtual ~IPelvoService() = default;

    [[nodiscard]] virtual Future<Internal::Protos::GetMyAccountResponse> GetMyAccount() = 0;
    // An empty name is no name; no consent leaves the consent alone.
    [[nodiscard]] virtual Future<Internal::Protos::SetAccountContactSettingsResponse>
    SetAccountContactSettings(const std::string& fullName,
                              std::optional<ConsentStatus> contactImportDiscoverabilityConsent) = 0;
    [[nodiscard]] virtual Future<Internal::Protos::SendSmsVerificationCodeResponse>
    SendSmsVerificationCodeToNumber(const std::string& phoneNumber, const std::string& countryCode,
                                    std::int32_t timeoutMs, std::int32_t retryDelayMs) = 0;
    // An empty contact id adds the number as a new contact point; a set one replaces that contact point's number.
    [[nodiscard]] virtual Future<Internal::Protos::UpdatePhoneNumberResponse>
    UpdatePhoneNumber(const std::string& phoneNumber, const std::string& verificationCode,
                      const std::string& countryCode, const std::string& contactId, std::int32_t timeoutMs,
                      std::int32_t retryDelayMs) = 0;
    [[nodiscard]] virtual Future<Internal::Protos::GetClientSettingsResponse>
    GetPelvoClientSettings(const std::string& countryCode) = 0;
    [[nodiscard]] virtual Future<Internal::Protos::CreateSharedLoginTokenResponse>
    CreateSharedLoginToken(const std::string& deviceId) = 0;
};

} // namespace Corvane::Platform::PelvoClientApis
