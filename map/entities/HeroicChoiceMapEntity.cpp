/*
 * Shows a heroic choice spawn with the visual of its band, a text label, and state machines that
 * follow the band. InitEntity names the object and fills the label, and each visibility update
 * lets the base act first and then passes the band to the machines found under the entity. The
 * list of machines is tied to the id of the visual on show, so a change of visual leads to a new
 * search. The template wires the label and the shared asset map into each entity it builds.
 */
#include "map/entities/HeroicChoiceMapEntity.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/MapEntityTemplateParts.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <string>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& HeroicChoiceMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.heroic_choice", Core::LogLevel::Error);
    return s_log;
}

const Protos::Gmt::MapEntityThresholdSettings* HeroicChoiceMapEntity::GetCurrentThresholdSettings()
{
    // Without a record there are no settings and the result is null. Otherwise the pointer leads
    // into m_threshold, which the next call overwrites.
    m_threshold = _entityData ? MapHelper::GetClosestToPlayerThresholdSetting(DistanceFromPlayer(),
                                                                              _entityData->RefMeisInteractionSettingsId)
                              : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

std::shared_ptr<AssetMapLoad> HeroicChoiceMapEntity::LoadAssetMap()
{
    // Without an asset map the entity has no band visuals and loads at once.
    if (_assetMap == nullptr)
        return nullptr;
    // The map is already in hand, so the load is complete from the start; each call makes a new
    // wrapper over the same shared map.
    return AssetMapLoad::Completed(std::make_shared<LoadedEntityVisualAssetMap>(_assetMap));
}

void HeroicChoiceMapEntity::InitEntity()
{
    Owner().SetName("Spawn : " + EntityId());
    if (_labelText == nullptr)
        return;
    std::string label;
    const auto* texts = Core::Singleton<UI::Framework::ITextManager>::Get(); // none: a run without texts
    // A failed lookup clears whatever it may have left in label. SetText still runs, so the text
    // of an earlier spawn cannot stay on show.
    if (texts == nullptr || !texts->TryResolveString(HeroicChoiceMapUILabelLocsKey, label))
        label.clear();
    _labelText->SetText(std::move(label));
}

void HeroicChoiceMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                      MapEntityInteractionState currentState)
{
    if (IsGone())
    {
        Log().Trace("[UpdateVisibilityRendering] this is null");
        return;
    }
    MapEntityCore::UpdateVisibilityRendering(oldState, currentState);
    SetCameraZoomLookAtHeight(VisualsParentOffset().y);
    // Collected once, and again when the visual shown changed (its machines come and go with it) or one went.
    const Engine::GameObject* visual = VisualInstance();
    // Read after the base's update, which may have changed the visual. With machines collected for
    // visual 7 and 7 still shown, the list stays; if 9 replaces it, 9 differs from 7 and the
    // children are searched again; with no visual the id is 0, which differs as well.
    const std::uint64_t shown = visual != nullptr ? visual->InstanceId() : 0;
    const bool stale = shown != m_machinesCollectedFor ||
                       std::any_of(_visibilityThresholdStateMachines.begin(), _visibilityThresholdStateMachines.end(),
                                   [](const auto& machine) { return !machine.IsAlive(); });
    // An empty list is searched for on every update, so machines that appear without a change of
    // visual are still found as long as none are held.
    if (_visibilityThresholdStateMachines.empty() || stale)
    {
        _visibilityThresholdStateMachines.clear();
        m_machinesCollectedFor = shown;
        for (auto* machine :
             Owner().GetComponentsInChildren<VisibilityThresholdStateMachine>(Engine::IncludeInactive::Yes))
            _visibilityThresholdStateMachines.push_back(Engine::MakeWeakRef(machine));
    }
    // Each weak reference is resolved right before its use, and one whose machine has ended is
    // skipped.
    for (const auto& held : _visibilityThresholdStateMachines)
        if (auto* machine = held.Get())
        {
            if (Log().IsEnabled(Core::LogLevel::Trace))
                Log().Trace("[UpdateVisibilityRendering] updating visibility to {0}", static_cast<int>(currentState));
            machine->UpdateState(currentState);
        }
}

std::shared_ptr<Engine::ObjectTemplate>
MakeHeroicChoiceEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
{
    constexpr const char* kName = "HeroicChoiceMapEntity entity";
    return std::make_shared<Engine::ObjectTemplate>(
        kName,
        [assetMap = std::move(assetMap)](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto parts = BuildEntityParts<HeroicChoiceMapEntity>(runtime, kName);
            auto& label = runtime.CreateObject("Label", parts.Root.GetScene());
            // The label hangs from the root, so its position is relative to the entity and set
            // after the parent is.
            label.GetTransform().SetParent(&parts.Root.GetTransform());
            label.GetTransform().LocalPosition = {0.0f, 3.0f, 0.0f};
            parts.Entity.SetLabelText(&label.AddComponent<Engine::TextMesh>());
            parts.Entity.SetAssetMap(assetMap);
            return parts.Root;
        });
}

} // namespace Ruvadi::Map::Entities
