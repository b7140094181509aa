#pragma once
// The map entity of an encounter spawn whose encounter is a heroic choice: the visual of its band, a label over it
// with the heroic choice's text, and the band passed on to every state machine among its children (inactive ones
// included, collected once). Any spawn its builder hands it is taken; a spawn taken in again always reloads the
// visuals. The state machines are held weakly and collected again when the visual shown changes, so a visual's own
// machines are told too and none that went with an unloaded visual is touched. Main thread only.
//
//     auto& choice = root.AddComponent<HeroicChoiceMapEntity>();
//     choice.SetAssetMap(assetMap);
//     choice.SetLabelText(&label);

#include "engine/TextMesh.h"
#include "engine/WeakRef.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/MapEntityBase.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class HeroicChoiceMapEntity final : public MapEntityBase<Protos::EncounterSpawnProto>
{
public:
    // The label's text key.
    static constexpr std::string_view HeroicChoiceMapUILabelLocsKey = "UI.HeroicChoice.Label_txt";

    // "map.heroic_choice", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Authored by the template.
    void SetAssetMap(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap) { _assetMap = std::move(assetMap); }
    void SetLabelText(Engine::TextMesh* label) { _labelText = label; }

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;

protected:
    [[nodiscard]] std::string_view KindClassName() const override { return "HeroicChoiceMapEntity"; }
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    void InitEntity() override;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind /*entityType*/, const MapEntityRecord& /*data*/) const override
    {
        return true;
    }
    [[nodiscard]] bool IsMatchingEntity(const MapEntityRecord& /*otherEntity*/) const override { return false; }
    void TryConfigureRarityVisuals() override {}

private:
    std::vector<Engine::WeakRef<VisibilityThresholdStateMachine>> _visibilityThresholdStateMachines;
    std::uint64_t m_machinesCollectedFor = 0; // the visual instance they were collected with; 0: none
    Engine::TextMesh* _labelText = nullptr;
    std::shared_ptr<const EntityVisualThresholdAssetMap> _assetMap;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
};

// The heroic choice entity's template over the heroic choices' asset map, with its label 3 m above the ground.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeHeroicChoiceEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap);

} // namespace Ruvadi::Map::Entities
