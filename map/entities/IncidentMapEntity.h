#pragma once
// The map entity of an incident spawn: the incident's band visual, the icon of the skill the incident tests (hidden
// for a quick-collect incident) and a difficulty plate (green, "EASY", for every incident). It has no distance
// thresholds of its own, so it stays in the default band and its hero place stays hidden; no hero model is made on
// the map. No source sends incident spawns yet; the entity is complete for one that does. Main thread only.
//
//     auto& incident = root.AddComponent<IncidentMapEntity>();
//     incident.SetSkillType(&skillIcon);

#include "core/LogGroup.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "map/entities/MapEntityBase.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/world/Incident.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class SpriteRenderer;
class TextMesh;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class EntityVisualThresholdAssetMap;

class IncidentMapEntity final : public MapEntityBase<Protos::IncidentSpawnProto>
{
public:
    static constexpr std::string_view SKILL_UI_PREFIX = "vs_ui_icon_";
    static constexpr std::string_view DEFAULT_DIFF_TEXT = "EASY";
    static constexpr std::string_view DEFAULT_HERO_MODEL = "DefaultMapHero";
    static constexpr float kDefaultHeroMapScale = 10.0f;
    static constexpr Engine::Color kDifficultyPlateColor{0.0f, 1.0f, 0.0f, 1.0f};

    // "MapIncident", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // The icon address of the incident's skill ("vs_ui_icon_CST_MIGHT"); the bare prefix without incident data.
    [[nodiscard]] static std::string SkillIconAddress(const Protos::Gmt::IncidentDataProto* data);

    // Authored.
    void SetSkillType(Engine::SpriteRenderer* icon) { _skillType = icon; }
    void SetSkillIconParent(Engine::Transform* parent) { _skillIconParent = parent; }
    void SetDifficultyText(Engine::TextMesh* text) { _difficultyText = text; }
    void SetDifficultyPlate(Engine::SpriteRenderer* plate) { _difficultyPlate = plate; }
    void SetHeroParent(Engine::Transform* parent) { _heroParent = parent; }
    void SetHeroMapScale(float scale) { _heroMapScale = scale; }
    void SetDoRotateHeroTowardsPlayer(bool rotate) { _doRotateHeroTowardsPlayer = rotate; }
    void SetHeroHalfRotationSecs(float seconds) { _heroHalfRotationSecs = seconds; }
    void SetHeroRotationEase(Engine::Ease ease) { _heroRotationEase = ease; }
    void SetAssetMap(std::shared_ptr<const IEntityVisualAssetMap> assetMap) { _assetMap = std::move(assetMap); }

    // No thresholds: the default band for an entity without settings.
    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return nullptr;
    }
    void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) override;

    // The skill icon loads started (once per object: reloads after an unload do not load it again).
    [[nodiscard]] int SkillIconLoads() const { return m_skillIconLoads; }
    [[nodiscard]] const std::optional<Protos::Gmt::IncidentDataProto>& IncidentData() const
    {
        return _incidentDataProto;
    }

protected:
    void HandleDestroy() override;
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    bool LoadVisuals() override;
    void UnloadVisuals() override;
    void InitEntity() override;
    using MapEntityBase::IsEntityDataValid;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override;
    void TryConfigureRarityVisuals() override {}
    [[nodiscard]] std::string_view KindClassName() const override { return "IncidentMapEntity"; }
    [[nodiscard]] std::string KindRoadDetail() const override;

private:
    void ReleaseSkillSprite();

    Engine::SpriteRenderer* _skillType = nullptr;
    Engine::Transform* _skillIconParent = nullptr;
    Engine::TextMesh* _difficultyText = nullptr;
    Engine::SpriteRenderer* _difficultyPlate = nullptr;
    Engine::Transform* _heroParent = nullptr;
    float _heroMapScale = kDefaultHeroMapScale;
    bool _doRotateHeroTowardsPlayer = false;
    float _heroHalfRotationSecs = 1.0f;
    Engine::Ease _heroRotationEase = Engine::Ease::InOutCubic;
    std::shared_ptr<const IEntityVisualAssetMap> _assetMap;

    std::optional<Protos::Gmt::IncidentDataProto> _incidentDataProto;
    Engine::GameObject* _hero = nullptr; // the hero model: never made on the map (see above)
    Engine::TweenHandle _heroRotTweener;
    bool _loadHeroRoutine = false; // the hero step ran (first load cycle only)
    bool _finishedLoading = false;
    int m_skillIconLoads = 0;
};

// The incident entity's template: the entity at the root, "Visuals" (the visuals parent, with the tap collider
// "Tap"), "HeroParent" and "Labels" (the skill icon under "SkillIconParent", the difficulty plate and its text),
// carrying the incidents' asset map (none: the entity loads and shows no band visual).
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeIncidentTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap);

} // namespace Ruvadi::Map::Entities
