#pragma once
// The AR scene's own copy of the scanned room mesh: it shows the copy as pieces under its mesh root (one instance of
// its piece template per mesh, named "Mesh_{i}", in the visible or the occluding material) and carves it with its
// two capsule carvers when the stage asks. The copy is taken from the mesh manager by Reset; carving replaces it
// with carved copies and rebuilds every piece, so nothing it shows or lists outlives the list it was made from.
// Main thread only.
//
//     controller.Reset();                                        // the room as scanned
//     controller.SetFloorCarver(beacon.Position(), beacon.Rotation(), 0.6f);
//     const auto counts = controller.Carve(true, true, false, false);

#include "economy/packopening/CarveTools.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "map/api/TMesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class CapsuleCollider;
class Material;
class MeshRenderer;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class GameMeshController final : public Engine::Component
{
public:
    // Set in the scene: the cutting shapes (their objects' poses place them), the piece template (a mesh filter, a
    // mesh renderer and a mesh collider are each filled when present), the parent of the pieces (the controller's
    // own object when none) and the two materials.
    Engine::CapsuleCollider* FloorCarver = nullptr;
    Engine::CapsuleCollider* WallCarver = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> MeshTemplate;
    Engine::Transform* MeshRoot = nullptr;
    std::shared_ptr<Engine::Material> MeshVisible;
    std::shared_ptr<Engine::Material> MeshOcclude;

    // What the last carve did, summed over both carvers: the room's triangles before, how many went, and the
    // meshes left.
    struct CarveReport
    {
        std::size_t Triangles = 0;
        std::size_t Removed = 0;
        std::size_t Meshes = 0;
    };

    // A carver's world pose and radius; a missing carver is skipped.
    void SetFloorCarver(Engine::Vector3 floorPos, Engine::Quaternion floorRot, float radius);
    void SetWallCarver(Engine::Vector3 wallPos, Engine::Quaternion wallRot, float radius);
    // Activates or deactivates both carvers' objects.
    void SetCarveObjectsVisible(bool visible);
    void SetMeshVisible(bool visible);
    [[nodiscard]] bool IsMeshVisible() const { return m_isMeshVisible; }

    // Carves copies of the current meshes: with the floor carver when `floor` (removing what lies below the floor
    // plane when `belowFloor`), then with the wall carver when `wall` (behind the wall when `behindWall`); the result
    // replaces the meshes and the display is rebuilt. A carver asked for but not set is skipped.
    CarveReport Carve(bool floor, bool belowFloor, bool wall, bool behindWall);
    // The meshes of the mesh manager (none without one or before its first scan), shown afresh.
    void Reset();
    // Rebuilds the pieces from the current meshes: the old pieces leave the root at once and are destroyed.
    void UpdateMeshDisplay();

    [[nodiscard]] const std::vector<Map::TMesh>& Meshes() const { return m_meshes; }

    // Replaces the children of `root` with one instance of the template per mesh, named "Mesh_{i}": the old children
    // leave the root at once (and are destroyed at the end of the frame). Each piece's mesh filter gets the mesh's
    // engine mesh; unless `filtersOnly`, so do its mesh collider and its mesh renderer, which is listed in
    // `renderers`. What the controller and the authoring test bench both show the room with.
    static void RebuildPieces(Engine::Transform& root, const Engine::ObjectTemplate* pieceTemplate,
                              std::vector<Map::TMesh>& meshes, bool filtersOnly,
                              std::vector<Engine::MeshRenderer*>& renderers);
    [[nodiscard]] const std::vector<Engine::MeshRenderer*>& MeshRenderers() const { return m_meshRenderers; }
    [[nodiscard]] const CarveReport& LastCarve() const { return m_lastCarve; }

private:
    [[nodiscard]] Engine::Transform& Root() const;
    void ApplyMaterial(Engine::MeshRenderer& renderer) const;

    std::vector<Map::TMesh> m_meshes;
    std::vector<Map::TMesh> m_scratch;
    std::vector<Engine::MeshRenderer*> m_meshRenderers;
    CarveReport m_lastCarve;
    bool m_isMeshVisible = false;
};

} // namespace Ruvadi::Economy::PackOpening
