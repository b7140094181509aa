#pragma once
// The one connection of the shared login to Android that every request service of the run shares: the message
// passer and the proxy over it, started at the first use of either getter. Answers to any component's requests are
// delivered by whichever component's Update runs first in a frame. The app installs one under
// IAndroidSharedLoginNative for the whole run; main thread only.

#include "login/sharedlogin/AndroidProxyMessagePasser.h"
#include "login/sharedlogin/IAndroidSharedLoginNative.h"
#include "platform/native/NativeProxy.h"

#include <memory>

namespace Corvane::Platform::SharedLogin
{

class AndroidSharedLoginNative final : public IAndroidSharedLoginNative
{
public:
    // The bridge outlives the holder; the clock (monotonic seconds) measures the requests' time-outs.
    AndroidSharedLoginNative(Ruvadi::Engine::AndroidBridge& bridge, NativeUtil::NativeProxy::Clock clock);
    AndroidSharedLoginNative(const AndroidSharedLoginNative&) = delete;
    AndroidSharedLoginNative& operator=(const AndroidSharedLoginNative&) = delete;
    ~AndroidSharedLoginNative() override;

    [[nodiscard]] AndroidProxyMessagePasser& MessagePasser() override;
    [[nodiscard]] NativeUtil::NativeProxy& Proxy() override;
    // Delivers the queued answers, then fails the two-way requests whose time-out has passed, so an answer that
    // arrived in time is never beaten by its own time-out.
    void Update() override;

private:
    void EnsureInitialized();

    Ruvadi::Engine::AndroidBridge& m_bridge;
    NativeUtil::NativeProxy::Clock m_clock;
    bool m_hasInitialized = false;
    std::unique_ptr<AndroidProxyMessagePasser> m_messagePasser;
    std::unique_ptr<NativeUtil::NativeProxy> m_proxy;
};

} // namespace Corvane::Platform::SharedLogin
