#pragma once
// The tracker's permission dialogs as the native library draws them: one dialog at a time, its answer (native, any
// thread) queued and delivered on the main thread at the end of the frame in which the queue gave it out, one
// answer per frame. A dialog the library refuses reads as Canceled; an answer that is neither Ok nor Canceled is
// outside input, logged and read as Canceled (the answer that switches nothing on). An engine component on the
// tracker's host object; Initialize makes it the process-wide current instance that the native answers reach, and
// a late answer after Dispose finds none and is dropped. Main thread, except the native answers.
//
//     auto& dialogs = StrideLinkHost::Instance(runtime).AddComponent<NativePermissionDialogService>(entryPoints);
//     dialogs.Initialize();
//     dialogs.ShowInitialPermissionDialog(title, message).OnSucceeded([](DialogResult r) { ... });

#include "device/stridelink/IPermissionDialogService.h"
#include "device/stridelink/QueuedCallbackComponent.h"
#include "device/stridelink/StrideLinkEntryPoints.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Corvane::Platform::StrideLink
{

class NativePermissionDialogService final : public QueuedCallbackComponent, public IPermissionDialogService
{
public:
    explicit NativePermissionDialogService(std::shared_ptr<StrideLinkEntryPoints> entryPoints);
    ~NativePermissionDialogService() override;

    void Initialize() override;
    [[nodiscard]] Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string& title,
                                                                             const std::string& message) override;
    [[nodiscard]] Promises::Future<DialogResult> ShowManualPermissionDialog(const IDevicePermission& permission,
                                                                            const std::string& message) override;
    [[nodiscard]] Promises::Future<DialogResult> ShowFinalPermissionDialog(bool succeeded) override;
    [[nodiscard]] Promises::Future<DialogResult> ShowDisableDialog(const std::string& title,
                                                                   const std::string& message) override;
    void Dispose() override;

    [[nodiscard]] bool DialogInProgress() const { return m_dialogInProgress; }
    [[nodiscard]] bool IsCurrentInstance() const;

    struct CallbackState;
    // The main-thread step of a native answer of a dialog kind (0 initial, 1 manual, 2 final, 3 disable), run from
    // the component's queue. An answer of another kind than the dialog showing is dropped as a bad usage.
    void OnDialogAnswer(int kind, std::uint64_t result);

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] Promises::Future<DialogResult> Show(const std::function<std::int32_t()>& showDialog, int kind);
    void FinishDialogRequest(int kind, DialogResult result);

    std::shared_ptr<StrideLinkEntryPoints> m_native;
    std::shared_ptr<CallbackState> m_state;
    std::optional<Promises::Promise<DialogResult>> m_pending;
    bool m_dialogInProgress = false;
    int m_pendingKind = -1;
};

} // namespace Corvane::Platform::StrideLink
