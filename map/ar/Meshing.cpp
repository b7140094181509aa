/*
 * Keeps a list of scan blocks fed by kit updates, a flipped mesh copy of each, and scene objects
 * made from the copies under the mesh root. Awake registers and subscribes; each update then goes
 * through OnMeshObjectsUpdated, which picks the full or the changed-blocks path and raises the
 * event. The changed-blocks path relies on m_blocks, m_meshes and m_sceneObjects having one entry
 * per block at the same index, while the full path leaves m_sceneObjects empty. Without a kit,
 * Awake may instead schedule a template room, which LateUpdate loads once.
 */
#include "map/ar/Meshing.h"

#include "arkit/ARMeshManager.h"
#include "core/Singleton.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/ar/DebugMesh.h"

#include <string>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

namespace
{

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

void Meshing::Awake()
{
    // The tokens must be taken before anything below runs, because KitMeshing() and MeshRoot()
    // treat an empty token as a dead object: until then the first returns null and the second the
    // component's own transform.
    if (m_settings.KitMeshing != nullptr)
        m_kitLife = m_settings.KitMeshing->Owner().LifeToken();
    if (m_settings.MeshRoot != nullptr)
        m_rootLife = m_settings.MeshRoot->Owner().LifeToken();

    if (auto* manager = Core::Singleton<IMeshManager>::Get()) // Get: a scene without the AR systems scans alone
        manager->SetMeshHandler(*this);
    DestroyAllMeshes();
    SetScanningEnabled(m_scanning);
    if (auto* kit = KitMeshing())
        m_kitUpdates = kit->MeshObjectsUpdated().Add([this](const Spatik::MeshObjectsUpdate& update)
                                                     { OnMeshObjectsUpdated(update); });
    else if (m_settings.AddMockRoomAtRuntime && m_settings.MockRoomTemplate != nullptr)
        m_mockRoomPending = true;
}

void Meshing::LateUpdate()
{
    if (!m_mockRoomPending)
        return;
    // Cleared before the load, so the room is loaded once although LateUpdate runs again. Awake
    // sets the flag only with a template present, hence the unchecked dereference.
    m_mockRoomPending = false;
    LoadMeshesFromPrefab(*m_settings.MockRoomTemplate);
}

void Meshing::OnDestroy()
{
    // The kit's callback captures this, so it is cut off first. The manager is cleared only if it
    // still holds this component; a newer Meshing that replaced it stays registered.
    m_kitUpdates.Dispose();
    // Get: a scene without the AR systems has no manager, and at shutdown the manager may have gone first.
    if (auto* manager = Core::Singleton<IMeshManager>::Get(); manager != nullptr && manager->MeshHandler() == this)
        manager->UnsetMeshHandler();
}

Spatik::ARMeshManager* Meshing::KitMeshing() const
{
    // The token is tested before IsDestroyed(), since the stored pointer may be followed only
    // while its object exists.
    if (m_settings.KitMeshing == nullptr || m_kitLife.expired() || m_settings.KitMeshing->IsDestroyed())
        return nullptr;
    return m_settings.KitMeshing;
}

Engine::Transform& Meshing::MeshRoot() const
{
    if (m_settings.MeshRoot != nullptr && !m_rootLife.expired())
        return *m_settings.MeshRoot;
    return Owner().GetTransform();
}

void Meshing::SetScanningEnabled(bool enabled)
{
    Engine::EngineLog::Write(Engine::LogType::Log, std::string("Setting scanning enabled - ") + BoolText(enabled));
    auto* kit = KitMeshing();
    // Without a live kit m_scanning keeps its value, so asking for scanning beside a mock room
    // does not turn ScanningEnabled() true.
    if (kit == nullptr)
        return;
    Engine::EngineLog::Write(Engine::LogType::Log, std::string("Setting scanning enabled to ") + BoolText(enabled) +
                                                       " from " + BoolText(m_scanning));
    m_scanning = enabled;
    kit->SetGenerateMeshes(enabled);
}

// Empties the root completely, including children not made here, so nothing else should be
// parented there, above all when the root is the component's own object. m_meshes is left alone:
// Meshes() returns the last copies until an update or load replaces them.
void Meshing::DestroyAllMeshes()
{
    auto& runtime = GetRuntime();
    const auto children = MeshRoot().Children(); // destroying changes the list outside a frame
    for (auto* child : children)
        runtime.Destroy(child->Owner());
    m_blocks.clear();
    m_sceneObjects.clear();
    m_filters.clear();
    m_renderers.clear();
    m_colliders.clear();
}

bool Meshing::IsAlive(const Block& block)
{
    return block.Filter != nullptr && !block.Life.expired() && !block.Filter->IsDestroyed();
}

// The changed-blocks path makes no debug meshes, and without a mesh template it would have no
// scene objects to keep, so both cases take the full path. The event is raised even when the
// update names no block.
void Meshing::OnMeshObjectsUpdated(const Spatik::MeshObjectsUpdate& update)
{
    if (m_settings.Rebuild == MeshRebuild::ChangedBlocks && !m_settings.AddDebugMeshes &&
        m_settings.MeshTemplate != nullptr)
        UpdateChangedBlocks(update);
    else
        UpdateAllBlocks(update);
    RaiseEventMeshesUpdate();
}

void Meshing::UpdateAllBlocks(const Spatik::MeshObjectsUpdate& update)
{
    m_sceneObjects.clear();
    for (auto* object : update.UpdatedBlocks)
    {
        if (object == nullptr || object->IsDestroyed())
            continue;
        const std::string& name = object->Name();
        auto known = std::find_if(m_blocks.begin(), m_blocks.end(), [&name](const Block& b) { return b.Name == name; });
        if (known != m_blocks.end())
        {
            if (!IsAlive(*known))
            {
                Engine::EngineLog::Write(Engine::LogType::Log, "Mesh filter removed from scene object for " + name);
                m_blocks.erase(known);
            }
            continue;
        }
        if (auto* filter = object->GetComponent<Engine::MeshFilter>())
            m_blocks.push_back(Block{name, filter, object->LifeToken()});
    }
    // Covers blocks the update did not name as well, so one whose object has gone drops out here
    // without an explicit removal.
    std::erase_if(m_blocks, [](const Block& block) { return !IsAlive(block); });

    std::vector<TMesh> meshes;
    meshes.reserve(m_blocks.size());
    for (const auto& block : m_blocks)
    {
        // A block without a mesh still gets an empty copy, so the copy at index i belongs to block
        // i.
        TMesh& copy = block.Filter->SharedMesh != nullptr ? meshes.emplace_back(*block.Filter->SharedMesh)
                                                          : meshes.emplace_back();
        copy.FlipVertically();
    }
    m_meshes = std::move(meshes);
    RebuildSceneObjects();
}

// Removes one block from the three parallel arrays and destroys its scene object, if any. m_meshes
// must hold a value, and a caller with its own per-block list has to erase the same index there,
// as UpdateChangedBlocks does with changed.
void Meshing::EraseBlock(std::size_t index)
{
    const auto at = static_cast<std::ptrdiff_t>(index);
    if (auto* object = m_sceneObjects[index]; object != nullptr)
        GetRuntime().Destroy(*object);
    m_blocks.erase(m_blocks.begin() + at);
    m_meshes->erase(m_meshes->begin() + at);
    m_sceneObjects.erase(m_sceneObjects.begin() + at);
}

void Meshing::UpdateChangedBlocks(const Spatik::MeshObjectsUpdate& update)
{
    // The arrays line up block by block; a first update (or one after a full rebuild) starts them afresh.
    if (!m_meshes || m_sceneObjects.size() != m_blocks.size() || m_meshes->size() != m_blocks.size())
    {
        for (auto* child : std::vector<Engine::Transform*>(MeshRoot().Children()))
            GetRuntime().Destroy(child->Owner());
        // Each block starts with an empty copy and a null scene object; the null makes the loop
        // below treat it as changed, so the whole scene is built in this one pass.
        m_meshes.emplace();
        m_meshes->resize(m_blocks.size());
        m_sceneObjects.assign(m_blocks.size(), nullptr);
    }
    std::vector<bool> changed(m_blocks.size(), false);
    for (auto* object : update.UpdatedBlocks)
    {
        if (object == nullptr || object->IsDestroyed())
            continue;
        const std::string& name = object->Name();
        auto known = std::find_if(m_blocks.begin(), m_blocks.end(), [&name](const Block& b) { return b.Name == name; });
        if (known != m_blocks.end())
        {
            const auto index = static_cast<std::size_t>(known - m_blocks.begin());
            if (!IsAlive(*known))
            {
                Engine::EngineLog::Write(Engine::LogType::Log, "Mesh filter removed from scene object for " + name);
                EraseBlock(index);
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(index));
            }
            else
                changed[index] = true;
            continue;
        }
        if (auto* filter = object->GetComponent<Engine::MeshFilter>())
        {
            m_blocks.push_back(Block{name, filter, object->LifeToken()});
            m_meshes->emplace_back();
            m_sceneObjects.push_back(nullptr);
            changed.push_back(true);
        }
    }
    // Going from the back keeps unvisited indexes valid: with blocks 0, 1, 2 and block 1 dead,
    // erasing 1 moves block 2 to place 1, which is already checked, and 0 is still 0.
    for (std::size_t i = m_blocks.size(); i-- > 0;)
        if (!IsAlive(m_blocks[i]))
        {
            EraseBlock(i);
            changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
        }

