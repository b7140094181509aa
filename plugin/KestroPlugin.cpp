// The library's two exports: GetKestroApi, which fills the 40-slot table exactly as the maker's library does, and
// GetKestroFakeControl, the test-only control of the fake behind it. Every entry point is noexcept and catches
// everything: no C++ exception crosses the boundary.

#include "plugin/FakeServer.h"

#include <cstring>
#include <string>

namespace
{
using namespace Corvane::Platform::Mirrin::Native;
using Corvane::Platform::Mirrin::Fake::Server;

template <typename Call> std::int32_t Guarded(Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (...)
    {
        return kApiInternalError;
    }
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// Slots that only record the call (and honour a forced error).
template <int Slot> std::int32_t Plain(const char* name, const std::string& argument = {}) noexcept
{
    return Guarded([&] { return Server().Enter(Slot, argument.empty() ? name : std::string(name) + " " + argument); });
}

std::int32_t AddHalvoLog(const char* tag, const char* group, std::int32_t level, const char* message) noexcept
{
    return Plain<1>("KestroPluginAddHalvoLog",
                    Text(tag) + "|" + Text(group) + "|" + std::to_string(level) + "|" + Text(message));
}
std::int32_t AddHalvoMarker(const char* message) noexcept
{
    return Plain<2>("KestroPluginAddHalvoMarker", Text(message));
}
std::int32_t BeginTrace(const char* label) noexcept
{
    return Plain<3>("KestroPluginBeginTrace", Text(label));
}
std::int32_t DeferLocation(std::int32_t on) noexcept
{
    return Plain<4>("KestroPluginDeferLocationPermissionRequest", std::to_string(on));
}
std::int32_t EndTrace() noexcept
{
    return Plain<5>("KestroPluginEndTrace");
}
template <int Which> std::int32_t DeviceText(const char** text) noexcept
{
    return Guarded([&] { return text == nullptr ? kApiInvalidParameters : Server().DeviceText(Which, text); });
}
std::int32_t GetState(std::int32_t* state) noexcept
{
    return Guarded([&] { return state == nullptr ? kApiInvalidParameters : Server().GetState(state); });
}
std::int32_t OnPause() noexcept
{
    return Plain<10>("KestroPluginOnPause");
}
std::int32_t OnResume() noexcept
{
    return Plain<11>("KestroPluginOnResume");
}
std::int32_t OnStart() noexcept
{
    return Plain<12>("KestroPluginOnStart");
}
std::int32_t OnStop() noexcept
{
    return Plain<13>("KestroPluginOnStop");
}
std::int32_t OnUpdate() noexcept
{
    // Not written to the call log: it runs every frame.
    return Guarded([] { return Server().Forced(14); });
}
std::int32_t SetBackgroundMode(std::int32_t on) noexcept
{
    return Plain<15>("KestroPluginSetBackgroundMode", std::to_string(on));
}
std::int32_t SetCallbacks(CallCallbackDelegate call, FreeHandleDelegate release, std::uintptr_t auth,
                          std::uintptr_t location, std::uintptr_t downstream, std::uintptr_t sync,
                          std::uintptr_t settings) noexcept
{
    return Guarded(
        [&]
        {
            if (const auto forced = Server().Enter(16, "KestroPluginSetCallbacks"); forced != 0)
                return forced;
            if (call == nullptr)
                return kApiInvalidParameters;
            const std::uintptr_t handles[5] = {auth, location, downstream, sync, settings};
            return Server().SetCallbacks(call, release, handles);
        });
}
std::int32_t SetProduct(const char* name, const char* version) noexcept
{
    return Plain<17>("KestroPluginSetProduct", Text(name) + " " + Text(version));
}
std::int32_t SetUserAgent(const char* agent) noexcept
{
    return Plain<18>("KestroPluginSetUserAgent", Text(agent));
}
std::int32_t StartHalvo(std::uint16_t port) noexcept
{
    return Plain<19>("KestroPluginStartHalvo", std::to_string(port));
}
std::int32_t StopHalvo() noexcept
{
    return Plain<20>("KestroPluginStopHalvo");
}
std::int32_t Sync() noexcept
{
    return Plain<21>("KestroPluginSync");
}
std::int32_t AddView(std::int32_t* id, const ViewPointData* view) noexcept
{
    return Guarded([&] { return Server().AddView(id, view); });
}
std::int32_t ClearCache() noexcept
{
    return Guarded([] { return Server().ClearCache(); });
}
std::int32_t GetHeading(CompassHeadingData* heading) noexcept
{
    return Guarded([&] { return heading == nullptr ? kApiInvalidParameters : Server().GetHeading(heading); });
}
std::int32_t GetLocation(LocationData* location) noexcept
{
    return Guarded([&] { return location == nullptr ? kApiInvalidParameters : Server().GetLocation(location); });
}
std::int32_t GetMaxViews(std::int32_t* count) noexcept
{
    return Guarded(
        [&]
        {
            if (const auto forced = Server().Enter(26, "KestroMapGetMaxViews"); forced != 0)
                return forced;
            if (count == nullptr)
                return kApiInvalidParameters;
            *count = 8;
            return kApiSuccess;
        });
}
std::int32_t GetView(std::int32_t id, ViewPointData* view) noexcept
{
    return Guarded([&] { return Server().GetView(id, view); });
}
std::int32_t GetViewCount(std::int32_t* count) noexcept
{
    return Guarded([&] { return count == nullptr ? kApiInvalidParameters : Server().ViewCount(count); });
}
std::int32_t RemoveView(std::int32_t id) noexcept
{
    return Guarded([&] { return Server().RemoveView(id); });
}
std::int32_t SetView(std::int32_t id, const ViewPointData* view) noexcept
{
    return Guarded([&] { return Server().SetView(id, view); });
}
std::int32_t ProcessEvents(GameEventDelegateType onEvent, ByteAllocatorDelegateType allocate,
                           DeallocatorDelegateType deallocate, std::int32_t* updatesLeft) noexcept
{
    return Guarded([&] { return Server().ProcessEvents(onEvent, allocate, deallocate, updatesLeft); });
}
std::int32_t RequestAuthToken(const char* authId, const std::uint8_t* token, std::int32_t size,
                              const SessionOptionsData* options) noexcept
{
    return Guarded(
        [&]
        {
            return Server().RequestAuthToken(authId, token, size,
                                             options != nullptr && options->preventAccountCreation != 0 ? 1 : 0);
        });
}
std::int32_t GenerateRpcId(std::int32_t* rpcId) noexcept
{
    return Guarded(
        [&]
        {
            if (const auto forced = Server().Forced(33); forced != 0)
                return forced;
            return Server().GenerateRpcId(rpcId);
        });
}
std::int32_t Send(std::int32_t timeoutMs, std::int32_t retryDelayMs, std::int32_t count, const std::int32_t* methods,
                  const std::uint8_t* bodies, const std::int32_t* sizes, std::int32_t rpcId, std::uintptr_t handle,
                  CallCallbackDelegate call, FreeHandleDelegate release) noexcept
{
    return Guarded(
        [&]
        {
            if (const auto forced = Server().Forced(34); forced != 0)
                return forced;
            return Server().Send(timeoutMs, retryDelayMs, count, methods, bodies, sizes, rpcId, handle, call, release);
        });
}
std::int32_t SetDebugInfo(const std::uint8_t* /*info*/, std::int32_t size) noexcept
{
    return Plain<35>("KestroServerSetDebugInfo", std::to_string(size));
}
std::int32_t SetServer(const char* hostPort) noexcept
{
    return Guarded([&] { return Server().SetServer(hostPort); });
}
std::int32_t TerminateSession() noexcept
{
    return Plain<37>("KestroServerTerminateSession");
}
std::int32_t FindEntitiesInView(std::int32_t viewId) noexcept
{
    return Guarded([&] { return Server().FindEntitiesInView(viewId); });
}
std::int32_t SetDeviceHeading(double heading) noexcept
{
    return Guarded([&] { return Server().SetDebugHeading(heading); });
}
std::int32_t SetDeviceLocation(double latitude, double longitude, double altitude, double accuracy,
                               std::uint32_t status, std::uint32_t type) noexcept
{
    return Guarded(
        [&] {
            return Server().SetDebugLocation(LocationData{latitude, longitude, altitude, accuracy, 0, status, type});
        });
}

// Control export adapters.
template <auto Member, typename... Args> auto Control(Args... args) noexcept
{
    using R = decltype((Server().*Member)(args...));
    try
    {
        return (Server().*Member)(args...);
    }
    catch (...)
    {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
}
} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t GetKestroApi(KestroNativeBindings* bindings) noexcept
{
    if (bindings == nullptr)
        return kApiInvalidParameters;
    *bindings = KestroNativeBindings{
        &AddHalvoLog,
        &AddHalvoMarker,
        &BeginTrace,
        &DeferLocation,
        &EndTrace,
        &DeviceText<0>,
        &DeviceText<1>,
        &DeviceText<2>,
        &GetState,
        &OnPause,
        &OnResume,
        &OnStart,
        &OnStop,
        &OnUpdate,
        &SetBackgroundMode,
        &SetCallbacks,
        &SetProduct,
        &SetUserAgent,
        &StartHalvo,
        &StopHalvo,
        &Sync,
        &AddView,
        &ClearCache,
        &GetHeading,
        &GetLocation,
        &GetMaxViews,
        &GetView,
        &GetViewCount,
        &RemoveView,
        &SetView,
        &ProcessEvents,
        &RequestAuthToken,
        &GenerateRpcId,
        &Send,
        &SetDebugInfo,
        &SetServer,
        &TerminateSession,
        &FindEntitiesInView,
        &SetDeviceHeading,
        &SetDeviceLocation,
    };
    return kApiSuccess;
}

extern "C" __attribute__((visibility("default"))) std::int32_t GetKestroFakeControl(KestroFakeControl* control) noexcept
{
    using Corvane::Platform::Mirrin::Fake::FakeServer;
    if (control == nullptr)
        return kApiInvalidParameters;
    *control = KestroFakeControl{
        [](std::int32_t mode) noexcept { Control<&FakeServer::Reset>(mode); },
        []() noexcept { return Control<&FakeServer::DeliverPending>(); },
        []() noexcept { return Control<&FakeServer::PendingCount>(); },
        [](std::int32_t slot, std::int32_t error) noexcept { Control<&FakeServer::ForceError>(slot, error); },
        [](std::int32_t exhausted) noexcept { Control<&FakeServer::SetRpcIdsExhausted>(exhausted != 0); },
        [](std::int32_t method, KestroFakeRpcHandler handler, void* user) noexcept
        { Control<&FakeServer::SetRpcHandler>(method, handler, user); },
        [](std::int32_t method, std::int32_t status, std::int32_t timeouts, std::int32_t delta) noexcept
        { Control<&FakeServer::SetRpcFault>(method, status, timeouts, delta); },
        []() noexcept { return Control<&FakeServer::SentRpcCount>(); },
        [](std::int32_t index, KestroFakeSentRpc* out) noexcept
        { return Control<&FakeServer::GetSentRpc>(index, out); },
        [](std::int32_t index, std::uint8_t* out, std::int32_t capacity) noexcept
        { return Control<&FakeServer::GetSentRpcBody>(index, out, capacity); },
        [](const KestroFakeAction* actions, std::int32_t count) noexcept
        { Control<&FakeServer::PushActions>(actions, count); },
        [](const std::uint8_t* payload, std::int32_t size) noexcept
        { Control<&FakeServer::PushClientSettings>(payload, size); },
        [](const LocationData* location) noexcept
        {
            if (location != nullptr)
                Control<&FakeServer::PushLocation, const LocationData&>(*location);
        },
        []() noexcept { Control<&FakeServer::RequestSync>(); },
        [](const std::uint32_t* events, std::int32_t count) noexcept
        { Control<&FakeServer::ScriptLogin>(events, count); },
        [](std::uint32_t status) noexcept { Control<&FakeServer::EmitAuthEvent>(status); },
        [](std::int32_t event, const char* guid, std::uint64_t timestamp, const std::uint8_t* payload,
           std::int32_t size) noexcept { Control<&FakeServer::QueueGameEvent>(event, guid, timestamp, payload, size); },
        [](std::int32_t viewId, const char* guid) noexcept { Control<&FakeServer::PlaceEntityInView>(viewId, guid); },
        [](const LocationData* location) noexcept
        {
            if (location != nullptr)
                Control<&FakeServer::SetCurrentLocation, const LocationData&>(*location);
        },
        [](const CompassHeadingData* heading) noexcept
        {
            if (heading != nullptr)
                Control<&FakeServer::SetCurrentHeading, const CompassHeadingData&>(*heading);
        },
        [](std::int32_t which, const char* text) noexcept { Control<&FakeServer::SetDeviceText>(which, text); },
        [](std::int32_t state) noexcept { Control<&FakeServer::SetPluginState>(state); },
        [](char* out, std::int32_t capacity) noexcept { return Control<&FakeServer::GetCallLog>(out, capacity); },
        [](char* out, std::int32_t capacity) noexcept { return Control<&FakeServer::GetServer>(out, capacity); },
        []() noexcept { return Control<&FakeServer::LastCredentialDigest>(); },
        [](KestroFakeLoginHandler handler, void* user) noexcept
        { Control<&FakeServer::SetLoginHandler>(handler, user); },
        [](std::int32_t viewId, ViewPointData* out) noexcept { return Control<&FakeServer::ReadView>(viewId, out); },
    };
    return kApiSuccess;
}
