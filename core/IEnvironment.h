#pragma once
// The selected server environment, as the boot services' environment manager ("environment_manager") reports it;
// declared here so the core's uploaders can reach it through the service locator. Main thread only.

#include <string>
#include <string_view>

namespace Ruvadi::Core
{

class IEnvironment
{
public:
    virtual ~IEnvironment() = default;
    // The game server's base address without a scheme or a path ("host:port"), read anew at every call; may be
    // empty.
    [[nodiscard]] virtual std::string ServerBaseURL() const = 0;
    // Whether the address points at a developer's own server (this machine or a private network).
    [[nodiscard]] virtual bool IsLocalEnvironment(std::string_view url) const = 0;
};

} // namespace Ruvadi::Core
