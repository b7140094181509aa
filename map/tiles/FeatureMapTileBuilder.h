#pragma once
// What the area, building and road builders share: the authored fields that choose the features (the layer, and
// the kinds to build, none meaning all), the walk over those features in order, the check of a feature's triangle
// list, and turning the class's mesh builder into the tile's one mesh object, a new one or, on a kept tile object,
// the one kept with its mesh refilled. Main thread only.

#include "core/geometry/MeshBuilder.h"
#include "engine/Component.h"
#include "engine/RendererComponent.h"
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
    // The tile's mesh object under root, named m_name, on the render layer kRenderLayer, its mesh named by the
    // class's prefix and root's name; none when the tile has nothing for the builder.
    TileBuildContext OnBuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root) final;
    // The same in the kept object and mesh where there are (a kept object is destroyed when the tile has nothing
    // for the builder); a mesh shared with another renderer is left to it and a new one made.
    TileBuildContext OnRebuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                               const TileBuildContext& kept) final;
    // Frees the tile's mesh, its arrays going back to the class's mesh builder for the next tile when nothing else
    // holds the mesh; the object itself goes with the tile's object.
    void OnDestroy(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) override;
    // The same, but a mesh nothing else holds stays with the renderer, emptied, for the next tile to refill.
    void OnRecycle(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) override;
    void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial) override;
    // Features this builder has left out for a bad triangle list, over all its builds.
    [[nodiscard]] int DroppedFeatures() const { return m_droppedFeatures; }

protected:
    // The engine's lifecycle callback of the same name stays the component's own.
    using Engine::Component::OnDestroy;
    // meshPrefix names the class's meshes ("Road: " and the tile's name); shadows is how its renderers cast them.
    FeatureMapTileBuilder(std::string name, Corvane::Platform::Keelmark::LayerKind layer, std::string_view meshPrefix,
                          Engine::ShadowCastingMode shadows);
    // The copies of a cloned template carry the authored values.
    void CopyAuthoredFields(const FeatureMapTileBuilder& from);

    // The mesh builder shared by all builders of the class (per runtime).
    [[nodiscard]] virtual Core::Geometry::MeshBuilder& ClassMeshBuilder() = 0;
    // Adds the tile's chosen features to meshBuilder, empty on entry; root is the tile's object, for what a builder
    // places beside its mesh.
    virtual void FillMesh(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                          Core::Geometry::MeshBuilder& meshBuilder) = 0;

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

private:
    // OnBuild (kept none) and OnRebuild.
    TileBuildContext Build(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                           const TileBuildContext& kept);
    // The mesh builder's contents as the tile's mesh object (kept's, when it can be refilled); none when the mesh
    // builder holds no vertex. Leaves the mesh builder empty either way.
    TileBuildContext FinishMesh(Core::Geometry::MeshBuilder& meshBuilder, Engine::Transform& root,
                                const TileBuildContext& kept);
    // Hands the object's mesh back to the class's mesh builder; a mesh nothing else holds stays with the renderer,
    // emptied, when asked to.
    enum class KeepMesh
    {
        No,
        Yes,
    };
    void ReleaseMesh(const TileBuildContext& ctx, KeepMesh keep);

    std::string_view m_meshPrefix;
    Engine::ShadowCastingMode m_shadows;
    // The mesh's name as it is composed, kept so that a refilled mesh is named without a new string.
    std::string m_meshName;
    // Counted by the const check above; the count is a diagnostic, not part of what the builder builds.
    mutable int m_droppedFeatures = 0;
};

} // namespace Ruvadi::Map::Tiles
