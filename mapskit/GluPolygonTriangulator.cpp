// The GLU tessellator behind IPolygonTriangulator. GLU needs no GL context for tessellation: it calls back with
// the triangles and never draws. One tessellator object lives as long as the triangulator.

#include "core/Format.h"
#include "mapskit/IPolygonTriangulator.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Corvane::Platform::Keelmark
{
namespace
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

// Vertex data handed to GLU is the point's index plus one, so no vertex is a null pointer.
void* IndexToData(std::uint32_t index)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index) + 1u);
}
std::uint32_t DataToIndex(void* data)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data) - 1u);
}

// What the callbacks of one Triangulate call write into. Everything GLU reports goes here; nothing is thrown
// through GLU's C frames.
struct Tessellation
{
    PolygonTriangles Out;
    std::uint32_t Corner = 0; // corners of the triangle being emitted so far (0..2)
    std::uint32_t Triangle[3] = {};
    std::uint32_t MaxPoints = kMaxPoints;
    bool Swapped = false; // GLU was given (z, 0, x) instead of (x, 0, z)
    GLenum Error = 0;     // the first error GLU reported, 0 when none
    bool TooManyPoints = false;
    bool NotTriangles = false; // GLU began a fan or a strip, which the edge-flag callback should rule out
};

void OnBegin(GLenum type, void* polygon)
{
    // With an edge-flag callback registered GLU emits only separate triangles; anything else would be read wrongly
    // three corners at a time, so the polygon fails instead.
    auto& tess = *static_cast<Tessellation*>(polygon);
    tess.Corner = 0;
    if (type != GL_TRIANGLES)
        tess.NotTriangles = true;
}

void OnEdgeFlag(GLboolean /*flag*/, void* /*polygon*/)
{
    // Registered only so that GLU gives separate triangles instead of fans and strips; the flags themselves are
    // not needed, since ring edges come from the rings, not from the triangles.
}

void OnVertex(void* vertex, void* polygon)
{
    auto& tess = *static_cast<Tessellation*>(polygon);
    tess.Triangle[tess.Corner++] = DataToIndex(vertex);
    if (tess.Corner < 3)
        return;
    tess.Corner = 0;
    const auto& points = tess.Out.Points;
    const RingPoint a = points[tess.Triangle[0]];
    const RingPoint b = points[tess.Triangle[1]];
    const RingPoint c = points[tess.Triangle[2]];
    // Twice the signed area in (x, z): positive is counter-clockwise seen from above. The engine's front face is
    // clockwise from above, so such a triangle is emitted the other way round.
    const double cross = (b.X - a.X) * (c.Z - a.Z) - (b.Z - a.Z) * (c.X - a.X);
    auto& indices = tess.Out.Indices;
    indices.push_back(tess.Triangle[0]);
    if (cross > 0.0)
    {
        indices.push_back(tess.Triangle[2]);
        indices.push_back(tess.Triangle[1]);
    }
    else
    {
        indices.push_back(tess.Triangle[1]);
        indices.push_back(tess.Triangle[2]);
    }
}

void OnEnd(void* /*polygon*/) {}

// Where the lines through (a, b) and (c, d) meet, when that is within a hair of GLU's own point. GLU places a
// crossing by weights that it keeps as floats, about 1e-7 off; the exact meeting point keeps the triangles' areas
// equal to the rings' to double precision.
RingPoint Refine(RingPoint guess, RingPoint a, RingPoint b, RingPoint c, RingPoint d)
{
    const double ux = b.X - a.X, uz = b.Z - a.Z;
    const double vx = d.X - c.X, vz = d.Z - c.Z;
    const double denominator = ux * vz - uz * vx;
    if (denominator == 0.0)
        return guess;
    const double t = ((c.X - a.X) * vz - (c.Z - a.Z) * vx) / denominator;
    const RingPoint exact{a.X + t * ux, a.Z + t * uz};
    const double tolerance = 1e-6 * (1.0 + std::abs(guess.X) + std::abs(guess.Z));
    if (std::abs(exact.X - guess.X) > tolerance || std::abs(exact.Z - guess.Z) > tolerance)
        return guess;
    return exact;
}

