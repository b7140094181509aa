/*
 * Lets a friends test script what two social clients answer and read back what they were asked. A
 * call with a script appends its line to the log, then takes its future from the CallScript of its
 * kind; an asynchronous call without one gets a failed future from NotUsed and leaves no line.
 * Queued answers are used up as calls arrive, so a test queues them before it triggers the call.
 * Once a queue is empty, calls of that kind are held as promises for the test to complete, oldest
 * first. Both clients write to one log when the test gives them the same pointer.
 */
#pragma once
// Test-only social service clients for the friends feature: each call the friends manager makes is recorded as a
// line ("SearchPlayer CODE") and answered by the next scripted answer of its kind (a reply, or a failure), at
// once; a call without a scripted answer stays in flight until the test completes it. The calls the feature never
// makes fail at once.

#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Social::Friends::Testing
{

namespace Protos = Corvane::Platform::Internal::Protos;
namespace Promises = Corvane::Platform::Promises;
namespace SocialApis = Corvane::Platform::SocialClientApis;

// The answers of one kind of call: scripted ones first (none: a failure), then held promises.
template <typename T> class CallScript
{
public:
    // Replies and failures share one queue, so their relative order is kept: after Reply(a),
    // Fail(), Reply(b) the first call succeeds with a, the second fails, the third succeeds with b
    // and a fourth is held.
    void Reply(T reply) { m_answers.emplace_back(std::move(reply)); }
    void Fail() { m_answers.emplace_back(std::nullopt); }

    // Looks at the queue only at the moment of the call. A Reply added while a call is already
    // held does not complete that call; it waits for the next one.
    Promises::Future<T> Answer()
    {
        if (!m_answers.empty())
        {
            // The answer is moved out first because pop_front destroys the element.
            auto answer = std::move(m_answers.front());
            m_answers.pop_front();
            if (answer)
                return Promises::PromiseUtil::GetSucceededFuture<T>(std::move(*answer));
            // The text differs from the one in NotUsed, so a test can tell a planned failure from
            // a call that has no script.
            return Promises::PromiseUtil::GetFailedFuture<T>(std::make_shared<std::runtime_error>("scripted failure"));
        }
        // Create ties the promise to this future; the caller gets the future while the promise
        // stays in m_held until the test takes or completes it.
        Promises::Future<T> future;
        m_held.push_back(Promises::Promise<T>::Create(future));
        return future;
    }

    // Counts promises still in this script. One handed out by TakeHeld no longer counts, even if
    // the test has not completed it yet.
    [[nodiscard]] std::size_t Held() const { return m_held.size(); }
    // The oldest held call's promise, for the test to complete later.
    Promises::Promise<T> TakeHeld()
    {
        // Needs Held() to be above zero, since front() on an empty deque is undefined. Taking two
        // promises lets a test complete the second call before the first.
        auto promise = std::move(m_held.front());
        m_held.pop_front();
        return promise;
    }
    // Completes the oldest held call.
    void CompleteHeld(T reply)
    {
        // Same precondition as TakeHeld. The promise leaves the deque before it completes, so code
        // that runs on completion and makes another call of this kind finds Held() already without
        // this one.
        auto promise = std::move(m_held.front());
        m_held.pop_front();
        promise.CompleteSucceeded(std::move(reply));
    }

private:
    // An empty optional stands for a failure, a filled one for the reply to deliver.
    std::deque<std::optional<T>> m_answers;
    std::deque<Promises::Promise<T>> m_held;
};

// What the two clients were asked, in order, shared by both.
using CallLog = std::vector<std::string>;

// Fails at once instead of holding the call, so code that waits on the result gets an error rather
// than waiting without end. T appears only in the return type, so callers have to name it. Nothing
// is logged, so such a call shows up only through its failure.
template <typename T> Promises::Future<T> NotUsed()
{
    return Promises::PromiseUtil::GetFailedFuture<T>(std::make_shared<std::runtime_error>("not used by friends"));
}

// Each scripted method logs first and answers second, so the line is there whether the call
// succeeds, fails or is held.
class ScriptedSocialService final : public SocialApis::ISocialService
{
public:
    // The log is dereferenced without a check, so it must not be null.
    explicit ScriptedSocialService(std::shared_ptr<CallLog> log) : m_log(std::move(log)) {}

    // The scripts are public for the test to fill. Each kind has its own queue, so the order of
    // answers matters only within one kind. FriendCode answers CreateInviteCode, and FriendsList
    // answers GetCurrentGameFriendsList.
    CallScript<Protos::GetFriendCodeOutProto> FriendCode;
    CallScript<Protos::SearchPlayerOutProto> Search;
    CallScript<Protos::SendFriendInviteOutProto> Invite;
    CallScript<Protos::AcceptFriendInviteOutProto> Accept;
    CallScript<Protos::DeclineFriendInviteOutProto> Decline;
    CallScript<Protos::RemoveFriendOutProto> Remove;
    CallScript<Protos::GetIncomingFriendInvitesOutProto> Incoming;
    CallScript<Protos::GetFriendsListOutProto> FriendsList;

    Future<Protos::GetFriendCodeOutProto> CreateInviteCode(bool forceGenerateCode) override
    {
        // The explicit std::string is needed because two character pointers cannot be added. The
        // flag is written as a word, giving "CreateInviteCode true".
        m_log->push_back(std::string("CreateInviteCode ") + (forceGenerateCode ? "true" : "false"));
        return FriendCode.Answer();
    }
    Future<Protos::SearchPlayerOutProto> SearchPlayer(const std::string& friendCode) override
    {
        m_log->push_back("SearchPlayer " + friendCode);
        return Search.Answer();
    }
    Future<Protos::SendFriendInviteOutProto> SendFriendInvite(const std::string& id,
                                                              const std::string& friendCode) override
    {
        // The id comes before the code: id "p1" with code "ABC" gives "SendFriendInvite p1 ABC".
        // An empty id leaves two spaces in a row, which an exact comparison has to expect.
        m_log->push_back("SendFriendInvite " + id + " " + friendCode);
        return Invite.Answer();
    }
    Future<Protos::InviteFacebookFriendOutProto> SendFacebookFriendInvite(const std::string&,
                                                                          const std::string&) override
    {
        return NotUsed<Protos::InviteFacebookFriendOutProto>();
    }
    Future<Protos::CancelFriendInviteOutProto> CancelFriendInvite(const std::string&) override
    {
        return NotUsed<Protos::CancelFriendInviteOutProto>();
    }
    Future<Protos::AcceptFriendInviteOutProto> AcceptFriendInvite(const std::string& id) override
    {
        m_log->push_back("AcceptFriendInvite " + id);
        return Accept.Answer();
    }
    Future<Protos::DeclineFriendInviteOutProto> DeclineFriendInvite(const std::string& id) override
    {
        m_log->push_back("DeclineFriendInvite " + id);
        return Decline.Answer();
    }
    Future<Protos::IsMyFriendOutProto> IsMyFriend(const std::string&) override
    {
        return NotUsed<Protos::IsMyFriendOutProto>();
    }
    Future<Protos::RemoveFriendOutProto> RemoveFriend(const std::string& id) override
    {
        m_log->push_back("RemoveFriend " + id);
        return Remove.Answer();
    }
    Future<Protos::UpdateFacebookStatusOutProto> UpdateFacebookStatus(const std::string&, bool) override
    {
        return NotUsed<Protos::UpdateFacebookStatusOutProto>();
    }
    Future<Protos::GetOutgoingFriendInvitesOutProto> ListOutgoingFriendInvites() override
    {
        return NotUsed<Protos::GetOutgoingFriendInvitesOutProto>();
    }
    Future<Protos::GetIncomingFriendInvitesOutProto> ListIncomingFriendInvites() override
    {
        // Calls without arguments log the bare name, with no trailing space.
        m_log->push_back("ListIncomingFriendInvites");
        return Incoming.Answer();
    }
    Future<Protos::GetFriendsListOutProto> GetCurrentGameFriendsList() override
    {
        m_log->push_back("GetCurrentGameFriendsList");
        return FriendsList.Answer();
    }
    Future<Protos::GetFacebookFriendListOutProto> GetFacebookFriendList(const std::string&, std::int32_t,
                                                                        const std::string&) override
    {
        return NotUsed<Protos::GetFacebookFriendListOutProto>();
    }
    Future<Protos::GetFriendDetailsOutProto> GetCurrentGameFriendDetails(std::span<const std::string>, bool) override
    {
        return NotUsed<Protos::GetFriendDetailsOutProto>();
    }
    Future<Protos::GetAccountSettingsOutProto> GetAccountSettings() override
    {
        return NotUsed<Protos::GetAccountSettingsOutProto>();
    }
    Future<Protos::SetAccountSettingsOutProto> SetAccountSettings(std::optional<Protos::AccountSettingsProto>) override
    {
        return NotUsed<Protos::SetAccountSettingsOutProto>();
    }
    Future<Protos::GetPlayerSettingsOutProto> GetPlayerSettings() override
    {
        return NotUsed<Protos::GetPlayerSettingsOutProto>();
    }
    Future<Protos::SavePlayerSettingsOutProto> SetPlayerSettings(std::optional<Protos::PlayerSettingsProto>) override
    {
        return NotUsed<Protos::SavePlayerSettingsOutProto>();
    }
    Future<Protos::SubmitImageOutProto> SubmitImage(const std::string&, const Metadata&) override
    {
        return NotUsed<Protos::SubmitImageOutProto>();
    }
    Future<Protos::GetSignedUrlOutProto> GetSignedUrl() override { return NotUsed<Protos::GetSignedUrlOutProto>(); }
    Future<Protos::GetPhotosOutProto> GetPhotos(std::span<const std::string>, std::span<const PhotoSpec>) override
    {
        return NotUsed<Protos::GetPhotosOutProto>();
    }
    // Stays false even after a scripted failure, so a failure from this client is not backed by an
    // access denied state.
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }

private:
    std::shared_ptr<CallLog> m_log;
};

