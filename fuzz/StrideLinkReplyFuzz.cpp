// Feeds arbitrary bytes to the tracker bridge as the server's replies, through the client as the app runs it: the
// bridge (BackgroundApiServiceImpl) started through the Android bridge's fakes of the tracker's Java classes over
// the stand-in tracker library, sending through our own plug-in library, whose fake answers each call from the
// input's reply script (fuzz/ReplyScript.h). The first byte picks the call: the settings download (640002, asked
// when the services wanted are those configured), the settings upload (640003, when they differ) or the device
// registration (230000); its value divided by three picks the services configured before (its low five bits), and
// from 192 on the plug-in has no RPC id to give the call.
//
// The server answers the call once, and nothing crashes. A settings call completes once, true exactly when the RPC
// succeeded with a reply that reads and says SUCCESS, and then the native side is configured with the downloaded
// services or the uploaded ones; otherwise its configuration is what it was. A successful registration hands the
// native side the reply's token as serialized (an empty or missing token clears it); any other answer hands over
// nothing. A call the plug-in gave no id is not sent: a settings call completes false and changes nothing. A reply
// that reads writes the bytes it reads back as.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the reply readers (RpcHelper::CreateActionRequest's answer
// for the three replies 16-18/31, SettingsCallSucceeded 8/11, UpdateBackgroundToken 15/32); the rest of the files is
// the bridge's other calls and its Java glue (144/1081 in all). A function whose every line runs shows well under all
// its edges: UBSan's checks each add a branch to a handler.

