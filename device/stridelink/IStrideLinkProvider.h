#pragma once
// The tracker's single entry object for its host: set-up once, then every piece of the tracker, each made on first
// use and shared (operations in the order the tracker fixes). Implemented by the tracker provider. Main thread.

#include "device/stridelink/StrideLinkRecords.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::StrideLink
{

class IActivityDevicePermission;
class IAutomaticConfigurationManager;
class IAwarenessDeviceService;
class IBackgroundApiService;
class IBreadcrumbDeviceServiceFactory;
class IDebugApiService;
class IFitnessDevicePermission;
class IFitnessDeviceService;
class IFitnessSummaryService;
class IInUseLocationDevicePermission;
class ILocationDevicePermission;
class ILocationService;
class IManualPermissionHandler;
class IPersistentLocationDeviceService;
class IPreciseLocationDevicePermission;
class ISensorDeviceService;
class IStrideLinkDeviceService;

class IStrideLinkProvider
{
public:
    virtual ~IStrideLinkProvider() = default;
    virtual bool Initialize(const std::string& host, std::int32_t intVersion, const std::string& productName,
                            const std::string& version, const std::string& tokenIdentifier,
                            Mirrin::IMirrinPlugin* plugin) = 0;
    virtual bool Initialize(const InitializationParameters& parameters) = 0;
    [[nodiscard]] virtual IBackgroundApiService& ApiService() = 0;
    [[nodiscard]] virtual IDebugApiService& DebugApi() = 0;
    // Null before Initialize made it.
    [[nodiscard]] virtual IAutomaticConfigurationManager* AutomaticConfigurationManager() = 0;
    virtual void SetManualPermissionHandler(IManualPermissionHandler* handler) = 0;
    [[nodiscard]] virtual IInUseLocationDevicePermission& InUseLocationDevicePermission() = 0;
    [[nodiscard]] virtual ILocationDevicePermission& LocationDevicePermission() = 0;
    [[nodiscard]] virtual IPreciseLocationDevicePermission& PreciseLocationDevicePermission() = 0;
    [[nodiscard]] virtual IFitnessDevicePermission& FitnessDevicePermission() = 0;
    [[nodiscard]] virtual IActivityDevicePermission& ActivityDevicePermission() = 0;
    [[nodiscard]] virtual IAwarenessDeviceService& AwarenessDeviceService() = 0;
    [[nodiscard]] virtual IPersistentLocationDeviceService& PersistentLocationDeviceService() = 0;
    [[nodiscard]] virtual IFitnessDeviceService& FitnessDeviceService() = 0;
    [[nodiscard]] virtual IBreadcrumbDeviceServiceFactory& BreadcrumbServiceFactory() = 0;
    [[nodiscard]] virtual IStrideLinkDeviceService& StrideLinkDeviceService() = 0;
    [[nodiscard]] virtual ILocationService& LocationService() = 0;
    [[nodiscard]] virtual IFitnessSummaryService& FitnessSummaryService() = 0;
    [[nodiscard]] virtual ISensorDeviceService& SensorDeviceService() = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::StrideLink
