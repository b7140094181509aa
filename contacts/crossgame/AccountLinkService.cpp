/*
 * Builds one request message per action and sends it through the shared RPC handler under that
 * action's number. It keeps no results and does not look at the reply's status; callers get the
 * reply message as it came and judge it themselves.
 */
#include "contacts/crossgame/AccountLinkService.h"

#include "protocol/wellknown/Empty.msg.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace Protos = Platform::Internal::Protos;

// The token is taken by value so it can be moved into the request without another copy.
Promises::Future<Protos::AddLoginActionOutProto> AccountLinkService::AddLinkedLogin(const std::string& authProviderId,
                                                                                    std::string tokenMessage)
{
    // The identity provider number stays unset: the provider id names the login.
    Protos::AddLoginActionProto request;
    request.AuthProviderId = authProviderId;
    request.InnerMessage = std::move(tokenMessage);
    return _platformRpcHandler.Send<Protos::AddLoginActionOutProto>(
        ADD_LOGIN_ACTION, request, kAccountLinkRpcRetryDelayMs, kAccountLinkRpcTimeoutMs);
}

Promises::Future<Protos::RemoveLoginActionOutProto>
AccountLinkService::RemoveLinkedLogin(const std::string& authProviderId)
{
    // Only the provider id is sent, so it alone selects the login to remove.
    Protos::RemoveLoginActionProto request;
    request.AuthProviderId = authProviderId;
    return _platformRpcHandler.Send<Protos::RemoveLoginActionOutProto>(
        REMOVE_LOGIN_ACTION, request, kAccountLinkRpcRetryDelayMs, kAccountLinkRpcTimeoutMs);
}

Promises::Future<Protos::ListLoginActionOutProto> AccountLinkService::GetLinkedLogins()
{
    // The list action has no parameters, hence the Empty message as its payload.
    return _platformRpcHandler.Send<Protos::ListLoginActionOutProto>(
        LIST_LOGIN_ACTION, Google::Protobuf::WellKnownTypes::Empty{}, kAccountLinkRpcRetryDelayMs,
        kAccountLinkRpcTimeoutMs);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
