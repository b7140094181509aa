#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kSamePoint = 0.01f; // pixels

struct Vec
{
    float X = 0.0f;
    float Y = 0.0f;
};

Vec operator+(Vec a, Vec b)
{
    return {a.X + b.X, a.Y + b.Y};
}
Vec operator-(Vec a, Vec b)
{
    return {a.X - b.X, a.Y - b.Y};
}
Vec operator*(Vec a, float k)
{
    return {a.X * k, a.Y * k};
}
float Dot(Vec a, Vec b)
{
    return a.X * b.X + a.Y * b.Y;
}
float Cross(Vec a, Vec b)
{
    return a.X * b.Y - a.Y * b.X;
}
Vec Normalised(Vec a)
{
    const float length = std::hypot(a.X, a.Y);
    return length > 0.0f ? a * (1.0f / length) : Vec{};
}
// A quarter turn: the side of a direction whose offsets are the strip's first edge.
Vec Side(Vec direction)
{
    return {-direction.Y, direction.X};
}
// The direction rotated by an angle (radians).
Vec Rotated(Vec a, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {a.X * c - a.Y * s, a.X * s + a.Y * c};
}

// Builds the triangles while the points' own data (depth, colour, place along the line) rides on each vertex.
class Builder
{
public:
    explicit Builder(LineStrip& out) : m_out(out) {}

