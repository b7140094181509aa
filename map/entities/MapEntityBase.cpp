/*
 * Runs a map entity's life in the scene: it places the object from its record, follows the
 * player's distance through threshold bands, and loads, swaps and frees the visual for the current
 * band. Created stores the record and subscribes; the build queue then calls UpdateEntityVisuals
 * until the load is done or given up, and position updates re-render when the band changes. Both
 * paths meet in UpdateVisibilityRendering, which builds visuals only in the Loaded state.
 * UnloadVisuals is the common way back to Not_Loaded, used on failure, hiding, deletion,
 * destruction and when the map scene is inactive.
 */
#include "map/entities/MapEntityBase.h"

#include "boot/ISceneManager.h"
#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/IMapManager.h"
#include "map/entities/MapEntityBuilder.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Ruvadi::Map::Entities
{
namespace
{

constexpr std::string_view kMapScene = "map";

bool MapSceneActive()
{
    const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // none: no scenes, so no map
    return scenes != nullptr && scenes->IsSceneActive(kMapScene);
}

Engine::Vector3 SceneOf(const Corvane::Platform::Mirrin::Location& where)
{
    const auto* map = Core::Singleton<IMapManager>::Get(); // none: an entity without a map stands at the origin
    return map != nullptr ? map->World2Scene(where) : Engine::Vector3{};
}

// The caller chooses what a missing band means: FAR for distance updates, MID_1 in SetVisible.
MapEntityInteractionState StateOf(const std::optional<Protos::Gmt::MapEntityThresholdSettings>& settings,
                                  MapEntityInteractionState missing)
{
    return settings ? settings->MapEntityInteractionState : missing;
}

// Taken by value because the pointer's target may be rewritten by the next call, as
// MapDebugSpawnPoint does with its member; the previous and current settings must stay separate to
// be compared.
std::optional<Protos::Gmt::MapEntityThresholdSettings> Copy(const Protos::Gmt::MapEntityThresholdSettings* settings)
{
    if (settings == nullptr)
        return std::nullopt;
    return *settings;
}

} // namespace

// The asset loads of one try report through it; the entity drops it when it gives the try up, so a completion that
// comes later finds it gone and touches nothing.
class MapEntityCore::LoadTicket
{
public:
    explicit LoadTicket(MapEntityCore& entity) : Entity(&entity) {}
    // Null once the try is given up. The callback checks it as well as the weak pointer, since
    // another share could keep the ticket itself alive.
    MapEntityCore* Entity;
};

const Core::LogGroup& MapEntityCore::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("MapEntityBase", Core::LogLevel::Error);
    return s_log;
}

MapEntityCore* MapEntityCore::Of(IMapEntity& entity)
{
    return dynamic_cast<MapEntityCore*>(&entity);
}

const MapEntityCore* MapEntityCore::Of(const IMapEntity& entity)
{
    return dynamic_cast<const MapEntityCore*>(&entity);
}

MapEntityCore::MapEntityCore() = default;

MapEntityCore::~MapEntityCore()
{
    // Only what could still call back or is still pending is cut off here; the full teardown is
    // HandleDestroy's.
    if (m_ticket)
        m_ticket->Entity = nullptr;
    if (_loadingAssetMapTask)
        _loadingAssetMapTask->Dispose();
}

// Must be asked before Owner() is used for scene work, because channel events and load completions
// can arrive after the object has gone.
bool MapEntityCore::Gone() const
{
    return IsDestroyed() || Owner().IsDestroyed();
}

Engine::GameObject* MapEntityCore::SceneObject()
{
    return Gone() ? nullptr : &Owner();
}

Engine::GameObject* MapEntityCore::VisualInstance() const
{
    // The instance is kept as an id (0 for none) and looked up at each use, so no pointer to it is
    // held between calls; callers must handle null.
    if (m_visualInstanceId == 0 || Gone())
        return nullptr;
    return GetRuntime().FindByInstanceId(m_visualInstanceId);
}

MapEntityInteractionState MapEntityCore::CurrentInteractionState() const
{
    return StateOf(m_currentThresholdSettings, MapEntityInteractionState::FAR);
}

Engine::Vector3 MapEntityCore::Position() const
{
    return _originalPosition + _positionOffset;
}

void MapEntityCore::SetPositionOffset(const Engine::Vector3& offset)
{
    _positionOffset = offset;
    if (!Gone())
        Owner().GetTransform().LocalPosition = Position();
}

