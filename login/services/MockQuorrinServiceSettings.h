#pragma once
// What the CRM service's offline twin answers: its delay in seconds of game time, whether it plays "server down",
// and the status, error text and address on file of each reply. Plain settings, read when a reply is built; main
// thread.

#include "protocol/platform/CrmClientActions.msg.h"

#include <string>

namespace Corvane::Platform::QuorrinClientApis
{

struct MockQuorrinServiceSettings
{
    // The made-up address on file of the default settings.
    static constexpr const char* kDefaultEmail = "mock.player@example.com";

    float ServerResponseSeconds = 0;
    bool ServerErrors = false;
    Internal::Protos::DeleteAccountResponse::Types::Status DeleteAccountResponseStatus =
        Internal::Protos::DeleteAccountResponse::Types::Status::SUCCESS;
    Internal::Protos::DeleteAccountEmailOnFileResponse::Types::Status DeleteAccountEmailOnFileResponseStatus =
        Internal::Protos::DeleteAccountEmailOnFileResponse::Types::Status::SUCCESS;
    Internal::Protos::DataAccessResponse::Types::Status DataAccessResponseStatus =
        Internal::Protos::DataAccessResponse::Types::Status::SUCCESS;
    std::string DeleteAccountErrorMessage;
    std::string DeleteAccountEmailOnFileErrorMessage;
    std::string DataAccessErrorMessage;
    std::string DeleteAccountEmailOnFileEmail = kDefaultEmail;
    bool DeleteAccountEmailOnFileHasAppleProvider = false;
};

} // namespace Corvane::Platform::QuorrinClientApis
