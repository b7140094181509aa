#pragma once
// A device for the permission layer and the automatic configuration, without the native library: a bridge whose
// permission statuses, request answers, availability and configuration the test sets (requests answered at once, or
// held), a deep-link service that records the settings page (and opens the device's), the Android side answered from
// a device permission table, and a provider over all of it with the real permission manager and bundle device
// service. Main thread; test-only.

#include "device/stridelink/BackgroundDeviceService.h"
#include "device/stridelink/BreadcrumbDeviceService.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDeepLinkService.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IStrideLinkProvider.h"
#include "device/stridelink/PermissionManagerImpl.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkDeviceService.h"
#include "device/stridelink/tests/DeviceServiceFakes.h"
#include "engine/AndroidBridge.h"
#include "engine/DevicePermissionTable.h"
#include "engine/FakeStrideLinkJava.h"
#include "engine/PlayerPrefs.h"
#include "platform/debugging/LogService.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink::Testing
{

// What a future gave: its value, or its failure's message.
template <typename T> struct Outcome
{
    std::optional<T> Value;
    std::optional<std::string> Failure;
    [[nodiscard]] bool Completed() const { return Value.has_value() || Failure.has_value(); }
};

template <> struct Outcome<void>
{
    bool Succeeded = false;
    std::optional<std::string> Failure;
    [[nodiscard]] bool Completed() const { return Succeeded || Failure.has_value(); }
};

template <typename T> std::shared_ptr<Outcome<T>> Watch(Promises::Future<T> future)
{
    auto outcome = std::make_shared<Outcome<T>>();
    if constexpr (std::is_void_v<T>)
        future.OnSucceeded([outcome] { outcome->Succeeded = true; });
    else
        future.OnSucceeded([outcome](T value) { outcome->Value = value; });
    future.OnFailed([outcome](const Promises::ExceptionPtr& e) { outcome->Failure = e->what(); }).Dispose();
    return outcome;
}

// The platform log's lines.
class LogLines final : public Debugging::ILogStream
{
public:
    void LogMessage(std::string_view, Debugging::LogLevel level, std::string_view message) override
    {
        Lines.push_back({level, std::string(message)});
    }
    [[nodiscard]] int Count(const std::string& message) const
    {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const auto& line) { return line.second == message; }));
    }
    [[nodiscard]] bool Contains(const std::string& part) const
    {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const auto& line) { return line.second.find(part) != std::string::npos; });
    }
    [[nodiscard]] std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& line : Lines)
            messages.push_back(line.second);
        return messages;
    }
    std::vector<std::pair<Debugging::LogLevel, std::string>> Lines;
};

// The device services' scripted bridge, with permission statuses and request answers of its own.
class PermissionBridge final : public FakeBridge
{
public:
    PermissionBridge()
    {
        Required = {{BgService::Fitness, BgPermission::Activity},
                    {BgService::Awareness, BgPermission::Location | BgPermission::BackgroundLocation}};
    }
    [[nodiscard]] BgPermissionStatus PermissionStatus(BgPermission permission) override
    {
        const auto found = Statuses.find(permission);
        return found != Statuses.end() ? found->second : BgPermissionStatus::Unknown;
    }
    // Answered at once with the scripted answer (which becomes the status), unless held or failing.
    [[nodiscard]] Promises::Future<BgPermissionStatus> RequestPermission(BgPermission permission) override
    {
        Requests.push_back(permission);
        if (FailRequests)
            return Promises::PromiseUtil::GetFailedFuture<BgPermissionStatus>(
                Promises::MakeException<std::runtime_error>("Permission request already in progress"));
        const auto answer = Answers.find(permission);
        const BgPermissionStatus status = answer != Answers.end() ? answer->second : BgPermissionStatus::GrantedAlways;
        if (HoldRequests)
        {
            Promises::Future<BgPermissionStatus> future;
            Held.push_back({permission, status, Promises::Promise<BgPermissionStatus>::Create(future)});
            return future;
        }
        Statuses[permission] = status;
        return Promises::PromiseUtil::GetSucceededFuture(status);
    }
    // Answers the oldest held request with its answer; the status then read is `statusAfter` when given.
    void AnswerHeld(std::optional<BgPermissionStatus> statusAfter = std::nullopt)
    {
        ASSERT_FALSE(Held.empty());
        auto held = Held.front();
        Held.pop_front();
        Statuses[held.Permission] = statusAfter.value_or(held.Answer);
        held.Done.CompleteSucceeded(held.Answer);
    }
    [[nodiscard]] bool HasPreciseLocationAccess() override { return PreciseAccess; }