Boot::Services::RuntimeTagHelper* MapEntityCore::GetRuntimeTagHelper()
{
    // The helper is added on first demand. Once the object has gone none is added, and the result
    // is null unless one was cached before.
    if (_tagHelper == nullptr && !Gone())
        _tagHelper = &Owner().AddComponent<Boot::Services::RuntimeTagHelper>();
    return _tagHelper;
}

Engine::Vector2 MapEntityCore::CameraZoomOffset() const
{
    return {_cameraZoomDistanceFromEntity, GetCameraZoomLookAtHeight()};
}

// --- Record and place

void MapEntityCore::Created(MapEntityKind entityType, const MapEntityRecord& data)
{
    m_isMapActive = MapSceneActive();
    Init(entityType, data);
    // Init returns silently on an invalid record, so validity is asked again here: such an entity
    // gets neither subscriptions nor a tag registration.
    if (IsEntityDataValid(entityType, data))
    {
        InitSubscriptions();
        RegisterObjectToTagManager();
    }
}

void MapEntityCore::Init(MapEntityKind entityType, const MapEntityRecord& data)
{
    if (!IsEntityDataValid(entityType, data))
        return;
    // An object reused for another entity drops the old visuals first. This has to come before
    // StoreEntityData, which replaces the record that IsMatchingEntity compares with.
    if (HasEntityData() && !IsMatchingEntity(data))
        UnloadVisuals();
    StoreEntityData(data);
    m_entityType = entityType;
    PlaceFromLocation();
    // Runs last, so that a kind's own setup finds the record, the entity type and the position
    // already in place.
    InitEntity();
}

void MapEntityCore::Updated(MapEntityKind /*entityType*/, const MapEntityRecord& /*data*/)
{
    // The arguments are not read: the place comes from the stored record, and an existing visual
    // is only switched on, not rebuilt.
    if (auto* visual = VisualInstance())
        visual->SetActive(true);
    PlaceFromLocation();
}

void MapEntityCore::PlaceFromLocation()
{
    if (!HasEntityData())
        return;
    // Computed afresh from the record's location each time, since a new WorldOrigin changes the
    // scene position of the same location.
    _originalPosition = SceneOf(Location());
    if (!Gone())
        Owner().GetTransform().LocalPosition = Position();
}

void MapEntityCore::InitSubscriptions()
{
    // A second Created on the same object would otherwise leave two sets of listeners.
    _subscriptions.Dispose();
    _subscriptions.Move(Core::StaticCh<WorldOrigin>::Subscribe(*this));
    _subscriptions.Move(Core::StaticCh<UI::Framework::EvtUIControlInfoRequest>::Subscribe(
        [this](const UI::Framework::EvtUIControlInfoRequest& evt) { OnUIControlInfoRequest(evt); }));
}

void MapEntityCore::OnUIControlInfoRequest(const UI::Framework::EvtUIControlInfoRequest& evt)
{
    if (Gone())
    {
        // This listener has no result with which to ask for its removal, so it ends the
        // subscriptions itself.
        _subscriptions.Dispose();
        return;
    }
    if (!HasEntityData())
        return;
    const std::string id = EntityId();
    // The empty check keeps an entity without an id from answering a request whose element id is
    // empty too.
    if (id.empty() || evt.ElementId() != id)
        return;
    // A tutorial step that points at a spawn asks by the spawn's id: the entity's object, seen by the main camera.
    UI::Framework::UIControlHelper::InvokeGameObjectInfoCallback(evt, id, Owner(), Engine::Camera::Main(GetRuntime()));
}

Core::ChListenerResult MapEntityCore::OnChannel(const WorldOrigin& /*origin*/)
{
    if (Gone())
        return Core::ChListenerResult::RemoveListener;
    PlaceFromLocation();
    return Core::ChListenerResult::KeepListener;
}

void MapEntityCore::RegisterObjectToTagManager()
{
    if (Gone())
        return;
    // Only a helper already on the object is registered; this step adds none, unlike
    // GetRuntimeTagHelper.
    _tagHelper = Owner().GetComponent<Boot::Services::RuntimeTagHelper>();
    if (_tagHelper != nullptr)
        if (auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get()) // none: a run without tags
            tags->RegisterObject(*_tagHelper);
}

