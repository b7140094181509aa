#pragma once
// The map entity of an encounter spawn whose encounter is a rift rescue: the visual of its band from the rift
// rescues' asset map, to which the rarity's own object is added for the four nearer bands the map leaves empty,
// tinted by the spawn's rarity; the model asset of the faction behind the rift, loaded before the entity counts as
// loaded (the default faction's when the rift's own has none); and the band passed on to the active state machines
// among its children. A tap acts on it only from NEAR. The faction model is one asset, held by its own content load
// (what a one-address asset list would hold) until the visuals unload. Main thread only.
//
//     auto& rift = root.AddComponent<RiftRescueMapEntity>();
//     rift.SetAssetMap(riftVisuals);

#include "engine/AsyncOperationHandle.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/MapEntityBase.h"
#include "protocol/heroes/RarityData.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class RiftRescueMapEntity final : public MapEntityBase<Protos::EncounterSpawnProto>
{
public:
    static constexpr std::string_view FACTION_PREFIX = "Fac_";
    static constexpr std::string_view DEFAULT_FACTION = "Dunmere";

    // "Map.Spawn.MapRiftRescue", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // The rarity data of a rarity in "rarity_map": none when the map, the rarity's pair or its data is missing.
    [[nodiscard]] static std::optional<Protos::Gmt::RarityDataProto> FindRarityData(Protos::Gmt::RarityType rarity);

    RiftRescueMapEntity();
    ~RiftRescueMapEntity() override;

    void SetAssetMap(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap) { _assetMap = std::move(assetMap); }

    // What the faction load found: the faction tried last and its loaded model asset (null for none).
    [[nodiscard]] const std::string& FactionEntityId() const { return _factionEntityId; }
    [[nodiscard]] const Engine::Object* FactionAssembler() const { return _factionAssembler; }

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;
    [[nodiscard]] bool IsInteractionAvailable() override;

protected:
    [[nodiscard]] std::string_view KindClassName() const override { return "RiftRescueMapEntity"; }
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    [[nodiscard]] std::unique_ptr<IEntityVisualAssets>
    CreateEntityVisibilityAssetMapHandler(const std::shared_ptr<const IEntityVisualAssetMap>& assetMap) override;
    void StartLoading() override;
    bool LoadVisuals() override;
    [[nodiscard]] bool HasFinishedLoading() const override;
    void UnloadVisuals() override;
    void InitEntity() override;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override;
    void TryConfigureRarityVisuals() override;

private:
    void LoadFactionAsset();
    void OnFactionAssetLoaded();

    bool _finishedLoading = false;
    std::shared_ptr<const EntityVisualThresholdAssetMap> _assetMap;
    std::string _factionEntityId;
    std::string _factionAddress;
    const Engine::Object* _factionAssembler = nullptr;
    // The faction model's load; none before the first load of a cycle and after its release.
    std::shared_ptr<Engine::AsyncOperationHandle<Engine::Object>> _factionAssetList;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
    // The faction load's completion finds this expired once the entity is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The rift rescue entity's template over the rift rescues' asset map (none: no visual of its own).
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeRiftRescueEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap);

} // namespace Ruvadi::Map::Entities
