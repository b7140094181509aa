#pragma once
// The automatic configuration of the tracker's services and its permission request flow (operations in the order
// the tracker fixes). Implemented by the configuration layer over the device services and the dialogs. Main thread.

#include "device/stridelink/StrideLinkEnums.h"
#include "device/stridelink/StrideLinkRecords.h"
#include "platform/promises/Future.h"

namespace Corvane::Platform::StrideLink
{

class IDeviceService;

class IAutomaticConfigurationManager
{
public:
    virtual ~IAutomaticConfigurationManager() = default;
    [[nodiscard]] virtual BgService EnabledServices() = 0;
    virtual void Configure(AutomaticConfigurationParameters parameters) = 0;
    [[nodiscard]] virtual Promises::Future<bool> Enable(BgService services) = 0;
};

class IAutomaticPermissionRequestService
{
public:
    virtual ~IAutomaticPermissionRequestService() = default;
    virtual void Configure(AutomaticConfigurationParameters parameters) = 0;
    [[nodiscard]] virtual Promises::Future<bool> StartPermissionRequestFlow(IDeviceService& service) = 0;
    [[nodiscard]] virtual Promises::Future<DialogResult> ShowDisablePrompt() = 0;
};

} // namespace Corvane::Platform::StrideLink
