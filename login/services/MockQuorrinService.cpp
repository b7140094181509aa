/*
 * Plays the CRM service without a network: each operation passes Run a function that logs the call
 * and fills in the reply from the shared settings. Run looks at the server-down flag and the delay
 * at the call, while the status and texts are read when the reply is built. A configured error
 * status therefore arrives in a successful future; only the server-down flag makes a failed one.
 */
#include "login/services/MockQuorrinService.h"

#include "login/services/ServiceCoroutineUtil.h"
#include "login/services/ServiceLogs.h"
#include "platform/mirrin/AuthManager.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::QuorrinClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using Log = ServiceClients::QuorrinClientApiLog;

// An address reaches the log as its first character and its domain only.
std::string Masked(const std::string& email)
{
    return Mirrin::AuthManager::MaskedAccountName(email);
}

} // namespace

// A null pointer is replaced by default settings, so the methods can use _mockSettings unchecked.
MockQuorrinService::MockQuorrinService(std::shared_ptr<MockQuorrinServiceSettings> mockSettings)
    : _mockSettings(mockSettings ? std::move(mockSettings) : std::make_shared<MockQuorrinServiceSettings>())
{
}

template <typename T>
IQuorrinService::Future<T> MockQuorrinService::Run(std::function<T(const MockQuorrinServiceSettings&)> build)
{
    // This path drops the function unrun, so a call refused here leaves no Info line in the log.
    if (_mockSettings->ServerErrors)
        return Promises::PromiseUtil::GetFailedFuture<T>(
            Promises::MakeException<std::runtime_error>(kServerDownMessage));
    // The function shares ownership of the settings and does not refer to the mock, so it can run
    // after the mock is gone.
    return ServiceClients::QuorrinCoroutineUtil::RunFuncInSeconds<T>(
        _mockSettings->ServerResponseSeconds,
        [settings = _mockSettings, build = std::move(build)] { return build(*settings); });
}

IQuorrinService::Future<Protos::DeleteAccountResponse>
MockQuorrinService::DeleteAccount(const std::string& email, const std::string& languageShortCode, bool isDryRun)
{
    // The arguments are captured by value: the function runs after the delay, when the strings the
    // caller passed by reference may no longer exist. The dry-run flag is only logged and does not
    // change the reply.
    return Run<Protos::DeleteAccountResponse>(
        [email, languageShortCode, isDryRun](const MockQuorrinServiceSettings& settings)
        {
            Log::Info("Run mock DeleteAccount: {0}, {1}, {2}", Masked(email), languageShortCode, isDryRun);
            Protos::DeleteAccountResponse response;
            response.Status = settings.DeleteAccountResponseStatus;
            response.ErrorMessage = settings.DeleteAccountErrorMessage;
            return response;
        });
}

IQuorrinService::Future<Protos::DeleteAccountEmailOnFileResponse>
MockQuorrinService::DeleteAccountEmailOnFile(const std::string& languageShortCode)
{
    return Run<Protos::DeleteAccountEmailOnFileResponse>(
        [languageShortCode](const MockQuorrinServiceSettings& settings)
        {
            Log::Info("Run mock DeleteAccountEmailOnFile: {0}", languageShortCode);
            Protos::DeleteAccountEmailOnFileResponse response;
            response.Status = settings.DeleteAccountEmailOnFileResponseStatus;
            response.ErrorMessage = settings.DeleteAccountEmailOnFileErrorMessage;
            // The address and the Apple flag are copied whatever the status, so a reply set to an
            // error carries them too.
            response.ConfirmationEmail = settings.DeleteAccountEmailOnFileEmail;
            response.HasAppleProvider = settings.DeleteAccountEmailOnFileHasAppleProvider;
            return response;
        });
}

IQuorrinService::Future<Protos::DataAccessResponse> MockQuorrinService::DataAccess(const std::string& email,
                                                                                   const std::string& languageShortCode)
{
    // The address serves only the log line; the reply is the same for each address, an empty one
    // included.
    return Run<Protos::DataAccessResponse>(
        [email, languageShortCode](const MockQuorrinServiceSettings& settings)
        {
            Log::Info("Run mock DataAccess: {0}, {1}", Masked(email), languageShortCode);
            Protos::DataAccessResponse response;
            response.Status = settings.DataAccessResponseStatus;
            response.ErrorMessage = settings.DataAccessErrorMessage;
            return response;
        });
}

} // namespace Corvane::Platform::QuorrinClientApis