// A vertex where two edges cross (or two points coincide): appended to the points, so the triangles can use it.
void OnCombine(GLdouble coords[3], void* neighbours[4], GLfloat /*weights*/[4], void** outData, void* polygon)
{
    auto& tess = *static_cast<Tessellation*>(polygon);
    auto& points = tess.Out.Points;
    RingPoint point = tess.Swapped ? RingPoint{coords[2], coords[0]} : RingPoint{coords[0], coords[2]};
    // Four neighbours are the ends of the two crossing edges; two mean coinciding points, which GLU places well.
    if (neighbours[0] != nullptr && neighbours[1] != nullptr && neighbours[2] != nullptr && neighbours[3] != nullptr)
    {
        point = Refine(point, points[DataToIndex(neighbours[0])], points[DataToIndex(neighbours[1])],
                       points[DataToIndex(neighbours[2])], points[DataToIndex(neighbours[3])]);
    }
    if (points.size() >= tess.MaxPoints)
    {
        // GLU has no way to refuse a combined vertex; reuse the first point and fail the polygon afterwards.
        tess.TooManyPoints = true;
        *outData = IndexToData(0);
        return;
    }
    points.push_back(point);
    *outData = IndexToData(static_cast<std::uint32_t>(points.size() - 1));
}

void OnError(GLenum error, void* polygon)
{
    auto& tess = *static_cast<Tessellation*>(polygon);
    if (tess.Error == 0)
        tess.Error = error;
}

template <typename F> _GLUfuncptr Callback(F* function)
{
    return reinterpret_cast<_GLUfuncptr>(function);
}

class GluPolygonTriangulator final : public IPolygonTriangulator
{
public:
    GluPolygonTriangulator(GLUtesselator* tess, std::uint32_t maxPoints) : m_tess(tess), m_maxPoints(maxPoints)
    {
        gluTessCallback(m_tess, GLU_TESS_BEGIN_DATA, Callback(&OnBegin));
        gluTessCallback(m_tess, GLU_TESS_EDGE_FLAG_DATA, Callback(&OnEdgeFlag));
        gluTessCallback(m_tess, GLU_TESS_VERTEX_DATA, Callback(&OnVertex));
        gluTessCallback(m_tess, GLU_TESS_END_DATA, Callback(&OnEnd));
        gluTessCallback(m_tess, GLU_TESS_COMBINE_DATA, Callback(&OnCombine));
        gluTessCallback(m_tess, GLU_TESS_ERROR_DATA, Callback(&OnError));
        gluTessProperty(m_tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
        // Tiles lie flat in x and z with y up: GLU projects along the normal it is given instead of guessing one
        // from the first ring, which a degenerate ring would get wrong.
        gluTessNormal(m_tess, 0.0, 1.0, 0.0);
    }
    GluPolygonTriangulator(const GluPolygonTriangulator&) = delete;
    GluPolygonTriangulator& operator=(const GluPolygonTriangulator&) = delete;
    ~GluPolygonTriangulator() override { gluDeleteTess(m_tess); }

    Result<PolygonTriangles> Triangulate(std::span<const RingPoint> points,
                                         std::span<const std::uint32_t> ringSizes) override
    {
        if (auto invalid = Check(points, ringSizes, m_maxPoints))
            return Result<PolygonTriangles>::Fail(ErrorCode::InvalidInput, std::move(*invalid));

        // GLU sweeps along its first plane axis, which for the normal +y is the third coordinate, and keeps the
        // edges that the sweep line crosses in a list that it searches from one end. A ragged ring laid across the
        // sweep (a coast, a river) crosses a line thousands of times and makes that quadratic; swept along its long
        // side it crosses a line a few times. So the longer extent of the polygon goes into the third coordinate:
        // a mirror image in the plane, whose triangles are turned the right way round as they come out.
        double minX = points[0].X, maxX = points[0].X, minZ = points[0].Z, maxZ = points[0].Z;
        for (const RingPoint& p : points)
        {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minZ = std::min(minZ, p.Z);
            maxZ = std::max(maxZ, p.Z);
        }
        const bool swapped = maxX - minX > maxZ - minZ;
        const double lo = swapped ? minX : minZ;
        const double hi = swapped ? maxX : maxZ;
        if (points.size() <= kStripThreshold)
            return Tessellate(points, ringSizes, swapped);
        const std::size_t strips = (points.size() + kStripPoints - 1) / kStripPoints;
        if (Crossings(points, ringSizes, swapped, lo, hi, strips) > kMaxCutsPerEdge * (strips - 1))
            return Tessellate(points, ringSizes, swapped);
        return TessellateInStrips(points, ringSizes, swapped, lo, hi, strips);
    }

private:
    // Where a polygon's points are cut into strips across the sweep, and how many points a strip gets: GLU relabels
    // a whole face loop each time the sweep splits a face (at every turning point of a hole, say), so its time grows
    // with the face's length times the turns; strips bound the faces. Cutting costs a pass over the rings per strip,
    // which only pays for large polygons (a 50,000-point coast with twenty islands: 36 ms whole, 24 ms in strips).
    static constexpr std::size_t kStripThreshold = 12000;
    static constexpr std::size_t kStripPoints = 6000;
    // A ring cut many times by a strip's edge (spikes, combs) becomes one ring of many pieces joined along that
    // edge, whose coinciding edges GLU must merge one by one: several times slower than the whole polygon. Past
    // this many cuts per strip edge on average the polygon is tessellated whole.
    static constexpr std::size_t kMaxCutsPerEdge = 16;

    // How many times the rings cross the strips' inner edges, counted from the strip each point falls in.
    static std::size_t Crossings(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes,
                                 bool swapped, double lo, double hi, std::size_t strips)
    {
        const double width = (hi - lo) / static_cast<double>(strips);
        const auto strip = [&](RingPoint p)
        {
            const double s = swapped ? p.X : p.Z;
            return std::min(static_cast<std::size_t>((s - lo) / width), strips - 1);
        };
        std::size_t crossings = 0;
        std::uint32_t first = 0;
        for (const std::uint32_t size : ringSizes)
        {
            for (std::uint32_t i = 0; i < size; ++i)
            {
                const std::size_t a = strip(points[first + i]);
                const std::size_t b = strip(points[first + (i + 1) % size]);
                crossings += a > b ? a - b : b - a;
            }
            first += size;
        }
        return crossings;
    }

    // One GLU run over the rings; the answer's points are these points, then those GLU added.
    Result<PolygonTriangles> Tessellate(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes,
                                        bool swapped)
    {
        // GLU reads each location during gluTessVertex and keeps only the data pointer, but a stable buffer
        // costs nothing and does not depend on that.
        m_coords.resize(points.size() * 3);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            m_coords[i * 3 + 0] = swapped ? points[i].Z : points[i].X;
            m_coords[i * 3 + 1] = 0.0;
            m_coords[i * 3 + 2] = swapped ? points[i].X : points[i].Z;
        }

        Tessellation tess;
        tess.MaxPoints = m_maxPoints;
        tess.Swapped = swapped;
        tess.Out.Points.assign(points.begin(), points.end());
        // A simple polygon of n points with h holes gives n - 2 + 2h triangles, which is at most n + 2h.
        tess.Out.Indices.reserve((points.size() + 2 * ringSizes.size()) * 3);

        gluTessBeginPolygon(m_tess, &tess);
        std::uint32_t first = 0;
        for (const std::uint32_t size : ringSizes)
        {
            gluTessBeginContour(m_tess);
            for (std::uint32_t i = first; i < first + size; ++i)
                gluTessVertex(m_tess, &m_coords[static_cast<std::size_t>(i) * 3], IndexToData(i));
            gluTessEndContour(m_tess);
            first += size;
        }
        gluTessEndPolygon(m_tess);

        if (tess.Error != 0)
        {
            const auto* text = reinterpret_cast<const char*>(gluErrorString(tess.Error));
            return Result<PolygonTriangles>::Fail(ErrorCode::InvalidInput,
                                                  Ruvadi::Core::Format("tessellation failed: {0} ({1})",
                                                                       text != nullptr ? text : "unknown error",
                                                                       static_cast<std::uint32_t>(tess.Error)));
        }
        if (tess.NotTriangles)
        {
            return Result<PolygonTriangles>::Fail(ErrorCode::Internal,
                                                  "the tessellator gave fans or strips instead of separate triangles");
        }
        if (tess.TooManyPoints)
        {
            return Result<PolygonTriangles>::Fail(
                ErrorCode::InvalidInput,
                Ruvadi::Core::Format("crossings add more points than the limit of {0}", m_maxPoints));
        }
        return std::move(tess.Out);
    }

