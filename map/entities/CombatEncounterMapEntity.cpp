/*
 * Takes a combat spawn on the map from its record to standing, animated models, and builds the
 * object tree it lives in. LoadVisuals both starts and polls the load: an actor reference goes
 * through StartActorLoad and an optional idle list to CreateEnemyModel and LoadActor, a prefab
 * reference through m_basic. Successful loads meet in ActorLoadingFinished, while failures raise
 * _finishedLoading so the entity can show without the missing part. The actors are held weakly,
 * and steps that add or remove models invalidate m_renderSearch so the next render step looks for
 * its targets again. A loading step can itself end in UnloadVisuals, so the load state is checked
 * again after it.
 */
#include "map/entities/CombatEncounterMapEntity.h"

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "combat/presentation/api/CombatHelper.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/constants/EncounterConstants.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "map/entities/EntityFacing.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/MapBillboard.h"
#include "map/entities/MapBillboardSortingLayers.h"
#include "map/entities/MapHelper.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"

#include <exception>
#include <initializer_list>
#include <utility>

namespace Ruvadi::Map::Entities
{
namespace
{

// Both Instantiate calls pass this set, so the enemy and the civilian ask for the same animation
// features.
constexpr State::FeatureState kMapAndRosterAnims = Animation::IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS;

using Framework = UI::Framework::ColorConfig;

// Holds pointers to members rather than colours, so one choice by difficulty can be read from
// either the UI's configuration or a default-built one.
struct DifficultyColours
{
    Engine::Color Framework::*Frame;
    Engine::Color Framework::*Text;
};

// NORMAL takes the fields named Medium. VERY_HARD leaves the switch for the final return, which
// also serves a value outside the enum, so the caller gets a usable pair whatever comes in.
DifficultyColours ColoursOf(CombatEncounterMapEntity::Difficulty difficulty)
{
    using D = CombatEncounterMapEntity::Difficulty;
    switch (difficulty)
    {
    case D::VERY_EASY:
        return {&Framework::VillainSpawnDifficultyVeryEasyFrame, &Framework::VillainSpawnDifficultyVeryEasyText};
    case D::EASY:
        return {&Framework::VillainSpawnDifficultyEasyFrame, &Framework::VillainSpawnDifficultyEasyText};
    case D::NORMAL:
        return {&Framework::VillainSpawnDifficultyMediumFrame, &Framework::VillainSpawnDifficultyMediumText};
    case D::HARD:
        return {&Framework::VillainSpawnDifficultyHardFrame, &Framework::VillainSpawnDifficultyHardText};
    case D::VERY_HARD:
        break;
    }
    return {&Framework::VillainSpawnDifficultyVeryHardFrame, &Framework::VillainSpawnDifficultyVeryHardText};
}

// Falls through to the last return in the same way as ColoursOf, so an unlisted value reads as
// "VERY_HARD".
std::string_view DifficultyName(CombatEncounterMapEntity::Difficulty difficulty)
{
    using D = CombatEncounterMapEntity::Difficulty;
    switch (difficulty)
    {
    case D::VERY_EASY:
        return "VERY_EASY";
    case D::EASY:
        return "EASY";
    case D::NORMAL:
        return "NORMAL";
    case D::HARD:
        return "HARD";
    case D::VERY_HARD:
        break;
    }
    return "VERY_HARD";
}

// A null slot, or a list that is neither loaded nor on its way, answers false, and StartActorLoad
// then requests the list. A list in flight answers true, which keeps repeated passes from
// requesting it twice.
bool LoadedOrLoading(const std::shared_ptr<Boot::Content::IAssetList>& list)
{
    return list != nullptr && (list->IsLoaded() || list->IsLoading());
}

} // namespace

const Core::LogGroup& CombatEncounterMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.combat_entity", Core::LogLevel::Error);
    return s_log;
}

// A crime type of "Robbery" gives "CrimeRobberyIdleFidgetConfig". The string is also the key the
// loaded asset is fetched by, so both uses must share one result.
std::string CombatEncounterMapEntity::CrimeIdleFidgetAddress(std::string_view crimeType)
{
    return "Crime" + std::string(crimeType) + "IdleFidgetConfig";
}

