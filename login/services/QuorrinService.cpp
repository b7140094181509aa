#include "login/services/QuorrinService.h"

namespace Corvane::Platform::QuorrinClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using Method = Protos::CrmClientActionMethod;

} // namespace

IQuorrinService::Future<Protos::DeleteAccountResponse>
QuorrinService::DeleteAccount(const std::string& email, const std::string& languageShortCode, bool isDryRun)
{
    Protos::DeleteAccountRequest request;
    request.Email = email;
    request.LanguageShortCode = languageShortCode;
    request.IsDryRun = isDryRun;
    return m_handler.SendCrmAction<Protos::DeleteAccountResponse>(Method::DELETE_ACCOUNT, request);
}

IQuorrinService::Future<Protos::DeleteAccountEmailOnFileResponse>
QuorrinService::DeleteAccountEmailOnFile(const std::string& languageShortCode)
{
    Protos::DeleteAccountEmailOnFileRequest request;
    request.LanguageShortCode = languageShortCode;
    return m_handler.SendCrmAction<Protos::DeleteAccountEmailOnFileResponse>(Method::DELETE_ACCOUNT_EMAIL_ON_FILE,
                                                                             request);
}

IQuorrinService::Future<Protos::DataAccessResponse> QuorrinService::DataAccess(const std::string& email,
                                                                               const std::string& languageShortCode)
{
    Protos::DataAccessRequest request;
    request.Email = email;
    request.LanguageShortCode = languageShortCode;
    return m_handler.SendCrmAction<Protos::DataAccessResponse>(Method::DATA_ACCESS, request);
}

} // namespace Corvane::Platform::QuorrinClientApis
