#pragma once
// The real CRM-service client: every operation is one platform action 680000 through the plug-in's RPC manager
// (QuorrinRpcHandler, whose permission-denied latch lasts as long as the client). Main thread; the RPC manager
// outlives the client.

#include "login/services/IQuorrinService.h"
#include "login/services/QuorrinRpcHandler.h"

namespace Corvane::Platform::QuorrinClientApis
{

class QuorrinService final : public IQuorrinService
{
public:
    explicit QuorrinService(Mirrin::Rpc::IRpcManager& rpcManager) : m_handler(rpcManager) {}

    Future<Internal::Protos::DeleteAccountResponse>
    DeleteAccount(const std::string& email, const std::string& languageShortCode, bool isDryRun) override;
    Future<Internal::Protos::DeleteAccountEmailOnFileResponse>
    DeleteAccountEmailOnFile(const std::string& languageShortCode) override;
    Future<Internal::Protos::DataAccessResponse> DataAccess(const std::string& email,
                                                            const std::string& languageShortCode) override;

private:
    QuorrinRpcHandler m_handler;
};

} // namespace Corvane::Platform::QuorrinClientApis
