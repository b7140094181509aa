#pragma once
// The centre and radii of a map view as the kit takes them: degrees and metres.

namespace Corvane::Platform::Keelmark
{

struct ViewPoint
{
    double LongitudeDeg = 0.0;
    double LatitudeDeg = 0.0;
    double MapAreaRadiusM = 0.0;  // the tiles streamed cover this circle
    double GameAreaRadiusM = 0.0; // carried for the caller; the stand-in streams no game entities

    friend constexpr bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

} // namespace Corvane::Platform::Keelmark
