#pragma once
// A position on the earth in degrees. Equality is exact (a NaN component never compares equal); the hash follows
// the platform's double hash so values hash alike everywhere.

#include <cstdint>
#include <string>

namespace Corvane::Platform
{

class LatLng
{
public:
    double Latitude = 0;
    double Longitude = 0;

    constexpr LatLng() = default;
    constexpr LatLng(double latitude, double longitude) : Latitude(latitude), Longitude(longitude) {}

    [[nodiscard]] constexpr bool Equals(const LatLng& other) const
    {
        return Latitude == other.Latitude && Longitude == other.Longitude;
    }
    friend constexpr bool operator==(const LatLng& a, const LatLng& b) { return a.Equals(b); }
    friend constexpr LatLng operator+(const LatLng& a, const LatLng& b)
    {
        return {a.Latitude + b.Latitude, a.Longitude + b.Longitude};
    }
    friend constexpr LatLng operator-(const LatLng& a, const LatLng& b)
    {
        return {a.Latitude - b.Latitude, a.Longitude - b.Longitude};
    }
    friend constexpr LatLng operator*(const LatLng& a, float factor)
    {
        return {a.Latitude * static_cast<double>(factor), a.Longitude * static_cast<double>(factor)};
    }

    // "[Latitude: {0}, Longitude: {1}]" with the shortest round-trip form of each.
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::int32_t GetHashCode() const;
};

// The platform's hash of a double: its bit pattern with both zeros as 0 and every NaN as the bare exponent bits,
// folded to 32 bits by XOR of its halves.
[[nodiscard]] std::int32_t DoubleHash(double value);

} // namespace Corvane::Platform
