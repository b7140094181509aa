#pragma once
// The outcome of an RPC as the plug-in reports it, shared by all actions of the RPC. There is no value 2.

#include <cstdint>

namespace Corvane::Platform::Mirrin::Rpc
{

enum class RpcStatus : std::int32_t
{
    Undefined = 0,
    Success = 1,
    BadResponse = 3,
    ActionError = 4,
    DispatchError = 5,
    ServerError = 6,
    AssignmentError = 7,
    ProtocolError = 8,
    AuthenticationError = 9,
    CancelledRequest = 10,
    UnknownError = 11,
    NoRetriesError = 12,
    UnauthorizedError = 13,
    ParsingError = 14,
    AccessDenied = 15,
    AccessSuspended = 16,
};

// The name, or null for a value the enumeration does not name.
[[nodiscard]] constexpr const char* ToStringOrNull(RpcStatus status)
{
    switch (status)
    {
    case RpcStatus::Undefined:
        return "Undefined";
    case RpcStatus::Success:
        return "Success";
    case RpcStatus::BadResponse:
        return "BadResponse";
    case RpcStatus::ActionError:
        return "ActionError";
    case RpcStatus::DispatchError:
        return "DispatchError";
    case RpcStatus::ServerError:
        return "ServerError";
    case RpcStatus::AssignmentError:
        return "AssignmentError";
    case RpcStatus::ProtocolError:
        return "ProtocolError";
    case RpcStatus::AuthenticationError:
        return "AuthenticationError";
    case RpcStatus::CancelledRequest:
        return "CancelledRequest";
    case RpcStatus::UnknownError:
        return "UnknownError";
    case RpcStatus::NoRetriesError:
        return "NoRetriesError";
    case RpcStatus::UnauthorizedError:
        return "UnauthorizedError";
    case RpcStatus::ParsingError:
        return "ParsingError";
    case RpcStatus::AccessDenied:
        return "AccessDenied";
    case RpcStatus::AccessSuspended:
        return "AccessSuspended";
    }
    return nullptr;
}

} // namespace Corvane::Platform::Mirrin::Rpc

#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{
// For log lines: the name, or the number when unnamed.
[[nodiscard]] inline std::string ToString(RpcStatus status)
{
    const char* name = ToStringOrNull(status);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(status));
}
} // namespace Corvane::Platform::Mirrin::Rpc
