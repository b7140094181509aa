#pragma once
// The map's lines on the app's road, beside RoadLines:
//
//     map origin LAT, LNG                          at every scene origin the map sets (WorldOrigin)
//     map view LAT, LNG: map M m, game G m         once, as the first view point reaches the kit and the plug-in
//     map tile Z/X/Y built at frame F              for every tile built
//     map tile Z/X/Y deleted                       for every tile the kit took back
//     map entity CHANGE TYPE ID                    for every entity change routed to a builder (CHANGE is Visible,
//                                                  Updated, Hidden or Deleted)
//     map entity ID band BAND                      at every band an entity takes (its first included; BAND: NEAR,
//                                                  MID_1, MID_2, MID_3 or FAR)
//     map entity ID visuals loaded at frame F      as the entity builders' shared queue has loaded an entity's
//                                                  visuals
//     primary threshold [R1, R2, ...]              at every threshold list the map sets (PrimaryThresholdRadius)
//     EntityInteraction ID TYPE band BAND available (true|false)
//                                                  for every interaction with an entity sent (TYPE: the record
//                                                  type of the entity's kind; BAND: the band it was in, FAR when
//                                                  none applied)
//     local entity ID KIND at LAT, LNG (static|follow)
//                                                  for every device-side entity placed or moved (KIND: the
//                                                  template's entity, "Poi", "EncounterSpawn", ...)
//     local entity ID hidden (expired|claimed)     when a device-side entity turns hidden for that reason
//     local map poll at frame F                    for every poll of the device-side entities sent
//     map kit failed: REASON                       when the maps kit did not start
//     poi subscribe ID -> STATUS                   for every answer to a POI subscription (STATUS: the reply's
//     poi unsubscribe ID -> STATUS                 status name, or the name of the transport failure)
//     map tiles: B built, Q queued, D deleted; E entities
//                                                  once, before the run's last line (SummaryNow, read by the run)
//     poi subscriptions: S sent for P POIs in T s  once, after it (PoiSummaryNow): subscriptions sent, the POIs
//                                                  they were for, game seconds since the subscriptions began
//     reality look NAME: hours START-END, DAYTIME  for every look the map's reality visuals apply (RealityLooks),
//     reality materials replaced: N                and the materials it replaced
//
// Degrees with five decimals, metres in their shortest form. Every line is printed at once, in the call that
// reports the change, so it lands among the frame's other lines where the change happened. A component on a
// persistent object that observes the map manager and the device-side entities of the service locator (each taken
// up as soon as one is installed, let go on destruction). Main thread only.
//
//     runtime.CreateObject("[road-lines]", &runtime.PersistentScene()).AddComponent<MapRoadLines>();
//     MapRoadLines::Print(MapRoadLines::EntityLine(GameEventType::Visible, "EncounterSpawnProto", "spawn-30"));

#include "core/ChList.h"
#include "engine/Component.h"
#include "map/api/ILocalMapEntityRoadObserver.h"
#include "map/api/IMapEntityRoadObserver.h"
#include "map/api/IMapManager.h"
#include "map/api/IMapRoadObserver.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "platform/mirrin/GameEntityUpdate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Map
{
class ILocalMapEntityManager;
struct EntityInteraction;
struct PrimaryThresholdRadius;
struct WorldOrigin;
} // namespace Ruvadi::Map

