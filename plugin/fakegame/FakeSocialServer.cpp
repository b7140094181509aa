#include "plugin/fakegame/FakeSocialServer.h"

#include "engine/FileStore.h"
#include "protocol/fakegame/SocialFixture.msg.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialActions.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/social/SocialV2.msg.h"
#include "protocol/wellknown/Empty.msg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Ruvadi::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = P::SocialActions::SocialAction;
using OnlineStatus = P::SocialV2Enum::Types::OnlineStatus;
using GameInvite = P::GetIncomingGameInvitesResponse::Types::IncomingGameInvite;
using GameInviteStatus = GameInvite::Types::Status;
using Tutorial = P::SocialSettings::Types::TutorialType;

// The game this client is: a contact found to play it is a calling-game player.
constexpr std::string_view kCallingAppKey = "ruvadi";
// How long the signed upload and the transient photo addresses are good for.
constexpr std::int64_t kAddressLifetimeMs = 15 * 60 * 1000;

std::int64_t SystemNowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A signature of the fake's own: it only has to look like one and differ from address to address.
std::string Signature(std::string_view photoId, std::int64_t expiresMs)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : photoId)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    hash ^= static_cast<std::uint64_t>(expiresMs);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

template <class TReply> constexpr bool kHasOutcome = requires(TReply reply)
{
    reply.Result;
}
|| requires(TReply reply)
{
    reply.Status;
};

template <class TReply> void SetOutcome(TReply& reply, std::int32_t value)
{
    if constexpr (requires { reply.Result; })
        reply.Result = static_cast<decltype(reply.Result)>(value);
    else if constexpr (requires { reply.Status; })
        reply.Status = static_cast<decltype(reply.Status)>(value);
}

} // namespace

// What the fake holds for the session's player. Guarded by the server's mutex.
struct FakeSocialState
{
    struct Photo
    {
        bool Submitted = false;
        std::int64_t CreatedMs = 0;
        std::string FixturePng; // the bytes a fixture photo starts with on the storage host
    };

    FakeSocialAccount Player;
    std::vector<FakeSocialAccount> Others;
    std::vector<std::string> Friends;  // account ids
    std::vector<std::string> Incoming; // senders' account ids
    std::vector<std::string> Outgoing; // invitees' account ids
    std::map<std::string, std::string> Nicknames;
    std::map<std::string, std::int64_t> FriendsSinceMs;
    std::set<std::string> FacebookInvited;
    P::PlayerSettingsProto PlayerSettings;
    P::AccountSettingsProto AccountSettings;
    std::vector<GameInvite> GameInvites;
    std::map<std::string, std::vector<std::string>> SentGameInvites;      // friend's account id -> app keys
    std::map<std::string, std::vector<std::string>> DismissedGameInvites; // likewise
    P::GetClientFeatureFlagsResponse FeatureFlags;
    P::ClientInbox Inbox;
    std::set<std::string> GcmTokens;
    std::set<std::string> ApnTokens;
    std::set<std::string> OptedOutCategories;
    std::set<std::int64_t> NotifiedAt;
    std::set<std::string> NewContactMatches; // newly signed-up accounts an upload found, until dismissed
    std::set<std::string> DismissedNewAccounts;
    // The contact uploads: each page's contact count, in the order received.
    std::vector<std::size_t> ContactPages;
    // The contact invitations' scripted results and rate limit, per action code.
    struct ContactInviteRules
    {
        std::map<std::string, std::vector<std::int32_t>> Scripted; // contact -> results still due
        std::uint32_t Limit = 0;                                   // accepted invitations per contact; 0: none
        std::int32_t LimitResult = 0;
        std::map<std::string, std::uint32_t> Accepted; // contact -> invitations that succeeded
    };
    std::map<std::uint32_t, ContactInviteRules> ContactInvites;
    std::map<std::string, Photo> Photos;
    std::uint32_t NextPhoto = 1;
    std::uint32_t CodeGeneration = 1;
    std::string WebBase;
    std::shared_ptr<FakePhotoStore> PhotoStore;
    std::function<std::int64_t()> Now = SystemNowMillis;

    [[nodiscard]] const FakeSocialAccount* ByAccount(std::string_view accountId) const
    {
        if (accountId.empty())
            return nullptr;
        if (Player.Summary->CvxAccountId == accountId)
            return &Player;
        const auto found =
            std::find_if(Others.begin(), Others.end(),
                         [&](const FakeSocialAccount& account) { return account.Summary->CvxAccountId == accountId; });
        return found == Others.end() ? nullptr : &*found;
    }
    [[nodiscard]] const FakeSocialAccount* ByPlayer(std::string_view playerId) const
    {
        if (playerId.empty())
            return nullptr;
        if (Player.Summary->PlayerId == playerId)
            return &Player;
        const auto found =
            std::find_if(Others.begin(), Others.end(),
                         [&](const FakeSocialAccount& account) { return account.Summary->PlayerId == playerId; });
        return found == Others.end() ? nullptr : &*found;
    }
    // The account a request names: by account id when it fills that field, else by player id.
    [[nodiscard]] const FakeSocialAccount* Named(std::string_view playerId, std::string_view accountId) const
    {
        return accountId.empty() ? ByPlayer(playerId) : ByAccount(accountId);
    }
    template <class TPredicate> [[nodiscard]] const FakeSocialAccount* Find(TPredicate predicate) const
    {
        const auto found = std::find_if(Others.begin(), Others.end(), predicate);
        return found == Others.end() ? nullptr : &*found;
    }