// Differs from the enemy's address by the underscore as well as the word: "Robbery" gives
// "CrimeRobbery_CivilianIdleFidgetConfig".
std::string CombatEncounterMapEntity::CivilianIdleFidgetAddress(std::string_view crimeType)
{
    return "Crime" + std::string(crimeType) + "_CivilianIdleFidgetConfig";
}

// --- Records and bands

bool CombatEncounterMapEntity::IsEntityDataValid(const Protos::EncounterSpawnProto& record) const
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no encounter
    if (templates == nullptr)
        return false;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(record.RefEncEncounterId);
    using Case = Protos::Gmt::EncounterProto::TypeOneofCase;
    // The null test comes first, so TypeCase is read only from an encounter that was found. Any
    // type other than the two combat kinds makes the record invalid for this entity.
    return encounter != nullptr &&
           (encounter->TypeCase() == Case::RefEncoCombat || encounter->TypeCase() == Case::RefCcodInstantCombat);
}

// The returned pointer leads into m_threshold, which every call overwrites from the current
// distance. Use it before the next call and don't keep it; null means there is no record or no
// setting was chosen.
const Protos::Gmt::MapEntityThresholdSettings* CombatEncounterMapEntity::GetCurrentThresholdSettings()
{
    const auto* spawn = EntityData();
    m_threshold = spawn != nullptr ? MapHelper::GetClosestToPlayerThresholdSetting(DistanceFromPlayer(),
                                                                                   spawn->RefMeisInteractionSettingsId)
                                   : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

float CombatEncounterMapEntity::GetCameraZoomLookAtHeight() const
{
    // Until the model stands there is no head to look at; the authored height serves meanwhile.
    const auto* actor = _actor.Get();
    const auto* instance = actor != nullptr ? actor->GetMeshInstance() : nullptr;
    const auto* model = instance != nullptr ? instance->Mesh() : nullptr;
    // The first active provider that has a head decides the height. A model without any such
    // provider falls through to the authored height, just as a missing model does.
    if (model != nullptr)
        for (auto* provider :
             model->GetComponentsInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::No))
            if (const auto* head = provider->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Head))
                return head->Position().y;
    return MapEntityBase::GetCameraZoomLookAtHeight();
}

// --- Initialisation

void CombatEncounterMapEntity::InitEntity()
{
    // LoadActor's log messages identify the spawn by this object name.
    Owner().SetName("Spawn : " + EntityId());
    SetupCrimeBadgingVisuals();
    SetupDifficultyData();
    SetupEnemyLevelInfo();
}

void CombatEncounterMapEntity::SetupCrimeBadgingVisuals()
{
    if (_crimeTypeIcon == nullptr || EntityData() == nullptr)
        return;
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get(); // none: no quests
    // The answer is written both ways, so setting up again also hides a badge whose quest is gone.
    _crimeTypeIcon->Owner().SetActive(encounters != nullptr &&
                                      encounters->GetAssociatedMission(*EntityData()).has_value());
}

void CombatEncounterMapEntity::SetupDifficultyData()
{
    // Cleared before the early returns, so a spawn without a fight reports "NONE" rather than the
    // difficulty of an earlier setup.
    m_difficulty.reset();
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get(); // none: no fights
    if (encounters == nullptr || EntityData() == nullptr)
        return;
    const auto fight = encounters->GetCcodProtoFromEncId(EntityData()->RefEncEncounterId);
    if (!fight)
        return; // the template's colours stay
    // Stored ahead of the UI lookup: the difficulty is known even in a run without screens, where
    // the colours come from the default-built configuration.
    m_difficulty = Combat::Presentation::CombatHelper::GetCombatDifficultyFromCcod(*fight);
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: a run without screens
    const auto* colours = ui != nullptr ? ui->ColorConfig() : nullptr;
    const Framework defaults;
    // May refer to the local defaults, so the reference must not outlive this function.
    const Framework& config = colours != nullptr ? *colours : defaults;
    const auto pick = ColoursOf(*m_difficulty);
    if (_crimeIconBgFrame != nullptr)
        _crimeIconBgFrame->SetColor(config.*pick.Frame);
    if (_levelText != nullptr)
        _levelText->SetColor(config.*pick.Text);
}

void CombatEncounterMapEntity::SetupEnemyLevelInfo()
{
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get(); // none: level 0
    m_level = encounters != nullptr && EntityData() != nullptr
                  ? encounters->GetEncoMainEnemyLevelFromEncId(EntityData()->RefEncEncounterId)
                  : 0;
    // Written for the fallback too, in which case the plate reads "0".
    if (_levelText != nullptr)
        _levelText->SetText(std::to_string(m_level));
}

