// The maps kit's triangulation (the GLU tessellator behind IPolygonTriangulator) against the reference, CGAL's
// constrained Delaunay triangulation with its faces marked inside or out, on the same seeded polygons: footprints,
// courtyard blocks, parks, a river with islands and a long coast with islands. Before any timing the program checks
// both answers on every polygon (areas equal to the rings' within a relative 1e-9, no triangle outside the rings)
// and exits 1 when one is wrong, so a faster triangulation that is wrong never reports a figure.

#include "bench/XorShift.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/tests/CgalReferenceTriangulation.h"
#include "mapskit/tests/PolygonChecks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Corvane::Platform::Keelmark::IPolygonTriangulator;
using Corvane::Platform::Keelmark::PolygonTriangles;
using Corvane::Platform::Keelmark::RingPoint;
using Corvane::Platform::Keelmark::Testing::CgalReferenceTriangulation;
using Corvane::Platform::Keelmark::Testing::CheckTriangulation;

constexpr double kPi = 3.14159265358979323846;

// A polygon as both triangulators take it: the points of all its rings run together, and the
// length of each ring, not its offset. The outer ring comes first and the holes follow. A block
// with two courtyards holds 12 points and Rings {4, 4, 4}.
struct Polygon
{
    std::vector<RingPoint> Points;
    std::vector<std::uint32_t> Rings;

    // Appends to both arrays together, so the ring lengths keep summing to the number of points.
    void Add(const std::vector<RingPoint>& ring)
    {
        Points.insert(Points.end(), ring.begin(), ring.end());
        Rings.push_back(static_cast<std::uint32_t>(ring.size()));
    }
};

struct PolygonSet
{
    // Not owned. The sets here use string literals, so the pointer can be handed to the registered
    // benchmarks.
    const char* Name;
    std::vector<Polygon> Polygons;
    // Points over all the polygons. It stays 0 in what the generators return, and Sets() fills it
    // in.
    std::int64_t Vertices = 0;
};

// Each generator seeds its own, so a change to one set leaves the polygons of the others alone.
// Within a set, an added or dropped draw changes the polygons after it.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_bits(seed) {}
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi)
    {
        // Integers below 2^53 convert to double exactly, so the fraction stays below 1.
        return lo + (hi - lo) * static_cast<double>(m_bits.Below(1ull << 53)) / static_cast<double>(1ull << 53);
    }
    // Both ends are included: Between(1, 3) asks for Below(3) and gives 1, 2 or 3. hi must not be
    // less than lo.
    int Between(int lo, int hi) { return lo + static_cast<int>(m_bits.Below(static_cast<std::uint64_t>(hi - lo + 1))); }

private:
    XorShift m_bits;
};

// A star-shaped ring of n points around (cx, cz): points at increasing angles, so the ring never crosses itself.
std::vector<RingPoint> StarRing(Random& random, int n, double cx, double cz, double radius, double roughness)
{
    // Each angle keeps to its own slot of 360/n degrees, away from the slot's edges, so angles
    // increase and no two coincide. With n = 4 the first lies in 9 to 81 degrees, the second in 99
    // to 171. The widest gap is 1.8 slots: 162 degrees for 4 points, the fewest used here, but 216
    // for 3, where the centre could fall outside the ring.
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        angles[static_cast<std::size_t>(i)] = (i + random.Uniform(0.1, 0.9)) * 2.0 * kPi / n;
    std::vector<RingPoint> ring;
    const double phase = random.Uniform(0.0, 2.0 * kPi);
    for (const double angle : angles)
    {
        // The sine gives three broad lobes and the last term noise for each point. Together they
        // keep r within radius * (1 -/+ roughness / 2): footprints, with radius 0.02 and roughness
        // 0.8, reach from 0.012 to 0.028. Roughness must stay below 2, or r could reach zero and
        // the ring could fold through its centre.
        const double r = radius * (1.0 - roughness * 0.5 + roughness * 0.25 * (1.0 + std::sin(3.0 * angle + phase)) +
                                   roughness * 0.5 * random.Uniform(0.0, 1.0));
        ring.push_back({cx + r * std::cos(angle), cz + r * std::sin(angle)});
    }
    return ring;
}

// The corners go round in order, each coordinate with a jitter of its own. Jitter must stay well
// below half the shorter side, or corners could change places and the sides cross.
std::vector<RingPoint> Quad(Random& random, double x0, double z0, double x1, double z1, double jitter)
{
    auto j = [&]
    {
        return random.Uniform(-jitter, jitter);
    };
    return {{x0 + j(), z0 + j()}, {x1 + j(), z0 + j()}, {x1 + j(), z1 + j()}, {x0 + j(), z1 + j()}};
}

// Small single rings of 4 to 40 points. They may overlap one another, which does no harm because
// each is triangulated alone.
PolygonSet Footprints()
{
    Random random(11);
    PolygonSet set{"footprints", {}};
    for (int i = 0; i < 1000; ++i)
    {
        Polygon p;
        p.Add(StarRing(random, random.Between(4, 40), random.Uniform(0.1, 0.9), random.Uniform(0.1, 0.9), 0.02, 0.8));
        set.Polygons.push_back(std::move(p));
    }
    return set;
}

