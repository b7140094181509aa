#pragma once
// How the tween library interpolates each kind of value: floats and doubles, integers (truncated toward zero),
// 2-, 3- and 4-vectors, colours (component by component) and rotations (spherical, the shorter arc).

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <cmath>
#include <cstdint>

namespace Ruvadi::Engine
{

template <typename T> struct TweenValue;

namespace Detail
{
// The float-based value types, component by component through their members: one definition of lerp, finiteness
// and snapping for all of them.
template <typename T, auto... Members> struct FloatComponents
{
    static T Lerp(const T& a, const T& b, double e)
    {
        T out = a;
        ((out.*Members = static_cast<float>(a.*Members + (static_cast<double>(b.*Members) - a.*Members) * e)), ...);
        return out;
    }
    static bool IsFinite(const T& value) { return (std::isfinite(value.*Members) && ...); }
    static T Snap(const T& value)
    {
        T out = value;
        ((out.*Members = std::round(out.*Members)), ...);
        return out;
    }
};
} // namespace Detail

template <> struct TweenValue<Vector2> : Detail::FloatComponents<Vector2, &Vector2::x, &Vector2::y>
{
};
template <> struct TweenValue<Vector3> : Detail::FloatComponents<Vector3, &Vector3::x, &Vector3::y, &Vector3::z>
{
};
template <>
struct TweenValue<Vector4> : Detail::FloatComponents<Vector4, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w>
{
};
template <> struct TweenValue<Color> : Detail::FloatComponents<Color, &Color::r, &Color::g, &Color::b, &Color::a>
{
};

template <> struct TweenValue<float>
{
    static float Lerp(float a, float b, double e) { return static_cast<float>(a + (static_cast<double>(b) - a) * e); }
    static bool IsFinite(float value) { return std::isfinite(value); }
    static float Snap(float value) { return std::round(value); }
};

template <> struct TweenValue<double>
{
    static double Lerp(double a, double b, double e) { return a + (b - a) * e; }
    static bool IsFinite(double value) { return std::isfinite(value); }
    static double Snap(double value) { return std::round(value); }
};

template <> struct TweenValue<int>
{
    static int Lerp(int a, int b, double e)
    {
        return static_cast<int>(std::trunc(a + (static_cast<double>(b) - a) * e));
    }
    static bool IsFinite(int) { return true; }
    static int Snap(int value) { return value; }
};

template <> struct TweenValue<Quaternion>
{
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, double e);
    static bool IsFinite(const Quaternion& q)
    {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }
    static Quaternion Snap(const Quaternion& q) { return q; }
};

} // namespace Ruvadi::Engine
