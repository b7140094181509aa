#pragma once
// The authoring test bench of the stage carving (development builds only): shows the scanned room as the meshing
// component holds it (through the mesh manager it registered with) and cuts it with the floor carver alone, taking
// away what lies below the floor plane exactly when a wall carver is assigned. Main thread only.

#include "engine/Component.h"
#include "map/api/TMesh.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class CapsuleCollider;
class MeshRenderer;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class CarveTest final : public Engine::Component
{
public:
    std::shared_ptr<const Engine::ObjectTemplate> MeshTemplate;
    Engine::Transform* MeshRoot = nullptr; // the bench's own object when none
    Engine::CapsuleCollider* FloorCarver = nullptr;
    Engine::CapsuleCollider* WallCarver = nullptr;

    void ResetMesh();
    void CarveMesh();
    void UpdateMeshDisplay();

    [[nodiscard]] const std::vector<Map::TMesh>& Meshes() const { return m_meshes; }

private:
    std::vector<Map::TMesh> m_meshes;
    std::vector<Engine::MeshRenderer*> m_unused;
};

} // namespace Ruvadi::Economy::PackOpening
