#include "contacts/import/AbiNative.h"

#include "contacts/import/ProxyMessagePasser.h"

#include <chrono>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

struct Channel
{
    Ruvadi::Engine::AndroidBridge* Bridge = nullptr;
    NativeUtil::NativeProxy::Clock Clock;
    double RequestTimeoutSeconds = AbiNative::kDefaultRequestTimeoutSeconds;
    bool HasInitialized = false;
    std::unique_ptr<ProxyMessagePasser> MessagePasser;
    std::unique_ptr<NativeUtil::NativeProxy> Proxy;
};

Channel& TheChannel()
{
    static Channel channel;
    return channel;
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void AbiNative::Configure(Ruvadi::Engine::AndroidBridge* bridge, NativeUtil::NativeProxy::Clock clock,
                          double requestTimeoutSeconds)
{
    auto& channel = TheChannel();
    channel.Bridge = bridge;
    channel.Clock = std::move(clock);
    channel.RequestTimeoutSeconds = requestTimeoutSeconds;
}

void AbiNative::LazyInitialize()
{
    auto& channel = TheChannel();
    if (channel.HasInitialized)
        return;
    channel.HasInitialized = true;
    channel.MessagePasser = std::make_unique<ProxyMessagePasser>();
    channel.Proxy = std::make_unique<NativeUtil::NativeProxy>(
        *channel.MessagePasser, channel.Clock ? channel.Clock : NativeUtil::NativeProxy::Clock(&SteadySeconds));
    channel.Proxy->SetRequestTimeout(channel.RequestTimeoutSeconds);
    channel.MessagePasser->Start(channel.Bridge);
}

NativeUtil::NativeProxy& AbiNative::Proxy()
{
    LazyInitialize();
    return *TheChannel().Proxy;
}

ProxyMessagePasser& AbiNative::MessagePasser()
{
    LazyInitialize();
    return *TheChannel().MessagePasser;
}

bool AbiNative::HasInitialized()
{
    return TheChannel().HasInitialized;
}

void AbiNative::Reset()
{
    auto& channel = TheChannel();
    if (channel.Proxy)
        channel.Proxy->Dispose();
    channel.Proxy.reset();
    channel.MessagePasser.reset();
    channel = Channel{};
}

} // namespace Corvane::Platform::AddressBookImport