void MapEntityCore::UnregisterObjectFromTagManager()
{
    if (_tagHelper == nullptr)
        return;
    // Get: a run without tags registered nothing.
    if (auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get())
        tags->UnregisterObject(*_tagHelper);
}

// --- Distance and band

void MapEntityCore::OnPlayerPositionUpdated(const Engine::Vector3& playerPos)
{
    // Measured from the place without the offset, so moving the drawn object does not change its
    // band: at (10,0,0) with offset (0,0,2) and the player at the origin, the distance is 10, not
    // about 10.2.
    const Engine::Vector3 d = _originalPosition - playerPos;
    m_distanceFromPlayer = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    UpdateThresholds();
}

void MapEntityCore::UpdateThresholds()
{
    // The old settings are saved before the new ones are asked for, and the distance must already
    // be updated, as a kind may choose its band by it.
    m_prevThresholdSettings = m_currentThresholdSettings;
    m_currentThresholdSettings = Copy(GetCurrentThresholdSettings());
    const auto oldState = StateOf(m_prevThresholdSettings, MapEntityInteractionState::FAR);
    const auto currentState = StateOf(m_currentThresholdSettings, MapEntityInteractionState::FAR);
    UpdateVisibilityRendering(oldState, currentState);
    // Sent after rendering, and only on a change. ReportBand is called every time because it keeps
    // its own last band and may have had no record to report for earlier.
    if (oldState != currentState)
        Core::StaticCh<EvtEntityInteractStateUpdate>::Send({EntityId(), currentState});
    ReportBand(currentState);
}

void MapEntityCore::ReportBand(MapEntityInteractionState band)
{
    // Without a record the band is not remembered either, so it is still reported once a record is
    // there.
    if (m_reportedBand == band || !HasEntityData())
        return;
    m_reportedBand = band;
    if (auto* road = MapEntityBuilder::RoadObserver())
        road->OnMapEntityBand(EntityId(), band);
}

void MapEntityCore::SetVisible(bool visible)
{
    _visible = visible;
    // Hiding switches the parent off and keeps the loaded assets, so showing the entity again in
    // the same band only has to switch it back on. Without a parent the code goes on, but the
    // rendering call returns at once because _visible is false.
    if (!visible && _visualsParent != nullptr)
    {
        _visualsParent->Owner().SetActive(false);
        return;
    }
    // On this path a missing band reads as MID_1, as the entity's first look before its distance is known.
    m_prevThresholdSettings = m_currentThresholdSettings;
    m_currentThresholdSettings = Copy(GetCurrentThresholdSettings());
    UpdateVisibilityRendering(StateOf(m_prevThresholdSettings, MapEntityInteractionState::MID_1),
                              StateOf(m_currentThresholdSettings, MapEntityInteractionState::MID_1));
}

// --- Rendering

void MapEntityCore::DestroyVisualInstance()
{
    if (auto* visual = VisualInstance())
        GetRuntime().Destroy(*visual);
    // Cleared even when the lookup found nothing, so an outdated id is not looked up again.
    m_visualInstanceId = 0;
}

