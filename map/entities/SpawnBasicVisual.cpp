/*
 * Loads one template object for a spawn, places a single instance of it and gives both back. Load
 * stores the address and starts the list, Place looks the object up in that list under the same
 * address, and Unload destroys the instance and releases the list. LoadList and ReleaseList do the
 * list handling on a slot the caller owns, so entities can use them for their other assets too.
 */
#include "map/entities/SpawnBasicVisual.h"

#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "protocol/world/Spawns.msg.h"

namespace Ruvadi::Map::Entities
{

// The callback keeps the slot's address, so slot must be a member of owner that does not move
// while owner lives. Any list already in the slot is replaced without being unloaded or disposed,
// so release it first. A false return leaves the slot untouched.
bool SpawnBasicVisual::LoadList(Engine::WeakRef<Engine::Component> owner,
                                std::shared_ptr<Boot::Content::IAssetList>& slot, const std::string& address,
                                ListDone done)
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: no content, the defaults serve
    if (loader == nullptr || !loader->TryLookupGuid(address))
        return false;
    auto list = loader->CreateList();
    list->AddAsset(address);
    // Held before the load starts: a load that completes within the call finds its list in place.
    slot = list;
    // Weak, so the callback does not keep alive a list its owner has already let go.
    std::weak_ptr<Boot::Content::IAssetList> weakList = list;
    list->Load().OnCompleted(
        [owner, weakList, member = &slot, done = std::move(done)](const auto&)
        {
            const auto held = weakList.lock();
            // The slot belongs to the owner: it is read only while the owner lives.
            if (owner.Get() == nullptr || held == nullptr || *member != held)
                return;
            done(*held);
        });
    return true;
}

void SpawnBasicVisual::ReleaseList(std::shared_ptr<Boot::Content::IAssetList>& slot)
{
    if (slot == nullptr)
        return;
    if (slot->IsLoaded())
        slot->Unload();
    else
        slot->Dispose();
    // Emptying the slot makes a second release do nothing and lets a late completion see that its
    // list was given up.
    slot.reset();
}

SpawnBasicVisual::LoadStart SpawnBasicVisual::Load(Engine::WeakRef<Engine::Component> owner,
                                                   const Protos::Gmt::SpawnVisualReferenceProto& reference,
                                                   std::function<void(bool loaded)> done)
{
    using Kind = Protos::Gmt::SpawnVisualReferenceProto::VisualObjectOneofCase;
    if (reference.VisualObjectCase() != Kind::VisualObjectBasicPrefab ||
        reference.VisualObjectBasicPrefab().U3DRefPrefab.empty())
        return LoadStart::Skipped;
    m_address = reference.VisualObjectBasicPrefab().U3DRefPrefab;
    const bool loading = LoadList(owner, m_list, m_address,
                                  [done = std::move(done)](Boot::Content::IAssetList& list) { done(list.IsLoaded()); });
    // A list that took no asset also counts as Failed, yet it stays in m_list, so Held() is true
    // until Unload.
    return loading && m_list->AssetCount() > 0 ? LoadStart::Loading : LoadStart::Failed;
}

bool SpawnBasicVisual::Place(Engine::Runtime& runtime, Engine::Transform* parent)
{
    const auto* made = m_list != nullptr ? m_list->GetAsset<Engine::ObjectTemplate>(m_address) : nullptr;
    if (made == nullptr || parent == nullptr)
        return false;
    // Reached only once the new object is known to be available, so a failed call leaves the
    // earlier instance standing.
    if (auto* old = m_instance.Get())
        runtime.Destroy(*old);
    auto& placed = made->Instantiate(runtime, parent, Engine::InstantiateSpace::KeepLocalPose);
    placed.GetTransform().LocalPosition = Engine::Vector3{};
    m_instance = &placed;
    return true;
}

void SpawnBasicVisual::Unload(Engine::Runtime& runtime)
{
    // The instance goes before the list that holds the template it was made from.
    if (auto* placed = m_instance.Get())
        runtime.Destroy(*placed);
    m_instance.Reset();
    ReleaseList(m_list);
}

} // namespace Ruvadi::Map::Entities
