#pragma once
// The contact import's one channel to the Android side for the whole process: a ProxyMessagePasser and a
// NativeProxy over it, made and started at first use on the thread that uses it (the main thread). Configure names
// the engine's bridge and the clock of the time-outs beforehand (the app does it once; without it the channel has
// no Android object and every two-way request times out). Every request service shares it; a reply that arrives
// while no owner drains it waits for the next owner's first frame, whose flush completes the old request (whose
// continuations then see their owner gone and do nothing). Main thread only.

#include "platform/native/NativeProxy.h"

#include <memory>

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::AddressBookImport
{

class ProxyMessagePasser;

class AbiNative
{
public:
    // Seconds a two-way request waits for its reply before it fails.
    static constexpr double kDefaultRequestTimeoutSeconds = 30.0;

    // Takes effect at the next first use (after Reset, if the channel exists already). The bridge outlives the
    // channel; an empty clock reads the steady clock.
    static void Configure(Ruvadi::Engine::AndroidBridge* bridge, NativeUtil::NativeProxy::Clock clock = {},
                          double requestTimeoutSeconds = kDefaultRequestTimeoutSeconds);
    [[nodiscard]] static NativeUtil::NativeProxy& Proxy();
    [[nodiscard]] static ProxyMessagePasser& MessagePasser();
    [[nodiscard]] static bool HasInitialized();
    // Disposes the channel (pending requests fail as cancelled) and forgets the configuration; the next use makes a
    // new one. For the app's end and for tests.
    static void Reset();

private:
    static void LazyInitialize();
};

} // namespace Corvane::Platform::AddressBookImport
