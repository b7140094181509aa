// Feeds arbitrary bytes to the reply types the tracker bridge reads, as the first byte picks: the settings download
// (640002), the settings upload (640003) or the device registration (230000). A reply either fails to parse as a
// whole or parses to a message that writes the bytes it reads back as; what a successful reply carries reaches the
// native library's stand-in as the bridge hands it on (the downloaded services configured and read back; the
// token serialized and handed over, kept as exactly its length, or cleared when the reply has none), and nothing
// crashes.

#include "fuzz/FuzzSupport.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <string_view>

namespace
{

namespace Native = Corvane::Platform::StrideLink::Native;
namespace Protos = Corvane::Platform::Internal::Protos;
namespace Auth = Com::Corvaneproject::Platform::Auth;
using Ruvadi::Fuzz::Require;

struct StandIn
{
    Native::StrideLinkFakeControl Control{};
    Native::BGConfigureFn Configure = nullptr;
    Native::BGConfiguredServicesFn Configured = nullptr;
    Native::BGUpdateBackgroundTokenFn UpdateToken = nullptr;

    StandIn()
    {
        void* handle = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        Require(handle != nullptr);
        auto get =
            reinterpret_cast<Native::GetStrideLinkFakeControlFn>(dlsym(handle, Native::kGetStrideLinkFakeControlName));
        Require(get != nullptr && get(&Control) == Native::kApiSuccess);
        Configure = reinterpret_cast<Native::BGConfigureFn>(dlsym(handle, "BGConfigure"));
        Configured = reinterpret_cast<Native::BGConfiguredServicesFn>(dlsym(handle, "BGConfiguredServices"));
        UpdateToken = reinterpret_cast<Native::BGUpdateBackgroundTokenFn>(dlsym(handle, "BGUpdateBackgroundToken"));
        Require(Configure != nullptr && Configured != nullptr && UpdateToken != nullptr);
    }
};

// The message reads back from what it writes, equal and with the same bytes.
template <typename T> void RequireStable(const T& message)
{
    const std::string bytes = message.ToByteArray();
    Require(message.CalculateSize() == bytes.size());
    const auto again = T::ParseFrom(bytes);
    Require(again.HasValue() && *again == message && again->ToByteArray() == bytes);
}

void Download(StandIn& standIn, std::string_view reply)
{
    const auto parsed = Protos::GetStrideLinkSettingsResponseProto::ParseFrom(reply);
    if (!parsed)
        return;
    RequireStable(*parsed);
    if (parsed->Status != Protos::GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS)
        return;
    const auto& settings = parsed->StrideLinkSettings.Get();
    const std::uint64_t services = (settings.FitnessServiceEnabled ? Native::kServiceFitness : 0) |
                                   (settings.AwarenessServiceEnabled ? Native::kServiceAwareness : 0) |
                                   (settings.SensorServiceEnabled ? Native::kServiceSensor : 0);
    Require(standIn.Configure(services) == Native::kApiSuccess);
    Require(standIn.Configured() == services);
}

void Upload(std::string_view reply)
{
    const auto parsed = Protos::UpdateStrideLinkSettingsResponseProto::ParseFrom(reply);
    if (parsed)
        RequireStable(*parsed);
}

void Register(StandIn& standIn, std::string_view reply)
{
    const auto parsed = Auth::RegisterBackgroundDeviceResponseProto::ParseFrom(reply);
    if (!parsed)
        return;
    RequireStable(*parsed);
    if (parsed->Status != Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS)
        return;
    if (!parsed->Token)
    {
        Require(standIn.UpdateToken(nullptr, 0) == Native::kApiSuccess);
        Require(standIn.Control.TokenLength() == -1);
        return;
    }
    const std::string token = parsed->Token->ToByteArray();
    Require(standIn.UpdateToken(reinterpret_cast<const std::uint8_t*>(token.data()),
                                static_cast<std::int32_t>(token.size())) == Native::kApiSuccess);
    // An empty token is no token: the native side holds none.
    Require(standIn.Control.TokenLength() == (token.empty() ? -1 : static_cast<std::int32_t>(token.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static StandIn standIn;
    if (size < 1)
        return 0;
    standIn.Control.Reset();
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3)
    {
    case 0:
        Download(standIn, reply);
        break;
    case 1:
        Upload(reply);
        break;
    default:
        Register(standIn, reply);
        break;
    }
    return 0;
}
