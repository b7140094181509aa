#pragma once
// The basic template object a spawn's visual references may name (a `VisualObjectBasicPrefab` reference), for the
// encounter entities that show a spawn's models (the combat encounter and the quest giver): at most one per load
// cycle, loaded through the content's asset lists, placed under the entity's visuals parent once the entity's own
// load is over, and released with the entity's visuals. Also the asset-list load those entities use for their
// other single assets (the idle configurations). Owned by one entity; main thread only.
//
//     if (!m_basic.Held())
//         m_basic.Load(self, reference, [this](bool loaded) { ... });
//     m_basic.Place(GetRuntime(), VisualsParent());
//     m_basic.Unload(GetRuntime());

#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Engine
{
class Component;
class GameObject;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Protos::Gmt
{
class SpawnVisualReferenceProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Map::Entities
{

class SpawnBasicVisual
{
public:
    using ListDone = std::function<void(Boot::Content::IAssetList&)>;

    // Starts loading the one address into slot; done runs with the list when it completes while the owner lives and
    // slot still holds that list (an entity that unloaded or went meanwhile hears nothing). False without an asset
    // loader or when the content has no such address: nothing is held then.
    static bool LoadList(Engine::WeakRef<Engine::Component> owner, std::shared_ptr<Boot::Content::IAssetList>& slot,
                         const std::string& address, ListDone done);
    // Unloads a list that finished loading, disposes one that did not, and forgets it.
    static void ReleaseList(std::shared_ptr<Boot::Content::IAssetList>& slot);

    enum class LoadStart
    {
        Skipped, // the reference names no template object
        Loading, // done runs once the list has loaded (true) or failed (false)
        Failed,  // the content cannot load it: nothing will come
    };
    // Starts loading the reference's template object.
    LoadStart Load(Engine::WeakRef<Engine::Component> owner, const Protos::Gmt::SpawnVisualReferenceProto& reference,
                   std::function<void(bool loaded)> done);
    // A load was started this cycle (whether it succeeded or not).
    [[nodiscard]] bool Held() const { return m_list != nullptr; }
    [[nodiscard]] const std::string& Address() const { return m_address; }
    // Instantiates the loaded object under parent at local position zero; false when the list holds no such object
    // (or there is no parent), and nothing is placed.
    bool Place(Engine::Runtime& runtime, Engine::Transform* parent);
    // The placed object, or null.
    [[nodiscard]] Engine::GameObject* Instance() const { return m_instance.Get(); }
    // Destroys the placed object and releases the list; the next cycle starts from nothing.
    void Unload(Engine::Runtime& runtime);

private:
    std::string m_address;
    std::shared_ptr<Boot::Content::IAssetList> m_list;
    Engine::ObjectRef m_instance;
};

} // namespace Ruvadi::Map::Entities
