#pragma once
// Checks of a triangulation against its rings, shared by the triangulator's tests and the triangulation benchmark:
// the rings' area by the odd rule, a point-in-rings test, and one check of a whole answer (areas add up, every
// triangle lies inside the rings and winds clockwise seen from above, every index is in range).

#include "mapskit/IPolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark::Testing
{

// Twice the signed area of a triangle in (x, z): positive is counter-clockwise seen from above.
[[nodiscard]] inline double Cross(RingPoint a, RingPoint b, RingPoint c)
{
    return (b.X - a.X) * (c.Z - a.Z) - (b.Z - a.Z) * (c.X - a.X);
}

// The signed area of one ring (shoelace), positive when counter-clockwise in (x, z).
[[nodiscard]] inline double RingArea(std::span<const RingPoint> ring)
{
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].X * ring[i].Z - ring[i].X * ring[j].Z;
    return sum * 0.5;
}

// The area inside the rings for rings that do not cross: the outer ring's less its holes'.
[[nodiscard]] inline double PolygonArea(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes)
{
    double area = 0.0;
    std::size_t first = 0;
    for (std::size_t ring = 0; ring < ringSizes.size(); ++ring)
    {
        const double a = std::abs(RingArea(points.subspan(first, ringSizes[ring])));
        area += ring == 0 ? a : -a;
        first += ringSizes[ring];
    }
    return area;
}

// Point-in-rings by the odd rule, with the rings' edges bucketed by rows of z so that a ring of tens of thousands
// of points answers many queries quickly.
class RingIndex
{
public:
    RingIndex(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes)
    {
        std::size_t first = 0;
        for (const std::uint32_t size : ringSizes)
        {
            for (std::size_t i = 0; i < size; ++i)
                m_edges.push_back({points[first + i], points[first + (i + 1) % size]});
            first += size;
        }
        m_minZ = m_maxZ = points.empty() ? 0.0 : points[0].Z;
        for (const RingPoint& p : points)
        {
            m_minZ = std::min(m_minZ, p.Z);
            m_maxZ = std::max(m_maxZ, p.Z);
        }
        const auto rows = static_cast<std::size_t>(std::sqrt(static_cast<double>(m_edges.size()))) + 1;
        m_rows.resize(rows);
        for (std::size_t e = 0; e < m_edges.size(); ++e)
        {
            const auto [lo, hi] = std::minmax(m_edges[e].A.Z, m_edges[e].B.Z);
            for (std::size_t row = Row(lo); row <= Row(hi); ++row)
                m_rows[row].push_back(e);
        }
    }

    [[nodiscard]] bool Contains(RingPoint p) const
    {
        if (p.Z < m_minZ || p.Z > m_maxZ)
            return false;
        bool inside = false;
        for (const std::size_t e : m_rows[Row(p.Z)])
        {
            const RingPoint a = m_edges[e].A;
            const RingPoint b = m_edges[e].B;
            if ((a.Z > p.Z) != (b.Z > p.Z) && p.X < a.X + (p.Z - a.Z) / (b.Z - a.Z) * (b.X - a.X))
                inside = !inside;
        }
        return inside;
    }

private:
    struct Edge
    {
        RingPoint A;
        RingPoint B;
    };
    [[nodiscard]] std::size_t Row(double z) const
    {
        const double span = m_maxZ - m_minZ;
        if (span <= 0.0)
            return 0;
        const auto row = static_cast<std::size_t>((z - m_minZ) / span * static_cast<double>(m_rows.size()));
        return std::min(row, m_rows.size() - 1);
    }

    std::vector<Edge> m_edges;
    std::vector<std::vector<std::size_t>> m_rows;
    double m_minZ = 0.0;
    double m_maxZ = 0.0;
};

// Why a triangulation of rings that do not cross is wrong, or none when it is right: an index out of range, a
// triangle that winds counter-clockwise from above or lies outside the rings, or areas that differ from the
// rings' by more than relativeTolerance.
[[nodiscard]] inline std::optional<std::string> CheckTriangulation(std::span<const RingPoint> points,
                                                                   std::span<const std::uint32_t> ringSizes,
                                                                   const PolygonTriangles& answer,
                                                                   double relativeTolerance)
{
    if (answer.Indices.size() % 3 != 0)
        return std::string("index count is not a multiple of 3");
    const RingIndex index(points, ringSizes);
    double area = 0.0;
    for (std::size_t t = 0; t < answer.Indices.size(); t += 3)
    {
        RingPoint corner[3];
        for (std::size_t k = 0; k < 3; ++k)
        {
            const std::uint32_t i = answer.Indices[t + k];
            if (i >= answer.Points.size())
                return "triangle " + std::to_string(t / 3) + " has index " + std::to_string(i) + " past the points";
            corner[k] = answer.Points[i];
        }
        const double cross = Cross(corner[0], corner[1], corner[2]);
        if (cross > 0.0)
            return "triangle " + std::to_string(t / 3) + " winds counter-clockwise seen from above";
        area -= cross * 0.5;
        const RingPoint centre{(corner[0].X + corner[1].X + corner[2].X) / 3.0,
                               (corner[0].Z + corner[1].Z + corner[2].Z) / 3.0};
        if (cross != 0.0 && !index.Contains(centre))
            return "triangle " + std::to_string(t / 3) + " lies outside the rings";
    }
    const double expected = PolygonArea(points, ringSizes);
    if (std::abs(area - expected) > relativeTolerance * std::abs(expected))
        return "triangles cover " + std::to_string(area) + ", the rings " + std::to_string(expected);
    return std::nullopt;
}

} // namespace Corvane::Platform::Keelmark::Testing
