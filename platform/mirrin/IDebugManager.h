#pragma once
// Debug tools' override of the device fix inside the plug-in. Main thread.

#include "platform/mirrin/DebugBindings.h"
#include "platform/mirrin/ViewPoint.h"

namespace Corvane::Platform::Mirrin
{

class IDebugManager
{
public:
    virtual ~IDebugManager() = default;
    void SetDeviceLocation(double latitudeDeg, double longitudeDeg)
    {
        SetDeviceLocation(latitudeDeg, longitudeDeg, 0, 5, ProviderStatus::Running, LocationType::Measured);
    }
    void SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM)
    {
        SetDeviceLocation(latitudeDeg, longitudeDeg, altitudeM, 5, ProviderStatus::Running, LocationType::Measured);
    }
    virtual void SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM, double accuracyM,
                                   ProviderStatus status, LocationType type) = 0;
};

class DebugManager final : public IDebugManager
{
public:
    explicit DebugManager(IDebugBindings& debugBindings) : m_debugBindings(debugBindings) {}
    using IDebugManager::SetDeviceLocation;
    void SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM, double accuracyM,
                           ProviderStatus status, LocationType type) override;

private:
    IDebugBindings& m_debugBindings;
};

} // namespace Corvane::Platform::Mirrin
