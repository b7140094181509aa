/*
 * Turns a caller's RPC manager into one of two social services. Both factories take the same path:
 * a null manager is logged and answered with null, and any other is passed by reference to a new
 * service.
 */
#include "contacts/crossgame/ServiceFactories.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "platform/debugging/Log.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/SocialService.h"

namespace Corvane::Platform::CrossGameSocial
{

std::unique_ptr<SocialClientApis::ICrossGameSocialService>
CrossGameSocialServiceFactory::Create(Mirrin::Rpc::IRpcManager* rpcManager)
{
    if (rpcManager == nullptr)
    {
        Debugging::Log::ErrorToChannel(Internal::kCrossGameSocialLogChannel, kMissingRpcManagerMessage);
        return nullptr;
    }
    // The returned pointer owns the service alone; no ownership of the manager is taken here.
    return std::make_unique<SocialClientApis::CrossGameSocialServiceV2>(*rpcManager);
}

std::unique_ptr<SocialClientApis::ISocialService> SocialServiceFactory::Create(Mirrin::Rpc::IRpcManager* rpcManager)
{
    if (rpcManager == nullptr)
    {
        Debugging::Log::ErrorToChannel(Internal::kCrossGameSocialLogChannel, kMissingRpcManagerMessage);
        return nullptr;
    }
    return std::make_unique<SocialClientApis::SocialServiceV2>(*rpcManager);
}

} // namespace Corvane::Platform::CrossGameSocial
