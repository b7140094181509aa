#pragma once
// What the server session's listeners hear (AuthEvent), and what the plug-in reports (NativeChannelAuthEvent).

#include <cstdint>
#include <string>

namespace Corvane::Platform::Mirrin
{

enum class AuthEvent : std::int32_t
{
    Undefined = 0,
    Unauthorized = 1,
    DeviceIncompatible = 2,
    AuthorizationPending = 3,
    Authorized = 4,
    UserNotFound = 5,
    AccessDenied = 6,
    AccessSuspended = 7,
    SessionStarted = 8,
    SessionStopped = 9,
};

enum class NativeChannelAuthEvent : std::uint32_t
{
    Undefined = 0,
    AuthTokenRequestFailed = 1,
    AuthTokenRequested = 2,
    GotAuthToken = 3,
    DeviceIncompatible = 4,
    UserNotFound = 5,
    AccessDenied = 6,
    AccessSuspended = 7,
    SessionTerminated = 8,
    SessionFailed = 9,
};

[[nodiscard]] const char* ToString(AuthEvent event);
// The enumerator name, or the number for a value without one.
[[nodiscard]] std::string ToString(NativeChannelAuthEvent event);

} // namespace Corvane::Platform::Mirrin
