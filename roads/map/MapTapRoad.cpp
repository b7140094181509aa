/*
 * Drives a scripted tap on one or more map entities as a state machine that LateUpdate steps once
 * per frame. m_wait says what is awaited: LateUpdate polls the landing, the loaded visuals and the
 * buttons on screen, while the channel subscriptions made in Attach move it on when an
 * interaction, an opened screen or an answer arrives. TryTap sends the touch, then Overview or
 * PoiScreens takes over by the range of enum values m_wait falls in, so the order of Wait's values
 * matters. Done starts the next queued entity or finishes the step, and a stalled wait ends in
 * Finish with a message.
 */
#include "roads/map/MapTapRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IMapEntity.h"
#include "map/api/IMapManager.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/PoiScreenEvents.h"
#include "map/entities/MapInputHandler.h"
#include "roads/base/KnownNames.h"
#include "roads/map/FactionBasePushRoad.h"
#include "roads/map/MapScreenRoadLines.h"
#include "roads/map/WalkToRoad.h"

#include <utility>

namespace Ruvadi::App
{

void MapTapRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Without the option no object is created, so the run gets no step from here.
    if (options.TapMapEntity.empty())
        return;
    auto& road = runtime.CreateObject("[map-tap]", &runtime.PersistentScene()).AddComponent<MapTapRoad>();
    // "A,B": A first, then B once A's step would have ended.
    for (std::size_t from = 0;;)
    {
        // For "nearest,b7" the first pass finds the comma at 7 and queues "nearest"; the second
        // starts at 8, finds none, and substr's oversized count is cut at the string's end, giving
        // "b7". Spaces are not trimmed, and a trailing comma queues an empty name, which is later
        // looked up as an id.
        const std::size_t comma = options.TapMapEntity.find(',', from);
        road.m_queue.push_back(options.TapMapEntity.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    road.m_wanted = road.m_queue.front();
    road.m_queue.erase(road.m_queue.begin());
    road.m_supplyDrop = options.SupplyDrop;
    road.m_contribute = options.Contribute;
    // The handlers capture the road by reference, so they may not outlive it; OnDestroy disposes
    // of them.
    road.m_interactions = Core::StaticCh<Map::EntityInteraction>::Subscribe(
        [&road](const Map::EntityInteraction& interaction)
        {
            // Only the first interaction of the tapped entity counts: one from another entity, or
            // a repeat after the wait has moved on, must not restart the sequence.
            if (road.m_wait != Wait::ForInteraction || interaction.EntityId != road.m_tappedId)
                return;
            road.Advance(interaction.EntityType == Map::MapEntityKind::Poi ? Wait::ForPoiScreen : Wait::ForOverview);
        });
    road.m_interactions.Move(Core::StaticCh<Map::EvtPoiOpened>::Subscribe(
        [&road](const Map::EvtPoiOpened&)
        {
            if (road.m_wait == Wait::ForPoiScreen)
                road.Advance(Wait::PoiOpen);
        }));
    road.m_interactions.Move(Core::StaticCh<EvtPoiAnswerRoad>::Subscribe(
        [&road](const EvtPoiAnswerRoad&)
        {
            // The answer's kind and status are not looked at: a refusal or a transport failure
            // moves the script on just as a success does.
            if (road.m_wait != Wait::PoiAsked)
                return;
            road.Advance(Wait::PoiAnswered);
            // Advance notes the frame, which the give-up uses; the pause before going back is
            // measured in game time and needs its own mark.
            road.m_answeredAt = road.GetRuntime().GameTime();
        }));
    road.m_interactions.Move(Core::StaticCh<EvtVillainOverviewRoad>::Subscribe(
        [&road](const EvtVillainOverviewRoad& overview)
        {
            if (overview.SpawnId != road.m_tappedId)
                return;
            // An opening counts only after the interaction has been received, since that is what
            // sets ForOverview.
            if (overview.Opened && road.m_wait == Wait::ForOverview)
            {
                road.m_wait = Wait::OverviewOpen;
                road.m_waitFrom = road.GetRuntime().FrameCount();
            }
            else if (!overview.Opened && road.m_wait >= Wait::OverviewOpen && road.m_wait < Wait::Clearing)
            {
                // The range covers OverviewOpen, GoPressed and ForClose, so an overview that
                // closes before the script pressed its close button leads to Clearing too. The
                // restarted frame count gives the clearing its own full give-up time.
                road.m_wait = Wait::Clearing;
                road.m_waitFrom = road.GetRuntime().FrameCount();
                road.m_quietFrames = 0;
            }
        }));
}

void MapTapRoad::Done()
{
    // Road's Finish without a message is the successful end; the failures pass one.
    if (m_queue.empty())
        return Finish();
    // The next entity of the list, tapped as the first was once its visuals are loaded.
    m_wanted = m_queue.front();
    m_queue.erase(m_queue.begin());
    // With the id cleared, a late overview event of the previous entity no longer matches.
    m_tappedId.clear();
    m_wait = Wait::ForVisuals;
    // The give-up in LateUpdate counts from m_landedAt, so each further entity gets its full
    // kGiveUpAfterFrames. m_promptSettlesAt is left alone, because a prompt tapped just now still
    // needs its settling frames.
    m_landedAt = GetRuntime().FrameCount();
    m_waitFrom = m_landedAt;
    m_quietFrames = 0;
}

// Starts a wait with a fresh clock and quiet count. Code that sets m_wait directly instead keeps
// the old clock running on purpose or sets it itself.
void MapTapRoad::Advance(Wait next)
{
    m_wait = next;
    m_waitFrom = GetRuntime().FrameCount();
    m_quietFrames = 0;
}

bool MapTapRoad::VisualsLoaded(Map::IMapEntity& entity)
{
    const Engine::GameObject* object = entity.SceneObject();
    if (object == nullptr || object->IsDestroyed())
        return false;
    // Colliders on inactive objects are left out of the search, and one enabled collider is
    // enough.
    for (const Engine::Collider* collider :
         object->GetComponentsInChildren<Engine::Collider>(Engine::IncludeInactive::No))
        if (collider->Enabled())
            return true;
    return false;
}

bool MapTapRoad::InReach(Map::IMapEntity& entity)
{
    // An entity without a distance band counts as out of reach.
    const auto* band = entity.GetCurrentThresholdSettings();
    return band != nullptr && band->MapEntityInteractionState == Map::MapEntityInteractionState::NEAR;
}

Map::IMapEntity* MapTapRoad::Choose(const std::vector<Map::IMapEntity*>& entities, std::string_view wanted)
{
    Map::IMapEntity* chosen = nullptr;
    for (Map::IMapEntity* entity : entities)
    {
        if (entity == nullptr)
            continue;
        if (wanted != kNearest)
        {
            if (entity->EntityId() == wanted)
                return entity;
            continue;
        }
        // The strict comparison keeps the first of equals: with distances 40, 12 and 12 the second
        // entity is chosen.
        if (chosen == nullptr || entity->DistanceFromPlayer() < chosen->DistanceFromPlayer())
            chosen = entity;
    }
    return chosen;
}

Engine::Camera* MapTapRoad::MapCamera(const Engine::Runtime& runtime)
{
    for (Engine::GameObject* object : runtime.AllObjects())
    {
        // The input handler and the camera must sit on the same active object; a camera without
        // the handler would give a screen point that the map input does not cast from.
        if (object->IsDestroyed() || !object->ActiveInHierarchy() ||
            object->GetComponent<Map::Entities::MapInputHandler>() == nullptr)
            continue;
        if (auto* camera = object->GetComponent<Engine::Camera>())
            return camera;
    }
    return nullptr;
}

std::optional<Engine::Vector2> MapTapRoad::ShownButtonPoint(const Engine::Runtime& runtime, std::string_view root,
                                                            std::string_view button)
{
    for (Engine::GameObject* object : runtime.AllObjects())
    {
        // Several objects may carry the same name, such as the button of each item row, so a
        // candidate that fails a check is skipped and the search goes on; the first that passes
        // wins.
        if (object->IsDestroyed() || object->Name() != button || !object->ActiveInHierarchy())
            continue;
        bool below = false;
        // The climb starts at the parent, so a button that itself has the root's name does not
        // count as below it.
        for (const Engine::Transform* up = object->GetTransform().Parent(); up != nullptr && !below; up = up->Parent())
            below = up->Owner().Name() == root;
        const auto* rect = object->GetComponent<Engine::RectTransform>();
        if (!below || rect == nullptr)
            continue;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Shown is what a finger reaches: a closing popup's button that no longer takes the touch, or one under
        // another screen, would let the tap fall through to whatever is beneath.
        if (!TapReaches(runtime, *object, centre))
            continue;
        return centre;
    }
    return std::nullopt;
}

bool MapTapRoad::TapReaches(const Engine::Runtime& runtime, const Engine::GameObject& button, Engine::Vector2 point)
{
    // Nothing that takes touches there (no UI events, no hit): nothing else would take the tap either.
    const auto* events = runtime.FindExtension<Engine::EventSystem>();
    if (events == nullptr)
        return true;
    const auto hits = events->RaycastAll(point);
    if (hits.empty() || hits.front().Object.Get() == nullptr)
        return true;
    // Climbing from the hit towards the root accepts a label or icon inside the button. A hit on
    // the button's parent or on an unrelated panel never meets the button and ends in false.
    for (const Engine::Transform* at = &hits.front().Object.Get()->GetTransform(); at != nullptr; at = at->Parent())
        if (&at->Owner() == &button)
            return true;
    return false;
}

std::optional<Engine::Vector2> MapTapRoad::OverviewButtonPoint(const Engine::Runtime& runtime, std::string_view button)
{
    return ShownButtonPoint(runtime, kOverviewRoot, button);
}

void MapTapRoad::Tap(std::string_view what, Engine::Vector2 point)
{
    TapAt(GetRuntime(), what, point);
}

void MapTapRoad::TapAt(Engine::Runtime& runtime, std::string_view what, Engine::Vector2 point)
{
    AppLog().Info("map tap {0} at ({1}, {2}) at frame {3}", what, static_cast<int>(point.x), static_cast<int>(point.y),
                  runtime.FrameCount());
    // The touch is scheduled for the next frame, so its effect cannot be seen in the same call;
    // callers change m_wait and look again on later frames.
    runtime.Extension<Engine::InputState>().Play(Engine::InputScript().Tap(runtime.FrameCount() + 1, point));
}

bool MapTapRoad::CloseInTheWay(Engine::Runtime& runtime, std::int64_t& settlesAt)
{
    const std::int64_t frame = runtime.FrameCount();
    // After a tap at frame 100 settlesAt is 110: frames 101 to 109 report something in the way
    // without looking, so a popup that is still fading is not tapped twice. At 110 the search runs
    // again.
    if (frame < settlesAt)
        return true;
    // At most one popup is tapped per call, in the order of kInTheWay; stacked ones go one after
    // another.
    for (const InTheWay& shown : kInTheWay)
        if (const auto point = ShownButtonPoint(runtime, shown.Root, shown.Button))
        {
            TapAt(runtime, shown.Button, *point);
            settlesAt = frame + kPromptSettleFrames;
            return true;
        }
    return false;
}

bool MapTapRoad::PromptInTheWay()
{
    return CloseInTheWay(GetRuntime(), m_promptSettlesAt);
}

bool MapTapRoad::Press(std::string_view button)
{
    return PressIn(kOverviewRoot, button);
}

bool MapTapRoad::PressIn(std::string_view root, std::string_view button)
{
    // False means "not yet", whether a prompt came first or the button is not shown. The caller
    // stays in its state and tries again next frame.
    if (PromptInTheWay())
        return false;
    const auto point = ShownButtonPoint(GetRuntime(), root, button);
    if (!point)
        return false;
    Tap(button, *point);
    return true;
}

void MapTapRoad::PoiScreens()
{
    auto& runtime = GetRuntime();
    const std::int64_t waited = runtime.FrameCount() - m_waitFrom;
    // A pressed button is given kPromptSettleFrames before the script looks again.
    const bool settled = waited >= kPromptSettleFrames;
    switch (m_wait)
    {
    case Wait::ForPoiScreen:
        break;
    case Wait::PoiOpen:
        // The supply drop wins when both options are given.
        if (m_supplyDrop)
        {
            if (settled && PressIn(kLandingRoot, "faction_interact_btn"))
                Advance(Wait::PoiAsked);
        }
        else if (m_contribute)
        {
            // Testing settled first keeps PressIn, and the prompt taps it may make, from running
            // during the settling frames.
            if (settled && PressIn(kSelectRoot, "item_select_button"))
                Advance(Wait::PoiItems);
        }
        else
            Done(); // the screens stay up
        break;
    case Wait::PoiItems:
        if (settled && PressIn(kSelectRoot, "btn_select"))
            Advance(Wait::PoiAmount);
        break;
    case Wait::PoiAmount:
        // Prompts are cleared before the slider is touched, so the value is set only when the
        // press can follow in the same frame. If the press fails, the next frame sets the value
        // again.
        if (!settled || PromptInTheWay())
            break;
        for (Engine::GameObject* object : runtime.AllObjects())
            if (!object->IsDestroyed() && object->ActiveInHierarchy() && object->Name() == "contribute_slider")
                if (auto* slider = object->GetComponent<Engine::Slider>())
                {
                    AppLog().Info("map tap contribute_slider to {0} at frame {1}", *m_contribute, runtime.FrameCount());
                    (void)slider->SetValue(static_cast<float>(*m_contribute)); // as the player's move
                    // Leaves the search loop only, not the case: the press below still follows.
                    break;
                }
        if (PressIn(kSelectRoot, "contribute"))
            Advance(Wait::PoiAsked);
        break;
    case Wait::PoiAsked:
        break;
    case Wait::PoiAnswered:
        // The base's scripted pushes reach the open screen first.
        if (runtime.GameTime() - m_answeredAt < kCloseAfterSeconds || StepPending(FactionBasePushRoad::kStep))
            break;
        // Whichever back button is shown gets the press. If the first call taps a prompt instead,
        // the second sees it settling and also returns false, so one frame never sends two taps.
        if (PressIn(kSelectRoot, "site_back_button") || PressIn(kLandingRoot, "back_button"))
            Advance(Wait::Clearing); // then as after the overview
        else if (!PromptInTheWay() && !ShownButtonPoint(runtime, kLandingRoot, "back_button"))
        {
            // What the map showed meanwhile closed the screens already: there is nothing to go back from.
            AppLog().Info("map tap: the screens of {0} closed on their own", m_tappedId);
            // Clearing lies below ForPoiScreen, so from the next frame LateUpdate hands over to
            // Overview, which counts the quiet frames.
            Advance(Wait::Clearing);
        }
        break;
    default:
        return;
    }
    // waited was taken before the switch and belongs to the state the frame began in, so a wait
    // that has just become Clearing is not judged by it.
    if (!Finished() && m_wait != Wait::Clearing && waited >= kGiveUpAfterFrames)
        Finish(m_wait == Wait::ForPoiScreen ? Core::Format("the landing screen of {0} did not open in {1} frames",
                                                           m_tappedId, kGiveUpAfterFrames)
               : m_wait == Wait::PoiAsked
                   ? Core::Format("the press on {0} was not answered in {1} frames", m_tappedId, kGiveUpAfterFrames)
                   : Core::Format("the screens of {0} did not go on in {1} frames", m_tappedId, kGiveUpAfterFrames));
}

void MapTapRoad::Overview()
{
    auto& runtime = GetRuntime();
    const std::int64_t waited = runtime.FrameCount() - m_waitFrom;
    switch (m_wait)
    {
    case Wait::ForOverview:
        // No overview within the wait is a success, and the return skips the give-up below.
        if (waited >= kOverviewWaitFrames)
            Done(); // no overview for this entity: the interaction was the goal
        return;
    case Wait::OverviewOpen:
        if (Press("btn_go"))
        {
            // Set without Advance, so m_waitFrom stays at the opening and the give-up covers the
            // whole time the overview is up, not each press.
            m_wait = Wait::GoPressed;
            m_goPressedAt = runtime.GameTime();
        }
        break;
    case Wait::GoPressed:
        if (runtime.GameTime() - m_goPressedAt < kCloseAfterSeconds)
            break;
        if (Press("btn_close"))
            m_wait = Wait::ForClose;
        else if (!PromptInTheWay() && !OverviewButtonPoint(runtime, "btn_close"))
        {
            // Near and affordable: go left the overview for the encounter, and there is nothing to close.
            AppLog().Info("map tap: the overview of {0} went to its encounter", m_tappedId);
            Done();
        }
        break;
    case Wait::ForClose:
        break;
    case Wait::Clearing:
        // The quiet frames must be consecutive: a popup after 29 of them sets the count back to 0.
        m_quietFrames = PromptInTheWay() ? 0 : m_quietFrames + 1;
        if (m_quietFrames >= kClearFrames)
            Done();
        break;
    default:
        return;
    }
    if (!Finished() && waited >= kGiveUpAfterFrames)
        Finish(m_wait == Wait::Clearing
                   ? Core::Format("the popups over the map did not clear in {0} frames", kGiveUpAfterFrames)
                   : Core::Format("the villain spawn overview of {0} did not close in {1} frames", m_tappedId,
                                  kGiveUpAfterFrames));
}

// Each plain return means "try again next frame", bounded by the give-up in LateUpdate. Only a
// missing target or camera fails at once, as both are judged after everything has loaded.
void MapTapRoad::TryTap()
{
    auto& runtime = GetRuntime();
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // none until the boot installs it
    if (map == nullptr)
        return;
    // The entities load their visuals only while the map's scene is up; none installed: a road test without scenes.
    if (const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get();
        scenes != nullptr && !scenes->IsSceneActive(kMapScene))
        return;
    const std::vector<Map::IMapEntity*> entities = map->GetAllEntities();
    if (entities.empty())
        return;
    // Waiting for all entities, not just the wanted one, makes "nearest" a choice among the
    // complete set.
    for (Map::IMapEntity* entity : entities)
        if (entity == nullptr || !VisualsLoaded(*entity))
            return;
    // Chosen anew on each attempt, so during a walk "nearest" follows the player's position.
    Map::IMapEntity* target = Choose(entities, m_wanted);
    // A player walking up to the entity taps it once it is in reach; the give-up counts from then.
    if (StepPending(WalkToRoad::kStep) && (target == nullptr || !InReach(*target)))
    {
        m_landedAt = runtime.FrameCount();
        return;
    }
    if (target == nullptr)
    {
        std::vector<std::string> ids;
        for (const Map::IMapEntity* entity : entities)
            ids.push_back(entity->EntityId()); // none is null: each has its visuals loaded
        return Finish(Core::Format("no map entity {0} among the {1} on the map; {2}", Core::Echo(m_wanted),
                                   entities.size(), KnownNames("map entities", ids)));
    }
    if (PromptInTheWay())
        return;
    Engine::Camera* camera = MapCamera(runtime);
    if (camera == nullptr)
        return Finish(
            "no map camera takes taps (the location camera takes them once landed, the top view under --map-view top)");
    // SceneObject is not null here, since VisualsLoaded checked it for every entity earlier in
    // this call.
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->SceneObject()->GetTransform().Position());
    // The id and the wait are set before the tap is sent, because the interaction handler drops
    // whatever does not match both.
    m_tappedId = target->EntityId();
    m_wait = Wait::ForInteraction;
    Tap(m_tappedId, {screen.x, screen.y});
}

void MapTapRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    if (m_wait == Wait::ForLanding)
    {
        if (!Landed())
            return;
        m_landedAt = runtime.FrameCount();
        m_wait = Wait::ForVisuals;
    }
    if (m_wait == Wait::ForVisuals)
        TryTap();
    // The POI states come last in the enum, so they are tested first; the lower bound of the next
    // test would take them in as well.
    if (m_wait >= Wait::ForPoiScreen && !Finished())
    {
        PoiScreens();
        return;
    }
    if (m_wait >= Wait::ForOverview && !Finished())
    {
        Overview();
        return;
    }
    // Reached only while waiting for the visuals or the interaction, which share one deadline:
    // landed at frame 500, the step fails at 1400 even if the tap went out at 1390.
    if (!Finished() && runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
        Finish(
            m_wait == Wait::ForInteraction
                ? Core::Format("the tap on {0} sent no interaction in {1} frames", m_tappedId, kGiveUpAfterFrames)
                : Core::Format("the map's entities had no visuals (or the scene {0} was not active) {1} frames after "
                               "the landing",
                               kMapScene, kGiveUpAfterFrames));
}

void MapTapRoad::OnDestroy()
{
    m_interactions.Dispose();
}

} // namespace Ruvadi::App
