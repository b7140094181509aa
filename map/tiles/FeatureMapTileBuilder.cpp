#include "map/tiles/FeatureMapTileBuilder.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/tiles/TileBuilderLog.h"
#include "mapskit/TileId.h"

#include <string>

namespace Ruvadi::Map::Tiles
{

using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::IMapTileFeature;

FeatureMapTileBuilder::FeatureMapTileBuilder(std::string name, Corvane::Platform::Keelmark::LayerKind layer)
    : m_name(std::move(name)), m_layer(layer)
{
}

void FeatureMapTileBuilder::CopyAuthoredFields(const FeatureMapTileBuilder& from)
{
    m_name = from.m_name;
    m_layer = from.m_layer;
    m_features = from.m_features;
    m_material = from.m_material;
}

void FeatureMapTileBuilder::OnDestroy(const IMapTile& /*tile*/, const TileBuildContext& ctx)
{
    Engine::GameObject* object = ctx.Object();
    if (object == nullptr)
        return;
    if (auto* renderer = object->GetComponent<Engine::MeshRenderer>(); renderer != nullptr)
        renderer->SetMesh(nullptr);
}

void FeatureMapTileBuilder::SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial)
{
    m_material = std::move(newMaterial);
}

bool FeatureMapTileBuilder::AcceptsTriangles(const IMapTile& tile, const IMapTileFeature& feature, int position,
                                             std::span<const int> indices, std::size_t pointCount) const
{
    if (indices.size() % 3 != 0)
    {
        LogDroppedFeature(tile, feature, position,
                          Core::Format("{0} triangle indices are not whole triangles", indices.size()));
        return false;
    }
    for (const int index : indices)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= pointCount)
        {
            LogDroppedFeature(tile, feature, position,
                              Core::Format("triangle index {0} is outside its {1} points", index, pointCount));
            return false;
        }
    }
    return true;
}

void FeatureMapTileBuilder::LogDroppedFeature(const IMapTile& tile, const IMapTileFeature& feature, int position,
                                              std::string_view reason) const
{
    ++m_droppedFeatures;
    TileBuilderLog().Error("{0} of tile {1}: feature {2} (layer {3}, kind {4}, \"{5}\") dropped: {6}", m_name,
                           Corvane::Platform::Keelmark::TileName(Corvane::Platform::Keelmark::TileKeyFromId(tile.Id())),
                           position, static_cast<int>(feature.Layer()), static_cast<int>(feature.Kind()),
                           feature.Label(), reason);
}

TileBuildContext FeatureMapTileBuilder::FinishMesh(Core::Geometry::MeshBuilder& meshBuilder, Engine::Transform& root,
                                                   std::string_view meshPrefix) const
{
    if (meshBuilder.VertexCount() == 0)
    {
        meshBuilder.Clear();
        return {};
    }
    Engine::GameObject& tileObject = root.Owner();
    std::string meshName(meshPrefix);
    meshName += tileObject.Name();
    std::shared_ptr<Engine::Mesh> mesh = meshBuilder.Build(meshName);
    meshBuilder.Clear();

    Engine::GameObject& object = tileObject.GetRuntime().CreateObject(m_name, tileObject.GetScene());
    object.GetTransform().SetParent(&root);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(m_material);
    // Until the engine's layer table names the layer the object stays on the default one, which every camera sees.
    if (const int layer = Engine::LayerMask::NameToLayer(kRenderLayer); layer >= 0)
        object.SetLayer(layer);
    return TileBuildContext(object);
}

} // namespace Ruvadi::Map::Tiles
