#pragma once
// The C ABI of the native tracker library "stridelink" (libstridelink.so) as this stand-in implements it: the records
// passed by value or filled, the callback types and every entry point's signature, each with its exported name.
// Conventions of the boundary: service, permission, permission-status and dialog-result values pass as unsigned
// 64-bit numbers; booleans as 4-byte integers (non-zero is true); strings as zero-terminated UTF-8 buffers that are
// valid for the call only (the library copies what it keeps); results are int32 ApiError codes, 0 meaning success
// or "started". A request entry point that returns non-zero sends no callback for that request; one that returns 0
// sends exactly one. Callbacks may come on any thread.

#include <cstddef>
#include <cstdint>

namespace Corvane::Platform::StrideLink::Native
{

extern "C"
{
    // ApiError.
    inline constexpr std::int32_t kApiSuccess = 0;
    inline constexpr std::int32_t kApiPluginNotReady = 1;
    inline constexpr std::int32_t kApiNotSupported = 2;
    inline constexpr std::int32_t kApiNotImplementedYet = 3;
    inline constexpr std::int32_t kApiInternalError = 4;
    inline constexpr std::int32_t kApiInvalidParameters = 5;

    // BgService bits.
    inline constexpr std::uint64_t kServiceFitness = 1;
    inline constexpr std::uint64_t kServiceAwareness = 2;
    inline constexpr std::uint64_t kServiceBreadcrumb = 4;
    inline constexpr std::uint64_t kServiceSensor = 8;
    inline constexpr std::uint64_t kServicePersistentLocation = 16;
    inline constexpr std::uint64_t kAllServices = 31;

    // BgPermission bits.
    inline constexpr std::uint64_t kPermissionLocation = 1;
    inline constexpr std::uint64_t kPermissionBackgroundLocation = 2;
    inline constexpr std::uint64_t kPermissionActivity = 4;
    inline constexpr std::uint64_t kPermissionPreciseLocation = 8;
    inline constexpr std::uint64_t kPermissionFitness = 16;

    // BgPermissionStatus.
    inline constexpr std::uint64_t kStatusUnknown = 0;
    inline constexpr std::uint64_t kStatusRequested = 1;
    inline constexpr std::uint64_t kStatusGrantedInUse = 2;
    inline constexpr std::uint64_t kStatusGrantedAlways = 3;
    inline constexpr std::uint64_t kStatusDenied = 4;

    // DialogResult.
    inline constexpr std::uint64_t kDialogOk = 0;
    inline constexpr std::uint64_t kDialogCanceled = 1;

    struct CoreConfiguration
    {
        const char* hostPort;
        std::int32_t appVersion;
        const char* productName;
        const char* productVersion;
    };

    struct BreadcrumbSessionInfoInternal
    {
        const char* context;
        std::int64_t durationS;
        std::int32_t minUpdateIntervalS;
        const char* notificationMessage;
    };

    // Filled by BGQueryBreadcrumbSession into a record the caller zeroed.
    struct BreadcrumbSessionState
    {
        std::int64_t remainingDurationS;
        std::int32_t sessionActive;
    };

    // The outcome of BGRequestPermission: a BgPermissionStatus in the low 32 bits.
    using NativePermissionsDelegateType = void (*)(std::uint64_t status);
    // The outcome of BGEnableBreadcrumbSession (4-byte bool).
    using NativeSessionDelegateType = void (*)(std::int32_t status);
    // The answer of a dialog: a DialogResult.
    using NativeDialogDelegateType = void (*)(std::uint64_t result);
    // Declared with the debug entry points; nothing takes one.
    using NativeDebugDelegateType = void (*)(std::uint64_t status);

    // Start-up, services and permissions.
    using BGCoreConfigureFn = std::int32_t (*)(CoreConfiguration configuration);
    using BGConfigureFn = std::int32_t (*)(std::uint64_t services);
    using BGConfiguredServicesFn = std::uint64_t (*)();
    using BGServicesAvailableFn = std::int32_t (*)();
    using BGPermissionsRequiredFn = std::uint64_t (*)(std::uint64_t services);
    using BGPermissionStatusFn = std::uint64_t (*)(std::uint64_t permission);
    using BGRequestPermissionFn = std::int32_t (*)(std::uint64_t permission, NativePermissionsDelegateType callback);
    using BGIsLocationDataAvailableInBackgroundFn = std::int32_t (*)();
    using BGHasPreciseLocationAccessFn = std::int32_t (*)();
    // Breadcrumb sessions.
    using BGCreateBreadcrumbSessionFn = std::int32_t (*)(BreadcrumbSessionInfoInternal info);
    using BGEnableBreadcrumbSessionFn = std::int32_t (*)(const char* sessionId, std::int32_t enabled,
                                                         NativeSessionDelegateType callback);
    using BGQueryBreadcrumbSessionFn = std::int32_t (*)(const char* sessionId, BreadcrumbSessionState* state);
    // Fitness time (seconds since 1970-01-01 00:00:00) and the background token (null and 0 clear it).
    using BGLastFitnessDataReceivedTimeFn = std::uint64_t (*)();
    using BGUpdateBackgroundTokenFn = std::int32_t (*)(const std::uint8_t* token, std::int32_t length);
    using BackgroundShutdownClientFn = std::int32_t (*)();
    using BackgroundInitClientFn = std::int32_t (*)();
    using BGInitializeBackgroundServiceFn = std::int32_t (*)();
    // Permission dialogs.
    using BGShowInitialDialogFn = std::int32_t (*)(const char* title, const char* message,
                                                   NativeDialogDelegateType callback);
    using BGShowManualPermissionDialogFn = std::int32_t (*)(std::uint64_t permission, const char* message,
                                                            NativeDialogDelegateType callback);
    using BGShowFinalDialogFn = std::int32_t (*)(std::int32_t succeeded, NativeDialogDelegateType callback);
    using BGShowDisableDialogFn = std::int32_t (*)(const char* title, const char* message,
                                                   NativeDialogDelegateType callback);
    // The app's system settings page.
    using BGAndroidDeepLinkToSettingsFn = std::int32_t (*)();
    // The debug facility (a text buffer is filled by the library up to its length).
    using BGDebugInitializeClientFn = std::int32_t (*)();
    using BGDebugGetEventRecordsLengthFn = std::uint64_t (*)();
    using BGDebugGetEventRecordsFn = std::uint64_t (*)(char* buffer, std::uint64_t length);
    using BGDebugGetEventRecordTimestampFn = std::uint64_t (*)();
    using BGDebugClearEventRecordsFn = std::uint64_t (*)();
    using BGDebugGetEnclosingGeofenceLengthFn = std::uint64_t (*)();
    using BGDebugGetEnclosingGeofenceFn = std::uint64_t (*)(char* buffer, std::uint64_t length);
    using BGDebugGetGeofenceClusterLengthFn = std::uint64_t (*)();
    using BGDebugGetGeofenceClusterFn = std::uint64_t (*)(char* buffer, std::uint64_t length);
    using BGDebugGetGeofenceUpdateTimestampFn = std::uint64_t (*)();
    using BGDebugEnableNotificationsFn = std::uint64_t (*)(std::int32_t enabled);
    using BGDebugGetNotificationsFn = std::int32_t (*)();
    using BGDebugRequestGeofenceUpdateFn = std::uint64_t (*)();
}

// Every exported entry point by name, in the order above.
inline constexpr const char* kEntryPointNames[] = {
    "BGCoreConfigure",
    "BGConfigure",
    "BGConfiguredServices",
    "BGServicesAvailable",
    "BGPermissionsRequired",
    "BGPermissionStatus",
    "BGRequestPermission",
    "BGIsLocationDataAvailableInBackground",
    "BGHasPreciseLocationAccess",
    "BGCreateBreadcrumbSession",
    "BGEnableBreadcrumbSession",
    "BGQueryBreadcrumbSession",
    "BGLastFitnessDataReceivedTime",
    "BGUpdateBackgroundToken",
    "BackgroundShutdownClient",
    "BackgroundInitClient",
    "BGInitializeBackgroundService",
    "BGShowInitialDialog",
    "BGShowManualPermissionDialog",
    "BGShowFinalDialog",
    "BGShowDisableDialog",
    "BGAndroidDeepLinkToSettings",
    "BGDebugInitializeClient",
    "BGDebugGetEventRecordsLength",
    "BGDebugGetEventRecords",
    "BGDebugGetEventRecordTimestamp",
    "BGDebugClearEventRecords",
    "BGDebugGetEnclosingGeofenceLength",
    "BGDebugGetEnclosingGeofence",
    "BGDebugGetGeofenceClusterLength",
    "BGDebugGetGeofenceCluster",
    "BGDebugGetGeofenceUpdateTimestamp",
    "BGDebugEnableNotifications",
    "BGDebugGetNotifications",
    "BGDebugRequestGeofenceUpdate",
};

// The layouts the managed side marshals (64-bit targets: pointers of 8 bytes).
static_assert(sizeof(void*) == 8, "the records are laid out for 64-bit targets");
static_assert(offsetof(CoreConfiguration, hostPort) == 0);
static_assert(offsetof(CoreConfiguration, appVersion) == 8);
static_assert(offsetof(CoreConfiguration, productName) == 16);
static_assert(offsetof(CoreConfiguration, productVersion) == 24);
static_assert(sizeof(CoreConfiguration) == 32);
static_assert(offsetof(BreadcrumbSessionInfoInternal, context) == 0);
static_assert(offsetof(BreadcrumbSessionInfoInternal, durationS) == 8);
static_assert(offsetof(BreadcrumbSessionInfoInternal, minUpdateIntervalS) == 16);
static_assert(offsetof(BreadcrumbSessionInfoInternal, notificationMessage) == 24);
static_assert(sizeof(BreadcrumbSessionInfoInternal) == 32);
static_assert(offsetof(BreadcrumbSessionState, remainingDurationS) == 0);
static_assert(offsetof(BreadcrumbSessionState, sessionActive) == 8);
static_assert(sizeof(BreadcrumbSessionState) == 16);

} // namespace Corvane::Platform::StrideLink::Native