    struct HeldRequest
    {
        BgPermission Permission;
        BgPermissionStatus Answer;
        Promises::Promise<BgPermissionStatus> Done;
    };
    std::map<BgPermission, BgPermissionStatus> Statuses;
    std::map<BgPermission, BgPermissionStatus> Answers;
    std::vector<BgPermission> Requests;
    std::deque<HeldRequest> Held;
    bool FailRequests = false;
    bool HoldRequests = false;
    bool PreciseAccess = false;
};

// The host's dialog texts, complete.
[[nodiscard]] inline AutomaticConfigurationParameters DialogTexts()
{
    return {.WillProvideCustomInitialDialog = false,
            .WillProvideCustomFinalDialog = false,
            .WillProvideCustomDisableDialog = false,
            .InitialDialogTitle = "Enable Stride Link",
            .InitialDialogMessage = "Track your steps",
            .DisableDialogTitle = "Disable Stride Link?",
            .DisableDialogMessage = "Tracking stops"};
}

// Records the settings page; opens the device's when one is given (a player who flips what the table says there).
class RecordingDeepLink final : public IDeepLinkServiceInternal
{
public:
    [[nodiscard]] Promises::Future<> ToAppSettings() override
    {
        ++SettingsOpened;
        if (Device != nullptr)
            Device->OpenSettingsPage();
        if (OnOpen)
            OnOpen();
        return Promises::PromiseUtil::GetSucceededFuture();
    }
    [[nodiscard]] Ruvadi::Core::Result<Promises::Future<>> OpenHealthApp() override
    {
        return Ruvadi::Core::Error{Ruvadi::Core::ErrorCode::Unsupported, "iOS only"};
    }
    void Initialize() override { ++Initialized; }
    void Dispose() override { ++Disposed; }

    Ruvadi::Engine::DevicePermissionTable* Device = nullptr;
    std::function<void()> OnOpen;
    int SettingsOpened = 0;
    int Initialized = 0;
    int Disposed = 0;
};

// Records each manual flow and answers it at once (without the permission's manual request) unless told to run it.
class RecordingManualHandler final : public IManualPermissionHandler
{
public:
    [[nodiscard]] Promises::Future<> PresentFlow(IDevicePermission& permission) override
    {
        Flows.push_back(permission.Permission());
        if (RunManualRequest)
            return permission.ManuallyRequest();
        return Promises::PromiseUtil::GetSucceededFuture();
    }
    std::vector<BgPermission> Flows;
    bool RunManualRequest = false;
};

// The Android side of one device: the bridge's fakes answering from a permission table, the preferences of the
// latches, and the platform log recorded.
class AndroidDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::ClearChannelMaxLogLevels();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(Log);
    }
    void TearDown() override { Debugging::LogService::ClearLogStreams(); }

    [[nodiscard]] DevicePermissions::AndroidPermissionContext Android()
    {
        return {.Android = &Bridge, .Prefs = &Prefs};
    }
    void SetDevice(std::int32_t apiLevel, std::int32_t targetSdk)
    {
        Table->SetDeviceFacts({.ApiLevel = apiLevel, .TargetSdkVersion = targetSdk});
    }

    std::shared_ptr<LogLines> Log = std::make_shared<LogLines>();
    std::shared_ptr<Ruvadi::Engine::DevicePermissionTable> Table =
        std::make_shared<Ruvadi::Engine::DevicePermissionTable>();
    Ruvadi::Engine::AndroidBridge Bridge;
    Ruvadi::Engine::FakeStrideLinkJava Java{
        Bridge, {.LibraryFolder = {}, .ApiLevel = 30, .TargetSdkVersion = 30, .Permissions = Table}};
    Ruvadi::Engine::PlayerPrefs Prefs;
};

// A provider over the scripted bridge: the real permission manager (made on first use, over the recording deep link
// and the Android device) and the real device services and bundle.
class PermissionProvider final : public IStrideLinkProvider, public std::enable_shared_from_this<PermissionProvider>
{
public:
    using PermissionsMaker = std::function<std::unique_ptr<DevicePermissions::PermissionManagerImpl>()>;

