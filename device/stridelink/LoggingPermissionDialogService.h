#pragma once
// A scripted stand-in for the native dialogs: shows nothing and answers each dialog at once with its preset result
// (Ok for the initial, manual and final dialogs, Canceled for the disable dialog unless changed). For hosts and
// tests that put it in the native service's place. Main thread.

#include "device/stridelink/IPermissionDialogService.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink
{

class LoggingPermissionDialogService final : public IPermissionDialogService
{
public:
    DialogResult InitialDialogResult = DialogResult::Ok;
    DialogResult ManualDialogResult = DialogResult::Ok;
    DialogResult FinalDialogResult = DialogResult::Ok;
    DialogResult DisableDialogResult = DialogResult::Canceled;

    void Initialize() override {}
    [[nodiscard]] Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string&,
                                                                             const std::string&) override
    {
        return Promises::PromiseUtil::GetSucceededFuture(InitialDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowManualPermissionDialog(const IDevicePermission&,
                                                                            const std::string&) override
    {
        return Promises::PromiseUtil::GetSucceededFuture(ManualDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowFinalPermissionDialog(bool) override
    {
        return Promises::PromiseUtil::GetSucceededFuture(FinalDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowDisableDialog(const std::string&, const std::string&) override
    {
        return Promises::PromiseUtil::GetSucceededFuture(DisableDialogResult);
    }
    void Dispose() override {}
};

} // namespace Corvane::Platform::StrideLink
