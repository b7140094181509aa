#pragma once
// The map entity of a point of interest (an enemy, ally, faction or neutral base, or a construction site): the POI's
// model for the current band, chosen from an asset map that depends on the POI's type and, for the three kinds of
// base that belong to a faction, on that faction's own asset map. While it is on the map it holds a deferred
// subscription to the POI's live updates; an update that changes the POI's type, its visibility flags or a faction
// base's defender reloads its visuals. Main thread only, except the asset map's content load (AssetMapLoad).
//
//     auto& poi = root.AddComponent<PoiMapEntity>();
//     poi.SetPoiVisibilityAssetMap(PoiMapEntity::POIVisibilityAssetMap({{PoiType::NeutralBase, false, map}}));

#include "avatar/mesh/IMeshInstance.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/MapEntityBase.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class PoiMapEntity final : public MapEntityBase<Protos::ClientStaticMapObjectProto>
{
public:
    using PoiType = Protos::ClientStaticMapObjectProto::PoiTypeOneofCase;

    struct POIVisibilityAssetMapEntry
    {
        PoiType poiType = PoiType::None;
        bool isCrimeScene = false;
        std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap;
    };

    // The asset maps of the POI types that have no faction, authored on the entity's template.
    class POIVisibilityAssetMap
    {
    public:
        POIVisibilityAssetMap() = default;
        explicit POIVisibilityAssetMap(std::vector<POIVisibilityAssetMapEntry> entries) : _entries(std::move(entries))
        {
        }
        // The first entry of the type and variant; a POI without a type reads as a neutral base. Null for none.
        [[nodiscard]] std::shared_ptr<const EntityVisualThresholdAssetMap> GetAssetMap(PoiType poiType,
                                                                                       bool isCrimeScene) const;
        // A new handler over that asset map; null for none.
        [[nodiscard]] std::unique_ptr<IEntityVisualAssets> GetAssetMapHandler(PoiType poiType, bool isCrimeScene) const;

    private:
        std::vector<POIVisibilityAssetMapEntry> _entries;
    };

    // "manager.poi_map_entity", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // How many POIs the entities on the map hold a subscription of (reset at the run's end).
    [[nodiscard]] static std::size_t SubscribedPois();
    // Whether a POI update changes what the entity shows: the type, U13Visible, IsSponsored, or a faction base's
    // defending faction.
    [[nodiscard]] static bool IsPoiDataDifferent(const Protos::ClientStaticMapObjectProto& oldData,
                                                 const Protos::ClientStaticMapObjectProto& newData);
    // The faction behind a POI of a faction type; none for the other types, an empty faction id (logged at Fatal)
    // or a faction without a template.
    [[nodiscard]] static std::optional<Gmt::FactionProto>
    GetFactionProto(const Protos::ClientStaticMapObjectProto& poi);

    void SetPoiVisibilityAssetMap(POIVisibilityAssetMap assetMap) { _poiVisibilityAssetMap = std::move(assetMap); }

    [[nodiscard]] const std::optional<Gmt::FactionProto>& FactionData() const { return _factionData; }
    // The model shown now; null for none.
    [[nodiscard]] Engine::GameObject* PoiInstance() const;

    // Every POI takes its bands from the POI settings.
    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;
    void Created(MapEntityKind entityType, const MapEntityRecord& data) override;
    void Updated(MapEntityKind entityType, const MapEntityRecord& data) override;

protected:
    [[nodiscard]] std::string_view KindClassName() const override { return "PoiMapEntity"; }
    void HandleDestroy() override;
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    [[nodiscard]] std::string AssetMapAddress() const override;
    void UnloadVisuals() override;
    void InitEntity() override;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override;
    [[nodiscard]] bool IsMatchingEntity(const MapEntityRecord& otherEntity) const override;
    void TryConfigureRarityVisuals() override {}

private:
    void DestroyPoiInstance();
    void DropSubscription();

    POIVisibilityAssetMap _poiVisibilityAssetMap;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _poiInstance;
    const Engine::Object* m_poiInstanceVisual = nullptr; // the loaded visual _poiInstance was made from
    std::optional<Gmt::FactionProto> _factionData;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
    bool m_subscribed = false;
};

// The POI entity's template: the entity over the table, its visuals parent and tap collider.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakePoiEntityTemplate(PoiMapEntity::POIVisibilityAssetMap table);

} // namespace Ruvadi::Map::Entities