void MapEntityCore::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                              MapEntityInteractionState currentState)
{
    if (!_visible || Gone())
        return;
    if (!m_isMapActive)
    {
        UnloadVisuals();
        return;
    }
    // The common case of an unchanged band with its visual in place: only the parent is switched
    // on. Without an instance the code goes on, which is how a call with the same band twice
    // builds the first visual.
    if (oldState == currentState && VisualInstance() != nullptr)
    {
        if (_visualsParent != nullptr)
            _visualsParent->Owner().SetActive(true);
        return;
    }
    // Band changes during a load stop here. CheckMapStateForVisualLoading renders with the band of
    // that moment once it has set Loaded, so none is lost.
    if (_curVisualLoadState != VisualLoadState::Loaded)
    {
        if (Log().IsEnabled(Core::LogLevel::Trace))
            Log().Trace("[UpdateVisibilityRendering] visual state is not loaded. do nothing");
        return;
    }
    if (_assetMapHandler)
    {
        const int oldEntry = _assetMapHandler->EntryIndex(oldState);
        const int newEntry = _assetMapHandler->EntryIndex(currentState);
        // Bands may share an entry: if the old and new band both map to entry 2, the instance
        // stays; from entry 2 to 1 it is destroyed and built anew below. A negative index means
        // the band has no entry.
        if (VisualInstance() != nullptr && (oldEntry < 0 || oldEntry != newEntry))
            DestroyVisualInstance();
        if (_visualsParent == nullptr)
        {
            Log().Trace("[UpdateVisibilityRendering] visuals parent is null. unload visuals");
            UnloadVisuals();
            return;
        }
        // A band without an entry, or whose visual is not there, builds no instance, yet the
        // parent is still shown below.
        const Engine::Object* visual = newEntry >= 0 ? _assetMapHandler->LoadedVisual(newEntry) : nullptr;
        if (visual != nullptr && VisualInstance() == nullptr)
        {
            if (Log().IsEnabled(Core::LogLevel::Trace))
                Log().Trace("[UpdateVisibilityRendering] {0} is being instantiated", EntityId());
            if (Engine::GameObject* instance = InstantiateEntity(*visual, *_visualsParent))
            {
                // Stored before the next two calls, so that VisualInstance already finds the new
                // object while they run.
                m_visualInstanceId = instance->InstanceId();
                if (Log().IsEnabled(Core::LogLevel::Trace))
                    Log().Trace("[UpdateVisibilityRendering] {0} has been instantiated", EntityId());
                PositionEntity(instance->GetTransform());
                TryConfigureRarityVisuals();
            }
        }
    }
    else
    {
        DestroyVisualInstance();
        // On every render of such an entity, so the message is only built when it is printed.
        if (Log().IsEnabled(Core::LogLevel::Warning))
            Log().Warning("MapEntity: {0} did not have matching assets for visibility range {1}", EntityId(),
                          m_currentThresholdSettings
                              ? std::to_string(static_cast<int>(m_currentThresholdSettings->MapEntityInteractionState))
                              : std::string());
    }
    if (_audioVisibilityHandler != nullptr)
        _audioVisibilityHandler->UpdateVisibility(currentState);
    ShowVisualsParent();
}

void MapEntityCore::ShowVisualsParent()
{
    if (_visualsParent != nullptr)
    {
        _visualsParent->LocalPosition = _visualsParentOffset;
        _visualsParent->LocalScale = Engine::Vector3(1.0f, 1.0f, 1.0f) * _visualsParentScale;
        _visualsParent->Owner().SetActive(true);
    }
    if (_clickCollider != nullptr)
        _clickCollider->Owner().SetActive(true);
}

Engine::GameObject* MapEntityCore::InstantiateEntity(const Engine::Object& visual, Engine::Transform& parent)
{
    // Only an object template can be instantiated; for another kind of asset the caller gets null
    // and keeps no instance.
    const auto* made = dynamic_cast<const Engine::ObjectTemplate*>(&visual);
    if (made == nullptr)
        return nullptr;
    return &made->Instantiate(GetRuntime(), &parent, Engine::InstantiateSpace::KeepLocalPose);
}

void MapEntityCore::PositionEntity(Engine::Transform& instance)
{
    instance.LocalPosition = Engine::Vector3{};
}

// --- Loading

bool MapEntityCore::UpdateEntityVisuals()
{
    return CheckMapStateForVisualLoading();
}

// One visit of the build queue. True lets the queue go on, whether the visuals are ready, given
// up, paused or not wanted; false means the load is still running and the entity must be asked
// again. The states are tested in sequence, so a load that finishes at once goes from Not_Loaded
// to rendered in a single visit.
bool MapEntityCore::CheckMapStateForVisualLoading()
{
    if (Gone())
        return true;
    if (!MapSceneActive())
    {
        m_isMapActive = false;
        if (_curVisualLoadState != VisualLoadState::Not_Loaded)
            UnloadVisuals();
        return true;
    }
    m_isMapActive = true;
    if (m_visualsFailed)
        return true; // given up: nothing more until the object is made again
    if (m_retryAtStep >= 0)
    {
        // With a retry due at step 120, a visit at step 112 asks to be queued again in 8 steps.
        if (MapEntityBuilder::QueueSteps() < m_retryAtStep)
        {
            // Served before the pause ended (an update queued it again): the queue asks again when it has.
            MapEntityBuilder::RetryLater(*this, static_cast<int>(m_retryAtStep - MapEntityBuilder::QueueSteps()));
            return true;
        }
        m_retryAtStep = -1;
    }
    if (_curVisualLoadState == VisualLoadState::Not_Loaded)
        StartLoading();
    if (_curVisualLoadState == VisualLoadState::Loading)
    {
        const bool finished = LoadVisuals();
        // Tested before the result, because a try can fail inside LoadVisuals; going on would mark
        // as Loaded an entity that has just been unloaded.
        if (m_tryFailed)
            return true; // a failed try yields the queue until its pause is over
        if (!finished)
            return false;
        SetCurVisualLoadState(VisualLoadState::Loaded);
        if (auto* road = MapEntityBuilder::RoadObserver())
        {
            road->OnMapEntityVisualsLoaded(EntityId());
            if (const std::string_view kind = KindClassName(); !kind.empty())
                road->OnMapEntityKindLoaded(EntityId(), kind, KindRoadDetail());
        }
    }
    if (_curVisualLoadState == VisualLoadState::Loaded)
    {
        // Passing the same band twice reports no band change; it only builds the visual that is
        // missing or shows the one there is.
        const auto current = CurrentInteractionState();
        UpdateVisibilityRendering(current, current);
    }
    return true;
}