// Starts with a space and always carries both values, for example " difficulty HARD level 12", or
// " difficulty NONE level 0" when neither could be found.
std::string CombatEncounterMapEntity::KindRoadDetail() const
{
    return " difficulty " + std::string(m_difficulty ? DifficultyName(*m_difficulty) : "NONE") + " level " +
           std::to_string(m_level);
}

// --- Loading

std::shared_ptr<AssetMapLoad> CombatEncounterMapEntity::LoadAssetMap()
{
    // The map is the template's own: its load is complete when handed out.
    return _assetMap != nullptr ? AssetMapLoad::Completed(_assetMap) : nullptr;
}

void CombatEncounterMapEntity::StartLoading()
{
    MapEntityBase::StartLoading();
    // A flag left true by the previous cycle would satisfy this class's half of HasFinishedLoading
    // before anything new had loaded.
    _finishedLoading = false;
    // Giving up lasts for one cycle only; clearing the flag lets the next one try the actor again.
    m_modelsGivenUp = false;
}

// Needs both halves: this class's models or prefab, and whatever the base is still waiting for.
bool CombatEncounterMapEntity::HasFinishedLoading() const
{
    return _finishedLoading && MapEntityBase::HasFinishedLoading();
}

bool CombatEncounterMapEntity::LoadList(std::shared_ptr<Boot::Content::IAssetList>& slot, const std::string& address,
                                        std::function<void(Boot::Content::IAssetList&)> done)
{
    // Content without the address: the default serves, silently (most crime types have no configuration).
    return SpawnBasicVisual::LoadList(Engine::MakeWeakRef<Engine::Component>(this), slot, address, std::move(done));
}

// Can be entered again and again while the load runs: parts already requested are skipped, and a
// live actor is polled through LoadActor. True ends the wait, either because all is loaded or
// because there is nothing left to wait for.
bool CombatEncounterMapEntity::LoadVisuals()
{
    MapEntityBase::LoadVisuals();
    const auto* spawn = EntityData();
    if (spawn == nullptr)
        return true;
    if (spawn->VisualReferences.empty())
        _finishedLoading = true; // nothing to wait for: the band visual alone
    for (const auto& reference : spawn->VisualReferences)
    {
        switch (reference.VisualObjectCase())
        {
        case VisualKind::VisualObjectActor:
            // Only the models are skipped; the walk goes on, so a prefab reference beside them is
            // still served.
            if (m_modelsGivenUp)
                break;
            // While the idle list is in flight there is no actor yet, so every pass comes back
            // into StartActorLoad; its LoadedOrLoading checks make that harmless.
            if (_actor.Get() == nullptr)
            {
                if (!StartActorLoad(reference))
                    return true;
            }
            else
                LoadActor();
            break;
        case VisualKind::VisualObjectBasicPrefab:
            if (!m_basic.Held())
                StartBasicPrefabLoad(reference);
            break;
        default:
            break;
        }
        // LoadActor, for one, unloads when the map is no longer active. Walking on from there
        // would start fresh loads for an entity that has left the loading state.
        if (IsDestroyed() || CurVisualLoadState() != VisualLoadState::Loading)
            return true; // the step unloaded the visuals
    }
    return HasFinishedLoading();
}

