#include "social/friends/FriendsManager.h"

#include "boot/IAuthManager.h"
#include "core/IEnvironment.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gmt/FriendsGlobalConstants.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/SocialService.h"
#include "social/friends/FriendsEvents.h"
#include "state/api/IGmtManager.h"

#include <utility>
#include <vector>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
namespace Promises = Corvane::Platform::Promises;
namespace SocialApis = Corvane::Platform::SocialClientApis;

// From Info: a guest's start says once that social features are off (see RefusedForGuest).
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("systems.friends_manager", Core::LogLevel::Info);
    return s_log;
}

void LogFailure(const Promises::ExceptionPtr& exception)
{
    if (exception)
        Log().Exception(*exception);
    else
        Log().Error("a social call failed without an exception");
}

FriendsManager::SocialServices ServicesOverThePlugIn()
{
    auto& rpc = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Require().RpcManager();
    return {.Social = std::make_unique<SocialApis::SocialServiceV2>(rpc),
            .CrossGame = std::make_unique<SocialApis::CrossGameSocialServiceV2>(rpc)};
}

// Runs onReply with the manager and the reply while the manager lives, else drops the reply; a failure is logged and
// then handed to onFailure (which may be empty).
template <typename T, typename OnReply>
void Await(Promises::Future<T> future, const std::shared_ptr<FriendsManager*>& self, OnReply onReply,
           std::function<void(FriendsManager&)> onFailure = {})
{
    const std::weak_ptr<FriendsManager*> weak = self;
    future
        .OnSucceeded(
            [weak, onReply = std::move(onReply)](const T& reply)
            {
                if (const auto alive = weak.lock(); alive && *alive != nullptr)
                    onReply(**alive, reply);
            })
        .OnFailed(
            [weak, onFailure = std::move(onFailure)](const Promises::ExceptionPtr& exception)
            {
                const auto alive = weak.lock();
                if (!alive || *alive == nullptr)
                    return;
                LogFailure(exception);
                if (onFailure)
                    onFailure(**alive);
            })
        .Dispose();
}

} // namespace

FriendsManager::FriendsManager(SocialServicesFactory factory)
    : m_factory(factory ? std::move(factory) : SocialServicesFactory(&ServicesOverThePlugIn)),
      m_self(std::make_shared<FriendsManager*>(this))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

FriendsManager::~FriendsManager()
{
    *m_self = nullptr;
}

void FriendsManager::Create()
{
    Core::Singleton<IFriendsManager>::Set(std::make_shared<FriendsManager>());
}

bool FriendsManager::RefusedForGuest()
{
    const auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: a run without logins has no guest
    if (auth == nullptr || !auth->IsLoggedInUsingGuestLogin())
        return false;
    // A guest is refused by design, not by a fault: the player reads it once a start, every later refusal is flow.
    Log().Log(std::exchange(m_guestRefusalSaid, true) ? Core::LogLevel::Debug : Core::LogLevel::Info, kGuestRefusal);
    return true;
}

bool FriendsManager::HasServices(const char* operation) const
{
    if (m_services.Social && m_services.CrossGame)
        return true;
    Log().Error("{0} before the friends manager's start-up: nothing is sent", operation);
    return false;
}

Core::RepeatCall FriendsManager::Startup(float deltaTime)
{
    if (!std::exchange(m_started, true))
        m_services = m_factory();
    const auto* environment = Core::Singleton<Core::IEnvironment>::Get(); // Get: no environment, no local server
    if (environment != nullptr && environment->IsLocalEnvironment(environment->ServerBaseURL()))
    {
        m_doneRequestingFriendData = true;
        return Core::RepeatCall::Done;
    }
    // A guest can never have the list: the refusal is the start-up's outcome, logged once, and the system is up
    // without waiting out the time-out for a request that is never made (nor reporting that time-out).
    if (RefusedForGuest())
    {
        m_doneRequestingFriendData = true;
        return Core::RepeatCall::Done;
    }
    if (!m_isRequestingFriendData)
    {
        ReadFriendCap();
        RefreshFriendsList();
    }
    m_durationDuringStartup += deltaTime;
    if (m_durationDuringStartup >= MAX_STARTUP_DURATION)
    {
        m_isRequestingFriendData = false;
        Log().Error("Request GetFriendsListProto has timed out. Unable to request friends list.");
        return Core::RepeatCall::Done;
    }
    if (!m_doneRequestingFriendData)
        return Core::RepeatCall::Again;
    m_isRequestingFriendData = false;
    return Core::RepeatCall::Done;
}

Core::RepeatCall FriendsManager::Shutdown(float)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void FriendsManager::Dispose()
{
    m_friendCode.clear();
    m_allFriends.clear();
    m_maxFriendCap = 0;
    m_isRequestingFriendData = false;
    m_doneRequestingFriendData = false;
    m_durationDuringStartup = 0.0f;
    m_started = false;
    m_guestRefusalSaid = false;
}

