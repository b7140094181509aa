#pragma once
// The four dialogs of the tracker's permission flow: an explanation before the requests, one before a permission
// goes the manual way, the outcome, and a confirmation before switching off (operations in the order the tracker
// fixes). Implemented by NativePermissionDialogService and the scripted LoggingPermissionDialogService. Main thread.

#include "device/stridelink/StrideLinkEnums.h"
#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::StrideLink
{

class IDevicePermission;

class IPermissionDialogService
{
public:
    virtual ~IPermissionDialogService() = default;
    virtual void Initialize() = 0;
    [[nodiscard]] virtual Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string& title,
                                                                                     const std::string& message) = 0;
    [[nodiscard]] virtual Promises::Future<DialogResult> ShowManualPermissionDialog(const IDevicePermission& permission,
                                                                                    const std::string& message) = 0;
    [[nodiscard]] virtual Promises::Future<DialogResult> ShowFinalPermissionDialog(bool succeeded) = 0;
    [[nodiscard]] virtual Promises::Future<DialogResult> ShowDisableDialog(const std::string& title,
                                                                           const std::string& message) = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::StrideLink
