/*
 * Runs the switch-on conversation for one device service as a chain of asynchronous steps, plus
 * the manual dialog for a single permission. StartPermissionRequestFlow checks the configured
 * texts and creates a Flow, which goes from the initial dialog through the permission walk and
 * Enable to the final dialog, and then completes its promise. Callbacks hold the Flow by shared
 * pointer, so it lives as long as an answer is outstanding, while the service is held weakly and
 * looked up again before each continued step. Configure has to come first, because missing texts
 * fail the call before any dialog is shown.
 */
#include "device/stridelink/AutomaticPermissionRequestService.h"

#include "device/stridelink/DeviceServiceExtensions.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/IPermissionDialogService.h"
#include "device/stridelink/SlClientTelemetry.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink
{
namespace
{

[[nodiscard]] const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// Builds the error for an answer that no branch handles. The caller passes the dialog's name
// without the word dialog: "Initial permission" becomes "Initial permission dialog answered ",
// followed by the answer's name.
[[nodiscard]] Promises::ExceptionPtr UnexpectedAnswer(const char* dialog, DialogResult result)
{
    return MakeStrideLinkException(std::string(dialog) + " dialog answered " + ToString(result));
}

// A manual step left without an outcome (its dialog refused or answered neither Ok nor Canceled, its manual request
// refused): it passes through the permission walk and fails the whole flow with the error it carries, where a
// failure of the walk itself only counts as "not granted".
class LeftWithoutOutcome final : public StrideLinkException
{
public:
    // Takes over the cause's message, so logs read the same as for the bare error, and keeps the
    // cause as the inner exception, which AfterInitial unwraps again.
    explicit LeftWithoutOutcome(const Promises::ExceptionPtr& cause) : StrideLinkException(MessageOf(cause), cause) {}
};

[[nodiscard]] Promises::ExceptionPtr WithoutOutcome(const Promises::ExceptionPtr& cause)
{
    return Promises::MakeException<LeftWithoutOutcome>(cause);
}

// Whether the service is usable now; a service whose permissions cannot be read is not (logged).
[[nodiscard]] bool UsableNow(IDeviceService& service)
{
    const auto usable = DeviceServiceExtensions::IsUsable(service);
    // An unreadable state becomes false here, so callers work with a plain yes or no and the flow
    // goes on to its final dialog instead of failing.
    if (!usable)
    {
        SlLog::Error("Cannot tell whether {0} is usable: {1}", service.ToString(), usable.Error().Message);
        return false;
    }
    return *usable;
}

} // namespace

// The permission is captured by reference and used again when the dialog answers, so it has to
// outlive the dialog. Errors are wrapped by WithoutOutcome on each failing path, because
// AfterInitial recognises them by that type.
Promises::Future<> ManualPermissionHandler::PresentFlow(IDevicePermission& permission)
{
    Promises::Future<> result;
    auto done = Promises::Promise<>::Create(result);
    m_dialogs.ShowManualPermissionDialog(permission, "")
        .OnSucceeded(
            [&permission, done](DialogResult answer) mutable
            {
                // Declining is a valid outcome, so the step counts as done and the permission walk
                // can continue.
                if (answer == DialogResult::Canceled)
                {
                    done.CompleteSucceeded();
                    return;
                }
                if (answer != DialogResult::Ok)
                {
                    done.CompleteFailed(WithoutOutcome(UnexpectedAnswer("Manual permission", answer)));
                    return;
                }
                permission.ManuallyRequest()
                    .OnSucceeded([done]() mutable { done.CompleteSucceeded(); })
                    .OnFailed([done](const Promises::ExceptionPtr& error) mutable
                              { done.CompleteFailed(WithoutOutcome(error)); })
                    .Dispose();
            })
        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(WithoutOutcome(error)); })
        .Dispose();
    return result;
}

// One switch-on flow: its steps continue only while the service lives, and its future completes once.
struct AutomaticPermissionRequestService::Flow : std::enable_shared_from_this<Flow>
{
    Flow(AutomaticPermissionRequestService& owner, IDeviceService& device, Promises::Promise<bool> done)
        : Owner(owner.m_life), Service(owner), Device(device), Done(done)
    {
    }

    // The service, or null once it is gone (the flow then ends without an outcome of its own).
    [[nodiscard]] AutomaticPermissionRequestService* Live() const
    {
        // Owner points at the service's m_life, which goes when the service is destroyed. From
        // then on lock() gives null, and the raw pointer inside is never read.
        const auto owner = Owner.lock();
        return owner != nullptr ? *owner : nullptr;
    }

