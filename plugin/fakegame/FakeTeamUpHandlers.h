#pragma once
// The fake game server's team-up calls: rejoin (450) and create (451) answer with the player's team-up record in
// the reply's delta; join (452) of a known team-up ("TU-FIXTURE", hosted by a fixture player) makes the player a
// member, leave (453) takes the player out and disband (454, the host only) ends the team-up. Join, leave and
// disband change the record by a push of the changed (or deleted) record, with the broadcast 471, 472 or 473 to the
// session; a join then pushes the member update (470) of each member already there. The location broadcasts (474)
// the fake game server sends follow TeamMateIds(), the other members of the player's team-up now. A call the player
// cannot make (no team-up to leave, an unknown id) answers ERR and changes nothing.
// The team-up is the player's ActiveTeamUpProto record in the server's world, which the answers and pushes change,
// so a later login (and the next run on a kept world) finds the team-up the player left. Installed on a
// FakeGameServer; called on the plug-in's thread, so it locks.
//
//     auto teamUp = FakeTeamUpHandlers::Install(server, control, data);

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeTeamUpHandlers
{
public:
    static constexpr const char* kFixtureTeamUpId = "TU-FIXTURE";
    static constexpr const char* kFixtureHostId = "fixture-host-1";
    static constexpr const char* kFixtureHostCodename = "Sorrel";

    // Over the team-up record of the server's world (none: no team-up); server and control outlive the handlers.
    static std::shared_ptr<FakeTeamUpHandlers>
    Install(FakeGameServer& server, const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
            const FakeGameData& data);
    FakeTeamUpHandlers(FakeGameServer& server, const Corvane::Platform::Mirrin::Native::KestroFakeControl& control);
    ~FakeTeamUpHandlers();
    FakeTeamUpHandlers(const FakeTeamUpHandlers&) = delete;
    FakeTeamUpHandlers& operator=(const FakeTeamUpHandlers&) = delete;

    // The player's team-up now.
    [[nodiscard]] std::optional<Protos::Inventory::ActiveTeamUpProto> Current() const;
    // The other members of the player's team-up now, in order (none without a team-up).
    [[nodiscard]] std::vector<std::string> TeamMateIds() const;
    // One plain call's answer (join, leave, disband): the RPC status, the reply's bytes in reply.
    std::int32_t AnswerPlain(std::int32_t method, std::string_view request, std::string& reply);
    // One inventory-changing call's answer (rejoin, create).
    [[nodiscard]] MutatingAnswer AnswerMutating(std::int32_t method, std::string_view request);

private:
    static std::int32_t OnPlain(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);

    FakeGameServer& m_server;
    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    bool m_installed = false;
    mutable std::mutex m_lock;
    int m_created = 0;
};

} // namespace Ruvadi::Plugin::FakeGame