bool CombatEncounterMapEntity::StartActorLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference)
{
    // The case is tested before the member is read, so a reference of another kind yields an empty
    // id and is refused below.
    const std::string characterId = reference.VisualObjectCase() == VisualKind::VisualObjectActor
                                        ? reference.VisualObjectActor().RefCiCharacter
                                        : std::string();
    if (characterId.empty())
    {
        Log().Error("VisualObjectActor value in {0} was null/empty", EntityId());
        return false;
    }
    // A lookup that throws is logged and handled like a missing character, instead of escaping
    // through the load walk.
    try
    {
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no character can be found
        if (templates == nullptr || templates->TryGet<Protos::Gmt::CharacterInfoProto>(characterId) == nullptr)
        {
            Log().Error("Could not find character info {0} in {1}", characterId, EntityId());
            return false;
        }
    }
    catch (const std::exception& e)
    {
        Log().Exception(e);
        return false;
    }

    // EntityData is not tested here because LoadVisuals, the caller, has already returned when
    // there is no record.
    const std::string crimeType = EntityData()->RefCtpCrimeTypeId;
    // The enemy is created by exactly one of two routes: in the callback once its crime type's
    // list arrives, or right here with the default idles when no list load could start.
    if (!LoadedOrLoading(_crimeTypeIdleFidgetAssetList))
    {
        const std::string address = CrimeIdleFidgetAddress(crimeType);
        // The address and the character id are captured by value, as the callback can run after
        // this function has returned.
        const bool loading = LoadList(
            _crimeTypeIdleFidgetAssetList, address,
            [this, address, characterId](Boot::Content::IAssetList& list)
            {
                // Must be set before CreateEnemyModel: an actor that is ready at once finishes the
                // load inside that call, and ActorLoadingFinished reads this field to choose the
                // starting idle.
                _crimeTypeIdleFidgetConfig = list.GetAsset<Animation::BAA_IdleFidgetConfig>(address);
                CreateEnemyModel(characterId, ConfigOf(_crimeTypeIdleFidgetAssetList, _crimeTypeIdleFidgetConfig));
            });
        if (!loading)
            CreateEnemyModel(characterId, _idleFidgetConfig);
    }

    // Two checks prevent a second civilian. The list check covers a load in flight or done; the
    // actor check covers the route without a list, where the slot gives no sign that a civilian
    // was already made.
    if (crimeType == Core::Constants::EncounterConstants::CrimeAbduction &&
        !LoadedOrLoading(_supportingActorIdleFidgetAssetList) && _supportingActor.Get() == nullptr)
    {
        const std::string address = CivilianIdleFidgetAddress(crimeType);
        const bool loading = LoadList(
            _supportingActorIdleFidgetAssetList, address,
            [this, address](Boot::Content::IAssetList& list)
            {
                _supportingActorIdleFidgetConfig = list.GetAsset<Animation::BAA_IdleFidgetConfig>(address);
                CreateCivilianModel(ConfigOf(_supportingActorIdleFidgetAssetList, _supportingActorIdleFidgetConfig));
            });
        if (!loading)
            CreateCivilianModel(_idleFidgetConfig);
    }
    return true;
}

void CombatEncounterMapEntity::StartBasicPrefabLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference)
{
    const auto started = m_basic.Load(Engine::MakeWeakRef<Engine::Component>(this), reference,
                                      [this](bool loaded) { VisualObjectBasicPrefabLoadComplete(loaded); });
    if (started == SpawnBasicVisual::LoadStart::Skipped)
        return;
    // Keyed by the address, which ActorLoadingFinished compares with m_basic's before placing the
    // object. Instance stays empty until then, and an entry already under this key is kept.
    _visualInstances.try_emplace(m_basic.Address(), VisualEntry{VisualKind::VisualObjectBasicPrefab, {}, {}});
    if (started == SpawnBasicVisual::LoadStart::Failed)
    {
        // Nothing that could ever load: the entity shows without the object rather than waiting for it.
        Log().Error("Could not load prefab {0} for entity {1}", m_basic.Address(), EntityId());
        _finishedLoading = true;
    }
}

void CombatEncounterMapEntity::VisualObjectBasicPrefabLoadComplete(bool loaded)
{
    // Success takes the same finish as a model, which places the object in the tree. Failure has
    // nothing to place and only ends the wait.
    if (loaded)
        ActorLoadingFinished();
    else
        _finishedLoading = true;
}

std::shared_ptr<const Animation::BAA_IdleFidgetConfig>
CombatEncounterMapEntity::ConfigOf(const std::shared_ptr<Boot::Content::IAssetList>& list,
                                   const Animation::BAA_IdleFidgetConfig* held) const
{
    if (held == nullptr || list == nullptr)
        return _idleFidgetConfig;
    // The aliasing constructor: the pointer leads to the configuration but shares the list's
    // reference count, so an actor that holds it keeps the list object alive even after the slot
    // has been reset.
    return std::shared_ptr<const Animation::BAA_IdleFidgetConfig>(list, held);
}

