#include "device/stridelink/BackgroundApiTypeExtensions.h"

#include "core/Format.h"
#include "device/stridelink/DeviceServiceErrors.h"
#include "device/stridelink/IDevicePermission.h"

#include <array>
#include <optional>

namespace Corvane::Platform::StrideLink
{
namespace
{

constexpr std::array kKindsInOrder = {BgPermission::Location, BgPermission::BackgroundLocation, BgPermission::Activity,
                                      BgPermission::PreciseLocation, BgPermission::Fitness};

struct Table
{
    IDevicePermission* Location = nullptr;
    IDevicePermission* BackgroundLocation = nullptr;
    IDevicePermission* Activity = nullptr;
    IDevicePermission* PreciseLocation = nullptr;
    IDevicePermission* Fitness = nullptr;
};

// The one table of the process (the permission manager is one per process). Main thread only.
std::optional<Table>& CurrentTable()
{
    static std::optional<Table> s_table;
    return s_table;
}

} // namespace

void BackgroundApiTypeExtensions::SetPermissionLookupInstances(IPermissionManager& manager)
{
    CurrentTable() = Table{.Location = &manager.InUseLocationDevicePermission(),
                           .BackgroundLocation = &manager.LocationDevicePermission(),
                           .Activity = &manager.ActivityDevicePermission(),
                           .PreciseLocation = &manager.PreciseLocationDevicePermission(),
                           .Fitness = &manager.FitnessDevicePermission()};
}

void BackgroundApiTypeExtensions::ClearPermissionLookupInstances()
{
    CurrentTable().reset();
}

Ruvadi::Core::Result<IDevicePermission*> BackgroundApiTypeExtensions::LookupInstance(BgPermission permission)
{
    const auto& table = CurrentTable();
    if (!table)
        return InvalidOperationError(Ruvadi::Core::Format(
            "Can't look up instances until IPermissionManager has called {0}", "SetPermissionLookupInstances"));
    IDevicePermission* found = nullptr;
    switch (permission)
    {
    case BgPermission::Location:
        found = table->Location;
        break;
    case BgPermission::BackgroundLocation:
        found = table->BackgroundLocation;
        break;
    case BgPermission::Activity:
        found = table->Activity;
        break;
    case BgPermission::PreciseLocation:
        found = table->PreciseLocation;
        break;
    case BgPermission::Fitness:
        found = table->Fitness;
        break;
    case BgPermission::Unset:
        break;
    }
    if (found == nullptr)
        return InvalidOperationError(
            Ruvadi::Core::Format("No matching {0} for {1}", "IDevicePermission", ToString(permission)));
    return found;
}

Ruvadi::Core::Result<PermissionList> BackgroundApiTypeExtensions::LookupInstances(BgPermission permissions)
{
    PermissionList list;
    for (const auto kind : kKindsInOrder)
    {
        if (!HasAny(permissions, kind))
            continue;
        auto found = LookupInstance(kind);
        if (!found)
            return found.Error();
        list.push_back(*found);
    }
    return list;
}

} // namespace Corvane::Platform::StrideLink