void MapEntityCore::StartLoading()
{
    SetCurVisualLoadState(VisualLoadState::Loading);
    // Cleared only when a new try starts, so the failure of the last one stays visible to the
    // queue visit that met it.
    m_tryFailed = false;
    _assetMapLoadStarted = false;
    _assetMapLoadFinished = false;
}

// Called again on each visit until it returns true. The members mark how far the try has come:
// first the asset map task, then the handler made from its result, then the started asset load;
// finished stages are skipped.
bool MapEntityCore::LoadVisuals()
{
    if (!_loadingAssetMapTask)
    {
        _loadingAssetMapTask = LoadAssetMap();
        // A kind without an asset map finishes at once and leaves the handler null, which
        // rendering treats as its branch without assets.
        if (!_loadingAssetMapTask)
        {
            Log().Trace("Entity {0} doesnt have an asset map, finish loading", EntityId());
            _assetMapLoadStarted = true;
            _assetMapLoadFinished = true;
            const auto current = CurrentInteractionState();
            UpdateVisibilityRendering(current, current);
            Core::StaticCh<EvtEntityInteractStateUpdate>::Send({EntityId(), current});
            return true;
        }
    }
    if (!_assetMapHandler)
    {
        auto result = _loadingAssetMapTask->TryTake();
        if (!result)
            return HasFinishedLoading(); // still loading
        // Returning true here ends the load without a retry, unlike OnVisualLoadFailed, which
        // plans one.
        if (!m_isMapActive || *result == nullptr)
        {
            UnloadVisuals();
            if (*result == nullptr)
                Log().Exception(
                    std::make_exception_ptr(std::runtime_error("Could not load asset map for: " + EntityId())));
            return true;
        }
        _assetMapHandler = CreateEntityVisibilityAssetMapHandler(*result);
        if (!_assetMapHandler)
        {
            // Nothing could ever finish this load: it counts as a failed try instead of holding the queue.
            OnVisualLoadFailed("its asset map gave no visuals");
            return false;
        }
    }
    if (!_assetMapLoadStarted)
    {
        _assetMapLoadStarted = true;
        // Each try has its own ticket, stored before LoadAssets so that a completion arriving
        // during that call already finds it.
        m_ticket = std::make_shared<LoadTicket>(*this);
        std::weak_ptr<LoadTicket> ticket = m_ticket;
        _assetMapHandler->LoadAssets(
            [ticket](const std::optional<std::vector<const Engine::Object*>>& loaded)
            {
                const auto live = ticket.lock();
                if (live && live->Entity != nullptr)
                    live->Entity->OnAssetsLoaded(loaded);
            });
    }
    return HasFinishedLoading();
}

void MapEntityCore::OnAssetsLoaded(const std::optional<std::vector<const Engine::Object*>>& loaded)
{
    // The callback holds its own share, so the ticket survives this call even though the entity
    // lets go of it here.
    m_ticket.reset(); // this try is over
    if (Gone())
        return;
    _assetMapLoadFinished = true;
    _assetMapMeshAssemblers = loaded.value_or(std::vector<const Engine::Object*>{});
    if (!loaded)
    {
        OnVisualLoadFailed("a visual failed to load");
        return;
    }
    if (!m_isMapActive)
    {
        UnloadVisuals();
        return;
    }
    // Only failures in a row count towards kMaxVisualLoadTries; one success starts the count
    // again.
    m_loadFailures = 0;
    const auto current = CurrentInteractionState();
    UpdateVisibilityRendering(current, current);
    // Sent although the band need not have changed, so listeners must accept the same state more
    // than once.
    Core::StaticCh<EvtEntityInteractStateUpdate>::Send({EntityId(), current});
}

