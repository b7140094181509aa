#pragma once
// The game server's side of the faction-base screens behind our plug-in stand-in: the supply drop
// (POI_BASIC_INTERACTION, 100) and the construction contribution (WEBSOCKET_POI_CONSTRUCTION, 44), both
// inventory-changing, and the pushes the server sends about a faction base (POI_UPDATE_MESSAGE 43,
// SAS_UPDATE_ROOM_DEFEAT 521, POI_SUBSCRIBE_POI_OBJECT_UPDATE 107). The live POI objects it reads and changes are
// the POI subscription server's, so a subscription after a change answers the changed state.
//   - A supply drop of a POI of the world answers SUCCESS with the default POI reward box of "DefaultPoiSettings"
//     (credits) and its delta: the credits and the player's PoiInteractionStatusProto under "{poiId}{reality}"
//     whose cooldown ends the settings' PoiInteractionCooldownSeconds (120 s) from now; a POI still cooling down
//     answers ERR_POI_ON_COOLDOWN, an unknown one ERR_POI_DATA_NOT_FOUND, changing nothing.
//   - A contribution for a faction of the site, of an item of that faction's "POICSF_" list, of at most the held
//     stack answers POI_ATTACK_SUCCESS: the amount is added to the faction, the site's level follows the value
//     curve of "DefaultConstructionSiteConfig", the vault stack is lowered in the delta, and a 107 push brings the
//     site's new object (sent while answering, so the client receives it just before the reply). Anything else answers
//     POI_ATTACK_ERROR with an ErrorStatus, changing nothing.
// By script the next supply drop is refused with a status, or the next supply drop or contribution fails in
// transport (the call ends in its error handler, nothing changes). The handlers run on the thread that sends the
// RPC, pushes and reads come from any thread, so it locks.
//
//     FakePoiInteractionServer interactions(game, pois);
//     interactions.Install();
//     interactions.PushHealth("base-50", 0, FakePoiInteractionServer::NowMs());

#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
class FakePoiSubscriptionServer;
struct MutatingAnswer;

class FakePoiInteractionServer
{
public:
    // Milliseconds since 1970 (UTC).
    using Clock = std::function<std::uint64_t()>;

    static constexpr std::int32_t kPoiBasicInteraction = 100;
    static constexpr std::int32_t kPoiConstruction = 44;
    // Used when the POI settings give no cooldown.
    static constexpr std::uint64_t kDefaultCooldownMs = 120'000;

    // Reads the templates from the game server's data; the vault and the cooldowns are the records of its world.
    // game and pois must outlive it.
    // The clock is the server's own; tests pass one they move.
    FakePoiInteractionServer(FakeGameServer& game, FakePoiSubscriptionServer& pois);
    FakePoiInteractionServer(FakeGameServer& game, FakePoiSubscriptionServer& pois, Clock clock);
    ~FakePoiInteractionServer();
    FakePoiInteractionServer(const FakePoiInteractionServer&) = delete;
    FakePoiInteractionServer& operator=(const FakePoiInteractionServer&) = delete;

    // The mutating handlers of 100 and 44 on the game server.
    void Install();
    // From now on the server reads this clock (a run gives it the client's, so cooldowns count in the client's
    // time); set it before the first call.
    void SetClock(Clock clock);
    // The next supply drop is answered so (a refusal), changing nothing.
    void ScriptSupplyDropStatus(Protos::StatusCode status);
    // The next supply drop fails in transport, changing nothing.
    void FailNextSupplyDrop();
    // The next contribution fails in transport, changing nothing.
    void FailNextContribution();

    // Pushes for a faction base of the world through FakeGameServer::Push, as the server sends them; a POI that is
    // not a faction base in the reality of the live objects pushes nothing.
    // POI_UPDATE_MESSAGE (POI_ROOM_DEFEATED with the room's position in its floor) then the room's rewards; the
    // room starts over (no enemy damage, first wave). A room the floor does not have pushes nothing.
    void PushRoomDefeated(const std::string& poiId, bool defendingFloor, std::int32_t room);
    // Sets the base's health as of healthUpdateTimeMs, then POI_UPDATE_MESSAGE (POI_ATTACK_UPDATE with the health)
    // and the subscribed object update with the new object.
    void PushHealth(const std::string& poiId, std::int32_t health, std::uint64_t healthUpdateTimeMs);
    // The subscribed object update with the POI's current object (any POI of the world).
    void PushObjectUpdate(const std::string& poiId);

    // Supply drops answered SUCCESS.
    [[nodiscard]] std::int32_t SupplyDrops() const;
    // Contributions answered POI_ATTACK_SUCCESS.
    [[nodiscard]] std::int32_t Contributions() const;
    // How many of the vault item the player holds on the server's side.
    [[nodiscard]] std::int32_t VaultQuantity(const std::string& itemId) const;
    // When the player's supply-drop cooldown of the POI ends (ms since 1970), or none before the first drop.
    [[nodiscard]] std::optional<std::uint64_t> CooldownEndMs(const std::string& poiId) const;
    // The server's clock (system clock, ms).
    [[nodiscard]] static std::uint64_t NowMs();

private:
    struct CurveRow
    {
        std::int32_t In = 0;
        std::int32_t Out = 0;
    };

    [[nodiscard]] MutatingAnswer SupplyDrop(std::string_view request);
    [[nodiscard]] MutatingAnswer Contribute(std::string_view request);
    // The site level a total contribution reaches: the Out of the last row whose In it reaches; none without a
    // curve.
    [[nodiscard]] std::optional<std::int32_t> LevelFor(std::uint64_t total) const;
    // Gives the player the box's items (under the lock): the awards, and the changed vault records added to
    // changedRecords. An unknown box gives nothing.
    [[nodiscard]] std::vector<Protos::Rpc::AwardedItemProto> Award(const std::string& box,
                                                                   std::vector<std::string>& changedRecords);
    [[nodiscard]] std::uint64_t Now() const;

    FakeGameServer& m_game;
    FakePoiSubscriptionServer& m_pois;
    mutable std::mutex m_clockLock; // apart from m_lock: the clock is read while m_lock is held
    Clock m_clock;                  // under m_clockLock
    // Read from the templates at construction.
    std::uint64_t m_cooldownMs = kDefaultCooldownMs;
    std::string m_supplyDropBox;                                    // the default POI reward box's name
    std::map<std::string, std::vector<std::string>> m_rewardBoxes;  // box name to its serialized item records
    std::vector<CurveRow> m_levels;                                 // contribution to site level, by In
    std::map<std::string, std::vector<std::string>> m_factionItems; // faction to its vault item ids
    bool m_installed = false;

    mutable std::mutex m_lock;
    std::optional<Protos::StatusCode> m_nextSupplyDropStatus;
    bool m_failNextSupplyDrop = false;
    bool m_failNextContribution = false;
    std::int32_t m_supplyDrops = 0;
    std::int32_t m_contributions = 0;
};

} // namespace Ruvadi::Plugin::FakeGame
