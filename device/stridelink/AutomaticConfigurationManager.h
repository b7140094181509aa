#pragma once
// The automatic configuration: the one call with which the host switches tracker services on or off. Enable(s)
// compares s with the services usable now (U: the device services that are available, switched on and permitted):
//
//     s == U                  true at once, nothing shown
//     s a strict subset of U  switch-off: the disable dialog; Canceled configures exactly s on the device and the
//                             server (the others go), Ok keeps everything and answers true
//     otherwise               switch-on: the bundle's supported services become s, then the permission request flow
//                             (initial dialog, permissions, enable, final dialog) answers whether it is usable
//
// EnabledServices is what the device has configured, whether or not its permissions are still granted. The factory
// builds the manager once, at the provider's set-up: the dialog service (the native one, a component on the
// tracker's host object, or one the host hands in), the request service, the manual permission handler (made the
// provider's) and the manager. Main thread.
//
//     AutomaticConfigurationManagerFactory factory(provider, telemetry, runtime, entryPoints);
//     auto* manager = factory.ConfigurationManager();
//     manager->Configure(parameters);
//     manager->Enable(BgService::Fitness | BgService::Awareness).OnSucceeded([](bool on) { ... }).Dispose();
//     manager->Enable(BgService::Unset).Dispose();   // switch everything off, after the disable dialog
//     ...
//     factory.Dispose();   // the dialog service goes; the manager is forgotten

#include "device/stridelink/AutomaticPermissionRequestService.h"
#include "device/stridelink/IAutomaticConfigurationManager.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{

class IPermissionDialogService;
class IStrideLinkProvider;
class SlClientTelemetry;
class StrideLinkEntryPoints;

class AutomaticConfigurationManager final : public IAutomaticConfigurationManager
{
public:
    // None of the three is owned; all outlive the manager (the provider owns the factory that owns the rest).
    AutomaticConfigurationManager(IStrideLinkProvider& provider, IAutomaticPermissionRequestService& requests,
                                  IManualPermissionHandler& manualHandler);
    AutomaticConfigurationManager(const AutomaticConfigurationManager&) = delete;
    AutomaticConfigurationManager& operator=(const AutomaticConfigurationManager&) = delete;
    // A flow still under way finds the manager gone and ends without touching the provider.
    ~AutomaticConfigurationManager() override;

    // The bridge's configured services.
    [[nodiscard]] BgService EnabledServices() override;
    void Configure(AutomaticConfigurationParameters parameters) override;
    [[nodiscard]] Promises::Future<bool> Enable(BgService services) override;

    // The services usable now: Fitness, Awareness, Breadcrumb, Sensor and PersistentLocation from their device
    // services. A service whose permissions cannot be read counts as not usable (logged).
    [[nodiscard]] BgService UsableServices();

private:
    [[nodiscard]] Promises::Future<bool> SwitchOn(BgService services);
    [[nodiscard]] Promises::Future<bool> SwitchOff(BgService services);

    IStrideLinkProvider& m_provider;
    IAutomaticPermissionRequestService& m_requests;
    IManualPermissionHandler& m_manualHandler;
    std::shared_ptr<AutomaticConfigurationManager*> m_life;
};

class AutomaticConfigurationManagerFactory
{
public:
    // The native permission dialog service is added to the tracker's host object on the first build. The provider
    // is not owned and outlives the factory (it owns it); the telemetry object may be null.
    AutomaticConfigurationManagerFactory(IStrideLinkProvider& provider, std::shared_ptr<SlClientTelemetry> telemetry,
                                         Ruvadi::Engine::Runtime& runtime,
                                         std::shared_ptr<StrideLinkEntryPoints> entryPoints);
    // With a dialog service of the host's own (the scripted one), not owned, which outlives the factory.
    AutomaticConfigurationManagerFactory(IStrideLinkProvider& provider, std::shared_ptr<SlClientTelemetry> telemetry,
                                         IPermissionDialogService& dialogs);
    AutomaticConfigurationManagerFactory(const AutomaticConfigurationManagerFactory&) = delete;
    AutomaticConfigurationManagerFactory& operator=(const AutomaticConfigurationManagerFactory&) = delete;
    ~AutomaticConfigurationManagerFactory();

    // The manager, built on the first read (then the same one); null after Dispose.
    [[nodiscard]] AutomaticConfigurationManager* ConfigurationManager();
    // The dialog service built with the manager (null before the first build, and after Dispose).
    [[nodiscard]] IPermissionDialogService* GetPermissionDialogService();
    // Disposes the dialog service (when its host object still exists) and forgets the manager and the request
    // service: a flow under way ends, failed, at its next answer.
    void Dispose();

private:
    IStrideLinkProvider& m_provider;
    std::shared_ptr<SlClientTelemetry> m_telemetry;
    Ruvadi::Engine::Runtime* m_runtime = nullptr;
    std::shared_ptr<StrideLinkEntryPoints> m_entryPoints;
    IPermissionDialogService* m_hostDialogs = nullptr; // a dialog service handed in
    IPermissionDialogService* m_dialogs = nullptr;     // the one in use after the build
    // Expires when the native dialog component goes with the host object.
    std::optional<std::weak_ptr<const void>> m_dialogsLife;
    std::unique_ptr<AutomaticPermissionRequestService> m_requests;
    std::unique_ptr<ManualPermissionHandler> m_manualHandler;
    std::unique_ptr<AutomaticConfigurationManager> m_manager;
    bool m_disposed = false;
};

} // namespace Corvane::Platform::StrideLink