// A block with one to three courtyards side by side.
PolygonSet CourtyardBlocks()
{
    Random random(12);
    PolygonSet set{"blocks", {}};
    for (int i = 0; i < 200; ++i)
    {
        const double x0 = random.Uniform(0.0, 0.8);
        const double z0 = random.Uniform(0.0, 0.85);
        const double w = 0.18;
        const double h = 0.12;
        Polygon p;
        p.Add(Quad(random, x0, z0, x0 + w, z0 + h, 0.002));
        const int holes = random.Between(1, 3);
        // The courtyards share the width left after 0.01 at each end, and each is inset by another
        // 0.01 in its slot. With three, a slot is 0.0533 and a courtyard 0.0333 wide, with 0.02
        // between neighbours and to the outer wall. Jitter takes at most 0.004 of that, so the
        // rings never touch.
        const double slot = (w - 0.02) / holes;
        for (int k = 0; k < holes; ++k)
        {
            const double hx = x0 + 0.01 + k * slot;
            p.Add(Quad(random, hx + 0.01, z0 + 0.025, hx + slot - 0.01, z0 + h - 0.025, 0.002));
        }
        set.Polygons.push_back(std::move(p));
    }
    return set;
}

// Single rings of 100 to 500 points. The reach is at most 0.25 * 1.2 = 0.3, so centres from 0.3 to
// 0.7 keep them inside the unit tile.
PolygonSet Parks()
{
    Random random(13);
    PolygonSet set{"parks", {}};
    for (int i = 0; i < 50; ++i)
    {
        Polygon p;
        p.Add(
            StarRing(random, random.Between(100, 500), random.Uniform(0.3, 0.7), random.Uniform(0.3, 0.7), 0.25, 0.4));
        set.Polygons.push_back(std::move(p));
    }
    return set;
}

// A band of water between two banks that follow a meandering centre line, and islands sheared along that line.
PolygonSet River()
{
    Random random(14);
    constexpr int kBankPoints = 2450;
    constexpr int kIslands = 5;
    constexpr int kIslandPoints = 20;
    const auto centre = [](double x)
    {
        return 0.5 + 0.1 * std::sin(4.0 * kPi * x);
    };
    std::vector<RingPoint> outer;
    for (int i = 0; i < kBankPoints; ++i)
    {
        const double x = static_cast<double>(i) / (kBankPoints - 1);
        outer.push_back({x, centre(x) - 0.03 + random.Uniform(-0.004, 0.004)});
    }
    // The second bank runs back from right to left, so the two join into one loop of 4900 points.
    // Run left to right, it would make the ring cross itself.
    for (int i = kBankPoints - 1; i >= 0; --i)
    {
        const double x = static_cast<double>(i) / (kBankPoints - 1);
        outer.push_back({x, centre(x) + 0.03 + random.Uniform(-0.004, 0.004)});
    }
    Polygon p;
    p.Add(outer);
    for (int k = 0; k < kIslands; ++k)
    {
        const double cx = (k + 0.5) / kIslands;
        std::vector<RingPoint> island;
        for (int i = 0; i < kIslandPoints; ++i)
        {
            const double angle = 2.0 * kPi * i / kIslandPoints;
            const double x = cx + 0.03 * std::cos(angle);
            // The height follows the centre line at the point's own x, not at cx. Around cx = 0.5
            // the line climbs about 0.037 over the island's half width of 0.03, more than the
            // band's half height, so an unsheared island would cut through a bank.
            island.push_back({x, centre(x) + 0.015 * std::sin(angle)});
        }
        p.Add(island);
    }
    PolygonSet set{"river", {}};
    set.Polygons.push_back(std::move(p));
    return set;
}

// The sea below a ragged coast line across the tile, with twenty islands in it.
PolygonSet Coast()
{
    Random random(15);
    constexpr int kCoastPoints = 49000;
    constexpr int kIslands = 20;
    constexpr int kIslandPoints = 50;
    std::vector<RingPoint> outer{{0.0, 0.0}, {1.0, 0.0}};
    double wander = 0.0;
    for (int i = kCoastPoints - 1; i >= 0; --i)
    {
        const double x = static_cast<double>(i) / (kCoastPoints - 1);
        // A random walk, so neighbouring points stay close while the coast drifts. The clamp keeps
        // the coast at or above 0.7 - 0.05 - 0.08 = 0.57.
        wander = std::clamp(wander + random.Uniform(-0.002, 0.002), -0.08, 0.08);
        outer.push_back({x, 0.7 + 0.05 * std::sin(7.0 * kPi * x) + wander});
    }
    Polygon p;
    p.Add(outer);
    for (int k = 0; k < kIslands; ++k)
    {
        const double cx = 0.1 + 0.2 * (k % 5);
        // Four rows of five. The top row is at 0.46 and an island reaches at most 0.05, so the
        // islands end at 0.51, below the lowest coast, and rows stay at least 0.02 apart.
        const double cz = 0.1 + 0.12 * (k / 5);
        p.Add(StarRing(random, kIslandPoints, cx, cz, 0.04, 0.5));
    }
    PolygonSet set{"coast", {}};
    set.Polygons.push_back(std::move(p));
    return set;
}