    struct Vertex
    {
        RingPoint Point;
        std::uint32_t Origin; // index of the input point, or kCut for a point made where a strip's edge cuts a ring
    };
    static constexpr std::uint32_t kCut = 0xFFFFFFFFu;

    // Sutherland-Hodgman against lo <= s <= hi, s the sweep coordinate. A ring that leaves the strip and comes back
    // stays one ring, its pieces joined along the strip's edge, which the odd rule counts as nothing.
    static void ClipToStrip(std::vector<Vertex>& ring, std::vector<Vertex>& scratch, bool swapped, double lo, double hi)
    {
        for (int side = 0; side < 2 && !ring.empty(); ++side)
        {
            const double limit = side == 0 ? lo : hi;
            const auto along = [swapped](RingPoint p)
            {
                return swapped ? p.X : p.Z;
            };
            const auto inside = [&](RingPoint p)
            {
                return side == 0 ? along(p) >= limit : along(p) <= limit;
            };
            scratch.clear();
            for (std::size_t i = 0; i < ring.size(); ++i)
            {
                const Vertex& a = ring[i];
                const Vertex& b = ring[(i + 1) % ring.size()];
                const bool aIn = inside(a.Point);
                if (aIn)
                    scratch.push_back(a);
                if (aIn != inside(b.Point))
                {
                    const double t = (limit - along(a.Point)) / (along(b.Point) - along(a.Point));
                    RingPoint cut{a.Point.X + t * (b.Point.X - a.Point.X), a.Point.Z + t * (b.Point.Z - a.Point.Z)};
                    (swapped ? cut.X : cut.Z) = limit;
                    scratch.push_back({cut, kCut});
                }
            }
            std::swap(ring, scratch);
        }
    }

