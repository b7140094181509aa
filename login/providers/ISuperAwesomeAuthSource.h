#pragma once
// The credential source of the kid-safe login: the server session's IAuthSource with the kid-safe login itself and
// the reason its latest attempt failed. Main thread, except GetCredentials (any thread).

#include "platform/mirrin/IAuthSource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

enum class SuperAwesomeFailureReason : std::int32_t
{
    Unknown = 0,
    InvalidPermissions = 1,
    ServerUnreachable = 2,
    InvalidUsernamePassword = 3,
};

// The reason's name ("InvalidUsernamePassword"), or its number for a value without one.
[[nodiscard]] std::string ToString(SuperAwesomeFailureReason reason);

class ISuperAwesomeAuthSource : public Mirrin::IAuthSource
{
public:
    [[nodiscard]] virtual SuperAwesomeFailureReason LastFailureReason() const = 0;
    [[nodiscard]] virtual bool IsMinor() const = 0;
    // resultCallback receives true exactly when a credential came back (main thread).
    virtual void Login(std::string username, std::string password, std::vector<std::string> requiredPermissions,
                       std::function<void(bool)> resultCallback) = 0;
};

} // namespace Corvane::Platform::Auth