void MapEntityCore::OnVisualLoadFailed(std::string_view what)
{
    // Brings the state back to Not_Loaded, from which the next visit after the pause starts a
    // fresh try.
    UnloadVisuals();
    m_tryFailed = true;
    ++m_loadFailures;
    if (m_loadFailures >= kMaxVisualLoadTries)
    {
        m_visualsFailed = true;
        m_retryAtStep = -1;
        Log().Error("MapEntityBase: visuals of {0} ({1}) failed to load {2} times ({3}); the entity shows none",
                    EntityId(), AssetMapAddress(), m_loadFailures, what);
        return;
    }
    // kFirstRetryPauseSteps after the first failure, twice that after the second, ...
    const int pause = kFirstRetryPauseSteps << (m_loadFailures - 1);
    // Counted in queue steps, not time: a second failure at step 50 sets 50 plus twice the first
    // pause. The same pause goes to RetryLater, so the planned visit and the check in
    // CheckMapStateForVisualLoading agree.
    m_retryAtStep = MapEntityBuilder::QueueSteps() + pause;
    MapEntityBuilder::RetryLater(*this, pause);
}

// Each part is checked before it is released, so this may run repeatedly, before a load or in the
// middle of one.
void MapEntityCore::UnloadVisuals()
{
    if (Log().IsEnabled(Core::LogLevel::Trace))
        Log().Trace("Cleaning up MapEntityBase visuals: {0}", EntityId());
    if (m_ticket)
    {
        // Done first, so that a completion set off by the releases below no longer reaches the
        // entity.
        m_ticket->Entity = nullptr;
        m_ticket.reset();
    }
    if (!Gone())
        DestroyVisualInstance();
    m_visualInstanceId = 0;
    if (_assetMapHandler)
    {
        // Comes after the instance is destroyed, because the instance was built from these assets.
        _assetMapHandler->ReleaseAssets();
        _assetMapHandler.reset();
    }
    _assetMapMeshAssemblers.clear();
    if (_loadingAssetMapTask)
    {
        _loadingAssetMapTask->Dispose();
        _loadingAssetMapTask.reset();
    }
    if (!Gone())
    {
        if (_visualsParent != nullptr)
            _visualsParent->Owner().SetActive(false);
        if (_clickCollider != nullptr)
            _clickCollider->Owner().SetActive(false);
    }
    SetCurVisualLoadState(VisualLoadState::Not_Loaded);
    if (_audioVisibilityHandler != nullptr)
        _audioVisibilityHandler->Unload();
}

std::unique_ptr<IEntityVisualAssets>
MapEntityCore::CreateEntityVisibilityAssetMapHandler(const std::shared_ptr<const IEntityVisualAssetMap>& assetMap)
{
    return assetMap ? assetMap->CreateHandler() : nullptr;
}

void MapEntityCore::SetCurVisualLoadState(VisualLoadState value)
{
    // Setting the same state again sends nothing: unloading an entity that never loaded is silent
    // to listeners.
    if (value == _curVisualLoadState)
        return;
    _curVisualLoadState = value;
    Core::StaticCh<EvtUpdateEntityVisualLoadState>::Send({value});
}

// --- Removal

void MapEntityCore::Hidden()
{
    // The record, subscriptions and tag registration stay, so a later queue visit can load the
    // visuals again.
    UnloadVisuals();
}

void MapEntityCore::Deleted()
{
    UnloadVisuals();
    // The subscriptions are left to HandleDestroy, which runs when the component is destroyed.
    UnregisterObjectFromTagManager();
}

void MapEntityCore::HandleDestroy()
{
    UnloadVisuals();
    _subscriptions.Dispose();
    if (_tagHelper != nullptr)
    {
        if (auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get()) // Get: gone first at shutdown
            if (auto* helper = Owner().GetComponent<Boot::Services::RuntimeTagHelper>())
                tags->UnregisterObject(*helper);
        _tagHelper = nullptr;
    }
}

void MapEntityCore::OnDestroy()
{
    HandleDestroy();
}

} // namespace Ruvadi::Map::Entities
