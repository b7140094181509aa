#pragma once
// What the fake social service holds for the player of one login session (its accounts, relations, settings, game
// invites, inbox, photos and contact uploads), what every session shares (FakeSocialCommon: the results scripted for
// the next replies, the storage host, the clock), and the look-ups and records its actions share. Owned by
// FakeSocialServer, one per session account, and guarded by its mutex: the actions read and change it under that
// lock.

#include "plugin/fakegame/FakePhotoStore.h"
#include "protocol/fakegame/SocialFixture.msg.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialClientFeatures.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

// What the sessions of one fake social service share.
struct FakeSocialCommon
{
    FakeSocialCommon();

    // The result numbers scripted for the next replies, per action code (FakeSocialServer::ScriptResults).
    std::map<std::uint32_t, std::vector<std::int32_t>> Results;
    // The contact invitations' scripted results and rate limit, per action code.
    struct ContactInviteRules
    {
        std::map<std::string, std::vector<std::int32_t>> Scripted; // contact -> results still due
        std::uint32_t Limit = 0;                                   // accepted invitations per contact; 0: none
        std::int32_t LimitResult = 0;
        std::map<std::string, std::uint32_t> Accepted; // contact -> invitations that succeeded
    };
    std::map<std::uint32_t, ContactInviteRules> ContactInvites;
    // The features the feature-flag replies switch off, once scripted (FakeSocialServer::ScriptDisabledFeatures).
    std::optional<std::vector<Corvane::Platform::Internal::Protos::SocialClientFeatures::Types::
                                  CrossGameSocialClientSettingsProto::Types::FeatureType>>
        DisabledFeatures;
    // The completed tutorials every session's player settings hold, once scripted
    // (FakeSocialServer::ScriptCompletedTutorials).
    std::optional<std::vector<Corvane::Platform::Internal::Protos::SocialSettings::Types::TutorialType>>
        CompletedTutorials;
    // Photo ids are the storage host's, one series for every session.
    std::uint32_t NextPhoto = 1;
    std::string WebBase;
    std::shared_ptr<FakePhotoStore> PhotoStore;
    std::function<std::int64_t()> Now; // Unix milliseconds; the system clock unless the server's is set
};

struct FakeSocialState
{
    using GameInvite = Corvane::Platform::Internal::Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite;

    struct Photo
    {
        bool Submitted = false;
        std::int64_t CreatedMs = 0;
        std::string FixturePng; // the bytes a fixture photo starts with on the storage host
    };

    explicit FakeSocialState(std::shared_ptr<FakeSocialCommon> common);

    FakeSocialAccount Player;
    std::vector<FakeSocialAccount> Others;
    std::vector<std::string> Friends;  // account ids
    std::vector<std::string> Incoming; // senders' account ids
    std::vector<std::string> Outgoing; // invitees' account ids
    std::map<std::string, std::string> Nicknames;
    std::map<std::string, std::int64_t> FriendsSinceMs;
    std::set<std::string> FacebookInvited;
    Corvane::Platform::Internal::Protos::PlayerSettingsProto PlayerSettings;
    Corvane::Platform::Internal::Protos::AccountSettingsProto AccountSettings;
    std::vector<GameInvite> GameInvites;
    std::map<std::string, std::vector<std::string>> SentGameInvites;      // friend's account id -> app keys
    std::map<std::string, std::vector<std::string>> DismissedGameInvites; // likewise
    Corvane::Platform::Internal::Protos::GetClientFeatureFlagsResponse FeatureFlags;
    Corvane::Platform::Internal::Protos::ClientInbox Inbox;
    std::set<std::string> GcmTokens;
    std::set<std::string> ApnTokens;
    std::set<std::string> OptedOutCategories;
    std::set<std::int64_t> NotifiedAt;
    std::set<std::string> NewContactMatches; // newly signed-up accounts an upload found, until dismissed
    std::set<std::string> DismissedNewAccounts;
    // The contact uploads: each page's contact count, in the order received.
    std::vector<std::size_t> ContactPages;
    std::map<std::string, Photo> Photos;
    std::uint32_t CodeGeneration = 1;
    std::shared_ptr<FakeSocialCommon> Common; // never null

