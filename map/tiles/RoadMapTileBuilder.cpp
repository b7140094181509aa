#include "map/tiles/RoadMapTileBuilder.h"

#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "map/tiles/TileBuilderLog.h"
#include "mapskit/ILinearFeature.h"

#include <cstddef>
#include <vector>

namespace Ruvadi::Map::Tiles
{

using Corvane::Platform::Keelmark::FeatureKind;
using Corvane::Platform::Keelmark::ILinearFeature;
using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::IMapTileFeature;
using Corvane::Platform::Keelmark::LayerKind;

// The road builders' one mesh builder and curve, per runtime: their buffers keep their size from tile to tile.
struct RoadMapTileBuilder::Shared
{
    explicit Shared(Engine::Runtime& /*runtime*/) {}
    Core::Geometry::MeshBuilder Builder;
    Core::Geometry::CatmullRomCurve Curve;
    // The curve's position and direction at each ring of the current strip: the passes of a strip share its rings,
    // so the curve is evaluated once per strip rather than once per pass.
    std::vector<Engine::Vector3> Positions;
    std::vector<Engine::Vector3> Forwards;
    // The distance along the strip to each ring in units of twice the road width (a pass's texture v times its
    // width factor): the same for every pass.
    std::vector<float> Lengths;
    // The triangles between a ribbon's pairs counted from its first vertex, the same for every pass of a strip.
    std::vector<int> RibbonTriangles;
};

namespace
{

// Width factors of the road kinds: the three roads two thirds, paths a third, anything else a quarter.
constexpr float kRoadFactor = 2.0f / 3.0f;
constexpr float kPathFactor = 1.0f / 3.0f;
constexpr float kUnknownFactor = 0.25f;

[[nodiscard]] bool IsRoad(FeatureKind kind)
{
    return kind == FeatureKind::KIND_HIGHWAY || kind == FeatureKind::KIND_MAJOR_ROAD ||
           kind == FeatureKind::KIND_MINOR_ROAD;
}

} // namespace

RoadMapTileBuilder::RoadMapTileBuilder()
    : FeatureMapTileBuilder("Road", LayerKind::LAYER_ROADS, kMeshPrefix, Engine::ShadowCastingMode::Off)
{
}

void RoadMapTileBuilder::FillMesh(const IMapTile& tile, Engine::Transform& /*root*/,
                                  Core::Geometry::MeshBuilder& /*meshBuilder*/)
{
    // The mesh builder is the shared one's, beside the curve and the strips' rings.
    Shared& shared = GetRuntime().Extension<Shared>();
    ForEachFeature(tile,
                   [&](const IMapTileFeature& feature, int position)
                   {
                       const auto* line = dynamic_cast<const ILinearFeature*>(&feature);
                       if (line == nullptr)
                           return;
                       // The strips must lie inside the points, one after another; a bad list would read past them.
                       std::size_t total = 0;
                       for (const int count : line->LineStrips())
                       {
                           if (count < 1 || static_cast<std::size_t>(count) > line->Points().size() - total)
                           {
                               LogDroppedFeature(tile, feature, position,
                                                 Core::Format("a strip of {0} points after {1} of its {2} points",
                                                              count, total, line->Points().size()));
                               return;
                           }
                           total += static_cast<std::size_t>(count);
                       }
                       Build(*line, shared);
                   });
}

void RoadMapTileBuilder::Build(const ILinearFeature& data, Shared& shared)
{
    const FeatureKind kind = data.Kind();
    const bool road = IsRoad(kind);
    const bool unknownKind = !road && kind != FeatureKind::KIND_PATH;
    const float factor = road ? kRoadFactor : (kind == FeatureKind::KIND_PATH ? kPathFactor : kUnknownFactor);
    const auto points = data.Points();
    const Engine::Vector3 lift(0.0f, m_roadYOffset, 0.0f);
    std::size_t start = 0;
    for (const int count : data.LineStrips())
    {
        shared.Curve.Clear();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            shared.Curve.Add(points[start + i] + lift);
        start += static_cast<std::size_t>(count);
        const int segments = m_segmentsPerPoint * (count - 1);
        // A strip of one point has no segment: its only ring sits at the start.
        if (segments >= 0)
            shared.Curve.EvalEvenly(segments, shared.Positions, shared.Forwards);
        else
        {
            shared.Positions.clear();
            shared.Forwards.clear();
        }
        shared.Lengths.clear();
        float length = 0.0f;
        for (std::size_t i = 0; i < shared.Positions.size(); ++i)
        {
            if (i > 0)
                length +=
                    Engine::Vector3::Distance(shared.Positions[i], shared.Positions[i - 1]) / (2.0f * m_roadWidth);
            shared.Lengths.push_back(length);
        }

        // Quads between consecutive pairs: the start cap to the first ring, ring to ring, the last ring to the end
        // cap; a strip of one point has its vertices and no quad.
        shared.RibbonTriangles.clear();
        if (segments > 0)
        {
            const int pairs = segments + 3;
            for (int k = 0; k + 2 < 2 * pairs; k += 2)
                shared.RibbonTriangles.insert(shared.RibbonTriangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
        }

        // Once per strip, and only formatted when the group writes warnings.
        if (unknownKind && TileBuilderLog().IsEnabled(Core::LogLevel::Warning))
            TileBuilderLog().Warning("Roads FeatureKind: {0}", static_cast<int>(kind));

        MakeRoad(shared, segments, factor, Engine::Color::Red());
        MakeRoad(shared, segments, factor * m_outline, Engine::Color::Green());
        if (road)
        {
            MakeRoad(shared, segments, factor * m_majorRoadSidewalk, Engine::Color::Blue());
            MakeRoad(shared, segments, factor * (m_majorRoadSidewalk * (m_outline / 3.0f + 0.66f)),
                     Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

void RoadMapTileBuilder::MakeRoad(Shared& shared, int numSegments, float factor, Engine::Color vertexColor) const
{
    if (numSegments < 0 || shared.Positions.size() != static_cast<std::size_t>(numSegments) + 1)
        return;
    const float width = m_roadWidth;
    const auto rings = static_cast<std::size_t>(numSegments) + 1;
    // A pair per ring and a cap pair at each end, written straight into the mesh builder's buffers.
    Core::Geometry::MeshBuilder& builder = shared.Builder;
    const int first = builder.AddWritten(
        2 * rings + 4, Engine::Vector3::Up(), vertexColor, m_colorFactor, static_cast<int>(UsesLayerInternal()),
        [&](Engine::Vector3* vertex, Engine::Vector2* uv, Engine::Vector3 lift)
        {
            const auto add = [&](Engine::Vector3 v, float u, float v2)
            {
                *vertex++ = v + lift;
                *uv++ = Engine::Vector2(u, v2);
            };
            for (std::size_t i = 0; i < rings; ++i)
            {
                const Engine::Vector3& position = shared.Positions[i];
                const Engine::Vector3& forward = shared.Forwards[i];
                const Engine::Vector3 side = Engine::Vector3(forward.z, forward.y, -forward.x) * (width * factor);
                const Engine::Vector3 cap = forward * (width * factor / 6.0f);
                if (i == 0)
                {
                    add(position - cap - side, 0.0f, 0.0f);
                    add(position - cap + side, 1.0f, 0.0f);
                }
                const float v = shared.Lengths[i] / factor;
                add(position - side, 0.0f, v);
                add(position + side, 1.0f, v);
                if (i + 1 == rings)
                {
                    add(position + cap - side, 0.0f, v);
                    add(position + cap + side, 1.0f, v);
                }
            }
        });
    builder.AddBatch(shared.RibbonTriangles, first);
}

Core::Geometry::MeshBuilder& RoadMapTileBuilder::ClassMeshBuilder()
{
    return GetRuntime().Extension<Shared>().Builder;
}

std::shared_ptr<Engine::Component> RoadMapTileBuilder::Clone() const
{
    auto copy = std::make_shared<RoadMapTileBuilder>();
    copy->CopyAuthoredFields(*this);
    copy->m_roadWidth = m_roadWidth;
    copy->m_roadYOffset = m_roadYOffset;
    copy->m_segmentsPerPoint = m_segmentsPerPoint;
    copy->m_outline = m_outline;
    copy->m_majorRoadSidewalk = m_majorRoadSidewalk;
    copy->m_colorFactor = m_colorFactor;
    return copy;
}

} // namespace Ruvadi::Map::Tiles
