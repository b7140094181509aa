#pragma once
// The selected server environment, as the boot services' environment manager ("environment_manager") reports it;
// declared here so the core's uploaders can reach it through the service locator. Main thread only.

#include <string>

namespace Ruvadi::Core
{

class IEnvironment
{
public:
    virtual ~IEnvironment() = default;
    // The game server's base address without a guaranteed scheme ("host:port", or a URL); may be empty.
    [[nodiscard]] virtual std::string ServerBaseURL() const = 0;
};

} // namespace Ruvadi::Core