    PermissionProvider(IBackgroundApiService& bridge, IDeepLinkServiceInternal& deepLink,
                       DevicePermissions::AndroidPermissionContext android)
        : Bridge(bridge),
          MakePermissions(
              [this]
              { return std::make_unique<DevicePermissions::PermissionManagerImpl>(Bridge, DeepLink, AndroidContext); }),
          DeepLink(deepLink), AndroidContext(android), Awareness(bridge, nullptr), Persistent(bridge, nullptr),
          Fitness(bridge, nullptr, nullptr, nullptr), Breadcrumbs(bridge, nullptr), Sensor(bridge, nullptr)
    {
    }
    // With the permission manager as the provider makes it (over the host object's deep link and the runtime).
    PermissionProvider(IBackgroundApiService& bridge, PermissionsMaker makePermissions)
        : Bridge(bridge), MakePermissions(std::move(makePermissions)), DeepLink(m_unusedLink), AndroidContext{},
          Awareness(bridge, nullptr), Persistent(bridge, nullptr), Fitness(bridge, nullptr, nullptr, nullptr),
          Breadcrumbs(bridge, nullptr), Sensor(bridge, nullptr)
    {
    }
    [[noreturn]] static void Unused() { throw std::logic_error("not part of the permission tests"); }
    bool Initialize(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                    Mirrin::IMirrinPlugin*) override
    {
        return true;
    }
    bool Initialize(const InitializationParameters&) override { return true; }
    [[nodiscard]] IBackgroundApiService& ApiService() override { return Bridge; }
    [[nodiscard]] IDebugApiService& DebugApi() override { Unused(); }
    [[nodiscard]] IAutomaticConfigurationManager* AutomaticConfigurationManager() override { return nullptr; }
    void SetManualPermissionHandler(IManualPermissionHandler* handler) override
    {
        ManualHandlers.push_back(handler);
        Permissions().SetManualPermissionHandler(handler);
    }
    [[nodiscard]] IInUseLocationDevicePermission& InUseLocationDevicePermission() override
    {
        return Permissions().InUseLocationDevicePermission();
    }
    [[nodiscard]] ILocationDevicePermission& LocationDevicePermission() override
    {
        return Permissions().LocationDevicePermission();
    }
    [[nodiscard]] IPreciseLocationDevicePermission& PreciseLocationDevicePermission() override
    {
        return Permissions().PreciseLocationDevicePermission();
    }
    [[nodiscard]] IFitnessDevicePermission& FitnessDevicePermission() override
    {
        return Permissions().FitnessDevicePermission();
    }
    [[nodiscard]] IActivityDevicePermission& ActivityDevicePermission() override
    {
        return Permissions().ActivityDevicePermission();
    }
    [[nodiscard]] IAwarenessDeviceService& AwarenessDeviceService() override { return Awareness; }
    [[nodiscard]] IPersistentLocationDeviceService& PersistentLocationDeviceService() override { return Persistent; }
    [[nodiscard]] IFitnessDeviceService& FitnessDeviceService() override { return Fitness; }
    [[nodiscard]] IBreadcrumbDeviceServiceFactory& BreadcrumbServiceFactory() override { return Breadcrumbs; }
    [[nodiscard]] IStrideLinkDeviceService& StrideLinkDeviceService() override
    {
        if (m_bundle == nullptr)
            m_bundle = std::make_shared<StrideLink::StrideLinkDeviceService>(shared_from_this(), Telemetry);
        return *m_bundle;
    }
    [[nodiscard]] ILocationService& LocationService() override { Unused(); }
    [[nodiscard]] IFitnessSummaryService& FitnessSummaryService() override { Unused(); }
    [[nodiscard]] ISensorDeviceService& SensorDeviceService() override { return Sensor; }
    void Dispose() override
    {
        if (m_permissions != nullptr)
            m_permissions->Dispose();
    }

    DevicePermissions::PermissionManagerImpl& Permissions()
    {
        if (m_permissions == nullptr)
            m_permissions = MakePermissions();
        return *m_permissions;
    }

private:
    RecordingDeepLink m_unusedLink; // declared first: the second constructor's DeepLink refers to it

public:
    IBackgroundApiService& Bridge;
    PermissionsMaker MakePermissions;
    IDeepLinkServiceInternal& DeepLink;
    DevicePermissions::AndroidPermissionContext AndroidContext;
    std::vector<IManualPermissionHandler*> ManualHandlers;
    // The bundle's telemetry (set before the bundle is first made).
    std::shared_ptr<SlClientTelemetry> Telemetry;
    StrideLink::AwarenessDeviceService Awareness;
    StrideLink::PersistentLocationDeviceService Persistent;
    StrideLink::FitnessDeviceService Fitness;
    StrideLink::BreadcrumbDeviceServiceFactory Breadcrumbs;
    StrideLink::SensorDeviceService Sensor;

private:
    std::unique_ptr<DevicePermissions::PermissionManagerImpl> m_permissions;
    std::shared_ptr<StrideLink::StrideLinkDeviceService> m_bundle;
};

} // namespace Corvane::Platform::StrideLink::Testing
