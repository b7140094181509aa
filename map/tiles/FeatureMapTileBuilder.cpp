/*
 * Runs the build, rebuild and release of one mesh object per tile for the builders that derive
 * from it. OnBuild and OnRebuild both go through Build, which clears the class's mesh builder, has
 * the derived FillMesh add geometry, and lets FinishMesh turn it into an object. The returned
 * context names that object and comes back in on rebuild, recycle or destroy. Recycling leaves an
 * emptied mesh on the renderer, which the next rebuild refills. Whether a mesh may be reused is
 * decided by its reference count.
 */
#include "map/tiles/FeatureMapTileBuilder.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "map/tiles/TileBuilderLog.h"
#include "mapskit/TileId.h"

#include <string>

namespace Ruvadi::Map::Tiles
{

using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::IMapTileFeature;

// meshPrefix is kept as a view, not copied, so its characters must outlive the builder; a static
// constant does.
FeatureMapTileBuilder::FeatureMapTileBuilder(std::string name, Corvane::Platform::Keelmark::LayerKind layer,
                                             std::string_view meshPrefix, Engine::ShadowCastingMode shadows)
    : m_name(std::move(name)), m_layer(layer), m_meshPrefix(meshPrefix), m_shadows(shadows)
{
}

// The mesh prefix and shadow mode are not copied, as the derived constructor has already set them;
// the dropped count of the copy starts at 0.
void FeatureMapTileBuilder::CopyAuthoredFields(const FeatureMapTileBuilder& from)
{
    m_name = from.m_name;
    m_layer = from.m_layer;
    m_features = from.m_features;
    m_material = from.m_material;
}

TileBuildContext FeatureMapTileBuilder::OnBuild(const IMapTile& tile, Engine::Transform& root)
{
    // An empty context keeps nothing, so FinishMesh makes a new object.
    return Build(tile, root, TileBuildContext{});
}

TileBuildContext FeatureMapTileBuilder::OnRebuild(const IMapTile& tile, Engine::Transform& root,
                                                  const TileBuildContext& kept)
{
    return Build(tile, root, kept);
}

void FeatureMapTileBuilder::OnDestroy(const IMapTile& /*tile*/, const TileBuildContext& ctx)
{
    ReleaseMesh(ctx, KeepMesh::No);
}

void FeatureMapTileBuilder::OnRecycle(const IMapTile& /*tile*/, const TileBuildContext& ctx)
{
    ReleaseMesh(ctx, KeepMesh::Yes);
}

void FeatureMapTileBuilder::ReleaseMesh(const TileBuildContext& ctx, KeepMesh keep)
{
    Engine::GameObject* object = ctx.Object();
    // The context is empty when the tile had no geometry for this builder.
    if (object == nullptr)
        return;
    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr)
        return;
    // A mesh shared with another renderer (a copy of the tile's object) stays whole for it.
    std::shared_ptr<Engine::Mesh> mesh = renderer->TakeMesh();
    // TakeMesh moved the renderer's own reference into this local, so a count of 1 means no other
    // holder. The count has to be read after the take; before it, the renderer's reference would
    // be included.
    if (mesh == nullptr || mesh.use_count() != 1)
        return;
    // The arrays go back to the shared mesh builder in both cases. Without KeepMesh::Yes the
    // emptied mesh is freed when this function returns.
    ClassMeshBuilder().Recycle(*mesh);
    if (keep == KeepMesh::Yes)
        renderer->SetMesh(std::move(mesh));
}

TileBuildContext FeatureMapTileBuilder::Build(const IMapTile& tile, Engine::Transform& root,
                                              const TileBuildContext& kept)
{
    Core::Geometry::MeshBuilder& meshBuilder = ClassMeshBuilder();
    // The mesh builder is shared, and a fill that ended in an exception could have left geometry
    // of another tile in it.
    meshBuilder.Clear();
    FillMesh(tile, root, meshBuilder);
    return FinishMesh(meshBuilder, root, kept);
}

void FeatureMapTileBuilder::SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial)
{
    m_material = std::move(newMaterial);
}

