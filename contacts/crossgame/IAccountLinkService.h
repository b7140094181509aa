#pragma once
// The platform's three login actions of the account links: add a provider login from its token message (5008),
// remove a provider's login (5009) and list the account's logins (5010). Each future carries the action's reply
// message, or fails as the RPC path fails it. Made by the account-link manager (or placed offline in its template);
// main thread.

#include "platform/promises/Future.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class IAccountLinkService
{
public:
    virtual ~IAccountLinkService() = default;
    // tokenMessage: the provider's token message, serialised (the request's InnerMessage).
    virtual Promises::Future<Platform::Internal::Protos::AddLoginActionOutProto>
    AddLinkedLogin(const std::string& authProviderId, std::string tokenMessage) = 0;
    virtual Promises::Future<Platform::Internal::Protos::RemoveLoginActionOutProto>
    RemoveLinkedLogin(const std::string& authProviderId) = 0;
    virtual Promises::Future<Platform::Internal::Protos::ListLoginActionOutProto> GetLinkedLogins() = 0;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
