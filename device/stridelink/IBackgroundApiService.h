#pragma once
// The native tracker bridge as the tracker's pieces see it (operations in the order the tracker fixes), and the
// internal form that its owner, the provider, disposes. Implemented by BackgroundApiServiceImpl. Main thread.

#include "device/stridelink/StrideLinkEnums.h"
#include "device/stridelink/StrideLinkRecords.h"
#include "platform/mirrin/ViewPoint.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::StrideLink
{

class IBackgroundApiService
{
public:
    virtual ~IBackgroundApiService() = default;
    virtual bool InitializeAPIService(const std::string& host, std::int32_t intVersion, const std::string& productName,
                                      const std::string& version, const std::string& tokenIdentifier,
                                      Mirrin::IMirrinPlugin* plugin) = 0;
    [[nodiscard]] virtual Promises::Future<bool> ConfigureServices(BgService services, bool updateServerSettings) = 0;
    virtual void GetAndUpdateBackgroundToken() = 0;
    [[nodiscard]] virtual BgService ServicesAvailable() = 0;
    [[nodiscard]] virtual BgService ConfiguredServices() = 0;
    [[nodiscard]] virtual BgPermission PermissionsRequired(BgService service) = 0;
    [[nodiscard]] virtual BgPermissionStatus PermissionStatus(BgPermission permission) = 0;
    [[nodiscard]] virtual Promises::Future<BgPermissionStatus> RequestPermission(BgPermission permission) = 0;
    [[nodiscard]] virtual bool LocationDataIsAvailableInBackground() = 0;
    virtual bool CreateBreadcrumbSession(const BreadcrumbSessionInfo& info) = 0;
    [[nodiscard]] virtual Promises::Future<bool> EnableBreadcrumbSession(const std::string& sessionId,
                                                                         bool enabled) = 0;
    [[nodiscard]] virtual BreadcrumbSessionState QueryBreadcrumbSession(const std::string& sessionId) = 0;
    [[nodiscard]] virtual bool HasPreciseLocationAccess() = 0;
    [[nodiscard]] virtual DateTime LastFitnessDataReceivedTime() = 0;
    [[nodiscard]] virtual Mirrin::Location CurrentLocation() const = 0;
    virtual void SetCurrentLocation(const Mirrin::Location& location) = 0;
    virtual void OnLogout() = 0;
};

class IBackgroundApiServiceInternal : public IBackgroundApiService
{
public:
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::StrideLink
