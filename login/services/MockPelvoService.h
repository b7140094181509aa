#pragma once
// The account service's offline twin: answers every operation from its settings after their delay in seconds of
// game time (on the hidden "PelvoClientApiCoroutineUtil" object), or fails it at once with "Faking pelvo is down"
// while the settings say the server is down. Its country list is fixed. Main thread.
//
//     auto settings = std::make_shared<MockPelvoServiceSettings>();
//     settings->NumPhoneNumbers = 2;
//     MockPelvoService pelvo(settings);

#include "login/services/IPelvoService.h"
#include "login/services/MockPelvoServiceSettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Platform::PelvoClientApis
{

class MockPelvoService final : public IPelvoService
{
public:
    static constexpr const char* kServerDownMessage = "Faking pelvo is down";
    // The made-up address of the mock's shared-login token.
    static constexpr const char* kTokenEmail = "mock.player@example.com";
    static constexpr std::int64_t kTokenExpirationTimestampMs = 2278019088;

    // The settings are shared with their owner, who may change them between calls.
    explicit MockPelvoService(std::shared_ptr<MockPelvoServiceSettings> mockSettings);

    Future<Internal::Protos::GetMyAccountResponse> GetMyAccount() override;
    Future<Internal::Protos::SetAccountContactSettingsResponse>
    SetAccountContactSettings(const std::string& fullName,
                              std::optional<ConsentStatus> contactImportDiscoverabilityConsent) override;
    Future<Internal::Protos::SendSmsVerificationCodeResponse>
    SendSmsVerificationCodeToNumber(const std::string& phoneNumber, const std::string& countryCode,
                                    std::int32_t timeoutMs, std::int32_t retryDelayMs) override;
    Future<Internal::Protos::UpdatePhoneNumberResponse>
    UpdatePhoneNumber(const std::string& phoneNumber, const std::string& verificationCode,
                      const std::string& countryCode, const std::string& contactId, std::int32_t timeoutMs,
                      std::int32_t retryDelayMs) override;
    Future<Internal::Protos::GetClientSettingsResponse> GetPelvoClientSettings(const std::string& countryCode) override;
    Future<Internal::Protos::CreateSharedLoginTokenResponse>
    CreateSharedLoginToken(const std::string& deviceId) override;

    // The countries the mock offers, in its order.
    [[nodiscard]] static std::vector<Internal::Protos::PhoneNumberCountryProto> Countries();

private:
    template <typename T> Future<T> Run(std::function<T(const MockPelvoServiceSettings&)> build);

    std::shared_ptr<MockPelvoServiceSettings> _mockSettings;
};

} // namespace Corvane::Platform::PelvoClientApis
