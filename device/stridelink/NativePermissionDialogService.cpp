/*
 * Turns native dialog calls that answer through a bare function pointer into futures. Show stores
 * a promise and its kind and calls the library; the answer comes in through DialogCallback,
 * crosses to the main thread by the queue, and passes OnDialogAnswer and FinishDialogRequest
 * before it completes the promise. The callbacks carry no context, so they find the service
 * through the process-wide s_currentDialogs. Initialize therefore has to run before the first
 * dialog is shown, as an answer that finds no state there is logged and dropped.
 */
#include "device/stridelink/NativePermissionDialogService.h"

#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/promises/PromiseUtil.h"

#include <atomic>

namespace Corvane::Platform::StrideLink
{

// Shared, so a native thread that has just loaded it can still enqueue while the service is going
// away. It keeps the queue alive but not the owner.
struct NativePermissionDialogService::CallbackState
{
    NativePermissionDialogService* Owner = nullptr; // dereferenced on the main thread only
    std::shared_ptr<CallbackQueue> Queue;
};

namespace
{

// The current instance, as the native answers read it from any thread.
std::atomic<std::shared_ptr<NativePermissionDialogService::CallbackState>> s_currentDialogs;

[[nodiscard]] const char* NullText(bool present)
{
    return present ? "NOT NULL" : "NULL";
}

// One callback per dialog kind, as the library may keep each pointer for the rest of the run. Any thread.
template <int Kind> void DialogCallback(std::uint64_t result) noexcept
{
    // The function is noexcept, so an exception that left it would end the process; a failed
    // allocation while queueing is one that can occur.
    try
    {
        SlLog::Info("DialogCallback result = {0}", result);
        // The loaded copy holds the state for the rest of this call, even when Dispose clears the
        // global at the same moment.
        const auto state = s_currentDialogs.load();
        if (!state)
        {
            SlLog::Error("DialogCallback: Call InitializeAPIService before using");
            return;
        }
        // Owner is only copied here and first used when the queued action runs. Kind travels with
        // the result so that FinishDialogRequest can match it to the dialog showing.
        state->Queue->Enqueue([owner = state->Owner, result] { owner->OnDialogAnswer(Kind, result); });
    }
    catch (...)
    {
        SlLog::Error("DialogCallback: the answer could not be queued");
    }
}

// Each template number must equal the kind its Show method passes: kManualCallback reports 1 and
// ShowManualPermissionDialog passes 1. If they differed, FinishDialogRequest would drop the answer
// and the dialog would stay in progress.
constexpr Interop::NativeDialogDelegateType kInitialCallback = &DialogCallback<0>;
constexpr Interop::NativeDialogDelegateType kManualCallback = &DialogCallback<1>;
constexpr Interop::NativeDialogDelegateType kFinalCallback = &DialogCallback<2>;
constexpr Interop::NativeDialogDelegateType kDisableCallback = &DialogCallback<3>;

// Handed to each native call as its failure value. Show reads every nonzero code alike, as a
// refusal.
constexpr auto kRefused = static_cast<std::int32_t>(ApiError::InternalError);

} // namespace

NativePermissionDialogService::NativePermissionDialogService(std::shared_ptr<StrideLinkEntryPoints> entryPoints)
    : QueuedCallbackComponent("NativePermissionDialogService"), m_native(std::move(entryPoints)),
      m_state(std::make_shared<CallbackState>())
{
    m_state->Owner = this;
    m_state->Queue = Queue();
}

NativePermissionDialogService::~NativePermissionDialogService()
{
    Dispose();
}

void NativePermissionDialogService::Initialize()
{
    // A later instance's Initialize replaces this one, and native answers then go to that
    // instance's queue.
    s_currentDialogs.store(m_state);
}

bool NativePermissionDialogService::IsCurrentInstance() const
{
    return s_currentDialogs.load() == m_state;
}

void NativePermissionDialogService::Dispose()
{
    // A failed exchange overwrites expected with the current value, so a copy is passed to keep
    // m_state intact. Comparing first leaves a later instance registered and makes a second
    // Dispose do nothing.
    auto expected = m_state;
    s_currentDialogs.compare_exchange_strong(expected, nullptr);
}

void NativePermissionDialogService::OnDestroy()
{
    // Answers are cut off first, before the base class removes its frame stage and deferred steps.
    Dispose();
    QueuedCallbackComponent::OnDestroy();
}

Promises::Future<DialogResult> NativePermissionDialogService::ShowInitialPermissionDialog(const std::string& title,
                                                                                          const std::string& message)
{
    SlLog::Info("ShowInitialPermissionDialog");
    // Capturing by reference relies on Show running the lambda before it returns; it must not be
    // stored.
    return Show(
        [&] {
            return m_native->Call(m_native->BGShowInitialDialog, kRefused, title.c_str(), message.c_str(),
                                  kInitialCallback);
        },
        0);
}

Promises::Future<DialogResult>
NativePermissionDialogService::ShowManualPermissionDialog(const IDevicePermission& permission,
                                                          const std::string& message)
{
    SlLog::Info("ShowManualPermissionDialog for {0}", ToString(permission.Permission()));
    return Show(
        [&]
        {
            return m_native->Call(m_native->BGShowManualPermissionDialog, kRefused,
                                  static_cast<std::uint64_t>(permission.Permission()), message.c_str(),
                                  kManualCallback);
        },
        1);
}

Promises::Future<DialogResult> NativePermissionDialogService::ShowFinalPermissionDialog(bool succeeded)
{
    SlLog::Info("ShowFinalPermissionDialog result: {0}", succeeded ? "True" : "False");
    return Show(
        [&] {
            return m_native->Call(m_native->BGShowFinalDialog, kRefused, std::int32_t{succeeded ? 1 : 0},
                                  kFinalCallback);
        },
        2);
}

Promises::Future<DialogResult> NativePermissionDialogService::ShowDisableDialog(const std::string& title,
                                                                                const std::string& message)
{
    SlLog::Info("ShowDisablePermissionDialog");
    return Show(
        [&] {
            return m_native->Call(m_native->BGShowDisableDialog, kRefused, title.c_str(), message.c_str(),
                                  kDisableCallback);
        },
        3);
}

Promises::Future<DialogResult> NativePermissionDialogService::Show(const std::function<std::int32_t()>& showDialog,
                                                                   int kind)
{
    if (m_dialogInProgress)
    {
        SlLog::Error("Dialog already being presented");
        return Promises::PromiseUtil::GetFailedFuture<DialogResult>(
            MakeStrideLinkException("Dialog already being presented"));
    }
    // Flag, kind and promise are set before the native call, so FinishDialogRequest finds them
    // however early the answer comes.
    m_dialogInProgress = true;
    m_pendingKind = kind;
    Promises::Future<DialogResult> future;
    m_pending = Promises::Promise<DialogResult>::Create(future);
    const auto code = showDialog();
    if (code != 0)
    {
        // After a refusal the service is free again at once, and the caller receives a future that
        // is already answered.
        SlLog::Error("Show Dialog function returned failure: {0}", code);
        m_dialogInProgress = false;
        auto promise = *m_pending;
        m_pending.reset();
        promise.CompleteSucceeded(DialogResult::Canceled);
    }
    return future;
}

void NativePermissionDialogService::OnDialogAnswer(int kind, std::uint64_t raw)
{
    auto result = static_cast<DialogResult>(raw);
    if (!IsKnown(result))
    {
        SlLog::Warn("DialogCallback: native answer {0} is neither Ok nor Canceled; read as Canceled", raw);
        result = DialogResult::Canceled;
    }
    // The step holds a plain this; the base class's OnDestroy clears steps that have not run yet.
    RunAtEndOfFrame([this, kind, result] { FinishDialogRequest(kind, result); });
}

void NativePermissionDialogService::FinishDialogRequest(int kind, DialogResult result)
{
    // A late or repeated answer of an earlier dialog never answers the one showing now: each kind has its callback.
    if (!m_pending || !m_dialogInProgress || kind != m_pendingKind)
    {
        // With the initial dialog showing (kind 0), an answer of kind 3 ends here. Promise and
        // flag stay as they are, so the awaited answer can still complete them.
        SlLog::Error("NativePermissionsDialogService Bad usage of callback: promise {0} in progress {1}",
                     NullText(m_pending.has_value()), m_dialogInProgress ? "True" : "False");
        return;
    }
    SlLog::Info("FinishDialogRequest: result {0} impl {1} promise {2}", ToString(result),
                "NativePermissionDialogService", NullText(true));
    // The service is freed before the promise completes, so that a handler run by the completion
    // can show the next dialog. Resetting afterwards would wipe that dialog's new promise.
    m_dialogInProgress = false;
    auto promise = *m_pending;
    m_pending.reset();
    promise.CompleteSucceeded(result);
    SlLog::Info("FinishDialogRequest complete: {0}", ToString(result));
}

} // namespace Corvane::Platform::StrideLink
