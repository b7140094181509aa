#pragma once
// The device permissions the tracker's services need, and the handlers and manager around them (operations in the
// order the tracker fixes). Implemented by the permission layer; the device services only read and request them.
// Main thread.

#include "core/Result.h"
#include "device/stridelink/StrideLinkEnums.h"
#include "platform/promises/Future.h"

namespace Corvane::Platform::StrideLink
{

class IDevicePermission
{
public:
    virtual ~IDevicePermission() = default;
    [[nodiscard]] virtual BgPermission Permission() const = 0;
    [[nodiscard]] virtual bool Granted() = 0;
    [[nodiscard]] virtual BgPermissionStatus Status() = 0;
    [[nodiscard]] virtual bool CanRequestManually() = 0;
    [[nodiscard]] virtual bool ShouldRequestManually() = 0;
    // ShouldRequestManually with the failure of a check the device could not answer (an Android error), which the
    // permission handler turns into the request's failure. Permissions whose check cannot fail keep this default.
    [[nodiscard]] virtual Ruvadi::Core::Result<bool> TryShouldRequestManually() { return ShouldRequestManually(); }
    [[nodiscard]] virtual Promises::Future<bool> Request() = 0;
    [[nodiscard]] virtual Promises::Future<bool> RequestFromOs() = 0;
    [[nodiscard]] virtual Promises::Future<> ManuallyRequest() = 0;
};

class ILocationDevicePermission : public virtual IDevicePermission
{
public:
    [[nodiscard]] virtual bool HasPreciseLocationAccess() = 0;
    [[nodiscard]] virtual Promises::Future<bool> RequestPreciseLocationAccess() = 0;
};

class IInUseLocationDevicePermission : public virtual ILocationDevicePermission
{
};
class IPreciseLocationDevicePermission : public virtual ILocationDevicePermission
{
};
class IActivityDevicePermission : public virtual IDevicePermission
{
};
class IFitnessDevicePermission : public virtual IDevicePermission
{
};

class IResettable
{
public:
    virtual ~IResettable() = default;
    virtual void Reset() = 0;
};

class IPermissionHandler
{
public:
    virtual ~IPermissionHandler() = default;
    [[nodiscard]] virtual Promises::Future<bool> PresentFlow(IDevicePermission& permission) = 0;
};

class IManualPermissionHandler
{
public:
    virtual ~IManualPermissionHandler() = default;
    [[nodiscard]] virtual Promises::Future<> PresentFlow(IDevicePermission& permission) = 0;
};

class IPermissionManager
{
public:
    virtual ~IPermissionManager() = default;
    [[nodiscard]] virtual IInUseLocationDevicePermission& InUseLocationDevicePermission() = 0;
    [[nodiscard]] virtual ILocationDevicePermission& LocationDevicePermission() = 0;
    [[nodiscard]] virtual IPreciseLocationDevicePermission& PreciseLocationDevicePermission() = 0;
    [[nodiscard]] virtual IFitnessDevicePermission& FitnessDevicePermission() = 0;
    [[nodiscard]] virtual IActivityDevicePermission& ActivityDevicePermission() = 0;
    virtual void Dispose() = 0;
    virtual void SetManualPermissionHandler(IManualPermissionHandler* handler) = 0;
};

} // namespace Corvane::Platform::StrideLink