void CombatEncounterMapEntity::CreateEnemyModel(const std::string& characterId,
                                                std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config)
{
    auto* actor = Animation::IBasicAnimatedActor::Instantiate(GetRuntime(), characterId, _heroParent,
                                                              Engine::Vector3{1.0f, 1.0f, 1.0f}, std::move(config), {},
                                                              {}, nullptr, std::nullopt, kMapAndRosterAnims);
    // Without an enemy there is nothing to poll, so the models are given up at once instead of
    // after the full wait.
    if (actor == nullptr)
    {
        GiveUpModels();
        return;
    }
    _actor = Engine::MakeWeakRef(actor);
    _visualInstances.try_emplace(characterId, VisualEntry{VisualKind::VisualObjectActor, _actor, {}});
    // The clock starts when the actor exists, so time spent on the idle list does not count toward
    // MAX_LOAD_WAIT_TIME_MS.
    _actorLoadStartTime = GetRuntime().RealtimeSinceStartup();
    m_renderSearch.Invalidate();
    // Checked straight away, so an actor that is ready from the start needs no further pass.
    LoadActor();
}

// The civilian wears the player avatar's character with a fixed preset. It gets no entry in
// _visualInstances and is reached through _supportingActor alone, so finishing and disposing
// handle it separately. A null result is no failure, since LoadActor doesn't wait for an absent
// civilian.
void CombatEncounterMapEntity::CreateCivilianModel(std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config)
{
    auto* actor = Animation::IBasicAnimatedActor::Instantiate(
        GetRuntime(), Animation::IBasicAnimatedActor::PLAYER_AVATAR_ID, _heroParent, Engine::Vector3{1.0f, 1.0f, 1.0f},
        std::move(config), {}, std::string(CIVILIAN_PRESET_ID), _supportingActorAnimationPrioritySet, std::nullopt,
        kMapAndRosterAnims);
    _supportingActor = Engine::MakeWeakRef(actor);
    m_renderSearch.Invalidate();
}

// One poll of the models, in a fixed order: ready ends the load, then a lost or overdue enemy
// gives the models up, then an entity no longer loading unloads. A model that becomes ready late
// is therefore still accepted if this poll sees it before the time check.
void CombatEncounterMapEntity::LoadActor()
{
    auto* actor = _actor.Get();
    auto* civilian = _supportingActor.Get();
    if (actor != nullptr && actor->IsReady() && (civilian == nullptr || civilian->IsReady()))
    {
        Log().Trace("Combat encounter load task complete {0}", Owner().Name());
        // Later passes can find the same ready actor; the finish must not run again and restart
        // its idle.
        if (!_finishedLoading)
            ActorLoadingFinished();
        return;
    }
    const double waited = GetRuntime().RealtimeSinceStartup() - _actorLoadStartTime;
    // The clock runs in seconds and the limit in milliseconds: 15.2 s waited gives 15200 and gives
    // up, while exactly 15 s still waits. An enemy destroyed in the meantime gives up without
    // waiting.
    if (actor == nullptr || waited * 1000.0 > MAX_LOAD_WAIT_TIME_MS)
    {
        Log().Error("Combat encounter load time ran out of time {0}", Owner().Name());
        GiveUpModels();
        return;
    }
    // Reached with the model still pending. CreateEnemyModel also polls through here, so an actor
    // made after the spawn left the loading state is dropped again at once.
    if (!IsMapActive() || CurVisualLoadState() != VisualLoadState::Loading)
    {
        Log().Trace("Combat encounter ready loop stopped: map active {0}, load state {1}", IsMapActive(),
                    static_cast<int>(CurVisualLoadState()));
        _finishedLoading = true;
        UnloadVisuals();
    }
}

void CombatEncounterMapEntity::GiveUpModels()
{
    DisposeActors();
    // erase returns the next valid iterator, so the walk survives removals. Prefab entries stay,
    // as only the models are given up.
    for (auto entry = _visualInstances.begin(); entry != _visualInstances.end();)
        entry = entry->second.Kind == VisualKind::VisualObjectActor ? _visualInstances.erase(entry) : std::next(entry);
    // DisposeActors has just emptied _actor, which LoadVisuals would otherwise take as a model not
    // yet started and begin all over.
    m_modelsGivenUp = true;
    _finishedLoading = true;
}

