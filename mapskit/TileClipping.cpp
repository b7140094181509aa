#include "mapskit/TileClipping.h"

#include <array>
#include <cstddef>

namespace Corvane::Platform::Keelmark
{

namespace
{

// One border of the square: the coordinate it bounds, the limit and which side is inside.
struct Border
{
    bool AlongX; // the border bounds x (a vertical line) rather than z
    double Limit;
    bool KeepBelow;

    [[nodiscard]] double Coordinate(RingPoint p) const { return AlongX ? p.X : p.Z; }
    [[nodiscard]] bool Inside(RingPoint p) const { return KeepBelow ? Coordinate(p) <= Limit : Coordinate(p) >= Limit; }
    // Where the edge a-b crosses the border; the crossing coordinate is set to the limit exactly.
    [[nodiscard]] RingPoint Cross(RingPoint a, RingPoint b) const
    {
        const double t = (Limit - Coordinate(a)) / (Coordinate(b) - Coordinate(a));
        if (AlongX)
            return {Limit, a.Z + (b.Z - a.Z) * t};
        return {a.X + (b.X - a.X) * t, Limit};
    }
};

constexpr std::array<Border, 4> kBorders{{
    {true, 0.0, false},
    {true, 1.0, true},
    {false, 0.0, false},
    {false, 1.0, true},
}};

} // namespace

double RingArea(std::span<const RingPoint> ring)
{
    double twice = 0.0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const RingPoint a = ring[i];
        const RingPoint b = ring[(i + 1) % n];
        twice += a.X * b.Z - b.X * a.Z;
    }
    return twice / 2.0;
}

std::vector<RingPoint> ClipRingToUnitSquare(std::span<const RingPoint> ring)
{
    std::vector<RingPoint> current(ring.begin(), ring.end());
    std::vector<RingPoint> next;
    for (const Border& border : kBorders)
    {
        if (current.empty())
            break;
        next.clear();
        const std::size_t n = current.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const RingPoint a = current[(i + n - 1) % n];
            const RingPoint b = current[i];
            const bool aIn = border.Inside(a);
            const bool bIn = border.Inside(b);
            if (bIn)
            {
                if (!aIn)
                    next.push_back(border.Cross(a, b));
                next.push_back(b);
            }
            else if (aIn)
            {
                next.push_back(border.Cross(a, b));
            }
        }
        current.swap(next);
    }
    // The cut can leave the same point twice in a row (a vertex on the border); the triangulator wants it once.
    std::vector<RingPoint> out;
    out.reserve(current.size());
    for (const RingPoint p : current)
    {
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    }
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

std::vector<std::vector<RingPoint>> ClipLineToUnitSquare(std::span<const RingPoint> line)
{
    std::vector<std::vector<RingPoint>> pieces;
    std::vector<RingPoint> piece;
    const auto finish = [&]
    {
        if (piece.size() >= 2)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
    {
        const RingPoint a = line[i];
        const RingPoint b = line[i + 1];
        // Liang-Barsky: the part t0..t1 of a + t (b - a) that stays inside every border.
        double t0 = 0.0;
        double t1 = 1.0;
        bool visible = true;
        const double dx = b.X - a.X;
        const double dz = b.Z - a.Z;
        const std::array<std::array<double, 2>, 4> limits{{{-dx, a.X}, {dx, 1.0 - a.X}, {-dz, a.Z}, {dz, 1.0 - a.Z}}};
        for (const auto& [p, q] : limits)
        {
            if (p == 0.0)
            {
                if (q < 0.0)
                    visible = false;
                continue;
            }
            const double r = q / p;
            if (p < 0.0)
                t0 = r > t0 ? r : t0;
            else
                t1 = r < t1 ? r : t1;
        }
        if (!visible || t0 > t1)
        {
            finish();
            continue;
        }
        const auto at = [&](double t) -> RingPoint
        {
            if (t == 0.0)
                return a;
            if (t == 1.0)
                return b;
            RingPoint p{a.X + dx * t, a.Z + dz * t};
            // A point the cut made sits on its border exactly, whatever the rounding of t.
            for (double* c : {&p.X, &p.Z})
                *c = *c < 0.0 ? 0.0 : (*c > 1.0 ? 1.0 : *c);
            return p;
        };
        const RingPoint start = at(t0);
        const RingPoint end = at(t1);
        if (t0 > 0.0 || piece.empty())
        {
            finish();
            piece.push_back(start);
        }
        if (!(piece.back() == end))
            piece.push_back(end);
        if (t1 < 1.0)
            finish();
    }
    finish();
    return pieces;
}

bool OnSameBorder(RingPoint a, RingPoint b)
{
    return (a.X == 0.0 && b.X == 0.0) || (a.X == 1.0 && b.X == 1.0) || (a.Z == 0.0 && b.Z == 0.0) ||
           (a.Z == 1.0 && b.Z == 1.0);
}

} // namespace Corvane::Platform::Keelmark