    Result<PolygonTriangles> TessellateInStrips(std::span<const RingPoint> points,
                                                std::span<const std::uint32_t> ringSizes, bool swapped, double lo,
                                                double hi, std::size_t strips)
    {
        PolygonTriangles out;
        out.Points.assign(points.begin(), points.end());
        out.Indices.reserve((points.size() + 2 * ringSizes.size()) * 3);
        std::vector<RingPoint> stripPoints;
        std::vector<std::uint32_t> stripSizes;
        std::vector<std::uint32_t> origins;
        std::vector<std::uint32_t> global;
        std::vector<Vertex> ring;
        std::vector<Vertex> scratch;
        for (std::size_t k = 0; k < strips; ++k)
        {
            const double from = k == 0 ? lo : lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(strips);
            const double to =
                k + 1 == strips ? hi : lo + (hi - lo) * static_cast<double>(k + 1) / static_cast<double>(strips);
            stripPoints.clear();
            stripSizes.clear();
            origins.clear();
            std::uint32_t first = 0;
            for (const std::uint32_t size : ringSizes)
            {
                ring.clear();
                for (std::uint32_t i = first; i < first + size; ++i)
                    ring.push_back({points[i], i});
                first += size;
                ClipToStrip(ring, scratch, swapped, from, to);
                if (ring.size() < 3)
                    continue;
                for (const Vertex& v : ring)
                {
                    stripPoints.push_back(v.Point);
                    origins.push_back(v.Origin);
                }
                stripSizes.push_back(static_cast<std::uint32_t>(ring.size()));
            }
            if (stripSizes.empty())
                continue;
            auto part = Tessellate(stripPoints, stripSizes, swapped);
            if (!part)
                return part;
            // Input points keep their own index; cut points and GLU's added ones join the answer's points.
            global.resize(part->Points.size());
            for (std::size_t i = 0; i < part->Points.size(); ++i)
            {
                if (i < origins.size() && origins[i] != kCut)
                {
                    global[i] = origins[i];
                    continue;
                }
                out.Points.push_back(part->Points[i]);
                global[i] = static_cast<std::uint32_t>(out.Points.size() - 1);
            }
            if (out.Points.size() > m_maxPoints)
            {
                return Result<PolygonTriangles>::Fail(
                    ErrorCode::InvalidInput,
                    Ruvadi::Core::Format("crossings add more points than the limit of {0}", m_maxPoints));
            }
            for (const std::uint32_t index : part->Indices)
                out.Indices.push_back(global[index]);
        }
        return out;
    }

    [[nodiscard]] static std::optional<std::string>
    Check(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes, std::uint32_t maxPoints)
    {
        if (ringSizes.empty())
            return std::string("no ring");
        if (points.size() > maxPoints)
            return Ruvadi::Core::Format("{0} points, more than the limit of {1}", points.size(), maxPoints);
        std::size_t total = 0;
        for (std::size_t ring = 0; ring < ringSizes.size(); ++ring)
        {
            if (ringSizes[ring] < 3)
                return Ruvadi::Core::Format("ring {0} has {1} points, under 3", ring, ringSizes[ring]);
            total += ringSizes[ring];
        }
        if (total != points.size())
            return Ruvadi::Core::Format("ring sizes add up to {0} points, given {1}", total, points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const RingPoint p = points[i];
            if (!std::isfinite(p.X) || !std::isfinite(p.Z) || std::abs(p.X) > kMaxCoordinate ||
                std::abs(p.Z) > kMaxCoordinate)
            {
                return Ruvadi::Core::Format("point {0} lies outside the range of +-{1}", i, kMaxCoordinate);
            }
        }
        return std::nullopt;
    }

    GLUtesselator* m_tess; // owned; deleted with the triangulator
    std::uint32_t m_maxPoints;
    std::vector<GLdouble> m_coords;
};

} // namespace

std::unique_ptr<IPolygonTriangulator> CreateGluPolygonTriangulator(std::uint32_t maxPoints)
{
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return nullptr;
    return std::make_unique<GluPolygonTriangulator>(tess, maxPoints);
}

} // namespace Corvane::Platform::Keelmark
