/*
 * Sends the player's team-up requests to the game server and turns team-up broadcasts into updates
 * of the team-mates' avatars on the map. Requests go through one helper, which logs failures to
 * send and hands a reply to the caller's callback. Broadcasts arrive through channels subscribed
 * in the constructor and end in TeamUpAvatarCalls. The manager keeps no copy of the team-up: it
 * looks it up in the inventory whenever it is needed. Startup sends the rejoin once the systems it
 * depends on have started.
 */
#include "social/teamup/TeamUpManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "social/api/ScannedCode.h"
#include "social/teamup/TeamUpAvatarCalls.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"

#include <utility>

namespace Ruvadi::Social::TeamUp
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::StatusCode;
using Protos::Common::Teamup::TeamUpMemberProto;
using Protos::Common::Teamup::TeamUpMemberRole;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.team_up_manager", Core::LogLevel::Error);
    return s_log;
}

// Sends request with a reply callback and an error callback that logs the failure under the call's name; a request
// the game RPC refuses to send is logged the same way.
template <typename TResponse, typename TRequest>
void SendCall(const char* name, const TRequest& request, std::function<void(const TResponse&)> onResponse)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no game server, nothing to send
    if (rpc == nullptr)
    {
        // The caller's callback is not run on this path, so a caller waiting for a reply gets
        // none.
        Log().Error("{0} not sent: no game RPC", name);
        return;
    }
    // The error callback keeps name as a bare pointer and reads it after SendCall may have
    // returned. The callers pass string literals, which live as long as the program; the c_str()
    // of a temporary string would dangle.
    const auto sent = rpc->Send<TResponse>(request, std::move(onResponse),
                                           [name](const Platform::Network::RpcException& error)
                                           { Log().Error("{0} rpc request failed: {1}", name, error.what()); });
    // By now onResponse has been moved into Send, so a refused request can only be logged here.
    if (!sent)
        Log().Error("{0} not sent: {1}", name, sent.Error().Message);
}

// Only ERR counts as a failure; any other status, even an unset one, passes. The result decides
// logging alone, and the reply goes to the caller either way.
bool Failed(StatusCode status)
{
    return status == StatusCode::ERR;
}

} // namespace

TeamUpManager::TeamUpManager() : m_self(std::make_shared<TeamUpManager*>(this))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    // The rejoin at start-up changes the inventory, and a call that does is sent only once the inventory's time is
    // known: the system starts after the inventory has come.
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
    // The handlers capture nothing and reach the inventory, player and avatars through singletons,
    // so they do not depend on this object's address. They are live from construction, before
    // Startup has run.
    m_teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Subscribe(
        [](const Rpc::JoinTeamUpBroadcastProto& broadcast)
        {
            // If the player is listed in the held team-up, all mates' avatars are refreshed. If a
            // team-up is held but does not list the player, only the joiner's avatar is updated.
            // With no team-up held the second branch is taken too, but OnMateUpdate then does
            // nothing.
            const auto* teamUp = GetTeamUpInventoryItem();
            if (teamUp != nullptr && OwnMember(*teamUp) != nullptr)
                TeamUpAvatarCalls::OnInventory();
            else
            {
                // OnMateUpdate reads only PlayerId, so a message with just that field filled is
                // enough.
                Rpc::TeamMateUpdateBroadcastProto one;
                one.PlayerId = broadcast.PlayerId;
                TeamUpAvatarCalls::OnMateUpdate(one);
            }
        }));
    m_teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::LeaveTeamUpBroadcastProto>::Subscribe(
        [](const Rpc::LeaveTeamUpBroadcastProto&) { TeamUpAvatarCalls::OnLeaveOrDisband(); }));
    m_teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::DisbandTeamUpBroadcastProto>::Subscribe(
        [](const Rpc::DisbandTeamUpBroadcastProto&) { TeamUpAvatarCalls::OnLeaveOrDisband(); }));
    m_teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::TeamMateUpdateBroadcastProto>::Subscribe(
        [](const Rpc::TeamMateUpdateBroadcastProto& broadcast) { TeamUpAvatarCalls::OnMateUpdate(broadcast); }));
    m_teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::TeamMateLocationBroadcastProto>::Subscribe(
        [](const Rpc::TeamMateLocationBroadcastProto& broadcast)
        { TeamUpAvatarCalls::OnLocationBroadcast(broadcast); }));
    m_teamUpsIncomingChannels.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [](const State::EvtInventoryReceived&) { TeamUpAvatarCalls::OnInventory(); }));
}

TeamUpManager::~TeamUpManager()
{
    *m_self = nullptr;
    m_teamUpsIncomingChannels.Dispose();
}

void TeamUpManager::Create()
{
    Log().Trace("TeamUpManager created");
    // The singleton shares ownership of the manager. The constructor has already registered the
    // system and subscribed its channels by the time the manager can be found there.
    Core::Singleton<ITeamUpManager>::Set(std::make_shared<TeamUpManager>());
}

// Returns Done at once, without waiting for the rejoin's reply, so the rejoin is sent once and not
// repeated if it fails.
Core::RepeatCall TeamUpManager::Startup(float)
{
    RejoinTeamUp();
    return Core::RepeatCall::Done;
}