void CombatEncounterMapEntity::ActorLoadingFinished()
{
    Log().Trace("Combat Encounter load tasks ended for: {0}", EntityId());
    _finishedLoading = true;
    // Completion can arrive after the spawn has gone inactive or started unloading; what was
    // loaded is then released instead of being shown.
    if (!IsMapActive() || CurVisualLoadState() != VisualLoadState::Loading)
    {
        UnloadVisuals();
        return;
    }
    // Loops the first idle of the crime type's configuration, or of the default one when that is
    // missing. A configuration that exists but lists no idles is only logged: the default does not
    // step in, and the actor keeps the state it has.
    const auto idleOf = [this](const Animation::BAA_IdleFidgetConfig* chosen, Animation::IBasicAnimatedActor& actor)
    {
        const auto* config = chosen != nullptr ? chosen : _idleFidgetConfig.get();
        if (config == nullptr)
            return;
        const auto& idles = config->GetAllIdleStates();
        if (idles.empty())
            Log().Error("No Idle AnimState found in {0}", config->Name());
        else
            actor.SetAnimState(idles.front(), Animation::OnAnimationEndBehavior::Loop);
    };
    // The keys are copied and each is looked up again, so an entry that disappears during a step
    // is skipped and leaves no dead iterator behind.
    const auto keys = [this]
    {
        std::vector<std::string> copy;
        for (const auto& [key, entry] : _visualInstances)
            copy.push_back(key);
        return copy;
    }();
    for (const auto& key : keys)
    {
        const auto found = _visualInstances.find(key);
        if (found == _visualInstances.end())
            continue;
        auto& entry = found->second;
        // The civilian has no entry of its own, so its idle starts along with the enemy's.
        if (entry.Kind == VisualKind::VisualObjectActor)
        {
            if (auto* actor = entry.Actor.Get())
                idleOf(_crimeTypeIdleFidgetConfig, *actor);
            if (auto* civilian = _supportingActor.Get())
                idleOf(_supportingActorIdleFidgetConfig, *civilian);
        }
        else if (entry.Kind == VisualKind::VisualObjectBasicPrefab)
        {
            // The key comparison comes first, so Place runs only for the entry that belongs to
            // m_basic. When either fails, the entry stays with an empty Instance.
            if (key != m_basic.Address() || !m_basic.Place(GetRuntime(), VisualsParent()))
            {
                Log().Error("Could not retrieve prefab from AssetList for asset {0} for entity {1}", key, EntityId());
                continue;
            }
            entry.Instance = m_basic.Instance();
        }
    }
    // RenderKey covers the models and the band visual but not the prefab just placed, so the
    // search has to be told directly.
    m_renderSearch.Invalidate();
}

// --- Unloading

void CombatEncounterMapEntity::DisposeActors()
{
    // Releases the actors but leaves their entries in the map: GiveUpModels then erases the actor
    // entries, and UnloadVisuals clears the whole map.
    for (auto& [key, entry] : _visualInstances)
        if (entry.Kind == VisualKind::VisualObjectActor)
            if (auto* actor = entry.Actor.Get())
                actor->Dispose();
    if (auto* actor = _actor.Get())
        actor->Dispose();
    if (auto* civilian = _supportingActor.Get())
        civilian->Dispose();
    _actor.Reset();
    _supportingActor.Reset();
    // Plain pointers into the idle lists, dropped here because UnloadVisuals unloads those lists
    // right after.
    _crimeTypeIdleFidgetConfig = nullptr;
    _supportingActorIdleFidgetConfig = nullptr;
    m_renderSearch.Invalidate();
}

void CombatEncounterMapEntity::UnloadVisuals()
{
    MapEntityBase::UnloadVisuals();
    // Comes before DisposeActors, while the models' renderers can still take their own materials
    // back.
    characterMaterialUpdate.ResetSMRMaterials();
    // The basic entry's instance goes with the basic object's list.
    m_basic.Unload(GetRuntime());
    DisposeActors();
    _visualInstances.clear();
    // Unloaded only after the actors that play from them are disposed. Resetting the slot also
    // stops a pending callback, which runs only while its slot still holds the list, and lets the
    // next cycle request the list again.
    for (auto* list : {&_crimeTypeIdleFidgetAssetList, &_supportingActorIdleFidgetAssetList})
        if (*list != nullptr)
        {
            (*list)->Unload();
            list->reset();
        }
    StopFacingTween(_heroRotTweener);
}

// --- Rendering and facing