void FriendsManager::ReadFriendCap()
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no cap
    const auto* constants =
        gmt != nullptr ? gmt->TryGet<Ruvadi::Protos::Gmt::FriendsGlobalConstantsProto>(FRIENDS_GLOBAL_GMT) : nullptr;
    if (constants != nullptr)
        m_maxFriendCap = constants->MaxFriends;
    else
        Log().Error("Could not find GMT: FriendsGlobal for configuring Friends.");
}

void FriendsManager::RefreshFriendsList()
{
    if (RefusedForGuest() || !HasServices("RefreshFriendsList"))
        return;
    m_isRequestingFriendData = true;
    Await(
        m_services.Social->GetCurrentGameFriendsList(), m_self,
        [](FriendsManager& self, const Protos::GetFriendsListOutProto& reply) { self.OnFriendsList(reply); },
        [](FriendsManager& self) { self.m_doneRequestingFriendData = true; });
}

void FriendsManager::OnFriendsList(const Protos::GetFriendsListOutProto& reply)
{
    // One failed answer must not empty the list and the cap count: the cache stays as it was, and the reply is still
    // published for the screens.
    if (reply.Result != Protos::GetFriendsListOutProto::Types::Result::SUCCESS)
    {
        Log().Error("Could not get the friends list due to: {0}", Protocol::EnumNameOrNumber(reply.Result));
        m_doneRequestingFriendData = true;
        Core::StaticCh<Events::EvtGetFriendsList>::Send(Events::EvtGetFriendsList{.Res = reply});
        return;
    }
    m_allFriends.clear();
    std::vector<std::string> ids;
    ids.reserve(reply.Friend.size());
    for (const auto& record : reply.Friend)
    {
        m_allFriends.insert_or_assign(record.CvxAccountId, FriendsData{.PlayerCvxAccountId = record.CvxAccountId,
                                                                       .PlayerCodeName = record.Codename,
                                                                       .FlagForRemoval = false});
        ids.push_back(record.CvxAccountId);
    }
    Await(
        m_services.CrossGame->GetCrossGameFriendDetails(ids), m_self,
        [list = reply](FriendsManager& self, const Protos::GetFriendDetailsResponse& details)
        {
            // A details entry that carries no profile name (no profile, or an empty name) would blank the row:
            // the friend keeps the code name of the list instead.
            for (const auto& entry : details.FriendDetails)
                if (const auto found = self.m_allFriends.find(entry.CvxAccountId);
                    found != self.m_allFriends.end() && !entry.Profile.Get().ProfileName.empty())
                    found->second.PlayerCodeName = entry.Profile.Get().ProfileName;
            Core::StaticCh<Events::EvtGetFriendsList>::Send(Events::EvtGetFriendsList{.Res = list});
            self.m_doneRequestingFriendData = true;
        },
        [](FriendsManager& self) { self.m_doneRequestingFriendData = true; });
}

void FriendsManager::CreateInviteCode()
{
    if (RefusedForGuest() || !HasServices("CreateInviteCode"))
        return;
    Await(m_services.Social->CreateInviteCode(false), m_self,
          [](FriendsManager& self, const Protos::GetFriendCodeOutProto& reply)
          {
              if (reply.Result == Protos::GetFriendCodeOutProto::Types::Result::SUCCESS)
                  self.m_friendCode = reply.FriendCode;
              else
                  Log().Error("Could not request friend invite code due to: {0}",
                              Protocol::EnumNameOrNumber(reply.Result));
              Core::StaticCh<Events::EvtGetFriendCode>::Send(Events::EvtGetFriendCode{.Res = reply});
          });
}

void FriendsManager::GetPlayerSummary(const std::string& friendCode)
{
    if (RefusedForGuest() || !HasServices("GetPlayerSummary"))
        return;
    Await(m_services.Social->SearchPlayer(friendCode), m_self,
          [](FriendsManager&, const Protos::SearchPlayerOutProto& reply)
          { Core::StaticCh<Events::EvtGetPlayerSummary>::Send(Events::EvtGetPlayerSummary{.Res = reply}); });
}

void FriendsManager::SendFriendInviteCode(const std::string& friendCode)
{
    if (RefusedForGuest() || !HasServices("SendFriendInviteCode"))
        return;
    Await(m_services.Social->SearchPlayer(friendCode), m_self,
          [friendCode](FriendsManager& self, const Protos::SearchPlayerOutProto& search)
          {
              if (search.Result != Protos::SearchPlayerOutProto::Types::Result::SUCCESS)
              {
                  Log().Error("Could not search for player with friend code {0} due to: {1}", friendCode,
                              Protocol::EnumNameOrNumber(search.Result));
                  return;
              }
              const Protos::PlayerSummaryProto player = search.Player.Get();
              Await(self.m_services.Social->SendFriendInvite(player.CvxAccountId, friendCode), self.m_self,
                    [player, friendCode](FriendsManager&, const Protos::SendFriendInviteOutProto& invite)
                    {
                        if (invite.Result != Protos::SendFriendInviteOutProto::Types::Result::SUCCESS)
                            Log().Error("Could not send friend code to player with code name {0} due to: {1}",
                                        player.Codename, invite.ToString());
                        Core::StaticCh<Events::EvtSendFriendInvite>::Send(Events::EvtSendFriendInvite{
                            .Res = invite, .PlayerSummary = player, .InviteCode = friendCode});
                    });
          });
}

