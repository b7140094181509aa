#pragma once
// The AR room scan in the scene: collects the kit's mesh blocks into mesh copies (TMesh, mirrored into the scene's
// up axis), rebuilds one scene mesh object per copy under the mesh root in the chosen look (visible, occluding,
// hidden) with optional colliders, and raises EventMeshesUpdated on every change. Registers itself with
// IMeshManager when it is created and unregisters when it goes. Main thread only.
//
//     MeshingSettings settings;
//     settings.KitMeshing = &kit;
//     auto& meshing = object.AddComponent<Meshing>(settings);
//     Core::Singleton<IMeshManager>::Require().SetScanningEnabled(true);

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"
#include "map/api/IMeshManager.h"
#include "map/api/TMesh.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Spatik
{
class ARMeshManager;
struct MeshObjectsUpdate;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Engine
{
class GameObject;
class Material;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

// How a block update reaches the scene: every copy and scene mesh made afresh, or only those of the blocks the update
// names, the others kept as they are (the default: the same meshes and names, at a small part of the cost).
enum class MeshRebuild
{
    AllBlocks,
    ChangedBlocks,
};

// What the scene sets on the component before it starts.
struct MeshingSettings
{
    // The kit's meshing component; none: no device scan (the mock room may stand in for it).
    Corvane::Platform::Spatik::ARMeshManager* KitMeshing = nullptr;
    // Where the scene meshes go; none: under the component's own object.
    Engine::Transform* MeshRoot = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> MeshTemplate;
    std::shared_ptr<Engine::Material> VisibleMaterial;
    std::shared_ptr<Engine::Material> OcclusionMaterial;
    // Without a device scan, the mock room's meshes are loaded at the end of the first frame.
    bool AddMockRoomAtRuntime = true;
    std::shared_ptr<const Engine::ObjectTemplate> MockRoomTemplate;
    bool AddDebugMeshes = false;
    std::shared_ptr<const Engine::ObjectTemplate> DebugMeshTemplate;
    // Debug meshes are always rebuilt with all blocks.
    MeshRebuild Rebuild = MeshRebuild::ChangedBlocks;
};

class Meshing final : public Engine::Component
{
public:
    explicit Meshing(MeshingSettings settings = {}) : m_settings(std::move(settings)) {}

    void SetScanningEnabled(bool enabled);
    [[nodiscard]] bool ScanningEnabled() const { return m_scanning; }
    // Null before the first update.
    [[nodiscard]] const std::vector<TMesh>* Meshes() const { return m_meshes ? &*m_meshes : nullptr; }
    [[nodiscard]] const std::vector<Engine::MeshRenderer*>& MeshRenderers() const { return m_renderers; }
    [[nodiscard]] const std::vector<Engine::MeshCollider*>& MeshColliders() const { return m_colliders; }
    void SetVisualisationMode(VisualisationMode mode);
    [[nodiscard]] VisualisationMode GetVisualisationMode() const { return m_mode; }
    void SetCollisionEnabled(bool enabled);
    [[nodiscard]] bool CollisionEnabled() const { return m_collision; }
    void LoadMeshesFromPrefab(const Engine::ObjectTemplate& prefab);
    void RaiseEventMeshesUpdate() const { m_meshesUpdated.Raise(); }
    void DestroyAllMeshes();

    [[nodiscard]] Corvane::Platform::Spatik::ARKitEvent<>& EventMeshesUpdated() { return m_meshesUpdated; }
    [[nodiscard]] Engine::Transform& MeshRoot() const;

    // The kit's block update (also what the kit's event calls).
    void OnMeshObjectsUpdated(const Corvane::Platform::Spatik::MeshObjectsUpdate& update);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Block
    {
        std::string Name;
        Engine::MeshFilter* Filter = nullptr;
        std::weak_ptr<const void> Life; // the filter's object
    };

    [[nodiscard]] static bool IsAlive(const Block& block);
    void UpdateAllBlocks(const Corvane::Platform::Spatik::MeshObjectsUpdate& update);
    void UpdateChangedBlocks(const Corvane::Platform::Spatik::MeshObjectsUpdate& update);
    void RebuildSceneObjects();
    // One block's scene mesh object from its copy, named for its place; null without a mesh template.
    Engine::GameObject* MakeSceneObject(std::size_t index);
    void ListSceneParts(Engine::GameObject& object);
    void EraseBlock(std::size_t index);
    void ApplyMode(Engine::MeshRenderer& renderer) const;
    [[nodiscard]] Corvane::Platform::Spatik::ARMeshManager* KitMeshing() const;

    MeshingSettings m_settings;
    std::weak_ptr<const void> m_kitLife;
    std::weak_ptr<const void> m_rootLife;
    std::optional<std::vector<TMesh>> m_meshes;
    std::vector<Block> m_blocks; // in the order the blocks first arrived
    // With MeshRebuild::ChangedBlocks: each block's scene object, in the blocks' order.
    std::vector<Engine::GameObject*> m_sceneObjects;
    std::vector<Engine::MeshFilter*> m_filters;
    std::vector<Engine::MeshRenderer*> m_renderers;
    std::vector<Engine::MeshCollider*> m_colliders;
    VisualisationMode m_mode = VisualisationMode::Hidden;
    bool m_collision = true;
    bool m_scanning = false;
    bool m_mockRoomPending = false;
    Corvane::Platform::Spatik::ARKitEvent<> m_meshesUpdated;
    Corvane::Platform::Spatik::ARSubscription m_kitUpdates;
};

} // namespace Ruvadi::Map::AR