std::vector<const Engine::GameObject*> CombatEncounterMapEntity::Models() const
{
    // Enemy first, then civilian. An actor whose mesh has not arrived is left out, so the list
    // changes, and RenderKey with it, once the mesh appears.
    std::vector<const Engine::GameObject*> models;
    for (const auto& actor : {_actor, _supportingActor})
        if (auto* live = actor.Get())
            if (const auto* instance = live->GetMeshInstance(); instance != nullptr && instance->Mesh() != nullptr)
                models.push_back(instance->Mesh());
    return models;
}

// Identifies what the last search was made for. With enemy mesh 41 and civilian mesh 57 the models
// are {41, 57}; losing the enemy leaves {57}, a different key that calls for a new search.
ModelRenderSearch::Key CombatEncounterMapEntity::RenderKey() const
{
    ModelRenderSearch::Key key;
    if (const auto* visual = VisualInstance())
        key.VisualInstance = visual->InstanceId();
    for (const auto* model : Models())
        key.Models.push_back(model->InstanceId());
    return key;
}

const ModelRenderSearch::Found& CombatEncounterMapEntity::RenderTargets()
{
    return m_renderSearch.Get(Owner(), Models(), RenderKey());
}

// Goes around m_renderSearch and leaves its held result alone, so the two can be compared.
ModelRenderSearch::Found CombatEncounterMapEntity::SearchRenderTargets() const
{
    return ModelRenderSearch::Search(Owner(), Models());
}

void CombatEncounterMapEntity::PositionEntity(Engine::Transform& instance)
{
    // Puts the instance at the models' spot, or at its parent's origin without a hero parent. The
    // position is copied as a local one, so it matches only while both parents share the same
    // placement, as in the template below.
    instance.LocalPosition = _heroParent != nullptr ? _heroParent->LocalPosition : Engine::Vector3{};
}

void CombatEncounterMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                         MapEntityInteractionState currentState)
{
    MapEntityBase::UpdateVisibilityRendering(oldState, currentState);
    // The base step can end with the entity destroyed; nothing after this may touch its parts
    // then.
    if (IsDestroyed())
        return;
    // The characters wear the current reality's outside material beyond the interaction radius.
    characterMaterialUpdate.CheckDistance(RenderTargets().SkinnedRenderers, DistanceFromPlayer());
    // Inactive objects are included because the labels are switched off in the FAR band, where the
    // first render may well happen. Once found, the component is kept; until then each render
    // searches again.
    if (mapBillboardSortingLayers == nullptr)
        mapBillboardSortingLayers =
            Owner().GetComponentInChildren<MapBillboardSortingLayers>(Engine::IncludeInactive::Yes);
    if (mapBillboardSortingLayers != nullptr)
        mapBillboardSortingLayers->CheckDistanceFromPlayerAndUpdateLayers(DistanceFromPlayer());
    // Machines that are inactive or disabled are passed over and do not receive this state.
    for (auto* machine : RenderTargets().StateMachines)
        if (machine->IsActiveAndEnabled())
            machine->UpdateState(currentState);
}

void CombatEncounterMapEntity::OnPlayerPositionUpdated(const Engine::Vector3& playerPos)
{
    MapEntityBase::OnPlayerPositionUpdated(playerPos);
    if (!_doRotateFactionTowardsPlayer || _heroParent == nullptr || IsDestroyed())
        return;
    // The running turn is stopped first, so that two tweens never pull the same transform toward
    // different player positions.
    StopFacingTween(_heroRotTweener);
    _heroRotTweener = StartFacingTween(GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *_heroParent,
                                       playerPos, _heroHalfRotationSecs, _heroRotationEase);
}

} // namespace Ruvadi::Map::Entities

