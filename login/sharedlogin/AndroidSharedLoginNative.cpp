#include "login/sharedlogin/AndroidSharedLoginNative.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{

AndroidSharedLoginNative::AndroidSharedLoginNative(Ruvadi::Engine::AndroidBridge& bridge,
                                                   NativeUtil::NativeProxy::Clock clock)
    : m_bridge(bridge), m_clock(std::move(clock))
{
}

// The proxy goes before the passer it listens to.
AndroidSharedLoginNative::~AndroidSharedLoginNative()
{
    m_proxy.reset();
    m_messagePasser.reset();
}

AndroidProxyMessagePasser& AndroidSharedLoginNative::MessagePasser()
{
    EnsureInitialized();
    return *m_messagePasser;
}

NativeUtil::NativeProxy& AndroidSharedLoginNative::Proxy()
{
    EnsureInitialized();
    return *m_proxy;
}

void AndroidSharedLoginNative::Update()
{
    EnsureInitialized();
    m_messagePasser->FlushMessageQueue();
    m_proxy->ExpireTimedOutRequests();
}

void AndroidSharedLoginNative::EnsureInitialized()
{
    if (m_hasInitialized)
        return;
    m_hasInitialized = true;
    m_messagePasser = std::make_unique<AndroidProxyMessagePasser>();
    m_proxy = std::make_unique<NativeUtil::NativeProxy>(*m_messagePasser, m_clock);
    m_messagePasser->Start(m_bridge);
}

} // namespace Corvane::Platform::SharedLogin
