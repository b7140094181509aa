/*
 * Answers the team-up calls from the ActiveTeamUp record in the server's world; nothing here holds
 * a second copy of it, only a counter for new ids. Rejoin and create are registered as the game
 * server's mutating handlers and return the record inside their answer. Join, leave and disband
 * are plain RPC handlers that change the record through a push. Both paths take m_lock, read the
 * team-up with Current() and work out the reply, and the plain path sends its pushes once the lock
 * is released.
 */
#include "plugin/fakegame/FakeTeamUpHandlers.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::Method;
using Protos::StatusCode;
using Protos::Common::Teamup::TeamUpMemberRole;
using Protos::Inventory::ActiveTeamUpProto;
using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Inventory::RuvadiInventoryKeyProto;
namespace Native = Corvane::Platform::Mirrin::Native;
namespace Rpc = Protos::Rpc;

constexpr std::int32_t kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr std::int32_t kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr std::int32_t kRejoin = static_cast<std::int32_t>(Method::REJOIN_TEAM_UP);
constexpr std::int32_t kCreate = static_cast<std::int32_t>(Method::CREATE_TEAM_UP);
constexpr std::int32_t kJoin = static_cast<std::int32_t>(Method::JOIN_TEAM_UP);
constexpr std::int32_t kLeave = static_cast<std::int32_t>(Method::LEAVE_TEAM_UP);
constexpr std::int32_t kDisband = static_cast<std::int32_t>(Method::DISBAND_TEAM_UP);

// Wraps the team-up in an inventory item, the form in which both ChangedItems and PushRecords take
// a changed record.
std::string RecordOf(const ActiveTeamUpProto& teamUp)
{
    RuvadiInventoryItemProto item;
    item.MutableActiveTeamUp() = teamUp;
    return item.ToByteArray();
}

// The key is a bare true flag without a team-up id, so it can name only one team-up per player.
// Current() looks the record up under the same value, "true".
std::string KeyOfTeamUp()
{
    RuvadiInventoryKeyProto key;
    key.SetActiveTeamUp(true);
    return key.ToByteArray();
}

void AddMember(ActiveTeamUpProto& teamUp, const std::string& id, const std::string& codename, TeamUpMemberRole role)
{
    auto& member = teamUp.Members.emplace_back();
    member.PlayerId = id;
    member.PlayerCodename = codename;
    member.AuthRole = role;
}

// The first entry with the player's id decides. A team-up that does not list the player counts as
// not hosted, so AnswerPlain refuses to disband it.
bool IsHost(const ActiveTeamUpProto& teamUp)
{
    for (const auto& member : teamUp.Members)
        if (member.PlayerId == FakeGameServer::kFakePlayerId)
            return member.AuthRole == TeamUpMemberRole::TUMR_HOST;
    return false;
}

// The message bytes do not say which type they hold, only RpcMethod does. The method and T must
// therefore be passed as a matching pair, which the compiler cannot check.
template <typename T> Protos::MutatingSasUpdate Broadcast(Method method, const T& message)
{
    Protos::MutatingSasUpdate update;
    update.Status = StatusCode::SUCCESS;
    update.RpcMethod = method;
    update.Message = message.ToByteArray();
    return update;
}

} // namespace

// Both kinds of registration hold a raw pointer and do not keep the object alive, so the caller
// keeps the returned shared_ptr for as long as calls can arrive.
std::shared_ptr<FakeTeamUpHandlers>
FakeTeamUpHandlers::Install(FakeGameServer& server, const Native::KestroFakeControl& control, const FakeGameData&)
{
    auto handlers = std::make_shared<FakeTeamUpHandlers>(server, control);
    for (const std::int32_t code : {kRejoin, kCreate})
        server.SetMutatingHandler(code, [raw = handlers.get()](std::int32_t method, std::string_view request)
                                  { return raw->AnswerMutating(method, request); });
    for (const std::int32_t code : {kJoin, kLeave, kDisband})
        handlers->m_control.SetRpcHandler(code, &FakeTeamUpHandlers::OnPlain, handlers.get());
    // Tells the destructor that there are handlers to clear. An object built directly with the
    // public constructor never sets it, and so leaves the control's handlers alone.
    handlers->m_installed = true;
    return handlers;
}

FakeTeamUpHandlers::FakeTeamUpHandlers(FakeGameServer& server, const Native::KestroFakeControl& control)
    : m_server(server), m_control(control)
{
}

FakeTeamUpHandlers::~FakeTeamUpHandlers()
{
    // The stand-in must not call into handlers that are gone.
    if (m_installed)
        for (const std::int32_t code : {kJoin, kLeave, kDisband})
            m_control.SetRpcHandler(code, nullptr, nullptr);
}

// Does not take m_lock: AnswerMutating and AnswerPlain call this while they hold it, and the mutex
// is not recursive. The caller gets a copy, which later changes to the world do not touch.
std::optional<ActiveTeamUpProto> FakeTeamUpHandlers::Current() const
{
    const auto held = m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::ActiveTeamUp, "true");
    return held ? std::optional<ActiveTeamUpProto>(held->ActiveTeamUp()) : std::nullopt;
}

// After a join of the fixture team-up this gives {"fixture-host-1"}; after a create it is empty,
// as the player is the only member.
std::vector<std::string> FakeTeamUpHandlers::TeamMateIds() const
{
    const auto teamUp = Current();
    std::vector<std::string> ids;
    if (teamUp)
        for (const auto& member : teamUp->Members)
            if (member.PlayerId != FakeGameServer::kFakePlayerId)
                ids.push_back(member.PlayerId);
    return ids;
}