namespace Ruvadi::App
{

class MapRoadLines final : public Engine::Component,
                           public Map::IMapRoadObserver,
                           public Map::IPoiSubscriptionRoadObserver,
                           public Map::ILocalMapEntityRoadObserver,
                           public Map::IMapEntityRoadObserver
{
public:
    // The sink of every map line: the app's log group, at information level, now. An empty line prints nothing.
    static void Print(std::string_view line);

    // The lines, as the road prints them.
    [[nodiscard]] static std::string OriginLine(const Map::WorldOrigin& origin);
    [[nodiscard]] static std::string ViewLine(double latitudeDeg, double longitudeDeg, float mapRadiusM,
                                              float gameRadiusM);
    [[nodiscard]] static std::string TileBuiltLine(int level, int x, int y, std::int64_t frame);
    [[nodiscard]] static std::string TileDeletedLine(int level, int x, int y);
    // Empty for a change that is none of the four (the map routes no other).
    [[nodiscard]] static std::string EntityLine(Corvane::Platform::Mirrin::GameEventType change,
                                                std::string_view recordType, std::string_view id);
    [[nodiscard]] static std::string BandLine(std::string_view id, Map::MapEntityInteractionState band);
    [[nodiscard]] static std::string VisualsLoadedLine(std::string_view id, std::int64_t frame);
    [[nodiscard]] static std::string KindLine(std::string_view id, std::string_view kindClass, std::string_view detail);
    [[nodiscard]] static std::string ThresholdLine(const Map::PrimaryThresholdRadius& threshold);
    [[nodiscard]] static std::string InteractionLine(const Map::EntityInteraction& interaction);
    // The record type an entity kind is streamed as ("EncounterSpawnProto" for an encounter spawn); the kind's own
    // name for a kind without a record type of its own.
    [[nodiscard]] static std::string RecordTypeOf(Map::MapEntityKind kind);
    [[nodiscard]] static std::string KitFailedLine(std::string_view reason);
    [[nodiscard]] static std::string LocalEntityLine(std::string_view id, std::string_view templateKind,
                                                     double latitudeDeg, double longitudeDeg, bool follows);
    [[nodiscard]] static std::string LocalEntityHiddenLine(std::string_view id, Map::LocalEntityHiddenReason reason);
    [[nodiscard]] static std::string LocalPollLine(std::int64_t frame);
    [[nodiscard]] static std::string CountsLine(const Map::MapTileCounts& tiles, std::size_t entities);
    // The counts line of the map manager installed now; nothing when none is (a run whose boot has no map).
    [[nodiscard]] static std::optional<std::string> SummaryNow();
    [[nodiscard]] static std::string PoiAnswerLine(Protos::Websocket::POISubscribeOperation operation,
                                                   std::string_view poiId, std::string_view status);
    [[nodiscard]] static std::string PoiCountsLine(const Map::PoiSubscriptionCounts& counts);
    // The counts line of the POI subscriptions installed now; nothing when none are.
    [[nodiscard]] static std::optional<std::string> PoiSummaryNow();

    void OnMapViewSent(double latitudeDeg, double longitudeDeg, float mapRadiusM, float gameRadiusM) override;
    void OnMapTileBuilt(std::uint64_t tileId, int level, int x, int y) override;
    void OnMapTileDeleted(std::uint64_t tileId, int level, int x, int y) override;
    void OnMapKitFailed(std::string_view reason) override;
    void OnPoiSubscriptionAnswered(std::string_view poiId, Protos::Websocket::POISubscribeOperation operation,
                                   std::string_view status) override;

    void OnLocalEntityPlaced(std::string_view id, std::string_view templateKind, double latitudeDeg,
                             double longitudeDeg, bool follows) override;
    void OnLocalEntityHidden(std::string_view id, Map::LocalEntityHiddenReason reason) override;
    void OnLocalMapPollSent() override;

    void OnMapEntityChange(Corvane::Platform::Mirrin::GameEventType change, std::string_view recordType,
                           std::string_view id) override;
    void OnMapEntityBand(std::string_view id, Map::MapEntityInteractionState band) override;
    void OnMapEntityVisualsLoaded(std::string_view id) override;
    void OnMapEntityKindLoaded(std::string_view id, std::string_view kindClass, std::string_view detail) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Observes the installed map manager, POI subscriptions and device-side entities when not yet observed.
    void Observe();

    Map::IMapManager* m_manager = nullptr;                      // observed; the locator's instance
    Map::IPoiSubscriptionManager* m_poiSubscriptions = nullptr; // observed; the locator's instance
    Map::ILocalMapEntityManager* m_local = nullptr;             // observed; the locator's instance
    bool m_viewPrinted = false;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
