#pragma once
// Checks and the permission walk over any device service: whether all its permissions are granted, whether it is
// usable (available, switched on and permitted, checked in that order), and asking for its missing permissions one
// after the other, each only after the previous one has answered. A permission list that cannot be read (the lookup
// table is not there yet) is the error value, or the failure of the walk's future. Main thread.
//
//     DeviceServiceExtensions::RequestAllPermissions(service, [](IDevicePermission& asked) { ... })
//         .OnSucceeded([](bool allGranted) { ... });

#include "core/Result.h"
#include "platform/promises/Future.h"

#include <functional>

namespace Corvane::Platform::StrideLink
{

class IDeviceService;
class IDevicePermission;

class DeviceServiceExtensions
{
public:
    using PostAction = std::function<void(IDevicePermission& permission)>;

    // True when every permission is granted (also when it needs none).
    [[nodiscard]] static Ruvadi::Core::Result<bool> IsPermitted(IDeviceService& service);
    [[nodiscard]] static Ruvadi::Core::Result<bool> IsUsable(IDeviceService& service);
    // True exactly when every permission it asked for answered true (granted ones do not change it); fails with
    // the first failing request, and the later ones are not asked.
    [[nodiscard]] static Promises::Future<bool> RequestAllPermissions(IDeviceService& service,
                                                                      PostAction postAction = {});
};

} // namespace Corvane::Platform::StrideLink
