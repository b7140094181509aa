#pragma once
// The live models of one avatar collectable (or of the base body's own parts): its part template lists the
// addresses of object templates, each of which becomes one Part. When the collectable's models cannot be loaded,
// the avatar settings' default models of the part's type are loaded instead. Owned by one avatar instance, loaded
// once and released once; logs on "avatar2.instance". Main thread only.
//
//     auto set = std::make_unique<PartSet>(instance);
//     set->LoadAndInstantiateAsync("AVCO_FieldVest").OnCompleted([](const auto& done) { bool ok = done.Result(); });

#include "avatar/Part.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/heroes/AvatarPart.msg.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Avatar
{

class PartSet
{
public:
    // What an asynchronous load ends with: Succeeded with this set when at least one part was made, Succeeded with
    // null when the load failed, Failed with the text of an unexpected error.
    using Load = Engine::AsyncOperationHandle<PartSet>;

    explicit PartSet(AvatarInstance& owner);
    PartSet(const PartSet&) = delete;
    PartSet& operator=(const PartSet&) = delete;
    ~PartSet();

    // From templates the caller holds; the set keeps its own copy of the list.
    bool LoadAndInstantiateSync(const std::vector<Engine::GameObject*>& templates);
    Load LoadAndInstantiateAsync(std::string id);
    Load LoadFallback();
    bool CreateParts();
    void Release();

    void SetMeshActive(bool active);
    void ApplyWeights();
    void ApplyColors();

    [[nodiscard]] bool Overlaps(std::span<const RegionData> regions) const;
    [[nodiscard]] bool Overlaps(const PartSet& other) const;
    [[nodiscard]] bool Overlaps(const RegionData& region) const;

    [[nodiscard]] const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    // Null after release (and when the owner was gone at construction).
    [[nodiscard]] std::vector<std::unique_ptr<Part>>* Parts() { return m_parts ? &*m_parts : nullptr; }
    [[nodiscard]] const std::vector<std::unique_ptr<Part>>* Parts() const { return m_parts ? &*m_parts : nullptr; }
    [[nodiscard]] bool IsReleased() const { return m_released; }

private:
    Load Finish(bool loaded);

    std::string m_id;
    std::optional<std::vector<std::unique_ptr<Part>>> m_parts;
    std::vector<Engine::GameObject*> _templates;
    std::shared_ptr<Boot::Content::IAssetList> _assetList;
    AvatarInstance* _owner;
    std::weak_ptr<const void> m_ownerLife;
    std::optional<Protos::Gmt::AvPartProto> _proto;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // a load completing after the set is gone sees it expired
    bool m_released = false;
};

} // namespace Ruvadi::Avatar
