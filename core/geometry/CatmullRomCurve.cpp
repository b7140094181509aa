/*
 * Turns control points into one cubic per pair of neighbours and evaluates position and direction
 * along them. Adding points only marks the caches as stale; the next evaluation rebuilds all
 * segments, and the next length query sums the polyline again. PositionAt relies on its callers,
 * EvalPosition and EvalEvenly, to have built the segments first.
 */
#include "core/geometry/CatmullRomCurve.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Core::Geometry
{

using Engine::Vector3;

namespace
{
// Two equal consecutive control points make a distance of zero; the term of that empty span then contributes
// nothing (its limit for a vanishing span), so such a curve stays finite and still passes through every point.
Vector3 Over(Vector3 v, float d)
{
    return d > 0.0f ? v / d : Vector3();
}
} // namespace

// The square roots of the distances are the centripetal knot spacing. m1 and m2 are the tangents
// at p1 and p2, scaled by d1 to the segment's own 0 to 1 range. The coefficients then give P(0) =
// p1 and P(1) = p2, with slopes m1 and m2, so neighbouring segments meet.
CatmullRomCurve::Coeff::Coeff(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
{
    const float d0 = std::sqrt(Vector3::Distance(p1, p0));
    const float d1 = std::sqrt(Vector3::Distance(p2, p1));
    const float d2 = std::sqrt(Vector3::Distance(p3, p2));
    const Vector3 m1 = d1 * (Over(p1 - p0, d0) - Over(p2 - p0, d0 + d1) + Over(p2 - p1, d1));
    const Vector3 m2 = d1 * (Over(p2 - p1, d1) - Over(p3 - p1, d1 + d2) + Over(p3 - p2, d2));
    a = p1;
    b = m1;
    c = 3.0f * (p2 - p1) - 2.0f * m1 - m2;
    d = 2.0f * (p1 - p2) + m1 + m2;
}

Vector3 CatmullRomCurve::Coeff::Eval(float t) const
{
    // PositionAt writes out the same sum.
    return a + b * t + c * (t * t) + d * (t * t * t);
}

// The segments must go too: the staleness test only compares counts, so old segments would pass
// for new points of the same number.
void CatmullRomCurve::Clear()
{
    m_points.clear();
    m_coeff.clear();
    m_estLength = 0.0f;
}

void CatmullRomCurve::Add(Vector3 p)
{
    m_points.push_back(p);
    m_estLength = -1.0f;
}

float CatmullRomCurve::EstimatedLength() const
{
    if (m_estLength < 0.0f)
    {
        float length = 0.0f;
        for (std::size_t i = 1; i < m_points.size(); ++i)
            length += Vector3::Distance(m_points[i], m_points[i - 1]);
        m_estLength = length;
    }
    return m_estLength;
}

// Rebuilds everything, because a new point also changes the segment before it. The end segments
// lack an outer neighbour, so one is placed a unit beyond each end: points at x = 0 and x = 4 get
// helpers at -1 and 5.
void CatmullRomCurve::BuildSegments() const
{
    m_coeff.clear();
    const std::size_t n = m_points.size();
    if (n < 2)
        return;
    const Vector3 start = m_points[0] - (m_points[1] - m_points[0]).Normalized();
    const Vector3 end = m_points[n - 1] + (m_points[n - 1] - m_points[n - 2]).Normalized();
    m_coeff.reserve(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k)
    {
        const Vector3 p0 = k == 0 ? start : m_points[k - 1];
        const Vector3 p3 = k + 2 < n ? m_points[k + 2] : end;
        m_coeff.emplace_back(p0, m_points[k], m_points[k + 1], p3);
    }
}

inline Vector3 CatmullRomCurve::PositionAt(float t) const
{
    const std::size_t n = m_points.size();
    if (n == 0)
        return {};
    if (n == 1)
        return m_points[0];
    t = std::clamp(t, 0.0f, 1.0f);
    std::size_t index = 0;
    float local = t;
    if (n > 2)
    {
        // x is at least 0, so the conversion is its floor.
        const float x = t * static_cast<float>(n - 1);
        index = static_cast<std::size_t>(x);
        local = x - static_cast<float>(index);
    }
    // With four points, t = 0.5 gives x = 1.5, so segment 1 at 0.5. At t = 1 the index is 3, past
    // the three segments, and the last point is returned.
    if (index < m_coeff.size())
    {
        const Coeff& k = m_coeff[index];
        return k.a + k.b * local + k.c * (local * local) + k.d * (local * local * local);
    }
    return m_points[std::min(index, n - 1)];
}

Vector3 CatmullRomCurve::EvalPosition(float t) const
{
    const std::size_t n = m_points.size();
    if (n >= 2 && m_coeff.size() < n - 1)
        BuildSegments();
    return PositionAt(t);
}

// At the ends the clamp makes this a one-sided difference; normalizing removes the effect of the
// shorter step.
Vector3 CatmullRomCurve::EvalForward(float t) const
{
    return (EvalPosition(t + 0.001f) - EvalPosition(t - 0.001f)).Normalized();
}

void CatmullRomCurve::EvalEvenly(int count, std::vector<Vector3>& positions, std::vector<Vector3>& forwards) const
{
    const std::size_t n = m_points.size();
    if (n >= 2 && m_coeff.size() < n - 1)
        BuildSegments();
    // A negative count is treated as 0.
    const std::size_t rings = count > 0 ? static_cast<std::size_t>(count) + 1 : 1;
    positions.resize(rings);
    forwards.resize(rings);
    for (std::size_t i = 0; i < rings; ++i)
    {
        const float t = count > 0 ? static_cast<float>(i) / static_cast<float>(count) : 0.0f;
        positions[i] = PositionAt(t);
        forwards[i] = (PositionAt(t + 0.001f) - PositionAt(t - 0.001f)).Normalized();
    }
}

} // namespace Ruvadi::Core::Geometry