// Null means either no inventory yet or no active team-up. The pointer is borrowed from the
// inventory; the callers here use it at once and do not store it.
const Protos::Inventory::ActiveTeamUpProto* TeamUpManager::GetTeamUpInventoryItem()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: before login, no team-up
    return inventory != nullptr
               ? inventory->Get<Protos::Inventory::ActiveTeamUpProto>(TeamUpAvatarCalls::kActiveTeamUpKey)
               : nullptr;
}

// The result points into teamUp.Members and is valid only as long as that list is unchanged.
const TeamUpMemberProto* TeamUpManager::OwnMember(const Protos::Inventory::ActiveTeamUpProto& teamUp)
{
    const auto* player = Core::Singleton<State::IPlayerManager>::Get(); // Get: no player, no own entry
    const auto playerId = player != nullptr ? player->PlayerId() : std::nullopt;
    // Without the check for an empty id, a member entry whose PlayerId is empty would be taken for
    // the player's own.
    if (!playerId || playerId->empty())
        return nullptr;
    for (const auto& member : teamUp.Members)
        if (member.PlayerId == *playerId)
            return &member;
    return nullptr;
}

// TUMR_UNSET covers several cases: no team-up, no known player id, or a team-up that does not list
// the player. A caller cannot tell them apart from the role.
TeamUpMemberRole TeamUpManager::GetPlayerRoleInTeamUp()
{
    const auto* teamUp = GetTeamUpInventoryItem();
    const auto* own = teamUp != nullptr ? OwnMember(*teamUp) : nullptr;
    return own != nullptr ? own->AuthRole : TeamUpMemberRole::TUMR_UNSET;
}

// There is no callback to run, and the reply is read only for its status. Avatars are refreshed
// when an inventory event arrives.
void TeamUpManager::RejoinTeamUp()
{
    SendCall<Rpc::RejoinTeamUpResponseProto>("RejoinTeamUp", Rpc::RejoinTeamUpRequestProto{},
                                             [](const Rpc::RejoinTeamUpResponseProto& reply)
                                             {
                                                 if (Failed(reply.ErrorStatus))
                                                     Log().Trace("RejoinTeamUp rpc request failed");
                                             });
}

void TeamUpManager::CreateNewTeamUp(CreateCallback onCreateTeamUpRequestFinished)
{
    SendCall<Rpc::CreateTeamUpResponseProto>(
        "CreateTeamUp", Rpc::CreateTeamUpRequestProto{},
        [callback = std::move(onCreateTeamUpRequestFinished)](const Rpc::CreateTeamUpResponseProto& reply)
        {
            if (Failed(reply.ErrorStatus))
                Log().Trace("CreateTeamUp rpc request failed");
            // Runs before the caller's callback, so the avatar update has been asked for when the
            // caller continues. It also runs after an ERR reply, where it does nothing unless the
            // inventory holds an active team-up.
            TeamUpAvatarCalls::OnInventory();
            // Calling an empty std::function throws, and callers may pass none.
            if (callback)
                callback(reply);
        });
}

void TeamUpManager::JoinExistingTeamUp(const std::string& teamUpId, TeamUpCallback onTeamUpRequestFinished)
{
    // Checked before a request is built, so a refused id costs no call to the server, and the
    // callback is dropped without running. The log gets the length alone: an id of 65 bytes is
    // reported as "65 bytes", without its text.
    if (!IsUsableScannedCode(teamUpId))
    {
        Log().Error("JoinTeamUp not sent: a team-up id of {0} bytes that is not a team-up's code", teamUpId.size());
        return;
    }
    Rpc::JoinTeamUpRequestProto request;
    request.TeamUpId = teamUpId;
    SendCall<Rpc::AsyncTeamUpResponseProto>(
        "JoinTeamUp", request,
        [callback = std::move(onTeamUpRequestFinished)](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            if (callback)
                callback(reply);
        });
}

// The reply itself removes no avatars. That happens when the leave broadcast reaches the handler
// subscribed in the constructor, so the callback must not count on them being gone.
void TeamUpManager::LeaveTeamUp(TeamUpCallback onTeamUpRequestFinished)
{
    SendCall<Rpc::AsyncTeamUpResponseProto>(
        "LeaveTeamUp", Rpc::LeaveTeamUpRequestProto{},
        [callback = std::move(onTeamUpRequestFinished)](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            if (Failed(reply.ErrorStatus))
                Log().Trace("LeaveTeamUp rpc request failed");
            if (callback)
                callback(reply);
        });
}

// As with leaving, the avatars go when the disband broadcast arrives, not with this reply. The
// callback also runs for an ERR reply and has to look at ErrorStatus itself.
void TeamUpManager::DisbandTeamUp(TeamUpCallback onTeamUpRequestFinished)
{
    SendCall<Rpc::AsyncTeamUpResponseProto>(
        "DisbandTeamUp", Rpc::DisbandTeamUpRequestProto{},
        [callback = std::move(onTeamUpRequestFinished)](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            if (Failed(reply.ErrorStatus))
                Log().Trace("DisbandTeamUp rpc request failed");
            if (callback)
                callback(reply);
        });
}

} // namespace Ruvadi::Social::TeamUp
