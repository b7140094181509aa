/*
 * Converts the plug-in's records into typed values, and view points back into records. The
 * conversions fill their targets by position, so a field added or moved in a struct here must be
 * moved in its conversion too. ViewPoint compares by turning both sides into records and handing
 * them to the free IsEqual, so values and records share one rule.
 */
#pragma once
// Map-view and device values over the plug-in's records: ViewPoint (a centre and two radii), Location (a device
// fix) and CompassHeading. Plain values; IsEqual is exact (no tolerance).

#include "platform/mirrin/KestroNative.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::Mirrin
{

// A NaN in a field makes a record unequal even to itself.
[[nodiscard]] inline bool IsEqual(const Native::ViewPointData& a, const Native::ViewPointData& b)
{
    return a.longitudeDeg == b.longitudeDeg && a.latitudeDeg == b.latitudeDeg && a.mapAreaRadiusM == b.mapAreaRadiusM &&
           a.gameAreaRadiusM == b.gameAreaRadiusM;
}

// Longitude comes first here but latitude comes first in Location; a braced list in the wrong
// order still compiles, since both are doubles.
struct ViewPoint
{
    double longitudeDeg = 0;
    double latitudeDeg = 0;
    double mapAreaRadiusM = 0;  // metres
    double gameAreaRadiusM = 0; // metres: the area whose game entities are streamed

    [[nodiscard]] Native::ViewPointData Data() const
    {
        return Native::ViewPointData{longitudeDeg, latitudeDeg, mapAreaRadiusM, gameAreaRadiusM};
    }
    [[nodiscard]] static ViewPoint From(const Native::ViewPointData& data)
    {
        return ViewPoint{data.longitudeDeg, data.latitudeDeg, data.mapAreaRadiusM, data.gameAreaRadiusM};
    }
    // The Mirrin:: is needed: inside the class the member's name hides the free function.
    [[nodiscard]] bool IsEqual(const ViewPoint& that) const { return Mirrin::IsEqual(Data(), that.Data()); }
};

enum class ProviderStatus : std::uint32_t
{
    Undefined = 0,
    Stopped = 1,
    Initialized = 2,
    Running = 3,
    Failed = 4,
    PermissionDenied = 5,
};

enum class LocationType : std::uint32_t
{
    Undefined = 0,
    Measured = 1,
    Computed = 2,
    Interpolated = 3,
};

[[nodiscard]] std::string ToString(ProviderStatus status);
[[nodiscard]] std::string ToString(LocationType type);

struct Location
{
    double LatitudeDeg = 0;
    double LongitudeDeg = 0;
    double AltitudeM = 0;
    double AccuracyM = 0;
    double TimestampS = 0;
    Mirrin::ProviderStatus ProviderStatus = Mirrin::ProviderStatus::Undefined;
    Mirrin::LocationType LocationType = Mirrin::LocationType::Undefined;

    // The casts do not check the number: one outside the enumerators is kept as it is, so a switch
    // over these enums needs an answer for unlisted values.
    [[nodiscard]] static Location From(const Native::LocationData& data)
    {
        return Location{data.LatitudeDeg,
                        data.LongitudeDeg,
                        data.AltitudeM,
                        data.AccuracyM,
                        data.TimestampS,
                        static_cast<Mirrin::ProviderStatus>(data.ProviderStatus),
                        static_cast<Mirrin::LocationType>(data.LocationType)};
    }
};

struct CompassHeading
{
    double HeadingDeg = 0;
    double TimestampS = 0;
};

} // namespace Corvane::Platform::Mirrin