bool FeatureMapTileBuilder::AcceptsTriangles(const IMapTile& tile, const IMapTileFeature& feature, int position,
                                             std::span<const int> indices, std::size_t pointCount) const
{
    // Seven indices leave a remainder of 1 and are refused. An empty list passes, so a building
    // with one still gets its walls.
    if (indices.size() % 3 != 0)
    {
        LogDroppedFeature(tile, feature, position,
                          Core::Format("{0} triangle indices are not whole triangles", indices.size()));
        return false;
    }
    for (const int index : indices)
    {
        // With 4 points, 0 to 3 pass while 4 and -1 are refused. The first bad index ends the
        // check, so a feature is logged and counted once.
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
    // Counting here covers what derived builders drop for reasons of their own, such as a
    // footprint without points.
    ++m_droppedFeatures;
    TileBuilderLog().Error("{0} of tile {1}: feature {2} (layer {3}, kind {4}, \"{5}\") dropped: {6}", m_name,
                           Corvane::Platform::Keelmark::TileName(Corvane::Platform::Keelmark::TileKeyFromId(tile.Id())),
                           position, static_cast<int>(feature.Layer()), static_cast<int>(feature.Kind()),
                           feature.Label(), reason);
}

TileBuildContext FeatureMapTileBuilder::FinishMesh(Core::Geometry::MeshBuilder& meshBuilder, Engine::Transform& root,
                                                   const TileBuildContext& kept)
{
    Engine::GameObject& tileObject = root.Owner();
    // Null when nothing was kept or the object is no longer under root, in which case a new one is
    // made below.
    Engine::GameObject* object = kept.KeptUnder(root);
    Engine::MeshRenderer* renderer = object != nullptr ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
    // A kept object the build cannot use goes, as a fresh build would not have made it.
    if (object != nullptr && (renderer == nullptr || meshBuilder.VertexCount() == 0))
    {
        // Clearing the pointer sends a build that has vertices down the new-object path.
        tileObject.GetRuntime().Destroy(*object);
        object = nullptr;
    }
    if (meshBuilder.VertexCount() == 0)
    {
        // The empty context tells a later release that there is nothing to take back.
        meshBuilder.Clear();
        return {};
    }
    m_meshName.assign(m_meshPrefix);
    m_meshName += tileObject.Name();

    if (object == nullptr)
    {
        // Built before the object exists, so a failure here leaves no object without a mesh under
        // the tile.
        std::shared_ptr<Engine::Mesh> mesh = meshBuilder.BuildAndClear(m_meshName);
        object = &tileObject.GetRuntime().CreateObject(m_name, tileObject.GetScene());
        object->GetTransform().SetParent(&root);
        renderer = &object->AddComponent<Engine::MeshRenderer>();
        renderer->SetMesh(std::move(mesh));
    }
    else
    {
        // The kept mesh is refilled when the renderer alone holds it; one shared with another renderer stays
        // whole for that one.
        std::shared_ptr<Engine::Mesh> mesh = renderer->TakeMesh();
        // A mesh emptied by OnRecycle is normally held by its renderer alone and is refilled here.
        // A renderer whose shared mesh was given up on release has none, and gets a new one.
        if (mesh != nullptr && mesh.use_count() == 1)
            meshBuilder.BuildAndClearInto(*mesh, m_meshName);
        else
            mesh = meshBuilder.BuildAndClear(m_meshName);
        // TakeMesh left the renderer without a mesh, so it must be set again even when the same
        // one was refilled.
        renderer->SetMesh(std::move(mesh));
        // As a new object would be: named, placed and last among the tile's children.
        if (object->Name() != m_name)
            object->SetName(m_name);
        Engine::Transform& transform = object->GetTransform();
        transform.LocalPosition = Engine::Vector3();
        transform.LocalRotation = Engine::Quaternion();
        transform.LocalScale = Engine::Vector3(1.0f, 1.0f, 1.0f);
        transform.SetAsLastSibling();
    }
    // Set for new and kept objects alike, so a kept one takes on a material switched since its
    // last build.
    renderer->SetMaterial(m_material);
    renderer->ShadowCasting = m_shadows;
    object->SetLayer(kRenderLayer);
    return TileBuildContext(*object);
}

} // namespace Ruvadi::Map::Tiles