    // The component lists are refilled in block order, by MakeSceneObject for remade blocks and by
    // ListSceneParts for kept ones, so no parts of objects replaced here stay listed.
    m_filters.clear();
    m_renderers.clear();
    m_colliders.clear();
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
    {
        if (changed[i] || m_sceneObjects[i] == nullptr)
        {
            const auto& source = m_blocks[i].Filter->SharedMesh;
            (*m_meshes)[i] = source != nullptr ? TMesh(*source) : TMesh();
            (*m_meshes)[i].FlipVertically();
            if (auto* old = m_sceneObjects[i])
                GetRuntime().Destroy(*old);
            m_sceneObjects[i] = MakeSceneObject(i);
        }
        else
        {
            // Names follow the place, not the block: once block 0 is erased, the object called
            // Mesh_1 becomes Mesh_0 with its mesh untouched.
            m_sceneObjects[i]->SetName("Mesh_" + std::to_string(i));
            ListSceneParts(*m_sceneObjects[i]);
        }
    }
    // The scene objects keep the blocks' order, as a full rebuild lays them out.
    for (std::size_t i = 0; i < m_sceneObjects.size(); ++i)
        if (m_sceneObjects[i] != nullptr && m_sceneObjects[i]->GetTransform().GetSiblingIndex() != static_cast<int>(i))
            m_sceneObjects[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

// Needs (*m_meshes)[index] to be filled already. Filter, renderer and collider share the one mesh
// built from the copy, and the stored look and collision setting are applied at once, so a new
// object matches those already in the scene. Parts the template lacks are skipped.
Engine::GameObject* Meshing::MakeSceneObject(std::size_t index)
{
    if (m_settings.MeshTemplate == nullptr)
        return nullptr;
    Engine::GameObject& object = m_settings.MeshTemplate->Instantiate(GetRuntime(), &MeshRoot());
    object.SetName("Mesh_" + std::to_string(index));
    auto mesh = (*m_meshes)[index].ToMesh();
    if (auto* filter = object.GetComponent<Engine::MeshFilter>())
        filter->SharedMesh = mesh;
    if (auto* renderer = object.GetComponent<Engine::MeshRenderer>())
    {
        renderer->SetMesh(mesh);
        ApplyMode(*renderer);
    }
    if (auto* collider = object.GetComponent<Engine::MeshCollider>())
    {
        collider->SharedMesh = mesh;
        collider->SetEnabled(m_collision);
    }
    ListSceneParts(object);
    return &object;
}

void Meshing::ListSceneParts(Engine::GameObject& object)
{
    if (auto* filter = object.GetComponent<Engine::MeshFilter>())
        m_filters.push_back(filter);
    if (auto* renderer = object.GetComponent<Engine::MeshRenderer>())
        m_renderers.push_back(renderer);
    if (auto* collider = object.GetComponent<Engine::MeshCollider>())
        m_colliders.push_back(collider);
}

void Meshing::RebuildSceneObjects()
{
    auto& runtime = GetRuntime();
    Engine::Transform& root = MeshRoot();
    const auto children = root.Children();
    for (auto* child : children)
        runtime.Destroy(child->Owner());
    if (!m_meshes)
        return;
    if (m_settings.MeshTemplate != nullptr)
    {
        m_filters.clear();
        m_renderers.clear();
        m_colliders.clear();
        for (std::size_t i = 0; i < m_meshes->size(); ++i)
            MakeSceneObject(i);
    }
    if (m_settings.AddDebugMeshes && m_settings.DebugMeshTemplate != nullptr)
    {
        for (std::size_t i = 0; i < m_meshes->size(); ++i)
        {
            Engine::GameObject& object = m_settings.DebugMeshTemplate->Instantiate(runtime, &root);
            object.SetName("DebugMesh_" + std::to_string(i));
            if (auto* debug = object.GetComponent<DebugMesh>())
                debug->Init((*m_meshes)[i]);
        }
    }
}

// Hidden leaves the material as it is; the other two modes set theirs when they switch the
// renderer on.
void Meshing::ApplyMode(Engine::MeshRenderer& renderer) const
{
    switch (m_mode)
    {
    case VisualisationMode::Hidden:
        renderer.SetEnabled(false);
        return;
    case VisualisationMode::Occlude:
        renderer.SetEnabled(true);
        renderer.SetMaterial(m_settings.OcclusionMaterial);
        return;
    case VisualisationMode::Visible:
        renderer.SetEnabled(true);
        renderer.SetMaterial(m_settings.VisibleMaterial);
        return;
    }
    renderer.SetEnabled(false); // a value outside the modes shows nothing
}

void Meshing::SetVisualisationMode(VisualisationMode mode)
{
    m_mode = mode;
    for (auto* renderer : m_renderers)
        if (!renderer->IsDestroyed())
            ApplyMode(*renderer);
}

void Meshing::SetCollisionEnabled(bool enabled)
{
    m_collision = enabled;
    for (auto* collider : m_colliders)
        if (!collider->IsDestroyed())
            collider->SetEnabled(enabled);
}

// The room instance is only a source: its meshes, inactive ones included, are copied without the
// flip kit blocks get, and RebuildSceneObjects then destroys it with everything else under the
// root. The copies must therefore be taken before that call. As DestroyAllMeshes has emptied
// m_blocks, a later kit update replaces the room instead of adding to it.
void Meshing::LoadMeshesFromPrefab(const Engine::ObjectTemplate& prefab)
{
    DestroyAllMeshes();
    Engine::GameObject& room = prefab.Instantiate(GetRuntime(), &MeshRoot());
    std::vector<TMesh> meshes;
    for (auto* filter : room.GetComponentsInChildren<Engine::MeshFilter>(Engine::IncludeInactive::Yes))
        if (filter->SharedMesh != nullptr)
            meshes.emplace_back(*filter->SharedMesh);
    m_meshes = std::move(meshes);
    m_sceneObjects.clear();
    RebuildSceneObjects();
    RaiseEventMeshesUpdate();
}

} // namespace Ruvadi::Map::AR
