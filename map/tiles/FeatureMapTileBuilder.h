#pragma once
// What the area, building and road builders share: the authored fields that choose the features (the layer, and
// the kinds to build, none meaning all), the walk over those features in order, the check of a feature's triangle
// list, and turning the class's mesh builder into the tile's one mesh object. Main thread only.

#include "core/geometry/MeshBuilder.h"
#include "engine/Component.h"
#include "map/tiles/IMapTileBuilder.h"
#include "mapskit/FeatureKind.h"
#include "mapskit/IMapTile.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Map::Tiles
{

class FeatureMapTileBuilder : public Engine::Component, public IMapTileBuilder
{
public:
    // The name of the object built under a tile.
    std::string m_name;
    Corvane::Platform::Keelmark::LayerKind m_layer;
    // The kinds to build, in this order; empty builds every feature of the layer in the tile's order.
    std::vector<Corvane::Platform::Keelmark::FeatureKind> m_features;
    // The material of the meshes built from now on.
    std::shared_ptr<Engine::Material> m_material;

    // The render layer of the built objects.
    static constexpr std::string_view kRenderLayer = "Environment";

    [[nodiscard]] Corvane::Platform::Keelmark::LayerKind UsesLayer() const override { return m_layer; }
    // Frees the tile's mesh; the object itself goes with the tile's object.
    void OnDestroy(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) override;
    void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial) override;
    // Features this builder has left out for a bad triangle list, over all its builds.
    [[nodiscard]] int DroppedFeatures() const { return m_droppedFeatures; }

protected:
    // The engine's lifecycle callback of the same name stays the component's own.
    using Engine::Component::OnDestroy;
    FeatureMapTileBuilder(std::string name, Corvane::Platform::Keelmark::LayerKind layer);
    // The copies of a cloned template carry the authored values.
    void CopyAuthoredFields(const FeatureMapTileBuilder& from);

    // Calls visit(feature, position) for every chosen feature, position counting from 0 along the walk.
    template <typename Visit>
    void ForEachFeature(const Corvane::Platform::Keelmark::IMapTile& tile, Visit&& visit) const
    {
        int position = 0;
        if (m_features.empty())
        {
            for (const auto* feature : tile.GetTileData(m_layer))
                visit(*feature, position++);
            return;
        }
        for (const auto kind : m_features)
            for (const auto* feature : tile.GetTileData(m_layer, kind))
                visit(*feature, position++);
    }

    // Whether a feature's triangle list may be appended: a multiple of 3 long and every index within its points.
    // The kit promises both, but a bad list would make a corrupt mesh, so a feature that breaks it is dropped
    // with one error naming the tile and the feature.
    [[nodiscard]] bool AcceptsTriangles(const Corvane::Platform::Keelmark::IMapTile& tile,
                                        const Corvane::Platform::Keelmark::IMapTileFeature& feature, int position,
                                        std::span<const int> indices, std::size_t pointCount) const;
    // Logs one error naming the tile and the feature that is left out, and why.
    void LogDroppedFeature(const Corvane::Platform::Keelmark::IMapTile& tile,
                           const Corvane::Platform::Keelmark::IMapTileFeature& feature, int position,
                           std::string_view reason) const;

    // The tile's mesh object under root, named m_name, its mesh named meshPrefix and root's name; none when the
    // mesh builder holds no vertex. Leaves the mesh builder empty either way. (The engine draws no shadows, so
    // there is no shadow casting to switch off for buildings and roads.)
    TileBuildContext FinishMesh(Core::Geometry::MeshBuilder& meshBuilder, Engine::Transform& root,
                                std::string_view meshPrefix) const;

private:
    // Counted by the const check above; the count is a diagnostic, not part of what the builder builds.
    mutable int m_droppedFeatures = 0;
};

} // namespace Ruvadi::Map::Tiles