MutatingAnswer FakeTeamUpHandlers::AnswerMutating(std::int32_t method, std::string_view)
{
    std::lock_guard lock(m_lock);
    MutatingAnswer answer;
    if (method == kCreate)
    {
        ActiveTeamUpProto created;
        // The counter is raised first, so the first id is "TU-NEW-1". It starts from 0 with each
        // object and is not stored, so a later run on a kept world hands out "TU-NEW-1" again.
        created.Id = "TU-NEW-" + std::to_string(++m_created);
        AddMember(created, FakeGameServer::kFakePlayerId, "Agent", TeamUpMemberRole::TUMR_HOST);
        Rpc::CreateTeamUpResponseProto reply;
        reply.ErrorStatus = StatusCode::SUCCESS;
        reply.TeamUpId = created.Id;
        answer.ChangedItems.push_back(RecordOf(created)); // the world takes it with the answer
        answer.TypedReply = reply.ToByteArray();
        return answer;
    }
    const auto teamUp = Current();
    // Whatever is not a create is taken as a rejoin, which holds because Install registers just
    // those two codes here. A rejoin sends the held record again unchanged; without one the answer
    // is ERR, with the player's id but no team-up id and no record.
    Rpc::RejoinTeamUpResponseProto reply;
    reply.PlayerId = FakeGameServer::kFakePlayerId;
    reply.ErrorStatus = teamUp ? StatusCode::SUCCESS : StatusCode::ERR;
    if (teamUp)
    {
        reply.TeamUpId = teamUp->Id;
        answer.ChangedItems.push_back(RecordOf(*teamUp));
    }
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

std::int32_t FakeTeamUpHandlers::AnswerPlain(std::int32_t method, std::string_view request, std::string& reply)
{
    Rpc::AsyncTeamUpResponseProto answer;
    // Stands unless a branch below succeeds. An unknown id, a leave without a team-up or a disband
    // by someone other than the host falls through with ERR and no broadcast, so nothing is
    // pushed.
    answer.ErrorStatus = StatusCode::ERR;
    std::vector<std::string> changed;
    std::vector<std::string> deleted;
    std::optional<Protos::MutatingSasUpdate> broadcast;
    std::vector<Protos::MutatingSasUpdate> memberUpdates; // after the broadcast: the members the joiner meets
    {
        std::lock_guard lock(m_lock);
        const auto teamUp = Current();
        if (method == kJoin)
        {
            // Only a body that does not parse fails the RPC itself, with reply left unwritten. The
            // other refusals travel as ERR inside a successful RPC.
            const auto asked = Rpc::JoinTeamUpRequestProto::ParseFrom(request);
            if (!asked)
                return kRpcActionError;
            if (asked->TeamUpId == kFixtureTeamUpId)
            {
                ActiveTeamUpProto joined;
                joined.Id = kFixtureTeamUpId;
                AddMember(joined, kFixtureHostId, kFixtureHostCodename, TeamUpMemberRole::TUMR_HOST);
                // The player joins as a plain member, so a later leave works but a disband is
                // refused by IsHost. The roster is built afresh on each join, so joining twice
                // still gives two members.
                AddMember(joined, FakeGameServer::kFakePlayerId, "Agent", TeamUpMemberRole::TUMR_MEMBER);
                changed.push_back(RecordOf(joined)); // the world takes it with the push
                Rpc::JoinTeamUpBroadcastProto message;
                message.PlayerId = FakeGameServer::kFakePlayerId;
                broadcast = Broadcast(Method::TEAM_UP_BROADCAST_JOIN, message);
                for (const auto& member : joined.Members)
                    if (member.PlayerId != FakeGameServer::kFakePlayerId)
                    {
                        Rpc::TeamMateUpdateBroadcastProto update;
                        update.PlayerId = member.PlayerId;
                        memberUpdates.push_back(Broadcast(Method::TEAM_UP_BROADCAST_MEMBER_UPDATE, update));
                    }
                answer.ErrorStatus = StatusCode::SUCCESS;
            }
        }
        else if (method == kLeave && teamUp)
        {
            // Host or member makes no difference here: the whole record goes, not just the
            // player's entry in it.
            deleted.push_back(KeyOfTeamUp());
            Rpc::LeaveTeamUpBroadcastProto message;
            message.PlayerId = FakeGameServer::kFakePlayerId;
            broadcast = Broadcast(Method::TEAM_UP_BROADCAST_LEAVE, message);
            answer.ErrorStatus = StatusCode::SUCCESS;
        }
        else if (method == kDisband && teamUp && IsHost(*teamUp))
        {
            // A team-up made by create gets here, since the player was added to it as host.
            Rpc::DisbandTeamUpBroadcastProto message;
            message.TeamUpId = teamUp->Id;
            deleted.push_back(KeyOfTeamUp());
            broadcast = Broadcast(Method::TEAM_UP_BROADCAST_DISBAND, message);
            answer.ErrorStatus = StatusCode::SUCCESS;
        }
    }
    // Outside the lock's scope, so that anything the push sets off can call these handlers again
    // without blocking on m_lock.
    if (broadcast)
        m_server.PushRecords(changed, deleted, *broadcast);
    if (!memberUpdates.empty())
        m_server.Push(memberUpdates);
    reply = answer.ToByteArray();
    return kRpcSuccess;
}

std::int32_t FakeTeamUpHandlers::OnPlain(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    auto& self = *static_cast<FakeTeamUpHandlers*>(user);
    // Has to be a named local: it lives until the return and so spans the pushes made inside
    // AnswerPlain, where a temporary would already have ended.
    const FakeWorld::Batch batch(*self.m_server.World()); // one write for the call's changes
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return self.AnswerPlain(method, request, reply); });
}

} // namespace Ruvadi::Plugin::FakeGame
