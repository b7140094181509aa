/*
 * Reset copies the scan into m_meshes, Carve replaces that list with a cut one, and both end by
 * rebuilding every piece shown. The carver setters only place the shapes, so they must be called
 * before Carve to affect it. Carves add up, because each starts from the result of the last; only
 * Reset brings cut triangles back. The renderer list is refilled on each rebuild, which lets the
 * material be switched without one.
 */
#include "economy/packopening/GameMeshController.h"

#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/IMeshManager.h"

#include <string>
#include <utility>

namespace Ruvadi::Economy::PackOpening
{

namespace
{

void PlaceCarver(Engine::CapsuleCollider* carver, Engine::Vector3 position, Engine::Quaternion rotation, float radius)
{
    if (carver == nullptr || carver->IsDestroyed())
        return;
    // Only the radius is overwritten; the capsule's own height still limits the cut along its
    // axis.
    carver->Radius = radius;
    carver->Owner().GetTransform().SetPositionAndRotation(position, rotation);
}

} // namespace

void GameMeshController::SetFloorCarver(Engine::Vector3 floorPos, Engine::Quaternion floorRot, float radius)
{
    PlaceCarver(FloorCarver, floorPos, floorRot, radius);
}

void GameMeshController::SetWallCarver(Engine::Vector3 wallPos, Engine::Quaternion wallRot, float radius)
{
    PlaceCarver(WallCarver, wallPos, wallRot, radius);
}

void GameMeshController::SetCarveObjectsVisible(bool visible)
{
    // This has no effect on cutting: Carve does not ask whether a carver's object is active.
    for (Engine::CapsuleCollider* carver : {FloorCarver, WallCarver})
        if (carver != nullptr && !carver->IsDestroyed())
            carver->Owner().SetActive(visible);
}

void GameMeshController::SetMeshVisible(bool visible)
{
    // The flag is kept for pieces made later, so the choice can be made before the first Reset.
    m_isMeshVisible = visible;
    for (Engine::MeshRenderer* renderer : m_meshRenderers)
        ApplyMaterial(*renderer);
}

GameMeshController::CarveReport GameMeshController::Carve(bool floor, bool belowFloor, bool wall, bool behindWall)
{
    // The carvers work on copies; the meshes shown stay as they are until the result replaces them.
    std::vector<Map::TMesh> carved(m_meshes.begin(), m_meshes.end());
    CarveReport report;
    // Counted before any cut, because the wall carver sees only what the floor carver left. If the
    // floor takes 30 of 100 triangles and the wall 10 of the remaining 70, the report says 100 and
    // 40.
    for (const Map::TMesh& mesh : carved)
        report.Triangles += mesh.Triangles.size() / 3;
    const auto cut = [&](Engine::CapsuleCollider* carver, bool behind)
    {
        if (carver == nullptr || carver->IsDestroyed())
            return;
        const auto counts = CarveTools::DoCarve(*carver, behind, carved, m_scratch);
        report.Removed += counts.Removed;
        // After the swap carved holds the result, so the next cut works on it; the older list in
        // m_scratch is cleared by the next DoCarve.
        std::swap(carved, m_scratch);
    };
    if (floor)
        cut(FloorCarver, belowFloor);
    if (wall)
        cut(WallCarver, behindWall);
    // Drops the meshes left from the last swap but keeps the vector's capacity for the next carve.
    m_scratch.clear();
    m_meshes = std::move(carved);
    report.Meshes = m_meshes.size();
    m_lastCarve = report;
    UpdateMeshDisplay();
    return report;
}

void GameMeshController::Reset()
{
    // Cleared first, so without a manager or a scan the display becomes empty instead of keeping
    // the old room.
    m_meshes.clear();
    // A copy of the manager's list: the manager rebuilds its own on every scan, which must not reach what this
    // controller shows or carves.
    if (const auto* manager = Core::Singleton<Map::IMeshManager>::Get())
        if (const std::vector<Map::TMesh>* meshes = manager->Meshes())
            m_meshes.assign(meshes->begin(), meshes->end());
    UpdateMeshDisplay();
}

void GameMeshController::UpdateMeshDisplay()
{
    RebuildPieces(Root(), MeshTemplate.get(), m_meshes, /*filtersOnly=*/false, m_meshRenderers);
    for (Engine::MeshRenderer* renderer : m_meshRenderers)
        ApplyMaterial(*renderer);
}

void GameMeshController::RebuildPieces(Engine::Transform& root, const Engine::ObjectTemplate* pieceTemplate,
                                       std::vector<Map::TMesh>& meshes, bool filtersOnly,
                                       std::vector<Engine::MeshRenderer*>& renderers)
{
    // Emptied before the old pieces go, so the list names none of them even when the missing
    // template ends the rebuild early.
    renderers.clear();
    auto& runtime = root.Owner().GetRuntime();
    // The old pieces leave the root now (their destruction waits for the end of the frame), so the root holds only
    // the new pieces, each named by its place in the current list.
    const std::vector<Engine::Transform*> old = root.Children();
    // Walks a copy, because SetParent(nullptr) changes the root's own child list.
    for (Engine::Transform* child : old)
    {
        // Deactivated because the object lives until the end of the frame and would otherwise stay
        // active beside its replacement.
        child->Owner().SetActive(false);
        child->SetParent(nullptr);
        runtime.Destroy(child->Owner());
    }
    if (pieceTemplate == nullptr)
        return;
    for (std::size_t i = 0; i < meshes.size(); ++i)
    {
        Engine::GameObject& piece = pieceTemplate->Instantiate(runtime, &root);
        piece.SetName("Mesh_" + std::to_string(i));
        const auto mesh = meshes[i].ToMesh();
        if (auto* filter = piece.GetComponent<Engine::MeshFilter>())
            filter->SharedMesh = mesh;
        // The test bench stops here: its pieces' colliders and renderers keep what the template
        // gave them.
        if (filtersOnly)
            continue;
        if (auto* collider = piece.GetComponent<Engine::MeshCollider>())
            collider->SharedMesh = mesh;
        if (auto* renderer = piece.GetComponent<Engine::MeshRenderer>())
        {
            renderer->SetMesh(mesh);
            // A piece without a renderer is not listed, so a position in this list need not match
            // the number in the piece's name.
            renderers.push_back(renderer);
        }
    }
}

Engine::Transform& GameMeshController::Root() const
{
    // The root should hold nothing but pieces, since a rebuild destroys all its children; without
    // a MeshRoot that includes whatever is parented to the controller's own object.
    return MeshRoot != nullptr ? *MeshRoot : Owner().GetTransform();
}

void GameMeshController::ApplyMaterial(Engine::MeshRenderer& renderer) const
{
    renderer.SetMaterial(m_isMeshVisible ? MeshVisible : MeshOcclude);
}

} // namespace Ruvadi::Economy::PackOpening
