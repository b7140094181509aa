#pragma once
// The kit's room meshing, as a component: while GenerateMeshes is on, the kit keeps one child object per scanned
// block (named by the block, with a MeshFilter holding the block's mesh) and raises MeshObjectsUpdated with the
// blocks a scan changed; while it is off, scans are dropped and nothing is raised. Blocks come from the kit's
// control (SpatikControl::ScanBlocks) in the stand-in. Main thread only.

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Mesh;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Spatik
{

// The blocks a scan changed, one object each, and the colliders it changed (none in the stand-in).
struct MeshObjectsUpdate
{
    std::vector<Ruvadi::Engine::GameObject*> UpdatedBlocks;
    std::vector<Ruvadi::Engine::GameObject*> UpdatedColliders;
};

// One block of a scan: its name and its mesh as the device built it.
struct MeshBlockScan
{
    std::string Name;
    std::shared_ptr<Ruvadi::Engine::Mesh> Mesh;
};

class ARMeshManager final : public Ruvadi::Engine::Component
{
public:
    [[nodiscard]] bool GenerateMeshes() const { return m_generate; }
    void SetGenerateMeshes(bool generate) { m_generate = generate; }

    [[nodiscard]] ARKitEvent<const MeshObjectsUpdate&>& MeshObjectsUpdated() { return m_updated; }

    // Applies a scan: creates or updates each block's object and raises the event once with them. False, with
    // nothing changed, while meshes are not generated or when the scan holds no block.
    bool ApplyScan(const std::vector<MeshBlockScan>& blocks);

    // The block's object, or null.
    [[nodiscard]] Ruvadi::Engine::GameObject* Block(std::string_view name) const;

private:
    bool m_generate = false;
    ARKitEvent<const MeshObjectsUpdate&> m_updated;
};

} // namespace Corvane::Platform::Spatik
