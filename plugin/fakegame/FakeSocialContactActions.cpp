/*
 * Adds the rows that match uploaded contacts to accounts, invite or refer a contact, and handle
 * the notice about newly signed-up contacts. The sync row fills NewContactMatches, the info row
 * reports whether that set holds anything, and the dismiss row moves it into DismissedNewAccounts,
 * so later syncs stop reporting those accounts as new. The invite and refer rows ask
 * ContactRefusal first and call CountAccepted only on success, each under its own action code.
 * Whatever must last between calls lives in the FakeSocialState passed in; the rows keep nothing
 * themselves.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/SocialV2.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;
// The game this client is: a contact found to play it is a calling-game player.
constexpr std::string_view kCallingAppKey = "ruvadi";
// The two contact invitations keep their scripted results and counts under their own codes.
constexpr auto kSendContactListFriendInvite = static_cast<std::uint32_t>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2);
constexpr auto kReferContactListFriend = static_cast<std::uint32_t>(Action::REFER_CONTACT_LIST_FRIEND_V2);

} // namespace

// The contact list: contacts are matched by e-mail address and phone number.
void AddContactActions(FakeSocialActionTable& table)
{
    table.Add<P::SyncContactListRequest, P::SyncContactListResponse>(
        Action::SYNC_CONTACT_LIST_V2,
        [](FakeSocialState& s, const P::SyncContactListRequest& in, P::SyncContactListResponse& out)
        {
            using ContactStatus = P::SyncContactListResponse::Types::ContactPlayerProto::Types::ContactStatus;
            // The page size is recorded before the limit check, so a refused page is recorded too.
            // A sync answered by a scripted result never gets here and leaves no entry.
            s.ContactPages.push_back(in.Contact.size());
            // A page of exactly the maximum passes; one contact more refuses the whole page, with
            // no contact looked up.
            if (in.Contact.size() > FakeSocialServer::kMaxContactsPerQuery)
            {
                out.Result = P::SyncContactListResponse::Types::Result::ERROR_EXCEEDS_MAX_CONTACTS_PER_QUERY;
                return;
            }
            for (const auto& contact : in.Contact)
            {
                // A contact without a match still gets its entry, with an empty Player list and
                // the Status untouched.
                auto& finding = out.ContactPlayer.emplace_back();
                finding.ContactId = contact.ContactId;
                // One shared e-mail address or phone number is enough; a contact that lists
                // neither matches nobody.
                const auto matches = [&](const FakeSocialAccount& account)
                {
                    return std::any_of(contact.Email.begin(), contact.Email.end(),
                                       [&](const std::string& e) { return s.Holds(account.Emails, e); }) ||
                           std::any_of(contact.PhoneNumber.begin(), contact.PhoneNumber.end(),
                                       [&](const std::string& n) { return s.Holds(account.PhoneNumbers, n); });
                };
                // One contact can match several accounts, for example one by e-mail and another by
                // phone. The player's own account comes first if it matches. The pointers refer
                // into the state, so Others must not change while they are in use.
                std::vector<const FakeSocialAccount*> found;
                if (matches(s.Player))
                    found.push_back(&s.Player);
                for (const auto& account : s.Others)
                    if (matches(account))
                        found.push_back(&account);
                for (const auto* account : found)
                {
                    const std::string& id = account->Summary->CvxAccountId;
                    // A dismissal outlasts the account's own flag: once dismissed, an account is
                    // reported as an ordinary match although NewlySignedUp stays set.
                    const bool newlySignedUp = account->NewlySignedUp && !s.DismissedNewAccounts.contains(id);
                    auto& player = finding.Player.emplace_back();
                    player.IsCallingGamePlayer = s.Plays(*account, kCallingAppKey);
                    player.IsNewlySignedUpPlayer = newlySignedUp;
                    player.IsSelf = s.IsSelf(*account);
                    player.IsFriend = s.IsFriend(*account);
                    // Remembered beyond this reply, since the info row answers from this set and
                    // not from a new match.
                    if (newlySignedUp)
                        s.NewContactMatches.insert(id);
                    // The status belongs to the contact, not to one account: if a contact matches
                    // two accounts and only one has an outgoing invite, the contact is INVITED.
                    if (s.Holds(s.Outgoing, id))
                        finding.Status = ContactStatus::INVITED;
                }
            }
            out.Result = P::SyncContactListResponse::Types::Result::SUCCESS;
        });
    table.Add<P::SendContactListFriendInviteRequest, P::SendContactListFriendInviteResponse>(
        Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2,
        [](FakeSocialState& s, const P::SendContactListFriendInviteRequest& in,
           P::SendContactListFriendInviteResponse& out)
        {
            using Result = P::SendContactListFriendInviteResponse::Types::Result;
            // Addresses and numbers go into one list, because the refusal check and the count must
            // see the same contacts.
            std::vector<std::string> named(in.Emails.begin(), in.Emails.end());
            named.insert(named.end(), in.PhoneNumbers.begin(), in.PhoneNumbers.end());
            // The refusal arrives as a plain value and is cast to this reply's own enum. It wins
            // over the checks below, so neither a missing sender name nor an unknown contact shows
            // in that case.
            if (const auto refusal = s.ContactRefusal(kSendContactListFriendInvite, named))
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
            // The order decides which error is seen: a player without a full name gets
            // ERROR_NO_SENDER_NAME even when the contact is unknown too.
            if (s.AccountSettings.FullName.empty())
                out.Result = Result::ERROR_NO_SENDER_NAME;
            else if (invitee == nullptr)
                out.Result = Result::ERROR_CONTACT_NOT_FOUND;
            else if (const auto refusal = s.InviteRefusal<Result>(*invitee))
                out.Result = *refusal;
            else
            {
                // This is the same list the friend invite rows use, so the invite can be listed
                // and cancelled there, and the next sync marks the contact INVITED.
                s.Outgoing.push_back(invitee->Summary->CvxAccountId);
                s.CountAccepted(kSendContactListFriendInvite, named);
                out.Result = Result::SUCCESS;
            }
        });
    table.Add<P::ReferContactListFriendRequest, P::ReferContactListFriendResponse>(
        Action::REFER_CONTACT_LIST_FRIEND_V2,
        [](FakeSocialState& s, const P::ReferContactListFriendRequest& in, P::ReferContactListFriendResponse& out)
        {
            using Result = P::ReferContactListFriendResponse::Types::Result;
            using Method = P::SocialV2Enum::Types::ContactMethod;
            // Any method other than EMAIL looks among the phone numbers, but a method that is
            // neither EMAIL nor SMS is refused below before the account found is considered.
            const bool byEmail = in.ContactMethod == Method::EMAIL;
            const std::vector<std::string> named{in.ContactInfo};
            if (const auto refusal = s.ContactRefusal(kReferContactListFriend, named))
            {
                out.Result = static_cast<Result>(*refusal);
                return;
            }
            const auto* account =
                s.Find([&](const FakeSocialAccount& each)
                       { return s.Holds(byEmail ? each.Emails : each.PhoneNumbers, in.ContactInfo); });
            // Finding an account is a refusal here, the reverse of the invite row: only somebody
            // who has not signed up can be referred.
            if (in.ContactInfo.empty() || (!byEmail && in.ContactMethod != Method::SMS))
                out.Result = Result::ERROR_CONTACT_NOT_FOUND;
            else if (s.AccountSettings.FullName.empty())
                out.Result = Result::ERROR_NO_SENDER_NAME;
            else if (account != nullptr)
                out.Result = Result::ERROR_ALREADY_SIGNED_UP;
            else
            {
                // A referral has no account behind it, so Outgoing stays as it is and only the
                // count records it.
                s.CountAccepted(kReferContactListFriend, named);
                out.Result = Result::SUCCESS;
            }
        });
    table.Add<P::GetContactListInfoRequest, P::GetContactListInfoResponse>(
        Action::GET_CONTACT_LIST_INFO_V2,
        [](FakeSocialState& s, const P::GetContactListInfoRequest&, P::GetContactListInfoResponse& out)
        { out.HasNewAccountMatching = !s.NewContactMatches.empty(); });
    table.Add<P::DismissContactListUpdateRequest, P::DismissContactListUpdateResponse>(
        Action::DISMISS_CONTACT_LIST_UPDATE_V2,
        [](FakeSocialState& s, const P::DismissContactListUpdateRequest&, P::DismissContactListUpdateResponse& out)
        {
            // The matches must be copied before the set is cleared, or nothing would be dismissed
            // and the next sync would report the same accounts as new again.
            s.DismissedNewAccounts.insert(s.NewContactMatches.begin(), s.NewContactMatches.end());
            s.NewContactMatches.clear();
            out.Result = P::DismissContactListUpdateResponse::Types::Result::SUCCESS;
        });
    table.Add<P::NotifyContactListFriendsRequest, P::NotifyContactListFriendsResponse>(
        Action::NOTIFY_CONTACT_LIST_FRIENDS_V2,
        [](FakeSocialState& s, const P::NotifyContactListFriendsRequest& in, P::NotifyContactListFriendsResponse& out)
        {
            // The player's contacts are told once.
            out.Result = s.NotifiedAt.empty() ? P::NotifyContactListFriendsResponse::Types::Result::SUCCESS
                                              : P::NotifyContactListFriendsResponse::Types::Result::ERROR_ALREADY_SENT;
            // Inserted after the result is chosen, or the first call would find its own timestamp
            // and answer ERROR_ALREADY_SENT. With calls stamped 1000 and then 2000, the first
            // succeeds and the second is refused, though its time is kept as well.
            s.NotifiedAt.insert(in.NotifyTimestampMs);
        });
}

} // namespace Ruvadi::Plugin::FakeGame
