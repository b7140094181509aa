/*
 * Chooses between two implementations of the CRM client and gives the caller ownership of the one
 * chosen, behind their common interface.
 */
#include "login/deleteaccount/QuorrinServiceFactory.h"

#include "login/deleteaccount/DeleteAccountServiceSettings.h"
#include "login/services/MockQuorrinService.h"
#include "login/services/QuorrinService.h"

namespace Corvane::Platform::DeleteAccount
{

std::unique_ptr<QuorrinClientApis::IQuorrinService>
QuorrinServiceFactory::Create(Mirrin::Rpc::IRpcManager& rpcManager, const DeleteAccountServiceSettings* settings)
{
    // Missing settings count as a wish for the real client; the mock takes its own settings and no
    // RPC manager.
    if (settings == nullptr || !settings->useMockQuorrinServices)
        return std::make_unique<QuorrinClientApis::QuorrinService>(rpcManager);
    return std::make_unique<QuorrinClientApis::MockQuorrinService>(settings->mockQuorrinServiceSettings);
}

} // namespace Corvane::Platform::DeleteAccount