#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/StrideLinkEntryPoints.h"
#include "device/stridelink/StrideLinkRecords.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeStrideLinkJava.h"
#include "engine/PlatformFacts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PluginStage.h"
#include "fuzz/ReplyScript.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace
{

namespace StrideLink = Corvane::Platform::StrideLink;
namespace Native = StrideLink::Native;
namespace Protos = Corvane::Platform::Internal::Protos;
namespace Auth = Com::Corvaneproject::Platform::Auth;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Ruvadi::Fuzz::Require;
using StrideLink::BgService;

constexpr std::int32_t kDownload = 640002;
constexpr std::int32_t kUpload = 640003;
constexpr std::int32_t kRegister = 230000;
constexpr std::int32_t kScripted[] = {kDownload, kUpload, kRegister};

// The stand-in tracker library's control, from the library the Android bridge's loadLibrary opens.
Native::StrideLinkFakeControl StandInControl()
{
    void* handle = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    Require(handle != nullptr);
    auto get =
        reinterpret_cast<Native::GetStrideLinkFakeControlFn>(dlsym(handle, Native::kGetStrideLinkFakeControlName));
    Native::StrideLinkFakeControl control{};
    Require(get != nullptr && get(&control) == Native::kApiSuccess);
    return control;
}

// The plug-in and the tracker's native side as the app has them, and the bridge started on them, built once.
struct Stage
{
    Stage()
    {
        Ruvadi::Engine::PlatformFacts::Of(plugin.Runtime()).SetBridge(&bridge);
        tracker.Reset();
        entryPoints =
            std::make_shared<StrideLink::StrideLinkEntryPoints>(StrideLink::NativeLibrary::Loaded("libstridelink.so"));
        service = &StrideLink::BackgroundApiServiceFactory::Make(plugin.Runtime(), entryPoints);
        Require(service->InitializeAPIService("https://ruvadi.test/plfe", 1384548, "Ruvadi", "0.12.0",
                                              StrideLink::DEFAULT_TOKEN_IDENTIFIER, &plugin.Plugin()));
    }

    Ruvadi::Fuzz::PluginStage plugin;
    Ruvadi::Engine::AndroidBridge bridge;
    Ruvadi::Engine::FakeStrideLinkJava java{
        bridge, {.LibraryFolder = RUVADI_STRIDELINK_FOLDER, .ApiLevel = 33, .TargetSdkVersion = 33}};
    Native::StrideLinkFakeControl tracker = StandInControl();
    std::shared_ptr<StrideLink::StrideLinkEntryPoints> entryPoints;
    StrideLink::BackgroundApiServiceImpl* service = nullptr;
};

// The message reads back from what it writes, equal and with the same bytes.
template <typename T> void RequireStable(const T& message)
{
    const std::string bytes = message.ToByteArray();
    Require(message.CalculateSize() == bytes.size());
    const auto again = T::ParseFrom(bytes);
    Require(again.HasValue() && *again == message && again->ToByteArray() == bytes);
}

// The answer the call gets; none when the plug-in gave it no RPC id, so that it was never sent.
using Answer = std::optional<Ruvadi::Fuzz::ReplyScript::Reply>;

// The reply of the answer when the RPC succeeded and the reply reads; otherwise none.
template <typename T> std::optional<T> Succeeded(const Answer& answer)
{
    if (!answer || answer->Status != static_cast<std::int32_t>(RpcStatus::Success))
        return std::nullopt;
    auto parsed = T::ParseFrom(answer->Bytes);
    if (!parsed)
        return std::nullopt;
    RequireStable(*parsed);
    return std::move(*parsed);
}

BgService Downloaded(const Protos::StrideLinkSettingsProto& settings)
{
    return (settings.FitnessServiceEnabled ? BgService::Fitness : BgService::Unset) |
           (settings.AwarenessServiceEnabled ? BgService::Awareness : BgService::Unset) |
           (settings.SensorServiceEnabled ? BgService::Sensor : BgService::Unset);
}

// Sends the settings call, runs frames until it completes, and answers what the native side is configured with.
void Configure(Stage& stage, BgService before, BgService wanted, bool sent, std::optional<BgService> expected)
{
    int completions = 0;
    bool outcome = false;
    stage.service->ConfigureServices(wanted, true)
        .OnSucceeded(
            [&](bool succeeded)
            {
                ++completions;
                outcome = succeeded;
            })
        .OnFailed([&](const auto&) { ++completions; })
        .Dispose();
    for (int frame = 0; frame < 4 && completions == 0; ++frame)
        stage.plugin.Frame();
    Require(stage.plugin.Script.Calls() == (sent ? 1 : 0) && completions == 1);
    Require(outcome == expected.has_value());
    Require(stage.service->ConfiguredServices() == expected.value_or(before));
}

void Download(Stage& stage, BgService before, const Answer& answer)
{
    std::optional<BgService> expected;
    if (const auto reply = Succeeded<Protos::GetStrideLinkSettingsResponseProto>(answer);
        reply && reply->Status == Protos::GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS)
        expected = Downloaded(reply->StrideLinkSettings.Get());
    Configure(stage, before, before, answer.has_value(), expected);
}

void Upload(Stage& stage, BgService before, const Answer& answer)
{
    // Other services than those configured: the bridge uploads them.
    const BgService wanted = static_cast<BgService>(static_cast<std::uint64_t>(before) ^ 0x1f);
    std::optional<BgService> expected;
    if (const auto reply = Succeeded<Protos::UpdateStrideLinkSettingsResponseProto>(answer);
        reply && reply->Status == Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS)
        expected = wanted;
    Configure(stage, before, wanted, answer.has_value(), expected);
}

void Register(Stage& stage, const Answer& answer)
{
    stage.service->GetAndUpdateBackgroundToken();
    // The reply is delivered in the first frame and handled in its tick; the second finds nothing left.
    for (int frame = 0; frame < 2; ++frame)
        stage.plugin.Frame();
    Require(stage.plugin.Script.Calls() == (answer ? 1 : 0) && stage.plugin.Fake.PendingCount() == 0);
    const auto reply = Succeeded<Auth::RegisterBackgroundDeviceResponseProto>(answer);
    if (!reply || reply->Status != Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS)
    {
        Require(stage.tracker.CallCount("BGUpdateBackgroundToken") == 0);
        return;
    }
    Require(stage.tracker.CallCount("BGUpdateBackgroundToken") == 1);
    // An empty token is no token: the native side holds none.
    const std::string token = reply->Token ? reply->Token->ToByteArray() : std::string();
    Require(stage.tracker.TokenLength() == (token.empty() ? -1 : static_cast<std::int32_t>(token.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Stage stage;
    if (size < 1)
        return 0;
    stage.tracker.Reset();
    stage.java.ClearCalls();
    stage.plugin.ResetFake(kScripted);
    auto replies = Ruvadi::Fuzz::ReplyScript::Read(std::span(data + 1, size - 1));
    Answer first = replies.empty()
                       ? Ruvadi::Fuzz::ReplyScript::Reply{static_cast<std::int32_t>(RpcStatus::ServerError), {}}
                       : replies.front();
    stage.plugin.Script.Reset(std::move(replies));
    // Configured without the server first, as the provider starts the tracker.
    const auto before = static_cast<BgService>((data[0] / 3) & 0x1f);
    stage.service->ConfigureServices(before, false).Dispose();
    Require(stage.service->ConfiguredServices() == before);
    // From 192 on, the plug-in has no RPC id left to give: the call is not sent, and nothing answers it.
    if (data[0] >= 192)
    {
        stage.plugin.Fake.SetRpcIdsExhausted(1);
        first.reset();
    }
    switch (data[0] % 3)
    {
    case 0:
        Download(stage, before, first);
        break;
    case 1:
        Upload(stage, before, first);
        break;
    default:
        Register(stage, first);
        break;
    }
    return 0;
}