    int Add(const StripPoint& point, Vec at, float along, float across)
    {
        m_out.Vertices.push_back({at.X, at.Y, point.Z, point.Colour, along, across});
        return static_cast<int>(m_out.Vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { m_out.Indices.insert(m_out.Indices.end(), {a, b, c}); }
    // A fan from hub over the arc of the point's half width around centre, turning by angle (radians) from the
    // direction `from`, with extra vertices between first and last.
    void Fan(int hub, int first, int last, const StripPoint& point, Vec centre, Vec from, float angle, int extra,
             float along)
    {
        int previous = first;
        for (int j = 1; j <= extra; ++j)
        {
            const Vec offset = Rotated(from, angle * static_cast<float>(j) / static_cast<float>(extra + 1));
            const int next = Add(point, centre + offset * point.HalfWidth, along, 0.5f);
            Triangle(hub, previous, next);
            previous = next;
        }
        Triangle(hub, previous, last);
    }

private:
    LineStrip& m_out;
};

// The two vertices where a segment meets a point, on the strip's first and second edge.
struct Pair
{
    int First = -1;
    int Second = -1;
};

} // namespace

LineStrip LineStrip::Build(std::span<const StripPoint> input, const LineShape& shape)
{
    LineStrip strip;
    std::vector<StripPoint> points;
    for (const StripPoint& p : input)
        if (points.empty() || std::hypot(p.X - points.back().X, p.Y - points.back().Y) >= kSamePoint)
            points.push_back(p);
    if (shape.Loop && points.size() > 2 &&
        std::hypot(points.front().X - points.back().X, points.front().Y - points.back().Y) < kSamePoint)
        points.pop_back();
    const std::size_t count = points.size();
    if (count < 2)
        return strip;
    const std::size_t segments = shape.Loop ? count : count - 1;
    const int corner = std::clamp(shape.CornerVertices, 0, kMaxRoundVertices);
    const int cap = std::clamp(shape.CapVertices, 0, kMaxRoundVertices);
    const auto at = [&](std::size_t i)
    {
        return Vec{points[i % count].X, points[i % count].Y};
    };
    const auto along = [&](std::size_t i)
    {
        return static_cast<float>(i) / static_cast<float>(segments);
    };
    std::vector<Vec> direction(segments);
    for (std::size_t k = 0; k < segments; ++k)
        direction[k] = Normalised(at(k + 1) - at(k));

    Builder build(strip);
    // starts[k] and ends[k]: segment k's vertices at its first and its last point.
    std::vector<Pair> starts(segments);
    std::vector<Pair> ends(segments);
    for (std::size_t i = 0; i < count; ++i)
    {
        const StripPoint& point = points[i];
        const Vec centre = at(i);
        const float h = point.HalfWidth;
        const bool joined = shape.Loop || (i > 0 && i + 1 < count);
        if (!joined)
        {
            // An end: square across the segment there, rounded behind it with cap vertices.
            const std::size_t k = i == 0 ? 0 : segments - 1;
            const Vec side = Side(direction[k]);
            const Pair pair{build.Add(point, centre + side * h, along(i), 0.0f),
                            build.Add(point, centre - side * h, along(i), 1.0f)};
            (i == 0 ? starts[0] : ends[k]) = pair;
            if (cap > 0)
            {
                // Half a turn around the end, from the edge on one side to the other through the side away from the
                // segment.
                constexpr float kHalfTurn = 3.14159265358979f;
                const Vec away = i == 0 ? direction[k] * -1.0f : direction[k];
                const float angle = Cross(side, away) > 0.0f ? kHalfTurn : -kHalfTurn;
                const int hub = build.Add(point, centre, along(i), 0.5f);
                build.Fan(hub, pair.First, pair.Second, point, centre, side, angle, cap, along(i));
            }
            continue;
        }
        const std::size_t in = (i + segments - 1) % segments;
        const std::size_t out = i % segments;
        const Vec sideIn = Side(direction[in]);
        const Vec sideOut = Side(direction[out]);
        const float turn = Cross(direction[in], direction[out]);
        Vec mitre = Normalised(sideIn + sideOut);
        float cosine = Dot(mitre, sideIn);
        if (!(cosine > 1e-4f))
        {
            // The line turns back on itself: no mitre exists.
            mitre = direction[in];
            cosine = 0.0f;
        }
        const float mitreLength = cosine > 0.0f ? h / cosine : h * kMiterLimit;
        if (corner == 0 && mitreLength <= h * kMiterLimit)
        {
            const Pair pair{build.Add(point, centre + mitre * mitreLength, along(i), 0.0f),
                            build.Add(point, centre - mitre * mitreLength, along(i), 1.0f)};
            ends[in] = pair;
            starts[out] = pair;
            continue;
        }
        // The outer side of the turn gets the bevel or the round; both segments share the inner corner.
        const float outer = turn > 0.0f ? -1.0f : 1.0f;
        // The inner corner is where the two inner edges cross, kept within the shorter segment so that a short
        // segment next to a sharp turn does not throw it past the segment's far end.
        const float shorter = std::min(std::hypot(at(out + 1).X - centre.X, at(out + 1).Y - centre.Y),
                                       std::hypot(at(in).X - centre.X, at(in).Y - centre.Y));
        const float innerLength = std::min(mitreLength, shorter);
        const int inner =
            build.Add(point, centre - mitre * (outer * innerLength), along(i), outer > 0.0f ? 1.0f : 0.0f);
        const int outerIn = build.Add(point, centre + sideIn * (outer * h), along(i), outer > 0.0f ? 0.0f : 1.0f);
        const int outerOut = build.Add(point, centre + sideOut * (outer * h), along(i), outer > 0.0f ? 0.0f : 1.0f);
        ends[in] = outer > 0.0f ? Pair{outerIn, inner} : Pair{inner, outerIn};
        starts[out] = outer > 0.0f ? Pair{outerOut, inner} : Pair{inner, outerOut};
        const Vec from = sideIn * outer;
        const Vec to = sideOut * outer;
        build.Fan(inner, outerIn, outerOut, point, centre, from, std::atan2(Cross(from, to), Dot(from, to)), corner,
                  along(i));
    }
    for (std::size_t k = 0; k < segments; ++k)
    {
        build.Triangle(starts[k].First, ends[k].First, ends[k].Second);
        build.Triangle(ends[k].Second, starts[k].Second, starts[k].First);
    }
    return strip;
}

} // namespace Ruvadi::Engine
