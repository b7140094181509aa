/*
 * Turns reports from the map, its POI subscriptions, the device-side entities and the entity
 * builders into log lines. Static functions build the text of each line; the observer callbacks
 * pass it to Print in the same call. Reports arrive by two routes: observer pointers set on the
 * managers and the builder, and subscriptions to StaticCh channels. Awake opens both, LateUpdate
 * keeps looking for managers installed or replaced since, and OnDestroy takes back what is still
 * registered. The two summary functions ask the service locator directly and use no component
 * state.
 */
#include "roads/map/MapRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/Runtime.h"
#include "map/api/EntityInteraction.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"
#include "map/api/WorldOrigin.h"
#include "map/entities/MapEntityBuilder.h"
#include "protocol/runtime/EnumNames.h"
#include "standin/RealityLooks.h"

#include <cstdio>

namespace Ruvadi::App
{
namespace
{

using Corvane::Platform::Mirrin::GameEventType;

// A kit's failure text is one line of the road, however the kit wrote it.
constexpr std::size_t kMaxReasonBytes = 256;

std::string Degrees(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.5f", value);
    return text;
}

// The empty result is a signal: EntityLine turns it into an empty line. Without a default label, a
// value outside the enumerators falls through to the same return as Unknown. The names are string
// literals, so the returned view stays valid after the call.
std::string_view ChangeName(GameEventType change)
{
    switch (change)
    {
    case GameEventType::Visible:
        return "Visible";
    case GameEventType::Updated:
        return "Updated";
    case GameEventType::Hidden:
        return "Hidden";
    case GameEventType::Deleted:
        return "Deleted";
    case GameEventType::Unknown:
        break;
    }
    return {};
}

} // namespace

void MapRoadLines::Print(std::string_view line)
{
    // The line goes in as an argument and not as the format string, so braces in an id or a
    // failure text are not read as placeholders. The empty check is what lets a callback pass on
    // EntityLine's result untested.
    if (!line.empty())
        AppLog().Info("{0}", line);
}

std::string MapRoadLines::OriginLine(const Map::WorldOrigin& origin)
{
    return Core::Format("map origin {0}, {1}", Degrees(origin.Location.LatitudeDeg),
                        Degrees(origin.Location.LongitudeDeg));
}

std::string MapRoadLines::ViewLine(double latitudeDeg, double longitudeDeg, float mapRadiusM, float gameRadiusM)
{
    return Core::Format("map view {0}, {1}: map {2} m, game {3} m", Degrees(latitudeDeg), Degrees(longitudeDeg),
                        mapRadiusM, gameRadiusM);
}

// The order is level, x, y, so level 17, x 70406, y 42987 at frame 310 gives "map tile
// 17/70406/42987 built at frame 310". The three ints are easily swapped at a call without the
// compiler noticing.
std::string MapRoadLines::TileBuiltLine(int level, int x, int y, std::int64_t frame)
{
    return Core::Format("map tile {0}/{1}/{2} built at frame {3}", level, x, y, frame);
}

std::string MapRoadLines::TileDeletedLine(int level, int x, int y)
{
    return Core::Format("map tile {0}/{1}/{2} deleted", level, x, y);
}

std::string MapRoadLines::EntityLine(GameEventType change, std::string_view recordType, std::string_view id)
{
    const auto name = ChangeName(change);
    // Stops before formatting, so a change without a name leaves no half-filled line on the road.
    if (name.empty())
        return {};
    return Core::Format("map entity {0} {1} {2}", name, recordType, id);
}

// The default case also takes in kinds added later. A new kind whose record type differs from its
// enumerator's name needs a case of its own here, and InteractionLine then prints it too.
std::string MapRoadLines::RecordTypeOf(Map::MapEntityKind kind)
{
    switch (kind)
    {
    case Map::MapEntityKind::Poi:
        return "ClientStaticMapObjectProto";
    case Map::MapEntityKind::EncounterSpawn:
        return "EncounterSpawnProto";
    default:
        return std::string(Protocol::EnumName(kind));
    }
}

std::string MapRoadLines::InteractionLine(const Map::EntityInteraction& interaction)
{
    // The settings are dereferenced only once they are known to be set. An interaction without
    // settings reads the same as one in the FAR band, so the line alone does not tell the two
    // apart.
    const std::string_view band = interaction.ThresholdSettings
                                      ? Protocol::EnumName(interaction.ThresholdSettings->MapEntityInteractionState)
                                      : Protocol::EnumName(Map::MapEntityInteractionState::FAR);
    return Core::Format("EntityInteraction {0} {1} band {2} available {3}", interaction.EntityId,
                        RecordTypeOf(interaction.EntityType), band,
                        interaction.IsInteractionAvailable ? "true" : "false");
}

std::string MapRoadLines::BandLine(std::string_view id, Map::MapEntityInteractionState band)
{
    return Core::Format("map entity {0} band {1}", id, Protocol::EnumNameOrNumber(band));
}

std::string MapRoadLines::VisualsLoadedLine(std::string_view id, std::int64_t frame)
{
    return Core::Format("map entity {0} visuals loaded at frame {1}", id, frame);
}

// The detail follows the class with nothing between them, so a detail that is not empty has to
// bring its own separator: " x2" after "Chest" gives "kind Chest x2".
std::string MapRoadLines::KindLine(std::string_view id, std::string_view kindClass, std::string_view detail)
{
    return Core::Format("map entity {0} kind {1}{2}", id, kindClass, detail);
}

std::string MapRoadLines::ThresholdLine(const Map::PrimaryThresholdRadius& threshold)
{
    std::string list;
    // The list is empty only before the first radius, so the comma comes before each later one: 40
    // and 80 build "40", then "40, 80", and the line reads "primary threshold [40, 80]". No radii
    // give "[]".
    for (const auto radius : threshold.radiusList)
        list += Core::Format("{0}{1}", list.empty() ? "" : ", ", radius);
    return Core::Format("primary threshold [{0}]", list);
}

std::string MapRoadLines::KitFailedLine(std::string_view reason)
{
    return Core::Format("map kit failed: {0}", Core::OneLineText(reason, kMaxReasonBytes));
}

std::string MapRoadLines::LocalEntityLine(std::string_view id, std::string_view templateKind, double latitudeDeg,
                                          double longitudeDeg, bool follows)
{
    return Core::Format("local entity {0} {1} at {2}, {3} ({4})", id, templateKind, Degrees(latitudeDeg),
                        Degrees(longitudeDeg), follows ? "follow" : "static");
}

// Only Expired is tested, and any other reason prints as "claimed". A further reason in the enum
// needs its own branch here.
std::string MapRoadLines::LocalEntityHiddenLine(std::string_view id, Map::LocalEntityHiddenReason reason)
{
    return Core::Format("local entity {0} hidden ({1})", id,
                        reason == Map::LocalEntityHiddenReason::Expired ? "expired" : "claimed");
}

std::string MapRoadLines::LocalPollLine(std::int64_t frame)
{
    return Core::Format("local map poll at frame {0}", frame);
}

std::string MapRoadLines::CountsLine(const Map::MapTileCounts& tiles, std::size_t entities)
{
    return Core::Format("map tiles: {0} built, {1} queued, {2} deleted; {3} entities", tiles.built, tiles.queued,
                        tiles.deleted, entities);
}

// Asks the locator and not m_manager, so it needs no MapRoadLines object and still answers after
// one was destroyed, as long as a map manager is installed. Both counts are those of the moment of
// the call.
std::optional<std::string> MapRoadLines::SummaryNow()
{
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // none: a boot without the map
    if (map == nullptr)
        return std::nullopt;
    return CountsLine(map->TileCounts(), map->GetAllEntities().size());
}

std::string MapRoadLines::PoiAnswerLine(Protos::Websocket::POISubscribeOperation operation, std::string_view poiId,
                                        std::string_view status)
{
    // Only the unsubscribe value is tested, so any other operation prints as "subscribe". The id
    // and the status are each cut to the byte limit on their own.
    const bool unsubscribe = operation == Protos::Websocket::POISubscribeOperation::POI_UNSUBSCRIBE;
    return Core::Format("poi {0} {1} -> {2}", unsubscribe ? "unsubscribe" : "subscribe",
                        Core::OneLineText(poiId, kMaxReasonBytes), Core::OneLineText(status, kMaxReasonBytes));
}

std::string MapRoadLines::PoiCountsLine(const Map::PoiSubscriptionCounts& counts)
{
    char seconds[32];
    // One decimal, rounded: 12.34 seconds print as "12.3".
    std::snprintf(seconds, sizeof seconds, "%.1f", counts.gameSeconds);
    return Core::Format("poi subscriptions: {0} sent for {1} POIs in {2} s", counts.sent, counts.pois, seconds);
}

// Looked up apart from the map manager, so this line and SummaryNow's can each be absent without
// the other.
std::optional<std::string> MapRoadLines::PoiSummaryNow()
{
    const auto* subscriptions = Core::Singleton<Map::IPoiSubscriptionManager>::Get(); // none: a boot without them
    if (subscriptions == nullptr)
        return std::nullopt;
    return PoiCountsLine(subscriptions->Counts());
}

void MapRoadLines::OnPoiSubscriptionAnswered(std::string_view poiId, Protos::Websocket::POISubscribeOperation operation,
                                             std::string_view status)
{
    // The line takes the operation first, while the callback has it between the id and the status.
    // Those two are both string views, so swapping them would compile and print them in the wrong
    // places.
    Print(PoiAnswerLine(operation, poiId, status));
}

void MapRoadLines::OnMapViewSent(double latitudeDeg, double longitudeDeg, float mapRadiusM, float gameRadiusM)
{
    // The manager reports its first view only; a manager installed again (a second login) starts afresh without
    // a second line on this road.
    if (m_viewPrinted)
        return;
    // Belongs to the component and not to the manager, and nothing sets it back, so one object
    // prints at most one view line however many managers it observes.
    m_viewPrinted = true;
    Print(ViewLine(latitudeDeg, longitudeDeg, mapRadiusM, gameRadiusM));
}

void MapRoadLines::OnMapTileBuilt(std::uint64_t /*tileId*/, int level, int x, int y)
{
    // The frame is read here and not handed over by the manager, so the number is the frame of the
    // report. The poll and visuals lines take theirs the same way.
    Print(TileBuiltLine(level, x, y, GetRuntime().FrameCount()));
}

void MapRoadLines::OnMapTileDeleted(std::uint64_t /*tileId*/, int level, int x, int y)
{
    Print(TileDeletedLine(level, x, y));
}

void MapRoadLines::OnMapKitFailed(std::string_view reason)
{
    Print(KitFailedLine(reason));
}

void MapRoadLines::OnLocalEntityPlaced(std::string_view id, std::string_view templateKind, double latitudeDeg,
                                       double longitudeDeg, bool follows)
{
    Print(LocalEntityLine(id, templateKind, latitudeDeg, longitudeDeg, follows));
}

void MapRoadLines::OnLocalEntityHidden(std::string_view id, Map::LocalEntityHiddenReason reason)
{
    Print(LocalEntityHiddenLine(id, reason));
}

void MapRoadLines::OnLocalMapPollSent()
{
    Print(LocalPollLine(GetRuntime().FrameCount()));
}

void MapRoadLines::OnMapEntityChange(GameEventType change, std::string_view recordType, std::string_view id)
{
    Print(EntityLine(change, recordType, id));
}

void MapRoadLines::OnMapEntityBand(std::string_view id, Map::MapEntityInteractionState band)
{
    Print(BandLine(id, band));
}

void MapRoadLines::OnMapEntityVisualsLoaded(std::string_view id)
{
    Print(VisualsLoadedLine(id, GetRuntime().FrameCount()));
}

void MapRoadLines::OnMapEntityKindLoaded(std::string_view id, std::string_view kindClass, std::string_view detail)
{
    Print(KindLine(id, kindClass, detail));
}

// Each part compares the locator's instance with the one remembered and registers only when they
// differ, so a call in an ordinary frame does three lookups and nothing more. An empty lookup
// leaves the remembered pointer alone; OnDestroy checks it against the locator before using it.
void MapRoadLines::Observe()
{
    // Installed at boot, before this road attaches: taken up at once.
    auto* subscriptions = Core::Singleton<Map::IPoiSubscriptionManager>::Get(); // none: a boot without them
    if (subscriptions != nullptr && subscriptions != m_poiSubscriptions)
    {
        m_poiSubscriptions = subscriptions;
        m_poiSubscriptions->SetRoadObserver(this);
    }
    // Get: each is none before the boot installs it, or without a map.
    auto* local = Core::Singleton<Map::ILocalMapEntityManager>::Get();
    if (local != nullptr && local != m_local)
    {
        m_local = local;
        m_local->SetRoadObserver(this);
    }
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // Get: none until installed, then taken up
    // This return ends the function in ordinary frames, so the map manager has to stay last: a
    // further check placed below it would be skipped once the map is observed.
    if (map == nullptr || map == m_manager)
        return;
    m_manager = map;
    m_manager->SetRoadObserver(this);
}

// The first subscription starts the list and Move adds the others to it, so one Dispose ends them
// all. The callbacks capture nothing, because Print and the line functions are static.
void MapRoadLines::Awake()
{
    // Both values are sticky: one set before this road attached is printed now.
    m_subscriptions =
        Core::StaticCh<Map::WorldOrigin>::Subscribe([](const Map::WorldOrigin& origin) { Print(OriginLine(origin)); });
    m_subscriptions.Move(Core::StaticCh<Map::PrimaryThresholdRadius>::Subscribe(
        [](const Map::PrimaryThresholdRadius& threshold) { Print(ThresholdLine(threshold)); }));
    m_subscriptions.Move(Core::StaticCh<Map::EntityInteraction>::Subscribe([](const Map::EntityInteraction& interaction)
                                                                           { Print(InteractionLine(interaction)); }));
    // The builder's observer is one static slot for the class, not one for each builder, so a
    // single registration covers them all and needs no repeat in Observe.
    Map::Entities::MapEntityBuilder::SetRoadObserver(this);
    RealityLooks::ObserveLooks(GetRuntime(),
                               [](const Map::Reality& look, int replaced)
                               {
                                   AppLog().Info("reality look {0}: hours {1}-{2}, {3}", look.Name(), look.startHour,
                                                 look.endHour, Map::DayTimeName(look.dayTime));
                                   AppLog().Info("reality materials replaced: {0}", replaced);
                               });
    // Takes up whatever is installed already, without waiting for the first LateUpdate.
    Observe();
}

// Repeated every frame because a manager can be installed, or put in place of another, at any time
// after Awake.
void MapRoadLines::LateUpdate()
{
    Observe();
}

void MapRoadLines::OnDestroy()
{
    m_subscriptions.Dispose();
    // The slot is shared, so it is cleared only while it still points here; an observer that
    // registered later keeps its place.
    if (Map::Entities::MapEntityBuilder::RoadObserver() == this)
        Map::Entities::MapEntityBuilder::SetRoadObserver(nullptr);
    // The empty function takes the place of the callback given in Awake.
    RealityLooks::ObserveLooks(GetRuntime(), {});
    // Only the manager still installed is told: one the locator let go of may be gone.
    if (m_manager != nullptr && Core::Singleton<Map::IMapManager>::Get() == m_manager)
        m_manager->SetRoadObserver(nullptr);
    m_manager = nullptr;
    // Get: likewise, subscriptions the locator let go of are not told.
    if (m_poiSubscriptions != nullptr && Core::Singleton<Map::IPoiSubscriptionManager>::Get() == m_poiSubscriptions)
        m_poiSubscriptions->SetRoadObserver(nullptr);
    m_poiSubscriptions = nullptr;
    if (m_local != nullptr && Core::Singleton<Map::ILocalMapEntityManager>::Get() == m_local) // Get: as above
        m_local->SetRoadObserver(nullptr);
    m_local = nullptr;
}

} // namespace Ruvadi::App
