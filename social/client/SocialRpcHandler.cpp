#include "social/client/SocialRpcHandler.h"

namespace Corvane::Platform::SocialClientApis::Internal
{

Promises::ExceptionPtr SocialRpcHandler::Reject(const Platform::Internal::Protos::ProxyResponseProto& reply,
                                                State& state)
{
    using Status = Platform::Internal::Protos::ProxyResponseProto::Types::Status;
    // The name table has no name for a number outside the enumeration: the text then carries the number.
    const std::string status = Ruvadi::Protocol::EnumNameOrNumber(reply.Status);
    if (reply.Status == Status::ACCESS_DENIED)
    {
        state.ReceivedAccessDeniedError = true;
        return Promises::MakeException<SocialProxyException>("SendProxyRequest failed; player is banned from social: " +
                                                             status);
    }
    return Promises::MakeException<SocialProxyException>("SendProxyRequest failed: " + status);
}

} // namespace Corvane::Platform::SocialClientApis::Internal
