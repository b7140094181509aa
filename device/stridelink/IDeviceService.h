#pragma once
// The tracker's per-service view for the host and the configuration flow: whether a service is there and switched
// on, the permissions it needs, switching it, and the bundle and breadcrumb forms (operations in the order the
// tracker fixes). Implemented by the device services. Main thread.
//
// The permission list is read through the permission lookup table, which exists only once the permission manager
// has registered it; before that, and for a permission kind without an entry, the list is an invalid-operation
// error value rather than a throw.

#include "core/Result.h"
#include "device/stridelink/StrideLinkEnums.h"
#include "device/stridelink/StrideLinkRecords.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink
{

class IDevicePermission;
class SlClientTelemetry;

using PermissionList = std::vector<IDevicePermission*>;

class IDeviceService
{
public:
    virtual ~IDeviceService() = default;
    [[nodiscard]] virtual BgService Service() const = 0;
    [[nodiscard]] virtual bool Available() = 0;
    [[nodiscard]] virtual bool Enabled() = 0;
    [[nodiscard]] virtual Promises::Future<bool> Enable(bool enabled) = 0;
    [[nodiscard]] virtual Ruvadi::Core::Result<PermissionList> PermissionsRequired() = 0;
    virtual void SetClientTelemetry(std::shared_ptr<SlClientTelemetry> telemetry) = 0;
    [[nodiscard]] virtual std::shared_ptr<SlClientTelemetry> ClientTelemetry() const = 0;
    // The text form log lines show ("Fitness").
    [[nodiscard]] virtual std::string ToString() const = 0;
};

class IAwarenessDeviceService : public virtual IDeviceService
{
};
class IPersistentLocationDeviceService : public virtual IDeviceService
{
};
class ISensorDeviceService : public virtual IDeviceService
{
};

class IFitnessDeviceService : public virtual IDeviceService
{
public:
    [[nodiscard]] virtual DateTime LastFitnessDataReceivedTime() = 0;
    [[nodiscard]] virtual Promises::Future<bool> RequestFitnessPermissionManually(const std::string& message) = 0;
};

class IBundledDeviceService : public virtual IDeviceService
{
public:
    [[nodiscard]] virtual bool AnyComponentUsable() = 0;
    [[nodiscard]] virtual Promises::Future<bool> EnableAllPermitted(bool allPermissionsGiven) = 0;
    [[nodiscard]] virtual Promises::Future<bool> EnableAllPermitted() = 0;
    [[nodiscard]] virtual Promises::Future<bool> UpdateServicesBasedOnPermissionChanges() = 0;
};

class IStrideLinkDeviceService : public virtual IBundledDeviceService
{
public:
    virtual void SetSupportedServices(BgService services) = 0;
};

class IBreadcrumbDeviceService : public virtual IDeviceService
{
public:
    [[nodiscard]] virtual std::int64_t RemainingDurationS() = 0;
    [[nodiscard]] virtual const std::string& Context() const = 0;
};

class IBreadcrumbDeviceServiceFactory : public virtual IDeviceService
{
public:
    // The new session, or none (null) when an active session of the context is still running; argument errors
    // as values. A null context or message is an absent optional.
    [[nodiscard]] virtual Ruvadi::Core::Result<std::shared_ptr<IBreadcrumbDeviceService>>
    CreateSession(const std::optional<std::string>& context, std::int64_t durationS, std::int32_t minUpdateIntervalS,
                  const std::optional<std::string>& notificationMessage) = 0;
    [[nodiscard]] virtual std::shared_ptr<IBreadcrumbDeviceService> GetSession(const std::string& context) = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<IBreadcrumbDeviceService>> AllSessions() const = 0;
};

} // namespace Corvane::Platform::StrideLink
