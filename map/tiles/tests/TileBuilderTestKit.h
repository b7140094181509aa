#pragma once
// What the tile builders' tests share: a runtime with a tile's object, tiles made of hand-built features, the
// builders' log lines, and readers of what a build left under the tile. Test-only.

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "map/tiles/IMapTileBuilder.h"
#include "map/tiles/TileBuilderLog.h"
#include "mapskit/AreaFeature.h"
#include "mapskit/BuildingFeature.h"
#include "mapskit/LinearFeature.h"
#include "mapskit/MapTile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Tiles::Testing
{

using Corvane::Platform::Keelmark::FeatureKind;
using Corvane::Platform::Keelmark::LayerKind;
using Engine::Vector3;

// The messages the builders' group publishes (Info and above).
class TileBuilderLines : public Core::Testing::GroupLog
{
public:
    TileBuilderLines() : GroupLog(kTileBuilderLogGroup) {}
};

// A tile's features made by hand, then the tile.
class TileMaker
{
public:
    TileMaker& Area(LayerKind layer, FeatureKind kind, std::vector<Vector3> points, std::vector<int> indices,
                    std::string label = {})
    {
        m_features.push_back(std::make_unique<Corvane::Platform::Keelmark::AreaFeature>(
            Corvane::Platform::Keelmark::FeatureHeader{kind, layer, std::move(label)}, std::move(points),
            std::move(indices), std::vector<Corvane::Platform::Keelmark::LineSegment>{}));
        return *this;
    }
    // A square of side `size` at (x, z), two clockwise triangles.
    TileMaker& Square(LayerKind layer, FeatureKind kind, float x, float z, float size = 0.1f)
    {
        return Area(layer, kind, {{x, 0, z}, {x, 0, z + size}, {x + size, 0, z + size}, {x + size, 0, z}},
                    {0, 1, 2, 0, 2, 3});
    }
    TileMaker& Building(std::vector<Vector3> points, std::vector<int> indices,
                        std::vector<Corvane::Platform::Keelmark::LineSegment> edges)
    {
        m_features.push_back(std::make_unique<Corvane::Platform::Keelmark::BuildingFeature>(
            Corvane::Platform::Keelmark::FeatureHeader{FeatureKind::KIND_BUILDING, LayerKind::LAYER_BUILDINGS, {}},
            std::move(points), std::move(indices), std::move(edges), 12.0f));
        return *this;
    }
    TileMaker& Line(FeatureKind kind, std::vector<Vector3> points, std::vector<int> strips)
    {
        m_features.push_back(std::make_unique<Corvane::Platform::Keelmark::LinearFeature>(
            Corvane::Platform::Keelmark::FeatureHeader{kind, LayerKind::LAYER_ROADS, {}}, std::move(points),
            std::move(strips)));
        return *this;
    }

    [[nodiscard]] std::shared_ptr<Corvane::Platform::Keelmark::MapTile> Make(std::uint32_t x = 32741,
                                                                             std::uint32_t y = 21790)
    {
        return std::make_shared<Corvane::Platform::Keelmark::MapTile>(Corvane::Platform::Keelmark::TileKey{16, x, y},
                                                                      std::move(m_features));
    }

private:
    std::vector<std::unique_ptr<Corvane::Platform::Keelmark::IMapTileFeature>> m_features;
};

// A runtime, the builder template's object and one tile's object. The builders' group is opened at Warning first,
// so the fallback warnings reach the log.
class TileBuilderScene
{
public:
    TileBuilderScene() { Core::LogGroup::Create(kTileBuilderLogGroup, Core::LogLevel::Warning); }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::GameObject& Template() { return m_template; }
    [[nodiscard]] Engine::Transform& TileRoot() { return m_tile.GetTransform(); }
    [[nodiscard]] Engine::GameObject& NewTileObject(std::string name)
    {
        return m_runtime.CreateObject(std::move(name));
    }

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject& m_template = m_runtime.CreateObject("map_tile_builder");
    Engine::GameObject& m_tile = m_runtime.CreateObject("16/32741/21790");
};

// The mesh a build's object draws (the device copy: built meshes are no longer readable).
[[nodiscard]] inline const Engine::Mesh& BuiltMesh(const TileBuildContext& ctx)
{
    return *ctx.Object()->GetComponent<Engine::MeshRenderer>()->GetMesh();
}

} // namespace Ruvadi::Map::Tiles::Testing
