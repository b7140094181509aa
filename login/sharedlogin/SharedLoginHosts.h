#pragma once
// The account-assets hosts of the shared-login settings file, as "host[:port]": the build's own, or the ones the
// app installs under ISharedLoginHosts. A fixed value; main thread.
//
//     Singleton<ISharedLoginHosts>::Set(std::make_shared<SharedLoginHosts>(SharedLoginHosts{host, host}));

#include "login/sharedlogin/ISharedLoginHosts.h"

#include <string>
#include <utility>

namespace Corvane::Platform::SharedLogin
{

class SharedLoginHosts final : public ISharedLoginHosts
{
public:
    SharedLoginHosts(std::string release, std::string development)
        : m_release(std::move(release)), m_development(std::move(development))
    {
    }

    [[nodiscard]] const std::string& Release() const override { return m_release; }
    [[nodiscard]] const std::string& Development() const override { return m_development; }

private:
    std::string m_release;
    std::string m_development;
};

} // namespace Corvane::Platform::SharedLogin
