#pragma once
// The two social service factories of the cross-game entry screens: each makes the service of the second protocol
// version over the host's RPC manager. There is no offline variant: without an RPC manager the factory logs
// "Missing RPC manager. Pplease initialize this manager with the RPC Manager." and makes nothing, and the services
// that would have read it answer every call with a failed future. The caller owns what it gets. Main thread only.

#include <memory>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial
{

inline constexpr const char* kMissingRpcManagerMessage =
    "Missing RPC manager. Pplease initialize this manager with the RPC Manager.";

struct CrossGameSocialServiceFactory
{
    [[nodiscard]] static std::unique_ptr<SocialClientApis::ICrossGameSocialService>
    Create(Mirrin::Rpc::IRpcManager* rpcManager);
};

struct SocialServiceFactory
{
    [[nodiscard]] static std::unique_ptr<SocialClientApis::ISocialService> Create(Mirrin::Rpc::IRpcManager* rpcManager);
};

} // namespace Corvane::Platform::CrossGameSocial
