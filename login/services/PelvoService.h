#pragma once
// The real account-service client: every operation is one platform action 600005 through the plug-in's RPC
// manager (PelvoRpcHandler). Main thread; the RPC manager outlives the client.

#include "login/services/IPelvoService.h"
#include "login/services/PelvoRpcHandler.h"

namespace Corvane::Platform::PelvoClientApis
{

class PelvoService final : public IPelvoService
{
public:
    // The field-mask paths of SetAccountContactSettings.
    static constexpr const char* FullNamePath = "full_name";
    static constexpr const char* ContactImportOptInDiscoverabilityPath = "contact_import_discoverability_consent";
    // Time-out and retry delay of the calls whose caller gives none.
    static constexpr RpcTimeoutMs kTimeout{20000};
    static constexpr RpcRetryDelayMs kRetryDelay{3000};

    explicit PelvoService(Mirrin::Rpc::IRpcManager& rpcManager);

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

private:
    PelvoRpcHandler _pelvoRpcHandler;
};

} // namespace Corvane::Platform::PelvoClientApis
