#pragma once
// Builds the deletion's CRM client: the real one over the RPC manager unless settings ask for the offline twin.
// The game passes no settings, so it always gets the real client. Main thread.

#include "login/services/IQuorrinService.h"

#include <memory>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::DeleteAccount
{

struct DeleteAccountServiceSettings;

class QuorrinServiceFactory
{
public:
    // The RPC manager outlives the client.
    [[nodiscard]] static std::unique_ptr<QuorrinClientApis::IQuorrinService>
    Create(Mirrin::Rpc::IRpcManager& rpcManager, const DeleteAccountServiceSettings* settings);
};

} // namespace Corvane::Platform::DeleteAccount
