#pragma once
// Debug overrides of the device's sensors behind an interface, handed to the debug manager.

#include "platform/mirrin/KestroEntryPoints.h"

namespace Corvane::Platform::Mirrin
{

class IDebugBindings
{
public:
    virtual ~IDebugBindings() = default;
    virtual void SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM, double accuracyM,
                                   std::uint32_t providerStatus, std::uint32_t locationType) = 0;
    virtual void SetDeviceHeading(double headingDeg) = 0;
};

class DebugBindings final : public IDebugBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "DebugBindings";

    void SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM, double accuracyM,
                           std::uint32_t providerStatus, std::uint32_t locationType) override
    {
        KestroEntryPoints::Invoke(&Table::KestroDebugSetDeviceLocation, kLabel, "SetDeviceLocation", latitudeDeg,
                                  longitudeDeg, altitudeM, accuracyM, providerStatus, locationType);
    }
    void SetDeviceHeading(double headingDeg) override
    {
        KestroEntryPoints::Invoke(&Table::KestroDebugSetDeviceHeading, kLabel, "SetDeviceHeading", headingDeg);
    }
};

} // namespace Corvane::Platform::Mirrin