class ScriptedCrossGameSocialService final : public SocialApis::ICrossGameSocialService
{
public:
    explicit ScriptedCrossGameSocialService(std::shared_ptr<CallLog> log) : m_log(std::move(log)) {}

    // The only scripted call of this client; its other asynchronous calls go to NotUsed.
    CallScript<Protos::GetFriendDetailsResponse> Details;

    Future<Protos::ListFriendsResponse> GetCrossGameFriendsList() override
    {
        return NotUsed<Protos::ListFriendsResponse>();
    }
    Future<Protos::GetFriendDetailsResponse> GetCrossGameFriendDetails(std::span<const std::string> ids) override
    {
        // The ids are copied into the text during the call, because a span does not own them and
        // they may be gone when the test reads the log.
        std::string line = "GetCrossGameFriendDetails [";
        // The comma goes before each id except the first, so ids a and b give "[a,b]", a single a
        // gives "[a]" and an empty span gives "[]". The caller's order and duplicates are kept.
        for (std::size_t i = 0; i < ids.size(); ++i)
            line.append(i == 0 ? "" : ",").append(ids[i]);
        m_log->push_back(line + "]");
        return Details.Answer();
    }
    Future<Protos::UpdateProfileResponse> UpdateProfile(std::optional<ProfileProto>) override
    {
        return NotUsed<Protos::UpdateProfileResponse>();
    }
    Future<Protos::GetProfileResponse> GetFriendProfile(const std::string&) override
    {
        return NotUsed<Protos::GetProfileResponse>();
    }
    Future<Protos::GetProfileResponse> GetMyProfile() override { return NotUsed<Protos::GetProfileResponse>(); }
    Future<Protos::GetClientFeatureFlagsResponse> GetFeatureFlags(const std::string&) override
    {
        return NotUsed<Protos::GetClientFeatureFlagsResponse>();
    }
    Future<Protos::UpdateFriendshipResponse> SetFriendNickname(const std::string&, const std::string&) override
    {
        return NotUsed<Protos::UpdateFriendshipResponse>();
    }
    Future<Protos::GetIncomingGameInvitesResponse> GetIncomingGameInvites() override
    {
        return NotUsed<Protos::GetIncomingGameInvitesResponse>();
    }
    Future<Protos::UpdateIncomingGameInviteResponse> UpdateIncomingGameInvite(const std::string&, NewStatus) override
    {
        return NotUsed<Protos::UpdateIncomingGameInviteResponse>();
    }
    Future<Protos::InviteGameResponse> SendGameInvite(const std::string&, const std::string&, const std::string&,
                                                      const std::string&) override
    {
        return NotUsed<Protos::InviteGameResponse>();
    }
    Future<Protos::DismissOutgoingGameInvitesResponse> DismissSendInvites(std::span<const std::string>,
                                                                          const std::string&) override
    {
        return NotUsed<Protos::DismissOutgoingGameInvitesResponse>();
    }
    Future<Protos::SyncContactListResponse> SyncContactList(std::span<const ContactProto>, const std::string&) override
    {
        return NotUsed<Protos::SyncContactListResponse>();
    }
    Future<Protos::DismissContactListUpdateResponse> DismissNewPlayerContacts() override
    {
        return NotUsed<Protos::DismissContactListUpdateResponse>();
    }
    Future<Protos::ReferContactListFriendResponse> InviteContact(ContactMethod, const std::string&, const std::string&,
                                                                 const std::string&, const std::string&,
                                                                 const std::string&, const std::string&,
                                                                 const std::string&, const std::string&) override
    {
        return NotUsed<Protos::ReferContactListFriendResponse>();
    }
    Future<Protos::SendContactListFriendInviteResponse>
    SendContactFriendInvite(std::span<const std::string>, std::span<const std::string>, const std::string&) override
    {
        return NotUsed<Protos::SendContactListFriendInviteResponse>();
    }
    Future<Protos::NotifyContactListFriendsResponse> NotifyContactListFriends(std::int64_t) override
    {
        return NotUsed<Protos::NotifyContactListFriendsResponse>();
    }
    // Gives a failed future, which is not the same as a successful answer of false.
    Future<bool> HasContactsWithNewAccounts() override { return NotUsed<bool>(); }
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }

private:
    // Shared ownership keeps the log alive for as long as a client or the test holds it.
    std::shared_ptr<CallLog> m_log;
};

} // namespace Ruvadi::Social::Friends::Testing