    // The refusal due for an invitation of the code naming these contacts: the first contact's next scripted result,
    // else the limit's result when a named contact has reached it; none when the invitation goes through as usual.
    [[nodiscard]] std::optional<std::int32_t> ContactRefusal(std::uint32_t code, const std::vector<std::string>& named)
    {
        const auto rules = ContactInvites.find(code);
        if (rules == ContactInvites.end())
            return std::nullopt;
        for (const auto& contact : named)
        {
            auto scripted = rules->second.Scripted.find(contact);
            if (scripted == rules->second.Scripted.end() || scripted->second.empty())
                continue;
            const std::int32_t result = scripted->second.front();
            scripted->second.erase(scripted->second.begin());
            return result;
        }
        if (rules->second.Limit == 0)
            return std::nullopt;
        for (const auto& contact : named)
        {
            const auto accepted = rules->second.Accepted.find(contact);
            if (accepted != rules->second.Accepted.end() && accepted->second >= rules->second.Limit)
                return rules->second.LimitResult;
        }
        return std::nullopt;
    }
    void CountAccepted(std::uint32_t code, const std::vector<std::string>& named)
    {
        auto& accepted = ContactInvites[code].Accepted;
        for (const auto& contact : named)
            ++accepted[contact];
    }
    [[nodiscard]] static bool Holds(const std::vector<std::string>& ids, std::string_view id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static bool Remove(std::vector<std::string>& ids, std::string_view id)
    {
        const auto found = std::find(ids.begin(), ids.end(), id);
        if (found == ids.end())
            return false;
        ids.erase(found);
        return true;
    }
    [[nodiscard]] bool IsSelf(const FakeSocialAccount& account) const { return &account == &Player; }
    [[nodiscard]] bool IsFriend(const FakeSocialAccount& account) const
    {
        return Holds(Friends, account.Summary->CvxAccountId);
    }
    void MakeFriend(const FakeSocialAccount& account)
    {
        Friends.push_back(account.Summary->CvxAccountId);
        FriendsSinceMs[account.Summary->CvxAccountId] = Now();
    }

    // The name the cross-game profile shows: the code name of the chosen game, else the account's code name.
    [[nodiscard]] static std::string ProfileName(const FakeSocialAccount& account)
    {
        for (const auto& game : account.Games)
            if (game.AppKey == account.ProfileNameAppKey && !game.Codename.empty())
                return game.Codename;
        return account.Summary->Codename;
    }
    [[nodiscard]] static bool Plays(const FakeSocialAccount& account, std::string_view appKey)
    {
        return std::any_of(account.Games.begin(), account.Games.end(),
                           [&](const auto& game) { return game.AppKey == appKey; });
    }
    [[nodiscard]] std::string Nickname(const std::string& accountId) const
    {
        const auto found = Nicknames.find(accountId);
        return found == Nicknames.end() ? std::string() : found->second;
    }

    [[nodiscard]] P::GetFriendsListOutProto::Types::FriendProto FriendRecord(const FakeSocialAccount& account) const
    {
        P::GetFriendsListOutProto::Types::FriendProto record;
        record.PlayerId = account.Summary->PlayerId;
        record.Codename = account.Summary->Codename;
        record.Team = account.Summary->Team;
        record.FbUserId = account.Summary->FbUserId;
        record.CreatedMs = FriendsSinceMs.contains(account.Summary->CvxAccountId)
                               ? FriendsSinceMs.at(account.Summary->CvxAccountId)
                               : 0;
        record.OnlineStatus =
            static_cast<P::GetFriendsListOutProto::Types::FriendProto::Types::OnlineStatus>(account.OnlineStatus);
        record.CvxAccountId = account.Summary->CvxAccountId;
        return record;
    }
    [[nodiscard]] P::FriendDetailsProto FriendDetails(const FakeSocialAccount& account) const
    {
        P::FriendDetailsProto details;
        details.Player = *account.Summary;
        details.OnlineStatus = static_cast<P::FriendDetailsProto::Types::OnlineStatus>(account.OnlineStatus);
        details.CreatedMs = FriendRecord(account).CreatedMs;
        return details;
    }
    [[nodiscard]] P::ProfileDetailsProto Profile(const FakeSocialAccount& account) const
    {
        P::ProfileDetailsProto profile;
        profile.ProfileNameAppKey = account.ProfileNameAppKey;
        profile.Nickname = Nickname(account.Summary->CvxAccountId);
        profile.ProfileName = ProfileName(account);
        return profile;
    }

    // One display record per pending invite of ids (the other party's account ids): the invite and the summary.
    template <class TDisplay> void ListInvites(const std::vector<std::string>& ids, std::vector<TDisplay>& out) const
    {
        for (const auto& id : ids)
        {
            const auto* other = ByAccount(id);
            if (other == nullptr)
                continue;
            auto& display = out.emplace_back();
            auto& invite = display.Invite.Mutable();
            invite.Status = decltype(invite.Status)::PENDING;
            invite.PlayerId = other->Summary->PlayerId;
            invite.InvitationType = P::InvitationType::INVITATION_TYPE_CODE;
            invite.FullName = other->FullName;
            invite.CvxAccountId = id;
            display.Player = *other->Summary;
        }
    }

    [[nodiscard]] std::string SignedUploadUrl(const std::string& photoId) const
    {
        const std::int64_t expires = Now() + kAddressLifetimeMs;
        return WebBase + "photos/upload/" + photoId + "?expires=" + std::to_string(expires) +
               "&signature=" + Signature(photoId, expires);
    }
    [[nodiscard]] std::string TransientUrl(const std::string& photoId) const
    {
        const std::int64_t expires = Now() + kAddressLifetimeMs;
        return WebBase + "photos/" + photoId + "?expires=" + std::to_string(expires) +
               "&token=" + Signature(photoId, -expires);
    }
    [[nodiscard]] bool Uploaded(const std::string& photoId) const
    {
        return PhotoStore != nullptr && PhotoStore->Has(photoId);
    }
};

Core::Result<std::string> FakeSocialServer::LoadFixture(const std::string& dataFolder)
{
    auto read = Engine::FileStore::ReadContent(dataFolder + "/" + kFixtureFile, Engine::FileStore::kMaxFileBytes);
    if (!read.Result.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    if (!FakeSocialFixture::ParseFrom(read.Bytes))
        return Core::Result<std::string>::Fail(Core::ErrorCode::Corrupt,
                                               "Social.bin is not the fake social service's fixture");
    return std::move(read.Bytes);
}

FakeSocialServer::FakeSocialServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                                   std::string_view fixture)
    : m_state(std::make_unique<FakeSocialState>()),
      m_proxy(control, kSocialProxyAction, EnvelopeStatus::COMPLETED, EnvelopeStatus::BAD_REQUEST,
              Proxy::EnvelopeAnswer([this](const Corvane::Platform::Internal::Protos::ProxyRequestProto& request)
                                    { return AnswerEnvelope(request); }))
{
    auto parsed = FakeSocialFixture::ParseFrom(fixture);
    if (!parsed)
        return;
    auto& state = *m_state;
    state.Player = std::move(*parsed->Player);
    state.Others = std::move(parsed->Others);
    state.Friends = std::move(parsed->Friends);
    state.Incoming = std::move(parsed->IncomingInvites);
    state.Outgoing = std::move(parsed->OutgoingInvites);
    state.PlayerSettings = *parsed->PlayerSettings;
    state.AccountSettings = *parsed->AccountSettings;
    state.GameInvites = std::move(parsed->GameInvites);
    state.FeatureFlags = *parsed->FeatureFlags;
    state.Inbox = *parsed->Inbox;
    for (auto& photo : parsed->Photos)
        state.Photos[photo.PhotoId] = FakeSocialState::Photo{photo.Submitted, photo.CreatedMs, std::move(photo.Png)};
}

FakeSocialServer::~FakeSocialServer() = default;

void FakeSocialServer::UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos)
{
    std::lock_guard lock(m_mutex);
    auto& state = *m_state;
    state.WebBase = std::move(baseUrl);
    if (!state.WebBase.empty() && state.WebBase.back() != '/')
        state.WebBase += '/';
    state.PhotoStore = std::move(photos);
    if (state.PhotoStore == nullptr)
        return;
    for (const auto& [id, photo] : state.Photos)
        if (!photo.FixturePng.empty() && !state.PhotoStore->Has(id))
            state.PhotoStore->Put(id, photo.FixturePng);
}

