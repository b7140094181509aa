/*
 * Declares only types, so that calls through symbols resolved by name agree with the native
 * library on argument widths and record layout. Two records are passed by value and one is filled
 * through a pointer; in both cases a moved field would make one side read the wrong bytes. The
 * checks at the end turn such a change into a build error.
 */
#pragma once
// The C boundary of the native tracker library "stridelink": the records it exchanges (layouts pinned), the
// callback types and the type of every entry point the managed side resolves by name. Enumerations cross as
// unsigned 64-bit values, booleans as 4-byte integers, strings as zero-terminated UTF-8 valid for one call.

#include <cstddef>
#include <cstdint>

namespace Corvane::Platform::StrideLink::Interop
{

// The function aliases name function types, not pointers, so a resolved symbol is held as a
// pointer to one, for example BGConfigureFn*. The delegate aliases are pointers already.
extern "C"
{

    // Passed by value to BGCoreConfigureFn; the strings are only pointed to, so the caller keeps
    // them alive during the call.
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

    // Crosses as a pointer to the caller's record, so its size has to match what the library
    // writes.
    struct BreadcrumbSessionState
    {
        std::int64_t remainingDurationS;
        std::int32_t sessionActive; // non-zero is true
    };

    using NativePermissionsDelegateType = void (*)(std::uint64_t status);
    using NativeSessionDelegateType = void (*)(std::int32_t status);
    using NativeDialogDelegateType = void (*)(std::uint64_t result);

    using BGCoreConfigureFn = std::int32_t(CoreConfiguration);
    using BGConfigureFn = std::int32_t(std::uint64_t);
    using BGConfiguredServicesFn = std::uint64_t();
    using BGServicesAvailableFn = std::int32_t();
    using BGPermissionsRequiredFn = std::uint64_t(std::uint64_t);
    using BGPermissionStatusFn = std::uint64_t(std::uint64_t);
    using BGRequestPermissionFn = std::int32_t(std::uint64_t, NativePermissionsDelegateType);
    using BGIsLocationDataAvailableInBackgroundFn = std::int32_t();
    using BGHasPreciseLocationAccessFn = std::int32_t();
    using BGCreateBreadcrumbSessionFn = std::int32_t(BreadcrumbSessionInfoInternal);
    using BGEnableBreadcrumbSessionFn = std::int32_t(const char*, std::int32_t, NativeSessionDelegateType);
    using BGQueryBreadcrumbSessionFn = std::int32_t(const char*, BreadcrumbSessionState*);
    using BGLastFitnessDataReceivedTimeFn = std::uint64_t();
    using BGUpdateBackgroundTokenFn = std::int32_t(const std::uint8_t*, std::int32_t);
    using BackgroundShutdownClientFn = std::int32_t();
    using BackgroundInitClientFn = std::int32_t();
    using BGInitializeBackgroundServiceFn = std::int32_t();
    using BGShowInitialDialogFn = std::int32_t(const char*, const char*, NativeDialogDelegateType);
    using BGShowManualPermissionDialogFn = std::int32_t(std::uint64_t, const char*, NativeDialogDelegateType);
    using BGShowFinalDialogFn = std::int32_t(std::int32_t, NativeDialogDelegateType);
    using BGShowDisableDialogFn = std::int32_t(const char*, const char*, NativeDialogDelegateType);
    using BGAndroidDeepLinkToSettingsFn = std::int32_t();

} // extern "C"

// With 4-byte pointers the fields after the first would move, so such a build stops here.
static_assert(sizeof(void*) == 8, "the record layouts below are those of a 64-bit process");
static_assert(offsetof(CoreConfiguration, hostPort) == 0);
static_assert(offsetof(CoreConfiguration, appVersion) == 8);
// appVersion ends at 8 + 4 = 12; a pointer needs a multiple of 8, so 4 bytes of padding come
// first.
static_assert(offsetof(CoreConfiguration, productName) == 16);
static_assert(offsetof(CoreConfiguration, productVersion) == 24);
static_assert(sizeof(CoreConfiguration) == 32);
static_assert(offsetof(BreadcrumbSessionInfoInternal, context) == 0);
static_assert(offsetof(BreadcrumbSessionInfoInternal, durationS) == 8);
static_assert(offsetof(BreadcrumbSessionInfoInternal, minUpdateIntervalS) == 16);
// The same rule applies here: 16 + 4 = 20 is rounded up to 24.
static_assert(offsetof(BreadcrumbSessionInfoInternal, notificationMessage) == 24);
static_assert(sizeof(BreadcrumbSessionInfoInternal) == 32);
static_assert(offsetof(BreadcrumbSessionState, remainingDurationS) == 0);
static_assert(offsetof(BreadcrumbSessionState, sessionActive) == 8);
// The fields end at 12, and the 8-byte alignment of the first one rounds the size up to 16.
static_assert(sizeof(BreadcrumbSessionState) == 16);

} // namespace Corvane::Platform::StrideLink::Interop
