#pragma once
// Points the stand-in tracker library at a device permission table, so that its permission statuses, request answers
// and settings page are the same device the Android bridge's fakes answer from. For the app's composition root and
// tests only (the engine does not include plug-in headers). The table is not owned: it must outlive the
// installation, which ends with the control's Reset or SetDevicePermissions(nullptr).
//
//     auto table = std::make_shared<Ruvadi::Engine::DevicePermissionTable>();
//     Native::InstallDevicePermissions(control, *table);

#include "engine/DevicePermissionTable.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"

namespace Corvane::Platform::StrideLink::Native
{

[[nodiscard]] inline StrideLinkDevicePermissions DevicePermissionsOf(Ruvadi::Engine::DevicePermissionTable& table)
{
    using Table = Ruvadi::Engine::DevicePermissionTable;
    return StrideLinkDevicePermissions{
        .context = &table,
        .State = [](void* context, const char* permission)
        { return static_cast<std::int32_t>(static_cast<Table*>(context)->StateOf(permission)); },
        .Request = [](void* context, const char* permission)
        { return static_cast<std::int32_t>(static_cast<Table*>(context)->Request(permission)); },
        .ApiLevel = [](void* context) { return static_cast<Table*>(context)->ApiLevel(); },
        .OpenSettings = [](void* context) { static_cast<Table*>(context)->OpenSettingsPage(); },
    };
}

inline void InstallDevicePermissions(const StrideLinkFakeControl& control, Ruvadi::Engine::DevicePermissionTable& table)
{
    const StrideLinkDevicePermissions permissions = DevicePermissionsOf(table);
    control.SetDevicePermissions(&permissions);
}

} // namespace Corvane::Platform::StrideLink::Native
