/*
 * Runs an incident spawn on the map: its band visuals, a skill icon, a difficulty label and a hero
 * parent that is active only up close. InitEntity looks up the incident data first, because
 * LoadVisuals builds the icon's address from it. LoadVisuals then starts the icon on one call and
 * leaves the band visuals to the base on later ones. The icon's sprite outlives an unload of the
 * visuals and is released when the entity is initialised again or destroyed. All entities of one
 * template share a single loaded asset map.
 */
#include "map/entities/IncidentMapEntity.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "map/entities/EntityFacing.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& IncidentMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("MapIncident", Core::LogLevel::Error);
    return s_log;
}

// Without incident data the address is the bare prefix.
std::string IncidentMapEntity::SkillIconAddress(const Protos::Gmt::IncidentDataProto* data)
{
    std::string address(SKILL_UI_PREFIX);
    if (data != nullptr)
        address += Protocol::EnumNameOrNumber(data->SkillType);
    return address;
}

// Kind and content are checked separately, so a record marked as an incident that holds another
// type is refused.
bool IncidentMapEntity::IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const
{
    return entityType == MapEntityKind::IncidentSpawn && data.As<Protos::IncidentSpawnProto>() != nullptr;
}

// The same for every incident: it repeats the default text that InitEntity puts on the label and
// takes nothing from the spawn.
std::string IncidentMapEntity::KindRoadDetail() const
{
    return " difficulty " + std::string(DEFAULT_DIFF_TEXT) + " level 0";
}

void IncidentMapEntity::InitEntity()
{
    Owner().SetName("Spawn : " + EntityId());
    // Hidden until UpdateVisibilityRendering reports NEAR.
    if (_heroParent != nullptr)
        _heroParent->Owner().SetActive(false);
    if (_difficultyPlate != nullptr)
        _difficultyPlate->SetColor(kDifficultyPlateColor);
    if (_difficultyText != nullptr)
        _difficultyText->SetText(std::string(DEFAULT_DIFF_TEXT));

    const auto* spawn = EntityData();
    // Cleared before the lookup, so an entity initialised again with a spawn whose data cannot be
    // found does not keep the previous incident's data.
    _incidentDataProto.reset();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no incident data
    if (spawn != nullptr && templates != nullptr)
        if (const auto* data = templates->TryGet<Protos::Gmt::IncidentDataProto>(spawn->RefIncIncidentDataProto))
            _incidentDataProto = *data;
    // Missing data is logged but does not stop the entity: the icon's parent is hidden below and
    // the rest is set up as usual.
    if (!_incidentDataProto)
        Log().Error("InicidentDataProto missing for IncidentSpawnProto: {0} with data id: {1}", EntityId(),
                    spawn != nullptr ? spawn->RefIncIncidentDataProto : std::string());
    // The icon shows only for an incident that has data and is not a quick collect; either
    // condition failing hides the parent and the icon with it.
    if (_skillIconParent != nullptr)
        _skillIconParent->Owner().SetActive(_incidentDataProto.has_value() && !_incidentDataProto->IsQuickCollect);
    // Drops the icon of an earlier spawn, so that it is not shown for this one.
    ReleaseSkillSprite();
}

// Does nothing when no sprite is set, so InitEntity and HandleDestroy may both call it, in either
// order and more than once.
void IncidentMapEntity::ReleaseSkillSprite()
{
    if (_skillType == nullptr || _skillType->GetSprite() == nullptr)
        return;
    // The pointer is kept first and the renderer cleared before the release, so the renderer never
    // holds a sprite that has been given back.
    Engine::Sprite* sprite = _skillType->GetSprite();
    _skillType->SetSprite(nullptr);
    if (Core::Singleton<Engine::Runtime>::Get() != nullptr) // Get: none as the engine goes: its content goes too
        Boot::Content::AssetLoadingExtensions::ReleaseAsset(*sprite);
}

std::shared_ptr<AssetMapLoad> IncidentMapEntity::LoadAssetMap()
{
    // The map was wrapped once in MakeIncidentTemplate, so it is passed on as it is; null means
    // there are no band visuals to load.
    return _assetMap != nullptr ? AssetMapLoad::Completed(_assetMap) : nullptr;
}

// Meant to be called until it returns true. The call that starts the routine returns false even
// though _finishedLoading is already set; the next one passes both checks and returns the base's
// answer, so loading takes at least two calls.
bool IncidentMapEntity::LoadVisuals()
{
    if (!_loadHeroRoutine)
    {
        _loadHeroRoutine = true;
        // The hero load only acts while nothing is loading; started from the load step it ends at once, so the
        // routine is over on its first check and no hero is made.
        _finishedLoading = true;
        if (_skillType != nullptr)
        {
            // The result of the load is dropped, so the visuals do not wait for the icon. With no
            // incident data the address passed is the prefix alone.
            ++m_skillIconLoads;
            (void)Boot::Content::AssetLoadingExtensions::LoadAsync(
                *_skillType, SkillIconAddress(_incidentDataProto ? &*_incidentDataProto : nullptr));
        }
        return false;
    }
    if (!_finishedLoading)
        return false;
    return MapEntityBase::LoadVisuals();
}

