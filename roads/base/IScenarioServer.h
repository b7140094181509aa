#pragma once
// What the roads that script a scenario ask of the server's side: finish a quest's task, keep an address on file,
// show what telemetry arrived, name the web side, serve the content store, accept a shared login, walk or hold the
// device's fix, push a faction base's news and tell the faction-base fight reports it answered. The services
// owner answers it from the fake backend it runs; a road given none (a real server, a test of the road alone) leaves
// the server's part to the server. Main thread only.
//
//     if (scenario != nullptr && !scenario->CompleteQuestTask("FixtureQuest"))
//         AppLog().Info("the server holds no such quest");

#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class DevicePermissionTable;
}

namespace Ruvadi::App
{

class IScenarioServer
{
public:
    using TelemetryBatch = Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto;

    // The web side's "127.0.0.1:{port}" and the certificate file it is trusted by.
    struct WebSide
    {
        std::string Host;
        std::string CaFile;
    };
    // How the content store answers one bundle.
    enum class ContentFault
    {
        Stall,   // never answers
        Error,   // answers 500
        Damaged, // answers bytes that are not the bundle
    };
    // The token that another of the maker's apps published, as the server accepts it for one device.
    struct SharedLoginToken
    {
        std::string AccountName;
        std::string RawToken; // the login token's bytes
        std::int64_t ExpiryMillis = 0;
    };

    virtual ~IScenarioServer() = default;
    // The player's incident spawns as the server holds them (none without a game server).
    [[nodiscard]] virtual std::vector<Protos::IncidentSpawnProto> IncidentSpawns() const = 0;

    // Finishes the task of the player's quest giver by a push of its record; false when the server holds no such
    // quest (or no game server runs).
    [[nodiscard]] virtual bool CompleteQuestTask(std::string_view questGiver) = 0;
    // The player's account has this e-mail address on file at the support desk.
    virtual void SetAddressOnFile(std::string_view address) = 0;
    // The telemetry batches the server received, in order.
    [[nodiscard]] virtual std::vector<TelemetryBatch> TelemetryBatches() const = 0;
    // The web side, or none when it does not run.
    [[nodiscard]] virtual std::optional<WebSide> WebEndpoint() const = 0;
    // The path of the web side's delete-account ticket: its development desk's, or its release desk's.
    [[nodiscard]] virtual std::string_view DeleteTicketPath(bool development) const = 0;
    // The content store's catalog, its bundles named below `remote`; empty when the web side does not run.
    [[nodiscard]] virtual std::string ContentCatalogJson(std::string_view remote) const = 0;
    // The next `attempts` answers for the bundle meet the fault.
    virtual void FailContent(std::string_view bundle, ContentFault fault, int attempts) = 0;
    // The accounts accept the shared login of the device; answers the token that signs it in. newPlayer: its account
    // has no player in this game yet (the player is asked to make one).
    [[nodiscard]] virtual SharedLoginToken AcceptSharedLogin(std::string_view deviceId, bool newPlayer) = 0;
    // Moves the device's fix north by stepMetres each frame (or each stepEverySeconds when that is above 0) until
    // northMetres are walked; a walk under way is replaced. Nothing happens without a device the server's side
    // moves.
    virtual void StartLocationWalk(double northMetres, double stepMetres, double stepEverySeconds) = 0;
    // Walks the device's fix in a straight line to the point (degrees) at metresPerSecond, a fix each
    // stepEverySeconds of the fix's time (each frame when not above 0), and ends the walk there; a walk under way is
    // replaced. False, and nothing moves, without a device the server's side moves or for a point off the globe or
    // a speed that is not above 0.
    virtual bool StartLocationWalkTo(double /*latitudeDeg*/, double /*longitudeDeg*/, double /*metresPerSecond*/,
                                     double /*stepEverySeconds*/)
    {
        return false;
    }
    // True before any walk and once a walk has ended.
    [[nodiscard]] virtual bool LocationWalkDone() const = 0;
    // The device loses its signal: no location fix for the seconds that follow the next frame. False, and nothing
    // changes, without a device the server's side moves.
    virtual bool HoldLocationFixes(double /*seconds*/) { return false; }
    // The plug-in's compass reads this heading (degrees clockwise from north, taken at timestampS) from now on.
    virtual void SetCompassHeading(double headingDeg, double timestampS) = 0;
    // The faction base's pushes, as the server sends them (nothing for a POI that is not one, or without a game
    // server): a room of a floor defeated; the base's health as of an update time (ms since 1970); its object.
    virtual void PushRoomDefeated(std::string_view poiId, bool defendingFloor, std::int32_t room) = 0;
    virtual void PushHealth(std::string_view poiId, std::int32_t health, std::uint64_t healthUpdateTimeMs) = 0;
    virtual void PushPoiObjectUpdate(std::string_view poiId) = 0;
    // One faction-base fight report as the server answered it: the operation's and the response's names.
    struct FactionBaseReport
    {
        std::string PoiId;
        std::int32_t Room = 0;
        std::string Operation;
        std::string Response;
    };
    // The faction-base fight reports the server answered, in order (none without a game server).
    [[nodiscard]] virtual std::vector<FactionBaseReport> FactionBaseReports() const = 0;
    // The step tracker's stand-in library: the length of the background token it holds (-1: none), or nothing when
    // the run has no stand-in tracker (a real device, a test of a road alone).
    [[nodiscard]] virtual std::optional<std::int32_t> StrideLinkTokenLength() const { return std::nullopt; }
    // The stand-in device's permission table (what its player answers, what the system asked), or null without one.
    [[nodiscard]] virtual Engine::DevicePermissionTable* StrideLinkPermissions() const { return nullptr; }
    // Scripts the stand-in tracker library's answer to its initial dialog (DialogResult values); false without one.
    virtual bool ScriptStrideLinkInitialDialog(std::uint64_t /*result*/) { return false; }
    // The fake server's breadcrumbs of a session context, counted (0 without a fake).
    [[nodiscard]] virtual std::size_t StrideLinkBreadcrumbsReceived(const std::string& /*context*/) const { return 0; }
    // The fake's telemetry settings report the player's opt-out of tracking from now on (--scenario ua-opt-out);
    // nothing without a fake.
    virtual void ScriptUaOptOut() {}
};

} // namespace Ruvadi::App
