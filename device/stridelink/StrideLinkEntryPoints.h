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

    // Calls the entry point, or answers the fallback when it does not resolve.
    template <typename R, typename... Params, typename... Args>
    R Call(EntryPoint<R(Params...)>& entryPoint, R fallback, Args&&... args)
    {
        auto* function = entryPoint.Bind(*m_library);
        return function != nullptr ? function(std::forward<Args>(args)...) : fallback;
    }

    EntryPoint<Native::BGCoreConfigureFn> BGCoreConfigure{"BGCoreConfigure"};
    EntryPoint<Native::BGConfigureFn> BGConfigure{"BGConfigure"};
    EntryPoint<Native::BGConfiguredServicesFn> BGConfiguredServices{"BGConfiguredServices"};
    EntryPoint<Native::BGServicesAvailableFn> BGServicesAvailable{"BGServicesAvailable"};
    EntryPoint<Native::BGPermissionsRequiredFn> BGPermissionsRequired{"BGPermissionsRequired"};
    EntryPoint<Native::BGPermissionStatusFn> BGPermissionStatus{"BGPermissionStatus"};
    EntryPoint<Native::BGRequestPermissionFn> BGRequestPermission{"BGRequestPermission"};
    EntryPoint<Native::BGIsLocationDataAvailableInBackgroundFn> BGIsLocationDataAvailableInBackground{
        "BGIsLocationDataAvailableInBackground"};
    EntryPoint<Native::BGHasPreciseLocationAccessFn> BGHasPreciseLocationAccess{"BGHasPreciseLocationAccess"};
    EntryPoint<Native::BGCreateBreadcrumbSessionFn> BGCreateBreadcrumbSession{"BGCreateBreadcrumbSession"};
    EntryPoint<Native::BGEnableBreadcrumbSessionFn> BGEnableBreadcrumbSession{"BGEnableBreadcrumbSession"};
    EntryPoint<Native::BGQueryBreadcrumbSessionFn> BGQueryBreadcrumbSession{"BGQueryBreadcrumbSession"};
    EntryPoint<Native::BGLastFitnessDataReceivedTimeFn> BGLastFitnessDataReceivedTime{"BGLastFitnessDataReceivedTime"};
    EntryPoint<Native::BGUpdateBackgroundTokenFn> BGUpdateBackgroundToken{"BGUpdateBackgroundToken"};
    EntryPoint<Native::BackgroundShutdownClientFn> BackgroundShutdownClient{"BackgroundShutdownClient"};
    EntryPoint<Native::BGShowInitialDialogFn> BGShowInitialDialog{"BGShowInitialDialog"};
    EntryPoint<Native::BGShowManualPermissionDialogFn> BGShowManualPermissionDialog{"BGShowManualPermissionDialog"};
    EntryPoint<Native::BGShowFinalDialogFn> BGShowFinalDialog{"BGShowFinalDialog"};
    EntryPoint<Native::BGShowDisableDialogFn> BGShowDisableDialog{"BGShowDisableDialog"};
    EntryPoint<Native::BGAndroidDeepLinkToSettingsFn> BGAndroidDeepLinkToSettings{"BGAndroidDeepLinkToSettings"};

private:
    std::shared_ptr<NativeLibrary> m_library;
};

} // namespace Corvane::Platform::StrideLink