    void Succeed(bool value)
    {
        // Several paths can end a flow, but a promise may be completed only once, so the first
        // outcome wins and later ones are just logged.
        if (Finished)
        {
            SlLog::Warn("Permission flow for {0} already completed; the late outcome is dropped", Name);
            return;
        }
        // Set before completing, so that a continuation which leads back into this flow already
        // finds it finished.
        Finished = true;
        Done.CompleteSucceeded(value);
    }

    void Fail(const Promises::ExceptionPtr& error)
    {
        if (Finished)
        {
            SlLog::Warn("Permission flow for {0} already completed; the late failure is dropped", Name);
            return;
        }
        Finished = true;
        Done.CompleteFailed(error);
    }

    // A step's continuation: runs with the live service, or fails the flow when the service is gone.
    template <typename F> void Continue(F step)
    {
        // The step is called before Continue returns. That is why callers can pass lambdas that
        // capture by reference, such as the answer in Start.
        if (auto* service = Live())
            step(*service);
        else
            Fail(MakeStrideLinkException("The permission request service was disposed during the flow."));
    }

    void Start()
    {
        auto& service = Service;
        const auto& parameters = service.m_parameters;
        if (parameters.WillProvideCustomInitialDialog)
        {
            // A host with its own initial dialog has already asked, so the flow goes on as if Ok
            // had been pressed, with no prompt reported to telemetry.
            AfterInitial(DialogResult::Ok);
            return;
        }
        if (service.m_telemetry != nullptr)
            service.m_telemetry->LogInitialPrompt(Device);
        // Each step takes a shared pointer to itself for its callbacks. Without it the flow would
        // be destroyed as soon as StartPermissionRequestFlow returned, with the dialog still open.
        auto self = shared_from_this();
        service.m_dialogs.ShowInitialPermissionDialog(parameters.InitialDialogTitle, parameters.InitialDialogMessage)
            .OnSucceeded([self](DialogResult answer)
                         { self->Continue([&](AutomaticPermissionRequestService&) { self->AfterInitial(answer); }); })
            .OnFailed([self](const Promises::ExceptionPtr& error) { self->Fail(error); })
            .Dispose();
    }

    void AfterInitial(DialogResult answer)
    {
        if (answer == DialogResult::Canceled)
        {
            auto self = shared_from_this();
            // The dialog and the future can differ here: if the service was already usable, the
            // final dialog is shown with true while the future completes with false, because this
            // request was declined.
            FinalPrompt(UsableNow(Device), [self] { self->Succeed(false); });
            return;
        }
        if (answer != DialogResult::Ok)
        {
            Fail(UnexpectedAnswer("Initial permission", answer));
            return;
        }
        auto self = shared_from_this();
        DeviceServiceExtensions::RequestAllPermissions(Device, [](IDevicePermission&) {})
            .OnSucceeded(
                [self](bool allGiven)
                { self->Continue([&](AutomaticPermissionRequestService&) { self->AfterPermissions(allGiven); }); })
            .OnFailed(
                [self](const Promises::ExceptionPtr& error)
                {
                    // Tells the two kinds of failure apart. A manual step without an outcome ends
                    // the flow with its original error, without the wrapper; any other error is
                    // logged and treated as permissions not given.
                    if (const auto* left = dynamic_cast<const LeftWithoutOutcome*>(error.get()))
                    {
                        self->Fail(left->InnerException());
                        return;
                    }
                    SlLog::Error("Error requesting permissions: {0}", MessageOf(error));
                    self->Continue([&](AutomaticPermissionRequestService&) { self->AfterPermissions(false); });
                })
            .Dispose();
    }

    void AfterPermissions(bool allGiven)
    {
        auto self = shared_from_this();
        if (!allGiven)
        {
            SlLog::Info("request permissions failed.");
            // Enable is skipped, but the result still comes from the service's present state, so a
            // flow with a declined permission ends with true if the service is usable anyway.
            Finish(UsableNow(Device));
            return;
        }
        SlLog::Info("Calling Enable for {0}", Device.ToString());
        Device.Enable(true)
            .OnSucceeded(
                [self](bool worked)
                {
                    self->Continue(
                        [&](AutomaticPermissionRequestService&)
                        {
                            // Read again after Enable has answered, since switching the service on
                            // can change the answer.
                            const bool usable = UsableNow(self->Device);
                            SlLog::Info("Request permissions succeeded usable {0} worked {1}", TrueFalse(usable),
                                        TrueFalse(worked));
                            // Both must hold: worked = true with usable = false finishes with
                            // false, and so does the reverse.
                            self->Finish(worked && usable);
                        });
                })
            .OnFailed([self](const Promises::ExceptionPtr& error) { self->Fail(error); })
            .Dispose();
    }