void FakeSocialServer::SetClock(std::function<std::int64_t()> nowMillis)
{
    std::lock_guard lock(m_mutex);
    m_state->Now = std::move(nowMillis);
}

void FakeSocialServer::ScriptResults(std::uint32_t code, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_results[code];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeSocialServer::ScriptContactResults(std::uint32_t code, std::string contact, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_state->ContactInvites[code].Scripted[std::move(contact)];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeSocialServer::LimitContactInvites(std::uint32_t code, std::uint32_t accepted, std::int32_t result)
{
    std::lock_guard lock(m_mutex);
    auto& rules = m_state->ContactInvites[code];
    rules.Limit = accepted;
    rules.LimitResult = result;
}

void FakeSocialServer::DenyAccessFrom(std::uint32_t first, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    m_denyFirst = first;
    m_denyCount = count;
}

void FakeSocialServer::ScriptDisabledFeatures(std::vector<FeatureType> features)
{
    std::lock_guard lock(m_mutex);
    m_state->FeatureFlags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures =
        std::move(features);
}

std::uint32_t FakeSocialServer::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::optional<std::string> FakeSocialServer::LastRequest(std::uint32_t code) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_lastRequests.find(code);
    if (found == m_lastRequests.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> FakeSocialServer::Friends() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Friends;
}

std::vector<std::size_t> FakeSocialServer::ContactPagesReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_state->ContactPages;
}

std::vector<std::string> FakeSocialServer::IncomingInvites() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Incoming;
}

std::vector<std::string> FakeSocialServer::OutgoingInvites() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Outgoing;
}

bool FakeSocialServer::Denied(std::uint32_t call) const
{
    if (m_denyFirst == 0 || call < m_denyFirst)
        return false;
    return m_denyCount == 0 || call - m_denyFirst < m_denyCount;
}

Corvane::Platform::Internal::Protos::ProxyResponseProto
FakeSocialServer::AnswerEnvelope(const Corvane::Platform::Internal::Protos::ProxyRequestProto& request)
{
    std::lock_guard lock(m_mutex);
    P::ProxyResponseProto reply;
    const std::uint32_t call = ++m_calls;
    m_lastRequests[request.Action] = request.Payload;
    // A banned player is refused whatever host the request names.
    if (Denied(call))
    {
        reply.Status = EnvelopeStatus::ACCESS_DENIED;
        return reply;
    }
    if (!request.Host.empty() && request.Host != kAssignedHost)
    {
        reply.Status = EnvelopeStatus::ASSIGNMENT_ERROR;
        return reply;
    }
    Inner inner = AnswerAction(request.Action, request.Payload);
    if (inner.Status != EnvelopeStatus::COMPLETED)
    {
        reply.Status = inner.Status;
        return reply;
    }
    if (request.Host.empty())
    {
        reply.Status = EnvelopeStatus::COMPLETED_AND_REASSIGNED;
        reply.AssignedHost = kAssignedHost;
    }
    else
        reply.Status = EnvelopeStatus::COMPLETED;
    reply.Payload = std::move(inner.Payload);
    return reply;
}

template <class TRequest, class TReply, class THandle>
FakeSocialServer::Inner FakeSocialServer::Answer(std::uint32_t code, std::string_view bytes, THandle handle)
{
    auto request = TRequest::ParseFrom(bytes);
    if (!request)
        return Inner{EnvelopeStatus::BAD_REQUEST, {}};
    // The scripted result alone when one is due, else the handler's reply.
    TReply reply;
    auto& script = m_results[code];
    if (kHasOutcome<TReply> && !script.empty())
    {
        SetOutcome(reply, script.front());
        script.erase(script.begin());
    }
    else
        handle(*request, reply);
    return Inner{EnvelopeStatus::COMPLETED, reply.ToByteArray()};
}

