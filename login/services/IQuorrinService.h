#pragma once
// The maker's CRM service (Quorrin) for account matters: a request to delete the account (with an address the
// player gives, or with the address on file, which then receives a confirmation) and a request for a copy of the
// player's data. Each operation returns the future of the service's reply; a status inside the reply is a
// successful future the caller reads. Two implementations: the real client over the plug-in (QuorrinService) and
// an offline twin (MockQuorrinService). Main thread only.

#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::Internal::Protos
{
class DataAccessResponse;
class DeleteAccountEmailOnFileResponse;
class DeleteAccountResponse;
} // namespace Corvane::Platform::Internal::Protos

namespace Corvane::Platform::QuorrinClientApis
{

class IQuorrinService
{
public:
    template <typename T> using Future = Promises::Future<T>;

    virtual ~IQuorrinService() = default;

    [[nodiscard]] virtual Future<Internal::Protos::DeleteAccountResponse>
    DeleteAccount(const std::string& email, const std::string& languageShortCode, bool isDryRun) = 0;
    [[nodiscard]] virtual Future<Internal::Protos::DeleteAccountEmailOnFileResponse>
    DeleteAccountEmailOnFile(const std::string& languageShortCode) = 0;
    [[nodiscard]] virtual Future<Internal::Protos::DataAccessResponse>
    DataAccess(const std::string& email, const std::string& languageShortCode) = 0;
};

} // namespace Corvane::Platform::QuorrinClientApis