    void Finish(bool success)
    {
        SlLog::Info("Permission flow completed success = {0}", TrueFalse(success));
        auto self = shared_from_this();
        // The success value is captured now, so the future reports what the final dialog was shown
        // with, even if the state changes while it is open.
        FinalPrompt(success, [self, success] { self->Succeed(success); });
    }

    // The final dialog (unless the host shows its own), then `then`, whatever the dialog answered.
    void FinalPrompt(bool success, std::function<void()> then)
    {
        auto& service = Service;
        if (service.m_parameters.WillProvideCustomFinalDialog)
        {
            // Runs at once without a dialog, so the future can complete within the same call.
            then();
            return;
        }
        if (service.m_telemetry != nullptr)
            service.m_telemetry->LogFinalPrompt(success);
        auto self = shared_from_this();
        // Any answer leads on to the stored outcome, but a dialog that fails to show fails the
        // flow, even if the service was switched on.
        service.m_dialogs.ShowFinalPermissionDialog(success)
            .OnSucceeded([self, then](DialogResult)
                         { self->Continue([&](AutomaticPermissionRequestService&) { then(); }); })
            .OnFailed([self](const Promises::ExceptionPtr& error) { self->Fail(error); })
            .Dispose();
    }

    std::weak_ptr<AutomaticPermissionRequestService*> Owner;
    // Touched only in steps that run while Owner lives (Continue), or synchronously from the service's own call.
    AutomaticPermissionRequestService& Service;
    // Not owned. Owner only tells whether the request service is alive, so the device service must
    // itself outlive the flow.
    IDeviceService& Device;
    Promises::Promise<bool> Done;
    // Copied when the flow is built, which needs Device declared above it; the late-outcome
    // warnings can then name the service without calling it.
    std::string Name = Device.ToString();
    bool Finished = false;
};

AutomaticPermissionRequestService::AutomaticPermissionRequestService(IPermissionDialogService& dialogs,
                                                                     std::shared_ptr<SlClientTelemetry> telemetry)
    : m_dialogs(dialogs), m_telemetry(std::move(telemetry)),
      m_life(std::make_shared<AutomaticPermissionRequestService*>(this))
{
}

AutomaticPermissionRequestService::~AutomaticPermissionRequestService() = default;

bool AutomaticPermissionRequestService::ValidInitialDialogParams() const
{
    // One missing text is enough to refuse: a title with an empty message is invalid unless the
    // host shows its own dialog.
    return m_parameters.WillProvideCustomInitialDialog ||
           (!m_parameters.InitialDialogTitle.empty() && !m_parameters.InitialDialogMessage.empty());
}

bool AutomaticPermissionRequestService::ValidDisableDialogParams() const
{
    return m_parameters.WillProvideCustomDisableDialog ||
           (!m_parameters.DisableDialogTitle.empty() && !m_parameters.DisableDialogMessage.empty());
}

Promises::Future<bool> AutomaticPermissionRequestService::StartPermissionRequestFlow(IDeviceService& service)
{
    SlLog::Info("StartPermissionsRequestFlow for {0} services {1}", service.ToString(), ToString(service.Service()));
    if (!ValidInitialDialogParams())
    {
        SlLog::Error("{0}", kConfigureFirst);
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(kConfigureFirst));
    }
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    // Only the callbacks keep the flow after this statement. It must be created by make_shared,
    // because Start calls shared_from_this.
    std::make_shared<Flow>(*this, service, done)->Start();
    return result;
}

Promises::Future<DialogResult> AutomaticPermissionRequestService::ShowDisablePrompt()
{
    SlLog::Info("ShowDisablePrompt");
    if (!ValidDisableDialogParams())
    {
        SlLog::Error("{0}", kConfigureFirstDisable);
        return Promises::PromiseUtil::GetFailedFuture<DialogResult>(MakeStrideLinkException(kConfigureFirstDisable));
    }
    // Canceled is the answer that lets the switch-off go ahead, so a host with its own dialog is
    // taken to have confirmed already.
    if (m_parameters.WillProvideCustomDisableDialog)
        return Promises::PromiseUtil::GetSucceededFuture(DialogResult::Canceled);
    return m_dialogs.ShowDisableDialog(m_parameters.DisableDialogTitle, m_parameters.DisableDialogMessage);
}

} // namespace Corvane::Platform::StrideLink
