#pragma once
// The bridge between the managed tracker and the native tracker library: starts the native client through the
// engine's Android bridge, configures its services and keeps the player's server record of them in step, registers
// the device for background access and hands the native side its token, forwards permission requests and breadcrumb
// sessions, and turns native callbacks (any thread) into futures completed on the main thread, one per frame.
// An engine component on the tracker's host object; at most one bridge is the process-wide current instance.
//
// Native callbacks read only the current instance's shared callback state (an atomic pointer to it, atomic
// in-progress marks and the thread-safe queue), never the bridge itself; a callback after Dispose finds no current
// instance and is dropped. Dispose fails any pending permission or session promise, so no caller waits for ever.
// Everything else is main-thread only.
//
//     auto& bridge = BackgroundApiServiceFactory::Make(runtime, entryPoints);
//     bridge.InitializeAPIService(host, build, "Ruvadi", "0.12.0", "stride_link", &plugin);
//     bridge.ConfigureServices(BgService::Fitness | BgService::Awareness, true).OnSucceeded(...);

#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/QueuedCallbackComponent.h"
#include "device/stridelink/StrideLinkEntryPoints.h"
#include "engine/AndroidBridge.h"
#include "platform/promises/Promise.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class IAndroidJavaClass;
class Runtime;
} // namespace Ruvadi::Engine

namespace Com::Corvaneproject::Platform::Auth
{
class BackgroundToken;
}

namespace Corvane::Platform::StrideLink
{

namespace Util
{
class RpcHelper;
}

class BackgroundApiServiceImpl final : public QueuedCallbackComponent, public IBackgroundApiServiceInternal
{
public:
    static constexpr const char* kClientClass = "com.corvanelabs.background.ClientKt";
    static constexpr const char* kSystemClass = "java.lang.System";
    static constexpr const char* kPluginLibrary = "CorvaneLabsPlugin";
    static constexpr const char* kTrackerLibrary = "stridelink";

    explicit BackgroundApiServiceImpl(std::shared_ptr<StrideLinkEntryPoints> entryPoints);
    ~BackgroundApiServiceImpl() override;

    bool InitializeAPIService(const std::string& host, std::int32_t intVersion, const std::string& productName,
                              const std::string& version, const std::string& tokenIdentifier,
                              Mirrin::IMirrinPlugin* plugin) override;
    [[nodiscard]] Promises::Future<bool> ConfigureServices(BgService services, bool updateServerSettings) override;
    void GetAndUpdateBackgroundToken() override;
    [[nodiscard]] BgService ServicesAvailable() override;
    [[nodiscard]] BgService ConfiguredServices() override;
    [[nodiscard]] BgPermission PermissionsRequired(BgService service) override;
    [[nodiscard]] BgPermissionStatus PermissionStatus(BgPermission permission) override;
    [[nodiscard]] Promises::Future<BgPermissionStatus> RequestPermission(BgPermission permission) override;
    [[nodiscard]] bool LocationDataIsAvailableInBackground() override;
    bool CreateBreadcrumbSession(const BreadcrumbSessionInfo& info) override;
    [[nodiscard]] Promises::Future<bool> EnableBreadcrumbSession(const std::string& sessionId, bool enabled) override;
    [[nodiscard]] BreadcrumbSessionState QueryBreadcrumbSession(const std::string& sessionId) override;
    [[nodiscard]] bool HasPreciseLocationAccess() override;
    [[nodiscard]] DateTime LastFitnessDataReceivedTime() override;
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return m_currentLocation; }
    void SetCurrentLocation(const Mirrin::Location& location) override { m_currentLocation = location; }
    void OnLogout() override;
    void Dispose() override;

    // Hands the serialized token to the native side (none: clears it) and answers the native result. The buffer
    // lives for the one call and is zeroed before it is freed.
    ApiError UpdateBackgroundToken(const Com::Corvaneproject::Platform::Auth::BackgroundToken* token);

    // What the native client answered at the last start (InternalError when it could not be started).
    [[nodiscard]] ApiError ClientStatus() const { return m_clientStatus; }
    [[nodiscard]] bool IsCurrentInstance() const;
    [[nodiscard]] static bool HasCurrentInstance();
    [[nodiscard]] bool PermissionRequestInProgress() const;
    [[nodiscard]] bool SessionRequestInProgress() const;

    // What native callbacks share with the bridge; defined in the source file.
    struct CallbackState;
    // The main-thread steps of the native answers, run from the bridge's own queue one per frame.
    void FinishPermissionsRequestFromQueue(std::uint64_t nativeStatus);
    void FinishSessionRequestFromQueue(bool status);

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] ApiError StartNativeClient();
    void ApplyConfiguration(BgService services);
    void CallClientStatic(const char* method);
    void SendSettingsDownload(Promises::Promise<bool> promise);
    void SendSettingsUpload(BgService services, Promises::Promise<bool> promise);
    void CompletePermissionsRequest(BgPermissionStatus status);
    void FailPending(const std::string& message);

    std::shared_ptr<StrideLinkEntryPoints> m_native;
    std::shared_ptr<CallbackState> m_state;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // RPC replies that outlive the bridge find it expired
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaClass> m_client;
    Ruvadi::Engine::AndroidValue m_context;
    std::string m_host;
    std::int32_t m_buildNumber = 0;
    std::string m_productName;
    std::string m_version;
    std::string m_tokenIdentifier;
    Mirrin::IMirrinPlugin* m_plugin = nullptr;
    std::unique_ptr<Util::RpcHelper> m_rpc;
    std::optional<Promises::Promise<BgPermissionStatus>> m_permissionPromise;
    std::optional<Promises::Promise<bool>> m_sessionPromise;
    Mirrin::Location m_currentLocation;
    ApiError m_clientStatus = ApiError::InternalError;
};

// Adds the bridge to the tracker's host object (made when missing) and returns it.
class BackgroundApiServiceFactory
{
public:
    [[nodiscard]] static BackgroundApiServiceImpl& Make(Ruvadi::Engine::Runtime& runtime,
                                                        std::shared_ptr<StrideLinkEntryPoints> entryPoints);
};

} // namespace Corvane::Platform::StrideLink
