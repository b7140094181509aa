#pragma once
// The plug-in's server session: started with a host and port and a credential source, followed through AuthEvent
// notifications on the main thread, stopped at logout. Main thread, except AuthEvents add/remove (any thread).

#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/SessionOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin
{

class IAuthSource;

using AuthEventListener = std::function<void(AuthEvent)>;
using ListenerId = std::int64_t;

class IAuthManager
{
public:
    virtual ~IAuthManager() = default;
    [[nodiscard]] virtual std::shared_ptr<IAuthSource> AuthSource() const = 0;
    [[nodiscard]] virtual std::string ServerHostPort() const = 0;
    virtual ListenerId AddAuthEvents(AuthEventListener listener) = 0;
    virtual void RemoveAuthEvents(ListenerId listener) = 0;
    // A missing server (no value) is refused; an empty text is accepted.
    virtual void StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource) = 0;
    virtual void StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource,
                              const SessionOptions* sessionOptions) = 0;
    virtual void StopSession() = 0;
};

} // namespace Corvane::Platform::Mirrin