FakeSocialServer::Inner FakeSocialServer::AnswerAction(std::uint32_t code, std::string_view bytes)
{
    auto& s = *m_state;
    switch (static_cast<Action>(code))
    {
    // Friend codes and invites.
    case Action::CREATE_INVITE_CODE:
        return Answer<P::GetFriendCodeProto, P::GetFriendCodeOutProto>(
            code, bytes,
            [&](const P::GetFriendCodeProto& in, P::GetFriendCodeOutProto& out)
            {
                if (in.ForceGenerateCode)
                {
                    ++s.CodeGeneration;
                    s.Player.FriendCode = s.Player.Summary->Codename + std::to_string(s.CodeGeneration);
                }
                out.Result = P::GetFriendCodeOutProto::Types::Result::SUCCESS;
                out.FriendCode = s.Player.FriendCode;
            });
    case Action::SEARCH_PLAYER:
        return Answer<P::SearchPlayerProto, P::SearchPlayerOutProto>(
            code, bytes,
            [&](const P::SearchPlayerProto& in, P::SearchPlayerOutProto& out)
            {
                const auto* found = in.FriendCode.empty() ? nullptr
                                                          : s.Find([&](const FakeSocialAccount& account)
                                                                   { return account.FriendCode == in.FriendCode; });
                if (found == nullptr && !in.FriendCode.empty() && s.Player.FriendCode == in.FriendCode)
                    found = &s.Player;
                if (found == nullptr)
                {
                    out.Result = P::SearchPlayerOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND;
                    return;
                }
                out.Result = P::SearchPlayerOutProto::Types::Result::SUCCESS;
                out.Player = *found->Summary;
            });
    case Action::SEND_FRIEND_INVITE:
        return Answer<P::SendFriendInviteProto, P::SendFriendInviteOutProto>(
            code, bytes,
            [&](const P::SendFriendInviteProto& in, P::SendFriendInviteOutProto& out)
            {
                using Result = P::SendFriendInviteOutProto::Types::Result;
                const auto* invitee = s.Named(in.PlayerId, in.CvxAccountId);
                if (invitee == nullptr)
                    out.Result = Result::ERROR_UNKNOWN;
                else if (s.IsSelf(*invitee))
                    out.Result = Result::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF;
                else if (s.IsFriend(*invitee))
                    out.Result = Result::ERROR_ALREADY_A_FRIEND;
                else if (s.Holds(s.Outgoing, invitee->Summary->CvxAccountId))
                    out.Result = Result::ERROR_INVITE_ALREADY_SENT;
                else if (s.Holds(s.Incoming, invitee->Summary->CvxAccountId))
                    out.Result = Result::ERROR_INVITE_ALREADY_RECEIVED;
                else
                {
                    s.Outgoing.push_back(invitee->Summary->CvxAccountId);
                    out.Result = Result::SUCCESS;
                }
            });
    case Action::CANCEL_FRIEND_INVITE:
        return Answer<P::CancelFriendInviteProto, P::CancelFriendInviteOutProto>(
            code, bytes,
            [&](const P::CancelFriendInviteProto& in, P::CancelFriendInviteOutProto& out)
            {
                const auto* invitee = s.Named(in.PlayerId, in.CvxAccountId);
                out.Result = invitee != nullptr && s.Remove(s.Outgoing, invitee->Summary->CvxAccountId)
                                 ? P::CancelFriendInviteOutProto::Types::Result::SUCCESS
                                 : P::CancelFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
            });
    case Action::ACCEPT_FRIEND_INVITE:
        return Answer<P::AcceptFriendInviteProto, P::AcceptFriendInviteOutProto>(
            code, bytes,
            [&](const P::AcceptFriendInviteProto& in, P::AcceptFriendInviteOutProto& out)
            {
                const auto* sender = s.Named(in.PlayerId, in.CvxAccountId);
                if (sender == nullptr || !s.Remove(s.Incoming, sender->Summary->CvxAccountId))
                {
                    out.Result = P::AcceptFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
                    return;
                }
                s.MakeFriend(*sender);
                out.Result = P::AcceptFriendInviteOutProto::Types::Result::SUCCESS;
                out.Friend = *sender->Summary;
            });
    case Action::DECLINE_FRIEND_INVITE:
        return Answer<P::DeclineFriendInviteProto, P::DeclineFriendInviteOutProto>(
            code, bytes,
            [&](const P::DeclineFriendInviteProto& in, P::DeclineFriendInviteOutProto& out)
            {
                const auto* sender = s.Named(in.PlayerId, in.CvxAccountId);
                out.Result = sender != nullptr && s.Remove(s.Incoming, sender->Summary->CvxAccountId)
                                 ? P::DeclineFriendInviteOutProto::Types::Result::SUCCESS
                                 : P::DeclineFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
            });
    case Action::LIST_OUTGOING_FRIEND_INVITES:
        return Answer<P::GetOutgoingFriendInvitesProto, P::GetOutgoingFriendInvitesOutProto>(
            code, bytes,
            [&](const P::GetOutgoingFriendInvitesProto&, P::GetOutgoingFriendInvitesOutProto& out)
            {
                out.Result = P::GetOutgoingFriendInvitesOutProto::Types::Result::SUCCESS;
                s.ListInvites(s.Outgoing, out.Invites);
            });
    case Action::LIST_INCOMING_FRIEND_INVITES:
        return Answer<P::GetIncomingFriendInvitesProto, P::GetIncomingFriendInvitesOutProto>(
            code, bytes,
            [&](const P::GetIncomingFriendInvitesProto&, P::GetIncomingFriendInvitesOutProto& out)
            {
                out.Result = P::GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS;
                s.ListInvites(s.Incoming, out.Invites);
            });

    // The friend list and details.
    case Action::LIST_FRIENDS:
        return Answer<P::GetFriendsListProto, P::GetFriendsListOutProto>(
            code, bytes,
            [&](const P::GetFriendsListProto&, P::GetFriendsListOutProto& out)
            {
                out.Result = P::GetFriendsListOutProto::Types::Result::SUCCESS;
                for (const auto& id : s.Friends)
                    if (const auto* friendAccount = s.ByAccount(id))
                        out.Friend.push_back(s.FriendRecord(*friendAccount));
            });
    case Action::LIST_FRIEND_STATUS:
        return Answer<P::GetFriendDetailsProto, P::GetFriendDetailsOutProto>(
            code, bytes,
            [&](const P::GetFriendDetailsProto& in, P::GetFriendDetailsOutProto& out)
            {
                // Either list names the friends; the account ids when the request fills them.
                const bool byAccount = !in.CvxAccountId.empty();
                for (const auto& id : byAccount ? in.CvxAccountId : in.PlayerId)
                {
                    const auto* friendAccount = byAccount ? s.ByAccount(id) : s.ByPlayer(id);
                    if (friendAccount == nullptr || !s.IsFriend(*friendAccount))
                        continue;
                    auto details = s.FriendDetails(*friendAccount);
                    if (!in.IncludeOnlineStatus)
                        details.OnlineStatus = {};
                    out.Friend.push_back(std::move(details));
                }
                out.Result = P::GetFriendDetailsOutProto::Types::Result::SUCCESS;
            });
    case Action::IS_MY_FRIEND:
        return Answer<P::IsMyFriendProto, P::IsMyFriendOutProto>(
            code, bytes,
            [&](const P::IsMyFriendProto& in, P::IsMyFriendOutProto& out)
            {
                const auto* other = s.Named(in.PlayerId, in.CvxAccountId);
                out.Result = P::IsMyFriendOutProto::Types::Result::SUCCESS;
                out.IsFriend = other != nullptr && s.IsFriend(*other);
            });
    case Action::REMOVE_FRIEND:
        return Answer<P::RemoveFriendProto, P::RemoveFriendOutProto>(
            code, bytes,
            [&](const P::RemoveFriendProto& in, P::RemoveFriendOutProto& out)
            {
                const auto* other = s.Named(in.PlayerId, in.CvxAccountId);
                if (other == nullptr || !s.Remove(s.Friends, other->Summary->CvxAccountId))
                {
                    out.Result = P::RemoveFriendOutProto::Types::Result::ERROR_PLAYER_NOT_A_FRIEND;
                    return;
                }
                s.Nicknames.erase(other->Summary->CvxAccountId);
                out.Result = P::RemoveFriendOutProto::Types::Result::SUCCESS;
            });

    // Facebook friends: the accounts with a Facebook id, the player's one included, are Facebook friends of each other.
    case Action::GET_FACEBOOK_FRIEND_LIST:
        return Answer<P::GetFacebookFriendListProto, P::GetFacebookFriendListOutProto>(
            code, bytes,
            [&](const P::GetFacebookFriendListProto& in, P::GetFacebookFriendListOutProto& out)
            {
                using Result = P::GetFacebookFriendListOutProto::Types::Result;
                if (in.FbAccessToken.empty())
                {
                    out.Result = Result::ERROR_FACEBOOK_PERMISSIONS;
                    return;
                }
                if (s.Player.Summary->FbUserId.empty())
                {
                    out.Result = Result::ERROR_NO_FACEBOOK_ID;
                    return;
                }
                std::vector<const FakeSocialAccount*> onFacebook;
                for (const auto& account : s.Others)
                    if (!account.Summary->FbUserId.empty())
                        onFacebook.push_back(&account);
                // The cursor is the index of the page's first friend.
                std::size_t first = 0;
                if (!in.Cursor.empty())
                    first = static_cast<std::size_t>(std::strtoull(in.Cursor.c_str(), nullptr, 10));
                const std::size_t limit = in.Limit > 0 ? static_cast<std::size_t>(in.Limit) : onFacebook.size();
                for (std::size_t i = first; i < onFacebook.size() && i < first + limit; ++i)
                {
                    auto& entry = out.Friend.emplace_back();
                    entry.Player = *onFacebook[i]->Summary;
                    entry.FullName = onFacebook[i]->FullName;
                }
                if (first + limit < onFacebook.size())
                    out.NextCursor = std::to_string(first + limit);
                out.Result = Result::SUCCESS;
            });
    case Action::SEND_FACEBOOK_FRIEND_INVITE:
        return Answer<P::InviteFacebookFriendProto, P::InviteFacebookFriendOutProto>(
            code, bytes,
            [&](const P::InviteFacebookFriendProto& in, P::InviteFacebookFriendOutProto& out)
            {
                using Result = P::InviteFacebookFriendOutProto::Types::Result;
                const auto* invitee =
                    in.FriendFbUserId.empty()
                        ? nullptr
                        : s.Find([&](const FakeSocialAccount& a) { return a.Summary->FbUserId == in.FriendFbUserId; });
                if (in.FbAccessToken.empty() || s.Player.Summary->FbUserId.empty())
                    out.Result = Result::ERROR_INVALID_SENDER_FACEBOOK_ID;
                else if (invitee == nullptr)
                    out.Result = Result::ERROR_PLAYER_NOT_FOUND;
                else if (s.IsFriend(*invitee))
                    out.Result = Result::ERROR_ALREADY_A_FRIEND;
                else if (!s.FacebookInvited.insert(in.FriendFbUserId).second)
                    out.Result = Result::ERROR_INVITE_ALREADY_SENT;
                else
                    out.Result = Result::SUCCESS;
            });
    case Action::UPDATE_FACEBOOK_STATUS:
        return Answer<P::UpdateFacebookStatusProto, P::UpdateFacebookStatusOutProto>(
            code, bytes,
            [&](const P::UpdateFacebookStatusProto& in, P::UpdateFacebookStatusOutProto& out)
            {
                out.Result = in.FbAccessToken.empty()
                                 ? P::UpdateFacebookStatusOutProto::Types::Result::ERROR_FACEBOOK_API
                                 : P::UpdateFacebookStatusOutProto::Types::Result::SUCCESS;
            });

    // Settings: read back as saved; an account change set overwrites the values it carries.
    case Action::SAVE_PLAYER_SETTINGS:
        return Answer<P::SavePlayerSettingsProto, P::SavePlayerSettingsOutProto>(
            code, bytes,
            [&](const P::SavePlayerSettingsProto& in, P::SavePlayerSettingsOutProto& out)
            {
                if (in.Settings.HasValue())
                    s.PlayerSettings = *in.Settings;
                out.Result = P::SavePlayerSettingsOutProto::Types::Result::SUCCESS;
            });
    case Action::GET_PLAYER_SETTINGS:
        return Answer<P::GetPlayerSettingsProto, P::GetPlayerSettingsOutProto>(
            code, bytes,
            [&](const P::GetPlayerSettingsProto&, P::GetPlayerSettingsOutProto& out)
            {
                out.Result = P::GetPlayerSettingsOutProto::Types::Result::SUCCESS;
                out.Settings = s.PlayerSettings;
            });
    case Action::SET_ACCOUNT_SETTINGS:
        return Answer<P::SetAccountSettingsProto, P::SetAccountSettingsOutProto>(
            code, bytes,
            [&](const P::SetAccountSettingsProto& in, P::SetAccountSettingsOutProto& out)
            {
                if (in.Settings.HasValue())
                    s.AccountSettings.MergeFrom(*in.Settings);
                out.Result = P::SetAccountSettingsOutProto::Types::Result::SUCCESS;
            });
    case Action::GET_ACCOUNT_SETTINGS:
        return Answer<P::GetAccountSettingsProto, P::GetAccountSettingsOutProto>(
            code, bytes,
            [&](const P::GetAccountSettingsProto&, P::GetAccountSettingsOutProto& out)
            {
                out.Result = P::GetAccountSettingsOutProto::Types::Result::SUCCESS;
                out.Settings = s.AccountSettings;
            });

    // Push tokens, notifications and the inbox.
    case Action::REGISTER_PUSH_NOTIFICATION:
    case Action::UNREGISTER_PUSH_NOTIFICATION:
    {
        const bool registering = static_cast<Action>(code) == Action::REGISTER_PUSH_NOTIFICATION;
        return Answer<P::PushNotificationRegistryProto, P::PushNotificationRegistryOutProto>(
            code, bytes,
            [&](const P::PushNotificationRegistryProto& in, P::PushNotificationRegistryOutProto& out)
            {
                using Result = P::PushNotificationRegistryOutProto::Types::Result;
                const bool gcm = in.GcmToken.HasValue();
                const std::string& token = gcm ? in.GcmToken->RegistrationId : in.ApnToken->RegistrationId;
                auto& tokens = gcm ? s.GcmTokens : s.ApnTokens;
                const bool changed = token.empty() ? false
                                     : registering ? tokens.insert(token).second
                                                   : tokens.erase(token) > 0;
                out.Result = changed ? Result::SUCCESS : Result::NO_CHANGE;
            });
    }
    case Action::UPDATE_NOTIFICATION:
        return Answer<P::UpdateNotificationProto, P::UpdateNotificationOutProto>(
            code, bytes,
            [&](const P::UpdateNotificationProto& in, P::UpdateNotificationOutProto& out)
            {
                out.NotificationIds = in.NotificationIds;
                out.CreateTimestampMs = in.CreateTimestampMs;
                out.State = in.State;
            });
    case Action::OPT_OUT_PUSH_NOTIFICATION_CATEGORY:
        return Answer<P::OptOutProto, ::Google::Protobuf::WellKnownTypes::Empty>(
            code, bytes,
            [&](const P::OptOutProto& in, ::Google::Protobuf::WellKnownTypes::Empty&)
            { s.OptedOutCategories.insert(in.Categories.begin(), in.Categories.end()); });
    case Action::GET_INBOX:
        return Answer<P::GetInboxV2Proto, P::GetNotificationInboxOutProto>(
            code, bytes,
            [&](const P::GetInboxV2Proto& in, P::GetNotificationInboxOutProto& out)
            {
                out.Result = P::GetNotificationInboxOutProto::Types::Result::SUCCESS;
                auto& inbox = out.Inbox.Mutable();
                inbox.BuiltinVariables = s.Inbox.BuiltinVariables;
                for (const auto& notification : s.Inbox.Notifications)
                    if (notification.CreateTimestampMs >= in.NotBeforeMs)
                        inbox.Notifications.push_back(notification);
                if (in.IsReverse)
                    std::reverse(inbox.Notifications.begin(), inbox.Notifications.end());
            });

    // Photos.
    case Action::GET_SIGNED_URL:
        return Answer<P::GetSignedUrlProto, P::GetSignedUrlOutProto>(
            code, bytes,
            [&](const P::GetSignedUrlProto&, P::GetSignedUrlOutProto& out)
            {
                if (s.WebBase.empty() || s.PhotoStore == nullptr)
                {
                    out.Result = P::GetSignedUrlOutProto::Types::Result::ERROR_UNKNOWN;
                    return;
                }
                const std::string id = std::string("photo-") + std::to_string(s.NextPhoto++);
                s.Photos[id] = FakeSocialState::Photo{false, s.Now(), {}};
                out.Result = P::GetSignedUrlOutProto::Types::Result::SUCCESS;
                out.SignedUrl = s.SignedUploadUrl(id);
                out.PhotoId = id;
            });
    case Action::SUBMIT_IMAGE:
        return Answer<P::SubmitImageProto, P::SubmitImageOutProto>(
            code, bytes,
            [&](const P::SubmitImageProto& in, P::SubmitImageOutProto& out)
            {
                using Result = P::SubmitImageOutProto::Types::Result;
                const auto photo = s.Photos.find(in.PhotoId);
                if (photo == s.Photos.end() || !s.Uploaded(in.PhotoId))
                    out.Result = Result::IMAGE_DOES_NOT_EXIST;
                else if (photo->second.Submitted)
                    out.Result = Result::PHOTO_ID_ALREADY_SUBMITTED;
                else
                {
                    photo->second.Submitted = true;
                    out.Result = Result::SUCCESS;
                    out.TransientPhotoUrl = s.TransientUrl(in.PhotoId);
                    out.PhotoId = in.PhotoId;
                }
            });
    case Action::GET_PHOTOS:
        return Answer<P::GetPhotosProto, P::GetPhotosOutProto>(
            code, bytes,
            [&](const P::GetPhotosProto& in, P::GetPhotosOutProto& out)
            {
                std::vector<std::string> ids = in.PhotoIds;
                for (const auto& photoSpec : in.PhotoSpecs)
                    ids.push_back(photoSpec.PhotoId);
                for (const auto& id : ids)
                {
                    const auto photo = s.Photos.find(id);
                    if (photo == s.Photos.end() || !photo->second.Submitted)
                        continue;
                    auto& record = out.Photos.emplace_back();
                    record.CreationTimeMs = photo->second.CreatedMs;
                    record.TransientPhotoUrl = s.TransientUrl(id);
                    record.PhotoId = id;
                    record.Status = P::PhotoRecord::Types::Status::SUCCESS;
                }
                out.Result = P::GetPhotosOutProto::Types::Result::SUCCESS;
            });

    // Cross-game profiles and friendships.
    case Action::UPDATE_PROFILE_V2:
        return Answer<P::UpdateProfileRequest, P::UpdateProfileResponse>(
            code, bytes,
            [&](const P::UpdateProfileRequest& in, P::UpdateProfileResponse& out)
            {
                using Result = P::UpdateProfileResponse::Types::Result;
                const std::string& appKey = in.Profile->ProfileNameAppKey;
                if (appKey.empty())
                    out.Result = Result::ERROR_EMPTY_PROFILE_NAME;
                else if (!s.Plays(s.Player, appKey))
                    out.Result = Result::ERROR_UNKNOWN;
                else
                {
                    s.Player.ProfileNameAppKey = appKey;
                    out.Result = Result::SUCCESS;
                }
            });
    case Action::UPDATE_FRIENDSHIP_V2:
        return Answer<P::UpdateFriendshipRequest, P::UpdateFriendshipResponse>(
            code, bytes,
            [&](const P::UpdateFriendshipRequest& in, P::UpdateFriendshipResponse& out)
            {
                using Result = P::UpdateFriendshipResponse::Types::Result;
                const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
                const std::string& nickname = in.FriendProfile->Nickname;
                if (other == nullptr || !s.IsFriend(*other))
                    out.Result = Result::ERROR_NOT_FRIEND;
                else if (nickname.size() > kMaxNicknameLength)
                    out.Result = Result::ERROR_NICKNAME_WRONG_FORMAT;
                else
                {
                    s.Nicknames[other->Summary->CvxAccountId] = nickname;
                    out.Result = Result::SUCCESS;
                }
            });
    case Action::GET_PROFILE_V2:
        return Answer<P::GetProfileRequest, P::GetProfileResponse>(
            code, bytes,
            [&](const P::GetProfileRequest& in, P::GetProfileResponse& out)
            {
                // A request that names no one asks for the player's own profile.
                const bool mine = in.PlayerId.empty() && in.CvxAccountId.empty();
                const auto* account = mine ? &s.Player : s.Named(in.PlayerId, in.CvxAccountId);
                if (account == nullptr || (!mine && !s.IsSelf(*account) && !s.IsFriend(*account)))
                {
                    out.Result = P::GetProfileResponse::Types::Result::ERROR_NOT_FRIEND;
                    return;
                }
                out.Result = P::GetProfileResponse::Types::Result::SUCCESS;
                out.ProfileDetails = s.Profile(*account);
                out.PlayerProfileDetails = account->Games;
            });
    case Action::LIST_FRIENDS_V2:
        return Answer<P::ListFriendsRequest, P::ListFriendsResponse>(
            code, bytes,
            [&](const P::ListFriendsRequest&, P::ListFriendsResponse& out)
            {
                out.Result = P::ListFriendsResponse::Types::Result::SUCCESS;
                for (const auto& id : s.Friends)
                {
                    const auto* other = s.ByAccount(id);
                    if (other == nullptr)
                        continue;
                    auto& summary = out.FriendSummary.emplace_back();
                    summary.PlayerId = other->Summary->PlayerId;
                    summary.IsCallingAppFriend = true;
                    summary.CallingGameData = s.FriendRecord(*other);
                    summary.Profile.Mutable().Name = s.ProfileName(*other);
                    summary.Profile.Mutable().Nickname = s.Nickname(id);
                    auto& status = summary.PlayerStatus.Mutable();
                    status.Result =
                        P::ListFriendsResponse::Types::PlayerStatusSummaryProto::Types::PlayerStatusResult::SUCCESS;
                    status.OnlineStatus = other->OnlineStatus;
                    status.LastPlayedAppKey = other->LastPlayedAppKey;
                    if (s.SentGameInvites.contains(id) && !s.SentGameInvites.at(id).empty())
                        summary.InvitationStatus = P::SocialV2Enum::Types::InvitationStatus::INVITED;
                    summary.CvxAccountId = id;
                }
            });
    case Action::GET_FRIEND_DETAILS_V2:
        return Answer<P::GetFriendDetailsRequest, P::GetFriendDetailsResponse>(
            code, bytes,
            [&](const P::GetFriendDetailsRequest& in, P::GetFriendDetailsResponse& out)
            {
                const bool byAccount = !in.FriendCvxAccountId.empty();
                const auto& ids = byAccount ? in.FriendCvxAccountId : in.FriendId;
                if (ids.size() > kMaxFriendsPerQuery)
                {
                    out.Result = P::GetFriendDetailsResponse::Types::Result::ERROR_EXCEEDS_MAX_FRIENDS_PER_QUERY;
                    return;
                }
                out.Result = P::GetFriendDetailsResponse::Types::Result::SUCCESS;
                for (const auto& id : ids)
                {
                    const auto* other = byAccount ? s.ByAccount(id) : s.ByPlayer(id);
                    if (other == nullptr || !s.IsFriend(*other))
                        continue;
                    const std::string& accountId = other->Summary->CvxAccountId;
                    auto& entry = out.FriendDetails.emplace_back();
                    entry.PlayerId = other->Summary->PlayerId;
                    entry.Profile = s.Profile(*other);
                    auto& status = entry.PlayerStatus.Mutable();
                    status.Result =
                        P::GetFriendDetailsResponse::Types::PlayerStatusDetailsProto::Types::Result::SUCCESS;
                    status.OnlineStatus = other->OnlineStatus;
                    status.LastPlayedAppKey = other->LastPlayedAppKey;
                    entry.CallingGameData = s.FriendDetails(*other);
                    if (s.SentGameInvites.contains(accountId))
                        for (const auto& appKey : s.SentGameInvites.at(accountId))
                        {
                            auto& sent = entry.OutgoingGameInviteStatus.emplace_back();
                            sent.AppKey = appKey;
                            sent.InvitationStatus = P::SocialV2Enum::Types::InvitationStatus::INVITED;
                        }
                    if (s.DismissedGameInvites.contains(accountId))
                        entry.DismissedOutgoingGameInviteAppKeys = s.DismissedGameInvites.at(accountId);
                    entry.CvxAccountId = accountId;
                }
            });
    case Action::GET_CLIENT_FEATURE_FLAGS_V2:
        return Answer<P::GetClientFeatureFlagsRequest, P::GetClientFeatureFlagsResponse>(
            code, bytes,
            [&](const P::GetClientFeatureFlagsRequest&, P::GetClientFeatureFlagsResponse& out)
            { out = s.FeatureFlags; });

    // Game invites.
    case Action::INVITE_GAME_V2:
        return Answer<P::InviteGameRequest, P::InviteGameResponse>(
            code, bytes,
            [&](const P::InviteGameRequest& in, P::InviteGameResponse& out)
            {
                using Status = P::InviteGameResponse::Types::Status;
                const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
                if (other == nullptr || !s.IsFriend(*other))
                {
                    out.Status = Status::ERROR_NOT_FRIEND;
                    return;
                }
                auto& sent = s.SentGameInvites[other->Summary->CvxAccountId];
                if (in.AppKey.empty())
                    out.Status = Status::ERROR_UNKNOWN;
                else if (s.Plays(*other, in.AppKey))
                    out.Status = Status::ERROR_ALREADY_SIGNED_UP;
                else if (s.Holds(sent, in.AppKey))
                    out.Status = Status::ERROR_EXCEED_LIMIT;
                else
                {
                    sent.push_back(in.AppKey);
                    out.Status = Status::SUCCESS;
                }
            });
    case Action::GET_INCOMING_GAME_INVITES_V2:
        return Answer<P::GetIncomingGameInvitesRequest, P::GetIncomingGameInvitesResponse>(
            code, bytes,
            [&](const P::GetIncomingGameInvitesRequest&, P::GetIncomingGameInvitesResponse& out)
            {
                out.Invites = s.GameInvites;
                out.Result = P::GetIncomingGameInvitesResponse::Types::Result::SUCCESS;
            });
    case Action::UPDATE_INCOMING_GAME_INVITE_V2:
        return Answer<P::UpdateIncomingGameInviteRequest, P::UpdateIncomingGameInviteResponse>(
            code, bytes,
            [&](const P::UpdateIncomingGameInviteRequest& in, P::UpdateIncomingGameInviteResponse& out)
            {
                using NewStatus = P::UpdateIncomingGameInviteRequest::Types::NewStatus;
                const auto invite = std::find_if(s.GameInvites.begin(), s.GameInvites.end(),
                                                 [&](const GameInvite& each) { return each.AppKey == in.AppKey; });
                // The reply names no failure: an unknown invite or status is left unanswered (UNSET).
                if (invite == s.GameInvites.end() ||
                    (in.NewStatus != NewStatus::SEEN && in.NewStatus != NewStatus::READ))
                    return;
                if (in.NewStatus == NewStatus::SEEN)
                    invite->Status = GameInviteStatus::SEEN;
                else
                    s.GameInvites.erase(invite);
                out.Result = P::UpdateIncomingGameInviteResponse::Types::Result::SUCCESS;
            });
    case Action::DISMISS_OUTGOING_GAME_INVITES_V2:
        return Answer<P::DismissOutgoingGameInvitesRequest, P::DismissOutgoingGameInvitesResponse>(
            code, bytes,
            [&](const P::DismissOutgoingGameInvitesRequest& in, P::DismissOutgoingGameInvitesResponse& out)
            {
                const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
                if (other == nullptr || !s.IsFriend(*other))
                    return;
                auto& dismissed = s.DismissedGameInvites[other->Summary->CvxAccountId];
                for (const auto& appKey : in.AppKey)
                    if (!s.Holds(dismissed, appKey))
                        dismissed.push_back(appKey);
                out.Result = P::DismissOutgoingGameInvitesResponse::Types::Result::SUCCESS;
            });

    // The contact list: contacts are matched by e-mail address and phone number.
    case Action::SYNC_CONTACT_LIST_V2:
        return Answer<P::SyncContactListRequest, P::SyncContactListResponse>(
            code, bytes,
            [&](const P::SyncContactListRequest& in, P::SyncContactListResponse& out)
            {
                using ContactStatus = P::SyncContactListResponse::Types::ContactPlayerProto::Types::ContactStatus;
                s.ContactPages.push_back(in.Contact.size());
                if (in.Contact.size() > kMaxContactsPerQuery)
                {
                    out.Result = P::SyncContactListResponse::Types::Result::ERROR_EXCEEDS_MAX_CONTACTS_PER_QUERY;
                    return;
                }
                for (const auto& contact : in.Contact)
                {
                    auto& finding = out.ContactPlayer.emplace_back();
                    finding.ContactId = contact.ContactId;
                    const auto matches = [&](const FakeSocialAccount& account)
                    {
                        return std::any_of(contact.Email.begin(), contact.Email.end(),
                                           [&](const std::string& e) { return s.Holds(account.Emails, e); }) ||
                               std::any_of(contact.PhoneNumber.begin(), contact.PhoneNumber.end(),
                                           [&](const std::string& n) { return s.Holds(account.PhoneNumbers, n); });
                    };
                    std::vector<const FakeSocialAccount*> found;
                    if (matches(s.Player))
                        found.push_back(&s.Player);
                    for (const auto& account : s.Others)
                        if (matches(account))
                            found.push_back(&account);
                    for (const auto* account : found)
                    {
                        const std::string& id = account->Summary->CvxAccountId;
                        const bool newlySignedUp = account->NewlySignedUp && !s.DismissedNewAccounts.contains(id);
                        auto& player = finding.Player.emplace_back();
                        player.IsCallingGamePlayer = s.Plays(*account, kCallingAppKey);
                        player.IsNewlySignedUpPlayer = newlySignedUp;
                        player.IsSelf = s.IsSelf(*account);
                        player.IsFriend = s.IsFriend(*account);
                        if (newlySignedUp)
                            s.NewContactMatches.insert(id);
                        if (s.Holds(s.Outgoing, id))
                            finding.Status = ContactStatus::INVITED;
                    }
                }
                out.Result = P::SyncContactListResponse::Types::Result::SUCCESS;
            });
    case Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2:
        return Answer<P::SendContactListFriendInviteRequest, P::SendContactListFriendInviteResponse>(
            code, bytes,
            [&](const P::SendContactListFriendInviteRequest& in, P::SendContactListFriendInviteResponse& out)
            {
                using Result = P::SendContactListFriendInviteResponse::Types::Result;
                std::vector<std::string> named(in.Emails.begin(), in.Emails.end());
                named.insert(named.end(), in.PhoneNumbers.begin(), in.PhoneNumbers.end());
                if (const auto refusal = s.ContactRefusal(code, named))
                {
                    out.Result = static_cast<Result>(*refusal);
                    return;
                }
                const auto* invitee = s.Find(
                    [&](const FakeSocialAccount& account)
                    {
                        return std::any_of(in.Emails.begin(), in.Emails.end(),
                                           [&](const std::string& e) { return s.Holds(account.Emails, e); }) ||
                               std::any_of(in.PhoneNumbers.begin(), in.PhoneNumbers.end(),
                                           [&](const std::string& n) { return s.Holds(account.PhoneNumbers, n); });
                    });
                if (s.AccountSettings.FullName.empty())
                    out.Result = Result::ERROR_NO_SENDER_NAME;
                else if (invitee == nullptr)
                    out.Result = Result::ERROR_CONTACT_NOT_FOUND;
                else if (s.IsFriend(*invitee))
                    out.Result = Result::ERROR_ALREADY_A_FRIEND;
                else if (s.Holds(s.Outgoing, invitee->Summary->CvxAccountId))
                    out.Result = Result::ERROR_INVITE_ALREADY_SENT;
                else if (s.Holds(s.Incoming, invitee->Summary->CvxAccountId))
                    out.Result = Result::ERROR_INVITE_ALREADY_RECEIVED;
                else
                {
                    s.Outgoing.push_back(invitee->Summary->CvxAccountId);
                    s.CountAccepted(code, named);
                    out.Result = Result::SUCCESS;
                }
            });
    case Action::REFER_CONTACT_LIST_FRIEND_V2:
        return Answer<P::ReferContactListFriendRequest, P::ReferContactListFriendResponse>(
            code, bytes,
            [&](const P::ReferContactListFriendRequest& in, P::ReferContactListFriendResponse& out)
            {
                using Result = P::ReferContactListFriendResponse::Types::Result;
                using Method = P::SocialV2Enum::Types::ContactMethod;
                const bool byEmail = in.ContactMethod == Method::EMAIL;
                const std::vector<std::string> named{in.ContactInfo};
                if (const auto refusal = s.ContactRefusal(code, named))
                {
                    out.Result = static_cast<Result>(*refusal);
                    return;
                }
                const auto* account =
                    s.Find([&](const FakeSocialAccount& each)
                           { return s.Holds(byEmail ? each.Emails : each.PhoneNumbers, in.ContactInfo); });
                if (in.ContactInfo.empty() || (!byEmail && in.ContactMethod != Method::SMS))
                    out.Result = Result::ERROR_CONTACT_NOT_FOUND;
                else if (s.AccountSettings.FullName.empty())
                    out.Result = Result::ERROR_NO_SENDER_NAME;
                else if (account != nullptr)
                    out.Result = Result::ERROR_ALREADY_SIGNED_UP;
                else
                {
                    s.CountAccepted(code, named);
                    out.Result = Result::SUCCESS;
                }
            });
    case Action::GET_CONTACT_LIST_INFO_V2:
        return Answer<P::GetContactListInfoRequest, P::GetContactListInfoResponse>(
            code, bytes,
            [&](const P::GetContactListInfoRequest&, P::GetContactListInfoResponse& out)
            { out.HasNewAccountMatching = !s.NewContactMatches.empty(); });
    case Action::DISMISS_CONTACT_LIST_UPDATE_V2:
        return Answer<P::DismissContactListUpdateRequest, P::DismissContactListUpdateResponse>(
            code, bytes,
            [&](const P::DismissContactListUpdateRequest&, P::DismissContactListUpdateResponse& out)
            {
                s.DismissedNewAccounts.insert(s.NewContactMatches.begin(), s.NewContactMatches.end());
                s.NewContactMatches.clear();
                out.Result = P::DismissContactListUpdateResponse::Types::Result::SUCCESS;
            });
    case Action::NOTIFY_CONTACT_LIST_FRIENDS_V2:
        return Answer<P::NotifyContactListFriendsRequest, P::NotifyContactListFriendsResponse>(
            code, bytes,
            [&](const P::NotifyContactListFriendsRequest& in, P::NotifyContactListFriendsResponse& out)
            {
                // The player's contacts are told once.
                out.Result = s.NotifiedAt.empty()
                                 ? P::NotifyContactListFriendsResponse::Types::Result::SUCCESS
                                 : P::NotifyContactListFriendsResponse::Types::Result::ERROR_ALREADY_SENT;
                s.NotifiedAt.insert(in.NotifyTimestampMs);
            });
    default:
        return Inner{EnvelopeStatus::ACTION_NOT_FOUND, {}};
    }
}

} // namespace Ruvadi::FakeGame
