#pragma once
// A double-precision 3D vector of the platform base.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Platform
{

class VectorD3
{
public:
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr VectorD3() = default;
    constexpr VectorD3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    friend constexpr VectorD3 operator+(const VectorD3& a, const VectorD3& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr VectorD3 operator-(const VectorD3& a, const VectorD3& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr VectorD3 operator*(const VectorD3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr VectorD3 operator*(double s, const VectorD3& a) { return a * s; }
    // Multiplication by the reciprocal: dividing by 0 gives infinite components, no error.
    friend constexpr VectorD3 operator/(const VectorD3& a, double s) { return a * (1.0 / s); }

    [[nodiscard]] constexpr double Dot(const VectorD3& lhs) const { return lhs.x * x + lhs.y * y + lhs.z * z; }
    [[nodiscard]] double Magnitude() const { return std::sqrt(SqrMagnitude()); }
    [[nodiscard]] constexpr double SqrMagnitude() const { return x * x + y * y + z * z; }

    // "[VectorD3: X=1.0, Y=2.0, Z=2.0]", one decimal each.
    [[nodiscard]] std::string ToString() const;
    // Each component in a numeric format: "F<n>"/"f<n>" fixed, "E<n>"/"e<n>" exponent, "N<n>" fixed with
    // thousands separators, "G"/"R"/"" shortest; anything else falls back to the shortest form.
    [[nodiscard]] std::string ToString(std::string_view format) const;
    [[nodiscard]] std::int32_t GetHashCode() const;
};

// One double in a numeric format as VectorD3::ToString(format) reads it.
[[nodiscard]] std::string FormatNumber(double value, std::string_view format);

} // namespace Corvane::Platform