    [[nodiscard]] std::int64_t Now() const { return Common->Now(); }

    [[nodiscard]] const FakeSocialAccount* ByAccount(std::string_view accountId) const;
    [[nodiscard]] const FakeSocialAccount* ByPlayer(std::string_view playerId) const;
    // The account a request names: by account id when it fills that field, else by player id.
    [[nodiscard]] const FakeSocialAccount* Named(std::string_view playerId, std::string_view accountId) const;
    template <class TPredicate> [[nodiscard]] const FakeSocialAccount* Find(TPredicate predicate) const
    {
        const auto found = std::find_if(Others.begin(), Others.end(), predicate);
        return found == Others.end() ? nullptr : &*found;
    }

    // The refusal due for an invitation of the code naming these contacts: the first contact's next scripted result,
    // else the limit's result when a named contact has reached it; none when the invitation goes through as usual.
    [[nodiscard]] std::optional<std::int32_t> ContactRefusal(std::uint32_t code, const std::vector<std::string>& named);
    void CountAccepted(std::uint32_t code, const std::vector<std::string>& named);
    [[nodiscard]] static bool Holds(const std::vector<std::string>& ids, std::string_view id);
    static bool Remove(std::vector<std::string>& ids, std::string_view id);
    [[nodiscard]] bool IsSelf(const FakeSocialAccount& account) const { return &account == &Player; }
    [[nodiscard]] bool IsFriend(const FakeSocialAccount& account) const;
    void MakeFriend(const FakeSocialAccount& account);
    // Why a friend invitation to account cannot go out, in the Result enum of the invitation's reply: the account is
    // a friend already, the player invited it already, or it invited the player; none when the invitation can go out.
    template <class TResult> [[nodiscard]] std::optional<TResult> InviteRefusal(const FakeSocialAccount& account) const
    {
        if (IsFriend(account))
            return TResult::ERROR_ALREADY_A_FRIEND;
        if (Holds(Outgoing, account.Summary->CvxAccountId))
            return TResult::ERROR_INVITE_ALREADY_SENT;
        if (Holds(Incoming, account.Summary->CvxAccountId))
            return TResult::ERROR_INVITE_ALREADY_RECEIVED;
        return std::nullopt;
    }

    // The name the cross-game profile shows: the code name of the chosen game, else the account's code name.
    [[nodiscard]] static std::string ProfileName(const FakeSocialAccount& account);
    [[nodiscard]] static bool Plays(const FakeSocialAccount& account, std::string_view appKey);
    [[nodiscard]] std::string Nickname(const std::string& accountId) const;

    [[nodiscard]] Corvane::Platform::Internal::Protos::GetFriendsListOutProto::Types::FriendProto
    FriendRecord(const FakeSocialAccount& account) const;
    [[nodiscard]] Corvane::Platform::Internal::Protos::FriendDetailsProto
    FriendDetails(const FakeSocialAccount& account) const;
    [[nodiscard]] Corvane::Platform::Internal::Protos::ProfileDetailsProto
    Profile(const FakeSocialAccount& account) const;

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
            invite.InvitationType = Corvane::Platform::Internal::Protos::InvitationType::INVITATION_TYPE_CODE;
            invite.FullName = other->FullName;
            invite.CvxAccountId = id;
            display.Player = *other->Summary;
        }
    }

    // The signed upload address and the transient address of a photo on the web side, good for a while from now.
    [[nodiscard]] std::string SignedUploadUrl(const std::string& photoId) const;
    [[nodiscard]] std::string TransientUrl(const std::string& photoId) const;
    [[nodiscard]] bool Uploaded(const std::string& photoId) const;
};

} // namespace Ruvadi::Plugin::FakeGame
