/*
 * Builds the sign-in service lazily: the first Instance call runs the stored factory and keeps the
 * shared pointer it answers, and later calls return that same object by reference.
 */
#include "login/providers/GoogleSignInServiceProvider.h"

#include "login/providers/GoogleSignInService.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::Auth
{

std::shared_ptr<IGoogleSignInService> GoogleSignInServiceFactory::Create(NativeUtil::NativeProxyManager& proxies,
                                                                         Ruvadi::Engine::AndroidBridge& bridge)
{
    return std::make_shared<GoogleSignInService>(proxies, bridge);
}

GoogleSignInServiceProvider::GoogleSignInServiceProvider(Factory factory) : m_factory(std::move(factory)) {}

IGoogleSignInService& GoogleSignInServiceProvider::Instance()
{
    if (!m_instance)
    {
        // An unset factory is treated like one that answers null, so both end in the runtime_error
        // below rather than in std::bad_function_call.
        auto made = m_factory ? m_factory() : nullptr;
        if (!made)
        {
            throw std::runtime_error("the Google sign-in service could not be made");
        }
        m_instance = std::move(made);
    }
    return *m_instance;
}

} // namespace Corvane::Platform::Auth
