// Arbitrary bytes as one tile of the maps kit: read, decoded, cut to the tile and triangulated. Whatever the bytes,
// the answer is features the builders can use unchecked, or a refused tile; never a crash.

#include "engine/EngineLog.h"
#include "fuzz/FuzzSupport.h"
#include "mapskit/IAreaFeature.h"
#include "mapskit/IBuildingFeature.h"
#include "mapskit/ILinearFeature.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/TileDecoder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace
{

using namespace Corvane::Platform::Keelmark;
using Ruvadi::Engine::Vector3;
using Ruvadi::Fuzz::Require;

bool InTile(Vector3 p)
{
    // The cut leaves every point in the unit square; points added where edges cross lie between others.
    return std::isfinite(p.x) && std::isfinite(p.z) && p.x >= 0.0f && p.x <= 1.0f && p.z >= 0.0f && p.z <= 1.0f &&
           p.y == 0.0f;
}

void CheckMesh(std::span<const Vector3> points, std::span<const int> indices, std::span<const LineSegment> edges)
{
    Require(indices.size() % 3 == 0);
    for (const int index : indices)
        Require(index >= 0 && static_cast<std::size_t>(index) < points.size());
    for (const Vector3 p : points)
        Require(InTile(p));
    for (const LineSegment& edge : edges)
        Require(InTile(edge.VertexA) && InTile(edge.VertexB));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder's lines are formatted as ever, then go nowhere.
    static const bool quiet = []
    {
        (void)Ruvadi::Engine::EngineLog::SetHandler(nullptr);
        (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const auto triangulator = CreateGluPolygonTriangulator();
    TileDecoder decoder(*triangulator);
    auto decoded = decoder.Decode({16, 32742, 21793}, std::span(data, size));
    if (!decoded)
        return 0;
    for (const auto& feature : decoded->Features)
    {
        if (const auto* area = dynamic_cast<const IAreaFeature*>(feature.get()))
        {
            CheckMesh(area->Points(), area->Indices(), area->ExteriorEdges());
        }
        else if (const auto* building = dynamic_cast<const IBuildingFeature*>(feature.get()))
        {
            Require(!building->IsUnderground());
            CheckMesh(building->Points(), building->Indices(), building->ExteriorEdges());
        }
        else
        {
            const auto* line = dynamic_cast<const ILinearFeature*>(feature.get());
            Require(line != nullptr);
            std::size_t total = 0;
            for (const int count : line->LineStrips())
            {
                Require(count >= 2);
                total += static_cast<std::size_t>(count);
            }
            Require(total == line->Points().size());
            for (const Vector3 p : line->Points())
                Require(InTile(p));
        }
    }
    return 0;
}
