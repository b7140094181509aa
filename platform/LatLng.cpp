#include "platform/LatLng.h"

#include "core/Format.h"

#include <bit>

namespace Corvane::Platform
{

std::int32_t DoubleHash(double value)
{
    auto bits = std::bit_cast<std::int64_t>(value);
    // Both zeros and every NaN: (bits - 1) & 0x7FF... is at least the exponent mask only for those.
    if (((static_cast<std::uint64_t>(bits) - 1) & 0x7FFFFFFFFFFFFFFFULL) >= 0x7FF0000000000000ULL)
        bits &= 0x7FF0000000000000LL;
    return static_cast<std::int32_t>(bits) ^ static_cast<std::int32_t>(bits >> 32);
}

std::string LatLng::ToString() const
{
    return Ruvadi::Core::Format("[Latitude: {0}, Longitude: {1}]", Latitude, Longitude);
}

std::int32_t LatLng::GetHashCode() const
{
    const auto hash = (31u + static_cast<std::uint32_t>(DoubleHash(Latitude))) * 397u +
                      static_cast<std::uint32_t>(DoubleHash(Longitude));
    return static_cast<std::int32_t>(hash);
}

} // namespace Corvane::Platform
