#include "login/services/QuorrinRpcHandler.h"

#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Corvane::Platform::QuorrinClientApis
{

Promises::ExceptionPtr QuorrinRpcHandler::Reject(const Internal::Protos::CrmProxyResponseProto& reply,
                                                 bool& receivedAccessDeniedError)
{
    using Status = Internal::Protos::CrmProxyResponseProto::Types::Status;
    const char* reason = "error unknown";
    switch (reply.Status)
    {
    case Status::ERROR_PERMISSION_DENIED:
        reason = "permission denied";
        receivedAccessDeniedError = true;
        break;
    case Status::ERROR_UNAVAILABLE:
        reason = "service unavailable";
        break;
    case Status::ERROR_UNAUTHENTICATED:
        reason = "unauthenticated";
        break;
    default:
        break;
    }
    return Promises::MakeException<CrmProxyException>(std::string("SendProxyRequest failed; ") + reason + " " +
                                                      reply.ErrorMessage + " " +
                                                      Ruvadi::Protocol::EnumNameOrNumber(reply.Status));
}

} // namespace Corvane::Platform::QuorrinClientApis
