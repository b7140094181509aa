#pragma once
// The tracker's permission layer as one object: the five device permissions over the native bridge, sharing one
// promptless permission handler that sends each request to the operating system, or - when the permission must go
// the manual way - to the manual permission handler the configuration flow installs. Made by the provider on first
// use; it registers the five in the bridge's permission lookup table, through which the device services find the
// permissions each service needs, and clears the table again in Dispose. Main thread.
//
//     auto manager = PermissionManagerFactory::Make(bridge, runtime, entryPoints);
//     manager->SetManualPermissionHandler(&manualHandler);
//     manager->LocationDevicePermission().Request().OnSucceeded([](bool granted) { ... }).Dispose();
//     ...
//     manager->Dispose();   // before the bridge goes

#include "core/Result.h"
#include "device/stridelink/DevicePermissions.h"
#include "device/stridelink/IDeepLinkService.h"
#include "device/stridelink/IDevicePermission.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{
class AndroidDeepLinkService;
class IBackgroundApiService;
class StrideLinkEntryPoints;
} // namespace Corvane::Platform::StrideLink

namespace Corvane::Platform::StrideLink::DevicePermissions
{

// The way a request went: the operating system's dialog, the manual way without the settings page (its dialog
// canceled, or the background location's OS request from the manual path), or the app's settings page.
enum class PermissionRoute
{
    Os,
    Manual,
    SettingsPage,
};

// What one answered request did: the permission, its way, and whether it was granted after it. Not called for a
// request that failed.
using RequestObserver = std::function<void(BgPermission permission, PermissionRoute route, bool granted)>;

[[nodiscard]] const char* NameOf(PermissionRoute route);

// Routes a permission's request: to the OS when it need not go the manual way, else to the manual handler (and
// then answers the permission's Granted as read afterwards). A check the device could not answer fails the
// request with its error; a manual request without a manual handler fails without asking anything.
class PromptlessPermissionHandler final : public IPermissionHandler
{
public:
    static constexpr const char* kNoManualHandler = "ManualPermissionHandler must be set before using.";

    [[nodiscard]] IManualPermissionHandler* ManualPermissionHandler() const { return m_manual; }
    // Not owned; none is allowed. The setter's owner clears it before the handler goes.
    void SetManualPermissionHandler(IManualPermissionHandler* handler) { m_manual = handler; }

    [[nodiscard]] Promises::Future<bool> PresentFlow(IDevicePermission& permission) override;

    void SetObserver(RequestObserver observer) { m_observer = std::move(observer); }
    // How often the settings page has opened, to tell the settings page from the rest of the manual way.
    void SetSettingsPageOpenings(std::function<int()> openings) { m_settingsOpenings = std::move(openings); }

private:
    IManualPermissionHandler* m_manual = nullptr;
    RequestObserver m_observer;
    std::function<int()> m_settingsOpenings;
};

// Holds the one promptless handler of a permission manager: made by the first Make, whose manual handler every
// later Make only replaces.
class PermissionHandlerFactory
{
public:
    static constexpr const char* kMakeFirst = "Must call Make() before retrieving instance";

    IPermissionHandler& Make(IManualPermissionHandler* manual);
    // The handler; an invalid-operation error value before the first Make.
    [[nodiscard]] Ruvadi::Core::Result<PromptlessPermissionHandler*> Instance();

private:
    std::unique_ptr<PromptlessPermissionHandler> m_handler;
};

class PermissionManagerImpl final : public IPermissionManager
{
public:
    // In this order: the deep-link service (a component on the tracker's host object) made and initialized; the
    // shared handler (Make with none); the permissions in-use location, background location, precise location,
    // fitness, activity; their registration in the lookup table. The bridge is not owned and outlives the manager;
    // the runtime gives the Android bridge (PlatformFacts) and the player preferences of the latches.
    PermissionManagerImpl(IBackgroundApiService& bridge, Ruvadi::Engine::Runtime& runtime,
                          std::shared_ptr<StrideLinkEntryPoints> entryPoints);
    // For tests and hosts with their own deep-link service and Android context; the deep-link service is not
    // owned and outlives the manager.
    PermissionManagerImpl(IBackgroundApiService& bridge, IDeepLinkServiceInternal& deepLink,
                          AndroidPermissionContext android);
    PermissionManagerImpl(const PermissionManagerImpl&) = delete;
    PermissionManagerImpl& operator=(const PermissionManagerImpl&) = delete;
    ~PermissionManagerImpl() override;

    [[nodiscard]] IInUseLocationDevicePermission& InUseLocationDevicePermission() override { return *m_inUseLocation; }
    [[nodiscard]] ILocationDevicePermission& LocationDevicePermission() override { return *m_location; }
    [[nodiscard]] IPreciseLocationDevicePermission& PreciseLocationDevicePermission() override
    {
        return *m_preciseLocation;
    }
    [[nodiscard]] IFitnessDevicePermission& FitnessDevicePermission() override { return *m_fitness; }
    [[nodiscard]] IActivityDevicePermission& ActivityDevicePermission() override { return *m_activity; }
    // The background location permission's latch reset.
    [[nodiscard]] IResettable& LocationLatch() { return *m_location; }
    // Clears the lookup table and disposes the deep-link service (once; also when the host object is gone).
    void Dispose() override;
    // The shared handler starts using h (none is allowed).
    void SetManualPermissionHandler(IManualPermissionHandler* handler) override;
    // Told of every answered request of the five (a road's lines); none by default.
    void SetRequestObserver(RequestObserver observer);
    [[nodiscard]] PermissionHandlerFactory& HandlerFactory() { return m_handlerFactory; }

private:
    void Build(IBackgroundApiService& bridge, AndroidPermissionContext android);

    // Counts the settings page's openings on the way to the deep-link service.
    class SettingsPageCounter final : public IDeepLinkService
    {
    public:
        explicit SettingsPageCounter(IDeepLinkService& inner) : m_inner(inner) {}
        [[nodiscard]] Promises::Future<> ToAppSettings() override
        {
            ++m_openings;
            return m_inner.ToAppSettings();
        }
        [[nodiscard]] Ruvadi::Core::Result<Promises::Future<>> OpenHealthApp() override
        {
            return m_inner.OpenHealthApp();
        }
        [[nodiscard]] int Openings() const { return m_openings; }

    private:
        IDeepLinkService& m_inner;
        int m_openings = 0;
    };

    IDeepLinkServiceInternal* m_deepLink = nullptr;
    std::unique_ptr<SettingsPageCounter> m_settingsPage;
    // Expires when the deep-link component goes with the host object; empty for a deep-link service not on it.
    std::optional<std::weak_ptr<const void>> m_deepLinkLife;
    PermissionHandlerFactory m_handlerFactory;
    std::unique_ptr<IInUseLocationDevicePermission> m_inUseLocation;
    std::unique_ptr<Location::AndroidLocationDevicePermission> m_location;
    std::unique_ptr<IPreciseLocationDevicePermission> m_preciseLocation;
    std::unique_ptr<IFitnessDevicePermission> m_fitness;
    std::unique_ptr<IActivityDevicePermission> m_activity;
    bool m_disposed = false;
};

class PermissionManagerFactory
{
public:
    [[nodiscard]] static std::unique_ptr<PermissionManagerImpl>
    Make(IBackgroundApiService& bridge, Ruvadi::Engine::Runtime& runtime,
         std::shared_ptr<StrideLinkEntryPoints> entryPoints);
};

} // namespace Corvane::Platform::StrideLink::DevicePermissions