void FriendsManager::AcceptFriendInvite(const std::string& id)
{
    if (RefusedForGuest() || !HasServices("AcceptFriendInvite"))
        return;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no game server, nothing to ask
    if (rpc == nullptr)
    {
        Log().Error("Could not check the friend caps of an accept: no game RPC");
        return;
    }
    Ruvadi::Protos::Rpc::ValidateAcceptFriendInviteRequestProto request;
    request.SenderCvxAccountId = id;
    const std::weak_ptr<FriendsManager*> weak = m_self;
    const auto sent = rpc->Send<Ruvadi::Protos::Rpc::ValidateAcceptFriendInviteResponseProto>(
        request,
        [weak, id](const Ruvadi::Protos::Rpc::ValidateAcceptFriendInviteResponseProto& check)
        {
            const auto alive = weak.lock();
            if (!alive || *alive == nullptr)
                return;
            FriendsManager& self = **alive;
            Core::StaticCh<Events::EvtValidateAcceptFriendInvite>::Send(
                Events::EvtValidateAcceptFriendInvite{.Res = check});
            if (check.HostFriendListFull || check.SenderFriendListFull)
                return;
            Await(self.m_services.Social->AcceptFriendInvite(id), self.m_self,
                  [id](FriendsManager& manager, const Protos::AcceptFriendInviteOutProto& reply)
                  {
                      const auto& added = reply.Friend.Get();
                      if (reply.Result == Protos::AcceptFriendInviteOutProto::Types::Result::SUCCESS)
                      {
                          // Keyed by the account id, as every later lookup names the friend.
                          const std::string accountId = added.CvxAccountId.empty() ? id : added.CvxAccountId;
                          const FriendsData data{.PlayerCvxAccountId = accountId,
                                                 .PlayerCodeName = added.Codename,
                                                 .FlagForRemoval = false};
                          manager.m_allFriends.insert_or_assign(accountId, data);
                          Core::StaticCh<Events::EvtFriendUpdated>::Send(Events::EvtFriendUpdated{.Friend = data});
                      }
                      else
                          Log().Error("Could not accept friend invite with name {0} due to: {1}", added.Codename,
                                      reply.ToString());
                      Core::StaticCh<Events::EvtAcceptFriendInvite>::Send(
                          Events::EvtAcceptFriendInvite{.Res = reply, .PlayerId = id});
                  });
        },
        [](const Platform::Network::RpcException& error)
        { Log().Error("Could not check the friend caps of an accept: {0}", error.what()); });
    if (!sent)
        Log().Error("Could not check the friend caps of an accept: {0}", sent.Error().Message);
}

void FriendsManager::DeclineFriendInvite(const std::string& id)
{
    if (RefusedForGuest() || !HasServices("DeclineFriendInvite"))
        return;
    Await(m_services.Social->DeclineFriendInvite(id), m_self,
          [id](FriendsManager&, const Protos::DeclineFriendInviteOutProto& reply)
          {
              if (reply.Result != Protos::DeclineFriendInviteOutProto::Types::Result::SUCCESS)
                  Log().Error("Could not decline friend invite due to: {0}", Protocol::EnumNameOrNumber(reply.Result));
              Core::StaticCh<Events::EvtDeclineFriendInvite>::Send(
                  Events::EvtDeclineFriendInvite{.Res = reply, .PlayerId = id});
          });
}

void FriendsManager::RequestIncomingNotifications()
{
    if (RefusedForGuest() || !HasServices("RequestIncomingNotifications"))
        return;
    Await(m_services.Social->ListIncomingFriendInvites(), m_self,
          [](FriendsManager&, const Protos::GetIncomingFriendInvitesOutProto& reply) {
              Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(
                  Events::EvtGetIncomingFriendInvites{.Res = reply});
          });
}

void FriendsManager::RemoveFriend(const std::string& id)
{
    if (RefusedForGuest() || !HasServices("RemoveFriend"))
        return;
    Await(m_services.Social->RemoveFriend(id), m_self,
          [id](FriendsManager& self, const Protos::RemoveFriendOutProto& reply)
          {
              if (reply.Result == Protos::RemoveFriendOutProto::Types::Result::SUCCESS)
              {
                  if (const auto found = self.m_allFriends.find(id); found != self.m_allFriends.end())
                  {
                      found->second.FlagForRemoval = true;
                      const FriendsData leaving = found->second;
                      Core::StaticCh<Events::EvtFriendUpdated>::Send(Events::EvtFriendUpdated{.Friend = leaving});
                      self.m_allFriends.erase(id);
                  }
              }
              else
                  Log().Error("Could not remove friend with player ID {0} due to: {1}", id, reply.ToString());
              Core::StaticCh<Events::EvtRemoveFriend>::Send(Events::EvtRemoveFriend{.Id = id, .Res = reply});
          });
}

} // namespace Ruvadi::Social::Friends
