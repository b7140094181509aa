/*
 * Keeps a private copy of the room's meshes that is filled by a reset, cut by each carve and shown
 * after both, so cuts add up until the next reset.
 */
#include "economy/packopening/CarveTest.h"

#include "core/Singleton.h"
#include "economy/packopening/CarveTools.h"
#include "economy/packopening/GameMeshController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "map/api/IMeshManager.h"

namespace Ruvadi::Economy::PackOpening
{

void CarveTest::ResetMesh()
{
    m_meshes.clear();
    if (const auto* meshes = Core::Singleton<Map::IMeshManager>::Require().Meshes())
        m_meshes.assign(meshes->begin(), meshes->end());
    UpdateMeshDisplay();
}

void CarveTest::CarveMesh()
{
    if (FloorCarver == nullptr || FloorCarver->IsDestroyed())
        return;
    std::vector<Map::TMesh> carved;
    // The result goes to a second list because DoCarve empties its output before it reads its
    // input.
    static_cast<void>(CarveTools::DoCarve(*FloorCarver, WallCarver != nullptr, m_meshes, carved));
    m_meshes = std::move(carved);
    UpdateMeshDisplay();
}

void CarveTest::UpdateMeshDisplay()
{
    Engine::Transform& root = MeshRoot != nullptr ? *MeshRoot : Owner().GetTransform();
    // With filtersOnly set, m_unused comes back empty; it only fills the parameter.
    GameMeshController::RebuildPieces(root, MeshTemplate.get(), m_meshes, /*filtersOnly=*/true, m_unused);
}

} // namespace Ruvadi::Economy::PackOpening
