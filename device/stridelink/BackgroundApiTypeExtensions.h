#pragma once
// The permission lookup table: each permission kind mapped to the permission object of the current permission
// manager, through which the device services find the permissions a service needs. The permission manager fills it
// when it is made and clears it when it is disposed; a lookup before that, or of a kind without an entry, is an
// invalid-operation error value, so a device service fetched before the permission manager answers its caller
// instead of failing it. Process-wide, as the permission manager is one per process; main thread only.

#include "core/Result.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/StrideLinkEnums.h"

namespace Corvane::Platform::StrideLink
{

class IDevicePermission;
class IPermissionManager;

class BackgroundApiTypeExtensions
{
public:
    static void SetPermissionLookupInstances(IPermissionManager& permissionManager);
    static void ClearPermissionLookupInstances();
    [[nodiscard]] static Ruvadi::Core::Result<IDevicePermission*> LookupInstance(BgPermission permission);
    // The permission objects of a set of kinds, in ascending order of kind (Location first, Fitness last).
    [[nodiscard]] static Ruvadi::Core::Result<PermissionList> LookupInstances(BgPermission permissions);
};

} // namespace Corvane::Platform::StrideLink
