#pragma once
// What the account service's offline twin answers: its delay in seconds of game time, whether it plays "server
// down", the account it holds and the status of each reply. Plain settings, read by the twin when it builds a
// reply; main thread.

#include "protocol/platform/PelvoClientRpc.msg.h"

#include <string>

namespace Corvane::Platform::PelvoClientApis
{

struct MockPelvoServiceSettings
{
    float ServerResponseSeconds = 0;
    bool ServerErrors = false;
    std::string FullName = "default name";
    Internal::Protos::AccountContactSettings_ConsentStatus ContactImportDiscoverabilityConsentStatus =
        Internal::Protos::AccountContactSettings_ConsentStatus::UNKNOWN;
    Internal::Protos::GetMyAccountResponse::Types::Status GetMyAccountResponse =
        Internal::Protos::GetMyAccountResponse::Types::Status::SUCCESS;
    int NumPhoneNumbers = 0;
    Internal::Protos::SetAccountContactSettingsResponse::Types::Status SetAccountContactSettingsResponse =
        Internal::Protos::SetAccountContactSettingsResponse::Types::Status::SUCCESS;
    Internal::Protos::SendSmsVerificationCodeResponse::Types::Status SendSmsVerificationCodeResponse =
        Internal::Protos::SendSmsVerificationCodeResponse::Types::Status::SUCCESS;
    Internal::Protos::UpdatePhoneNumberResponse::Types::Status UpdatePhoneNumberResponse =
        Internal::Protos::UpdatePhoneNumberResponse::Types::Status::SUCCESS;
    Internal::Protos::CreateSharedLoginTokenResponse::Types::Status CreateSharedLoginTokenResponse =
        Internal::Protos::CreateSharedLoginTokenResponse::Types::Status::SUCCESS;
};

} // namespace Corvane::Platform::PelvoClientApis