void IncidentMapEntity::UnloadVisuals()
{
    MapEntityBase::UnloadVisuals();
    // The record serves only the trace line; the clean-up after it runs with or without one.
    if (const auto* spawn = EntityData())
        Log().Trace("Cleaning up map Incident hero: {0}", spawn->RefCiRewardCharacter);
    if (_hero != nullptr)
        GetRuntime().Destroy(*_hero);
    // Cleared so that OnPlayerPositionUpdated starts no new turn and a second unload destroys
    // nothing twice. The tween turns _heroParent and not the hero, so it can be stopped after the
    // hero is destroyed.
    _hero = nullptr;
    StopFacingTween(_heroRotTweener);
    // Set last, so the entity ends as not loaded whatever state the steps before left.
    SetCurVisualLoadState(VisualLoadState::Not_Loaded);
}

void IncidentMapEntity::HandleDestroy()
{
    MapEntityBase::HandleDestroy();
    // UnloadVisuals leaves the icon alone, so its sprite has to be released here when the entity
    // goes.
    ReleaseSkillSprite();
}

void IncidentMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                  MapEntityInteractionState currentState)
{
    MapEntityBase::UpdateVisibilityRendering(oldState, currentState);
    // Destruction is tested after the base's update, so an entity that ended during it is left
    // alone. NEAR alone activates the hero parent; MID_1 to FAR switch it off.
    if (_heroParent != nullptr && !IsDestroyed())
        _heroParent->Owner().SetActive(currentState == MapEntityInteractionState::NEAR);
}

void IncidentMapEntity::OnPlayerPositionUpdated(const Engine::Vector3& playerPos)
{
    MapEntityBase::OnPlayerPositionUpdated(playerPos);
    // The base has heard of the position by now; without a hero, its parent or the rotate flag
    // there is nothing to turn.
    if (_hero == nullptr || !_doRotateHeroTowardsPlayer || _heroParent == nullptr)
        return;
    // The running turn is stopped before the next begins, so two tweens never turn the same
    // transform and the latest player position wins.
    StopFacingTween(_heroRotTweener);
    _heroRotTweener = StartFacingTween(GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *_heroParent,
                                       playerPos, _heroHalfRotationSecs, _heroRotationEase);
}

std::shared_ptr<Engine::ObjectTemplate>
MakeIncidentTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
{
    // One loaded map for every incident: each entity makes its own handler over it.
    std::shared_ptr<const IEntityVisualAssetMap> loaded =
        assetMap != nullptr ? std::make_shared<LoadedEntityVisualAssetMap>(std::move(assetMap)) : nullptr;
    // The function holds its own share of the loaded map, which therefore lives at least as long
    // as the template.
    return std::make_shared<Engine::ObjectTemplate>(
        "IncidentMapEntity",
        [loaded](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("IncidentMapEntity");
            auto* scene = root.GetScene();
            const auto child = [&runtime, scene](const char* name, Engine::GameObject& parent) -> Engine::GameObject&
            {
                auto& object = runtime.CreateObject(name, scene);
                object.GetTransform().SetParent(&parent.GetTransform());
                return object;
            };
            auto& entity = root.AddComponent<IncidentMapEntity>();
            auto& visuals = child("Visuals", root);
            visuals.SetActive(false); // shown once the entity's visuals are loaded
            // The tap collider sits under "Visuals" and so is switched off together with them.
            auto& tap = child("Tap", visuals);
            // Hero parent and labels hang from the root and are not hidden with "Visuals"; the
            // hero parent is switched by band instead.
            auto& heroParent = child("HeroParent", root);
            auto& labels = child("Labels", root);
            // Icon, plate and text are all below this object, so this one offset of 14 above the
            // root lifts them together.
            labels.GetTransform().LocalPosition = Engine::Vector3{0.0f, 14.0f, 0.0f};
            // The icon has a parent of its own so that InitEntity can hide it while plate and text
            // stay.
            auto& skillParent = child("SkillIconParent", labels);
            entity.SetSkillType(&child("SkillIcon", skillParent).AddComponent<Engine::SpriteRenderer>());
            entity.SetSkillIconParent(&skillParent.GetTransform());
            entity.SetDifficultyPlate(&child("DifficultyPlate", labels).AddComponent<Engine::SpriteRenderer>());
            entity.SetDifficultyText(&child("DifficultyText", labels).AddComponent<Engine::TextMesh>());
            entity.SetHeroParent(&heroParent.GetTransform());
            entity.SetVisualsParent(&visuals.GetTransform());
            entity.SetClickCollider(&tap.AddComponent<Engine::SphereCollider>());
            entity.SetAssetMap(loaded);
            return root;
        });
}

} // namespace Ruvadi::Map::Entities