std::vector<PolygonSet>& Sets()
{
    // Built once, on the first call, so the check and both triangulators work on the same
    // polygons, and references into the sets last for the whole run.
    static std::vector<PolygonSet> sets = []
    {
        std::vector<PolygonSet> made;
        made.push_back(Footprints());
        made.push_back(CourtyardBlocks());
        made.push_back(Parks());
        made.push_back(River());
        made.push_back(Coast());
        for (auto& set : made)
            for (const auto& p : set.Polygons)
                set.Vertices += static_cast<std::int64_t>(p.Points.size());
        return made;
    }();
    return sets;
}

// An unknown name ends the program, so a misspelt set cannot pass as a figure.
const PolygonSet& Set(const std::string& name)
{
    for (const auto& set : Sets())
        if (name == set.Name)
            return set;
    std::fprintf(stderr, "no polygon set %s\n", name.c_str());
    std::abort();
}

// Both triangulations of every polygon, checked; false (with the reason printed) when one is wrong.
bool CheckAll()
{
    auto glu = Corvane::Platform::Keelmark::CreateGluPolygonTriangulator();
    CgalReferenceTriangulation cgal;
    bool ok = true;
    for (const auto& set : Sets())
    {
        for (std::size_t i = 0; i < set.Polygons.size(); ++i)
        {
            const Polygon& p = set.Polygons[i];
            const auto ours = glu->Triangulate(p.Points, p.Rings);
            if (!ours)
            {
                std::fprintf(stderr, "%s %zu: GLU failed: %s\n", set.Name, i, ours.Error().Message.c_str());
                ok = false;
                // There are no triangles to check. The loop goes on to the next polygon, so one
                // run prints the failures of all the sets.
                continue;
            }
            if (const auto wrong = CheckTriangulation(p.Points, p.Rings, *ours, 1e-9))
            {
                std::fprintf(stderr, "%s %zu: GLU: %s\n", set.Name, i, wrong->c_str());
                ok = false;
            }
            const PolygonTriangles reference = cgal.Triangulate(p.Points, p.Rings);
            if (const auto wrong = CheckTriangulation(p.Points, p.Rings, reference, 1e-9))
            {
                std::fprintf(stderr, "%s %zu: CGAL: %s\n", set.Name, i, wrong->c_str());
                ok = false;
            }
        }
    }
    return ok;
}

void Report(benchmark::State& state, const PolygonSet& set)
{
    // The rate is polygons per second and kInvert turns it over: 10 passes over 1000 footprints in
    // 2 s are 5000 per second, shown as 0.0002 s each.
    const auto polygons = static_cast<double>(set.Polygons.size());
    // Shown as a time per polygon (seconds in the JSON output).
    state.counters["per_polygon"] = benchmark::Counter(polygons * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["vertices_per_second"] =
        benchmark::Counter(static_cast<double>(set.Vertices * state.iterations()), benchmark::Counter::kIsRate);
}

void TriangulateGlu(benchmark::State& state, const char* name)
{
    const PolygonSet& set = Set(name);
    // Made once outside the timed loop and reused for every polygon, so its construction is not in
    // the figure. Freeing each answer is, as it goes out of scope inside the loop.
    const std::unique_ptr<IPolygonTriangulator> glu = Corvane::Platform::Keelmark::CreateGluPolygonTriangulator();
    for (auto _ : state)
    {
        for (const auto& p : set.Polygons)
        {
            auto answer = glu->Triangulate(p.Points, p.Rings);
            benchmark::DoNotOptimize(answer);
        }
    }
    Report(state, set);
}

void TriangulateCgal(benchmark::State& state, const char* name)
{
    const PolygonSet& set = Set(name);
    CgalReferenceTriangulation cgal;
    for (auto _ : state)
    {
        for (const auto& p : set.Polygons)
        {
            auto answer = cgal.Triangulate(p.Points, p.Rings);
            benchmark::DoNotOptimize(answer);
        }
    }
    Report(state, set);
}

} // namespace
} // namespace Ruvadi::Bench

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, so what is left for the next call is
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!Ruvadi::Bench::CheckAll())
        return 1;
    // Named "Triangulate/<triangulator>/<set>"; a time is one pass over the whole set.
    for (const auto& set : Ruvadi::Bench::Sets())
    {
        const std::string name = set.Name;
        const auto unit = name == "coast" || name == "river" ? benchmark::kMillisecond : benchmark::kMicrosecond;
        // Passes set.Name, not the local name: the pointer is used only when the benchmarks run,
        // after this loop's string is gone.
        benchmark::RegisterBenchmark(("Triangulate/Glu/" + name).c_str(), Ruvadi::Bench::TriangulateGlu, set.Name)
            ->Unit(unit);
        benchmark::RegisterBenchmark(("Triangulate/Cgal/" + name).c_str(), Ruvadi::Bench::TriangulateCgal, set.Name)
            ->Unit(unit);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
