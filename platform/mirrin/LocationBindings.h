/*
 * Reads the compass heading and the device position by giving the plug-in the address of a zeroed
 * local record and returning that record by value.
 */
#pragma once
// Device-fix and compass entry points. Stateless; failures leave all-zero records.

#include "platform/mirrin/KestroEntryPoints.h"

namespace Corvane::Platform::Mirrin
{

class LocationBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "LocationBindings";

    [[nodiscard]] static Native::CompassHeadingData GetCurrentHeading()
    {
        // The braces zero the record before the call, so a call that writes nothing does not
        // return indeterminate fields.
        Native::CompassHeadingData heading{};
        KestroEntryPoints::Invoke(&Table::KestroMapGetCompassHeading, kLabel, "GetCurrentHeading", &heading);
        return heading;
    }
    [[nodiscard]] static Native::LocationData GetCurrentLocation()
    {
        Native::LocationData location{};
        KestroEntryPoints::Invoke(&Table::KestroMapGetCurrentLocation, kLabel, "GetCurrentLocation", &location);
        return location;
    }
};

} // namespace Corvane::Platform::Mirrin
