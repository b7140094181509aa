#pragma once
// The native tracker library's entry points, each resolved by name on its first use and kept. An entry point that
// does not resolve (the library did not load, or lacks it) is logged once and every call of it answers the
// caller's failure value instead, so a failed start never turns into a call through a null pointer. Shared by the
// bridge, the permission dialogs and the settings deep link. Main thread.
//
//     const auto services = entryPoints.Call(entryPoints.BGConfiguredServices, std::uint64_t{0});

#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/StrideLinkNativeApi.h"

#include <memory>
#include <utility>

// clang's function-type check of indirect calls; g++ has no such check and warns on the attribute.
#if defined(__clang__)
#define RUVADI_STRIDELINK_UNTYPED_CALL __attribute__((no_sanitize("function")))
#else
#define RUVADI_STRIDELINK_UNTYPED_CALL
#endif

namespace Corvane::Platform::StrideLink
{

// The one line an entry point that did not resolve writes ("Stride Link" channel).
void LogUnresolvedEntryPoint(const char* name, const std::string& library);

// One entry point: its name and, once asked, its address (null when it did not resolve).
template <typename Fn> class EntryPoint
{
public:
    explicit constexpr EntryPoint(const char* name) : m_name(name) {}
    [[nodiscard]] const char* Name() const { return m_name; }
    [[nodiscard]] Fn* Bind(const NativeLibrary& library)
    {
        if (!m_bound)
        {
            m_function = reinterpret_cast<Fn*>(library.Resolve(m_name));
            m_bound = true;
            if (m_function == nullptr)
                LogUnresolvedEntryPoint(m_name, library.Name());
        }
        return m_function;
    }

private:
    const char* m_name;
    Fn* m_function = nullptr;
    bool m_bound = false;
};

class StrideLinkEntryPoints
{
public:
    explicit StrideLinkEntryPoints(std::shared_ptr<NativeLibrary> library) : m_library(std::move(library)) {}

    [[nodiscard]] const NativeLibrary& Library() const { return *m_library; }
    [[nodiscard]] bool IsLoaded() const { return m_library->IsLoaded(); }

    // Calls the entry point, or answers the fallback when it does not resolve. The library is built apart from the
    // client, so its functions carry no C++ type identity of ours: the call is checked against the C layouts (pinned
    // in StrideLinkNativeApi.h), not by the sanitizer's function-type check.
    template <typename R, typename... Params, typename... Args>
    RUVADI_STRIDELINK_UNTYPED_CALL R Call(EntryPoint<R(Params...)>& entryPoint, R fallback, Args&&... args)
    {
        auto* function = entryPoint.Bind(*m_library);
        return function != nullptr ? function(std::forward<Args>(args)...) : fallback;
    }

    EntryPoint<Interop::BGCoreConfigureFn> BGCoreConfigure{"BGCoreConfigure"};
    EntryPoint<Interop::BGConfigureFn> BGConfigure{"BGConfigure"};
    EntryPoint<Interop::BGConfiguredServicesFn> BGConfiguredServices{"BGConfiguredServices"};
    EntryPoint<Interop::BGServicesAvailableFn> BGServicesAvailable{"BGServicesAvailable"};
    EntryPoint<Interop::BGPermissionsRequiredFn> BGPermissionsRequired{"BGPermissionsRequired"};
    EntryPoint<Interop::BGPermissionStatusFn> BGPermissionStatus{"BGPermissionStatus"};
    EntryPoint<Interop::BGRequestPermissionFn> BGRequestPermission{"BGRequestPermission"};
    EntryPoint<Interop::BGIsLocationDataAvailableInBackgroundFn> BGIsLocationDataAvailableInBackground{
        "BGIsLocationDataAvailableInBackground"};
    EntryPoint<Interop::BGHasPreciseLocationAccessFn> BGHasPreciseLocationAccess{"BGHasPreciseLocationAccess"};
    EntryPoint<Interop::BGCreateBreadcrumbSessionFn> BGCreateBreadcrumbSession{"BGCreateBreadcrumbSession"};
    EntryPoint<Interop::BGEnableBreadcrumbSessionFn> BGEnableBreadcrumbSession{"BGEnableBreadcrumbSession"};
    EntryPoint<Interop::BGQueryBreadcrumbSessionFn> BGQueryBreadcrumbSession{"BGQueryBreadcrumbSession"};
    EntryPoint<Interop::BGLastFitnessDataReceivedTimeFn> BGLastFitnessDataReceivedTime{"BGLastFitnessDataReceivedTime"};
    EntryPoint<Interop::BGUpdateBackgroundTokenFn> BGUpdateBackgroundToken{"BGUpdateBackgroundToken"};
    EntryPoint<Interop::BackgroundShutdownClientFn> BackgroundShutdownClient{"BackgroundShutdownClient"};
    EntryPoint<Interop::BGShowInitialDialogFn> BGShowInitialDialog{"BGShowInitialDialog"};
    EntryPoint<Interop::BGShowManualPermissionDialogFn> BGShowManualPermissionDialog{"BGShowManualPermissionDialog"};
    EntryPoint<Interop::BGShowFinalDialogFn> BGShowFinalDialog{"BGShowFinalDialog"};
    EntryPoint<Interop::BGShowDisableDialogFn> BGShowDisableDialog{"BGShowDisableDialog"};
    EntryPoint<Interop::BGAndroidDeepLinkToSettingsFn> BGAndroidDeepLinkToSettings{"BGAndroidDeepLinkToSettings"};

private:
    std::shared_ptr<NativeLibrary> m_library;
};

} // namespace Corvane::Platform::StrideLink
