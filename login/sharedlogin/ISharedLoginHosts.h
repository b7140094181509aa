#pragma once
// The account-assets hosts that serve the shared-login settings file, as "host[:port]": one for release builds, one
// for the development environments. Deployment settings, installed by the app when it points the file away from
// the build's hosts; main thread.

#include <string>

namespace Corvane::Platform::SharedLogin
{

class ISharedLoginHosts
{
public:
    virtual ~ISharedLoginHosts() = default;
    [[nodiscard]] virtual const std::string& Release() const = 0;
    [[nodiscard]] virtual const std::string& Development() const = 0;
};

} // namespace Corvane::Platform::SharedLogin
