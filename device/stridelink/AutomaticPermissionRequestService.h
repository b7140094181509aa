#pragma once
// The two dialog-driven halves of the automatic configuration. AutomaticPermissionRequestService keeps the host's
// dialog texts (a copy, replaced whole by each Configure) and runs the switch-on flow of a device service - the
// initial explanation, the missing permissions one after another, switching the service on, the final dialog - and
// the confirmation before a switch-off. ManualPermissionHandler is the manual way of one permission: its dialog, then
// (on Ok) the permission's manual request, usually the app's settings page.
//
// Declines complete the futures with false (or Canceled), never as failures. A step "left without an outcome" - a
// dialog refused because another is showing, a refused manual request, a dialog answer other than Ok and Canceled -
// fails the flow's future with the underlying error (or a StrideLinkException naming the answer); nothing else
// changes, and a later flow runs normally. Each flow completes its future exactly once: an answer that reaches a
// finished flow is dropped. Main thread.
//
//     AutomaticPermissionRequestService requests(dialogs, telemetry);
//     requests.Configure({.InitialDialogTitle = "Enable Stride Link", ...});
//     requests.StartPermissionRequestFlow(bundle).OnSucceeded([](bool usable) { ... }).Dispose();

#include "device/stridelink/IAutomaticConfigurationManager.h"
#include "device/stridelink/IDevicePermission.h"

#include <memory>

namespace Corvane::Platform::StrideLink
{

class IPermissionDialogService;
class SlClientTelemetry;

class ManualPermissionHandler final : public IManualPermissionHandler
{
public:
    // The dialog service is not owned and outlives the handler (the configuration factory's).
    explicit ManualPermissionHandler(IPermissionDialogService& dialogs) : m_dialogs(dialogs) {}

    // The manual permission dialog with an empty message; Canceled: done; Ok: the permission's ManuallyRequest, done
    // when it succeeds. A failed dialog, a failed manual request and any other answer fail the future.
    [[nodiscard]] Promises::Future<> PresentFlow(IDevicePermission& permission) override;

private:
    IPermissionDialogService& m_dialogs;
};

class AutomaticPermissionRequestService final : public IAutomaticPermissionRequestService
{
public:
    static constexpr const char* kConfigureFirst =
        "Must call Configure with valid parameters before requesting permissions.";
    static constexpr const char* kConfigureFirstDisable =
        "Must call Configure with valid parameters before showing disable prompt.";

    // The dialog service is not owned and outlives the service; the telemetry object may be null.
    AutomaticPermissionRequestService(IPermissionDialogService& dialogs, std::shared_ptr<SlClientTelemetry> telemetry);
    AutomaticPermissionRequestService(const AutomaticPermissionRequestService&) = delete;
    AutomaticPermissionRequestService& operator=(const AutomaticPermissionRequestService&) = delete;
    // Flows still under way find the service gone and end without touching it.
    ~AutomaticPermissionRequestService() override;

    void Configure(AutomaticConfigurationParameters parameters) override { m_parameters = std::move(parameters); }
    // Completes with whether the service is usable at the end (the enable's result combined with it when the
    // permissions were all given); false after an initial Canceled. Fails without valid initial texts.
    [[nodiscard]] Promises::Future<bool> StartPermissionRequestFlow(IDeviceService& service) override;
    // Canceled at once with a custom disable dialog; fails without valid disable texts.
    [[nodiscard]] Promises::Future<DialogResult> ShowDisablePrompt() override;

    [[nodiscard]] const AutomaticConfigurationParameters& Parameters() const { return m_parameters; }
    // WillProvideCustomInitialDialog, or both initial texts present.
    [[nodiscard]] bool ValidInitialDialogParams() const;
    // WillProvideCustomDisableDialog, or both disable texts present.
    [[nodiscard]] bool ValidDisableDialogParams() const;

    struct Flow; // one switch-on flow under way

private:
    friend struct Flow;

    IPermissionDialogService& m_dialogs;
    std::shared_ptr<SlClientTelemetry> m_telemetry;
    AutomaticConfigurationParameters m_parameters;
    // Expires with the service: what a flow under way checks before it touches it again.
    std::shared_ptr<AutomaticPermissionRequestService*> m_life;
};

} // namespace Corvane::Platform::StrideLink