namespace Ruvadi::Map::Entities
{

// Returns a factory, not an entity. The asset map and the idle configuration are made once and
// shared by every spawn built from it; a null map stays null, and LoadAssetMap then hands out no
// load.
std::shared_ptr<Engine::ObjectTemplate>
MakeCombatEncounterTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap,
                            const EntityVisibilityAudioHandler::Settings& bandSounds)
{
    // One loaded map for every combat spawn: each entity makes its own handler over it.
    std::shared_ptr<const IEntityVisualAssetMap> loaded =
        assetMap != nullptr ? std::make_shared<LoadedEntityVisualAssetMap>(std::move(assetMap)) : nullptr;
    // The map's default idles: the roster idle over and over, no fidgets.
    auto idles = std::make_shared<Animation::BAA_IdleFidgetConfig>("DefaultMapIdleFidgetConfig");
    idles->_idleWeightings = {{Animation::BAA_IdleFidgetConfig::AnimState::Roster_Idle, 1}};
    idles->_chanceOfFidgetAfterIdle = 0.0f;
    // Everything is captured by value, bandSounds included, because the factory runs long after
    // this call's reference parameters may be gone.
    return std::make_shared<Engine::ObjectTemplate>(
        "CombatEncounterMapEntity",
        [idles, loaded, bandSounds](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("CombatEncounterMapEntity");
            auto* scene = root.GetScene();
            // Creates the object in the root's scene and parents it, so the whole tree stays in
            // one scene.
            const auto child = [&runtime, scene](const char* name, Engine::GameObject& parent) -> Engine::GameObject&
            {
                auto& object = runtime.CreateObject(name, scene);
                object.GetTransform().SetParent(&parent.GetTransform());
                return object;
            };
            // Added before its parts exist; the setters near the end connect them, so the entity
            // is not ready for use until the factory returns.
            auto& entity = root.AddComponent<CombatEncounterMapEntity>();
            auto& visuals = child("Visuals", root);
            visuals.SetActive(false); // shown once the entity's visuals are loaded
            auto& tap = child("Tap", visuals);
            auto& heroParent = child("HeroParent", root);
            auto& labels = child("Labels", root);
            labels.GetTransform().LocalPosition = Engine::Vector3{0.0f, 14.0f, 0.0f}; // over a 12 m model
            auto& frame = child("CrimeFrame", labels).AddComponent<Engine::SpriteRenderer>();
            auto& icon = child("CrimeIcon", labels).AddComponent<Engine::SpriteRenderer>();
            // Hidden until SetupCrimeBadgingVisuals finds a quest for the spawn.
            icon.Owner().SetActive(false);
            auto& level = child("Level", labels).AddComponent<Engine::TextMesh>();
            auto& layers = labels.AddComponent<MapBillboardSortingLayers>();
            // The three labels start on the common layer; the same three are handed to layers
            // below, together with the near layer and order used by its distance check.
            for (Engine::RendererComponent* label :
                 std::initializer_list<Engine::RendererComponent*>{&frame, &icon, &level})
                label->SortingLayerID = Engine::SortingLayer::NameToID("MapLabels");
            layers.SetIcon(&frame);
            layers.SetCrimeTypeInfo(&icon);
            layers.SetLevelText(&level);
            layers.SetNearSortingLayer("MapLabelsNear");
            layers.SetNearSortingOrder(10);
            // The labels face the map camera, and are shown in every band but FAR, where the spawn is a marker only.
            labels.AddComponent<MapBillboard>();
            auto& bands = root.AddComponent<VisibilityThresholdStateMachine>();
            // One entry per band, each stating whether the labels are shown: NEAR pairs with true,
            // FAR with false.
            for (const auto band :
                 {MapEntityInteractionState::NEAR, MapEntityInteractionState::MID_1, MapEntityInteractionState::MID_2,
                  MapEntityInteractionState::MID_3, MapEntityInteractionState::FAR})
                bands._gameobjectVisibilityMap.push_back(
                    {band, {{band != MapEntityInteractionState::FAR, Engine::ObjectRef(&labels)}}});

            entity.SetVisualsParent(&visuals.GetTransform());
            entity.SetClickCollider(&tap.AddComponent<Engine::SphereCollider>());
            entity.SetHeroParent(&heroParent.GetTransform());
            entity.SetDoRotateFactionTowardsPlayer(true);
            entity.SetIdleFidgetConfig(idles);
            entity.SetAssetMap(loaded);
            // The entity keeps plain pointers to these components. They sit in the same tree under
            // its root, so removing a label on its own would leave the entity with a stale
            // pointer.
            entity.SetCrimeTypeIcon(&icon);
            entity.SetCrimeIconBgFrame(&frame);
            entity.SetLevelText(&level);
            // One action is enough to add the handler; with neither set, the spawn carries no
            // audio component at all.
            if (bandSounds.OnEnterAudioAction != nullptr || bandSounds.OnExitAudioAction != nullptr)
                entity.SetAudioVisibilityHandler(&root.AddComponent<EntityVisibilityAudioHandler>(bandSounds));
            return root;
        });
}

} // namespace Ruvadi::Map::Entities
