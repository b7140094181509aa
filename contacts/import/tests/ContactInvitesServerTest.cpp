// The list screen's invitations answered by the fake social service: its refusals and rate limits per contact reach
// the player as the right toast, leave the row as it was and the blocker down, and the contact can be invited once
// the server lets it through.

#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "contacts/import/tests/ContactListTestKit.h"
#include "core/Singleton.h"
#include "login/gui/LocalizedText.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialActions.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Screen = AddressBookImportGuiController;
using Action = P::SocialActions::SocialAction;
using FriendResult = P::SendContactListFriendInviteResponse::Types::Result;
using ReferResult = P::ReferContactListFriendResponse::Types::Result;
using Ruvadi::Plugin::FakeGame::FakeSocialServer;

constexpr const char* kGenericToast = "The invite could not be sent. Please try again later.";

// The envelope, the scripts and the limits of the fake server all take the action as a plain
// number.
std::uint32_t Code(Action action)
{
    return static_cast<std::uint32_t>(action);
}

// Serves both result enums, so the same script and limit calls can carry a friend request's answer
// or a referral's.
template <class T> std::int32_t Number(T result)
{
    return static_cast<std::int32_t>(result);
}

// The list screen over three phone contacts (a player of this game from the fake's fixture, one reachable by SMS,
// one by e-mail) for a player with a full name; its two invitation calls go to the fake social service.
class ContactInvitesServer : public ContactListScene
{
protected:
    // The order matters. The server, the account name, the phone's contacts and the answers of the
    // social service must be in place before OpenListScreen, because the sync reads them while the
    // screen loads. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ContactListScene::SetUp();
        RuntimeLease.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lend(*Runtime)); // the sync's clock
        auto fixture = FakeSocialServer::LoadFixture(Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        Server.emplace(Mirrin::Native::KestroFakeControl{}, *fixture);
        P::SetAccountSettingsProto named;
        named.Settings.Mutable().FullName = "Road Player";
        (void)Ask<P::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, named);

        Phone.Contacts = {ContactInfo("Tamsin Vale", {"tamsin@example.com"}, {}),
                          ContactInfo("Bo Sms", {}, {"+15550002"}), ContactInfo("Cy Mail", {"cy@x.org"}, {})};
        // The scene has already registered its own native service under this type, so that one
        // goes before Phone takes its place.
        Locator.RemoveInstance<INativeRequestService>();
        Locator.AddInstance<INativeRequestService>(&Phone);
        Social.AnswerAtOnce = true;
        // The id of a contact with an address is that address. Only Tamsin gets a player entry, so
        // she is offered a friend request, while the other two can only be sent a referral.
        Social.Finder = [](const SocialClientApis::ICrossGameSocialService::ContactProto& contact,
                           P::SyncContactListResponse::Types::ContactPlayerProto& found)
        {
            if (contact.ContactId == "tamsin@example.com")
                found.Player.emplace_back().IsCallingGamePlayer = true;
        };
        // Passes the screen's call to the fake server as a real request. The future is already
        // complete when it is returned, so a test only has to step the frames that carry the
        // answer to the player.
        Social.OnSendContactFriendInvite = [this](const PagedSocialService::FriendInviteCall& call)
        {
            P::SendContactListFriendInviteRequest request;
            request.Emails = call.Emails;
            request.PhoneNumbers = call.PhoneNumbers;
            request.CountryCode = call.CountryCode;
            return PromiseUtil::GetSucceededFuture(
                Ask<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, request));
        };
        // The same bridge for referrals. The call's sender name, referral code and referral link
        // are not copied, so the server's answer cannot depend on them.
        Social.OnInviteContact = [this](const PagedSocialService::InviteContactCall& call)
        {
            P::ReferContactListFriendRequest request;
            request.ContactMethod = call.Method;
            request.ContactInfo = call.ContactInfo;
            request.ContactId = call.ContactId;
            request.ReceiverName = call.ReceiverName;
            request.AppStoreLink = call.AppStoreLink;
            request.CountryCode = call.CountryCode;
            return PromiseUtil::GetSucceededFuture(
                Ask<P::ReferContactListFriendResponse>(Action::REFER_CONTACT_LIST_FRIEND_V2, request));
        };
        // The screen reads the name from this account fake, not from the server, so the name is
        // given in both places. Without it the first game invitation would stop at the full name
        // dialog.
        P::AccountSettingsProto settings;
        settings.FullName = "Road Player";
        Account.Settings.Ready = settings;

        View = OpenListScreen();
        ASSERT_NE(View, nullptr);
        Step(6);
        ASSERT_TRUE(View->IsLoaded());
        ASSERT_EQ(View->FullName(), "Road Player");
        FriendManager = View->Owner().GetComponent<Internal::SendContactFriendInviteManager>();
        ASSERT_NE(FriendManager, nullptr);
    }
    void TearDown() override
    {
        // The lease refers to the scene's runtime, so it ends before the base takes the scene
        // down. If SetUp stopped early the optional may be empty, and reset does nothing then.
        RuntimeLease.reset();
        ContactListScene::TearDown();
    }

    // The fake's reply to one social call; the envelope must complete.
    template <class TReply, class TRequest> TReply Ask(Action action, const TRequest& request)
    {
        // The request travels as it would on the wire: serialised into an envelope, answered, then
        // parsed back. The checks are EXPECT because a fatal assertion cannot be used in a
        // function that returns a value. A reply that does not parse becomes a default one, so the
        // test fails without reading an empty result.
        P::ProxyRequestProto envelope;
        envelope.Action = Code(action);
        envelope.Host = FakeSocialServer::kAssignedHost;
        envelope.Payload = request.ToByteArray();
        const auto answered = Server->AnswerEnvelope(envelope);
        EXPECT_EQ(answered.Status, FakeSocialServer::EnvelopeStatus::COMPLETED);
        const auto reply = TReply::ParseFrom(answered.Payload);
        EXPECT_TRUE(reply) << "the fake's reply does not parse";
        return reply ? *reply : TReply{};
    }
    // Searches the displayed rows only. Without a match it records a failure and returns the first
    // row, which keeps the reference valid as long as at least one row is shown.
    [[nodiscard]] const InvitableContact& RowNamed(const std::string& name) const
    {
        for (std::size_t i = 0; i < View->ContactList()->DisplayedCount(); ++i)
            if (View->ContactList()->Displayed(i).GetInvitableContact().Name == name)
                return View->ContactList()->Displayed(i).GetInvitableContact();
        ADD_FAILURE() << "no row " << name;
        return View->ContactList()->Displayed(0).GetInvitableContact();
    }
    // Confirms the friend request of the open dialog and lets its answer arrive.
    void ConfirmFriendRequest()
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_NE(FriendManager->ConfirmModal(), nullptr);
        FriendManager->ConfirmModal()->Confirm();
        Step(10);
    }
    [[nodiscard]] std::string SentMessage() const
    {
        // With no message open the text is empty, so a comparison fails instead of reading through
        // null.
        auto* message = View->SentInviteMessage();
        return message != nullptr ? message->GetFields().MessageText.Get()->GetText()->GetText() : std::string();
    }
    void DismissToast()
    {
        // The toast is closed and given its frames, so that the next ToastText reads the toast of
        // the next answer.
        Errors->LazyClose();
        Step(10);
    }

    // The lease and the server are optional because both are built in SetUp: the lease needs the
    // scene's runtime and the server needs the loaded fixture.
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lease> RuntimeLease;
    std::optional<FakeSocialServer> Server;
    FixedNativeRequests Phone;
    // Neither pointer owns anything: the screen and the manager on its object belong to the scene.
    Screen* View = nullptr;
    Internal::SendContactFriendInviteManager* FriendManager = nullptr;
};

TEST_F(ContactInvitesServer, AFriendRequestTheServerRefusesForTheContactKeepsTheDialogUntilItGoesThrough)
{
    // The scripted results are used up in order, one for each request. The first confirm gets the
    // full inbox, the second UNSET, and the third finds the script empty and is handled by the
    // server itself.
    Server->ScriptContactResults(Code(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2), "tamsin@example.com",
                                 {Number(FriendResult::ERROR_PLAYER_INBOX_FULL), Number(FriendResult::UNSET)});
    // The tests compare with this count because the fixture may already hold outgoing invites.
    const auto before = Server->OutgoingInvites().size();
    View->SendGameFriendInvite(RowNamed("Tamsin Vale"));
    Step(3);
    ConfirmFriendRequest();
    EXPECT_EQ(ToastText(), "This contact has too many friend requests waiting. Please try again later.");
    // The dialog staying open is what lets the later confirms retry without opening it again.
    EXPECT_NE(FriendManager->ConfirmModal(), nullptr);
    EXPECT_FALSE(RowNamed("Tamsin Vale").IsInvited);
    EXPECT_EQ(BlockCount(), 0);
    DismissToast();

    ConfirmFriendRequest(); // the second scripted answer: a result the client does not tell apart
    EXPECT_EQ(ToastText(), kGenericToast);
    EXPECT_FALSE(RowNamed("Tamsin Vale").IsInvited);
    EXPECT_EQ(Server->OutgoingInvites().size(), before);
    DismissToast();

    ConfirmFriendRequest(); // the script is used up: the server takes it
    EXPECT_EQ(FriendManager->ConfirmModal(), nullptr);
    EXPECT_EQ(SentMessage(), "Your friend request to Tamsin Vale has been sent.");
    EXPECT_TRUE(RowNamed("Tamsin Vale").IsInvited);
    EXPECT_EQ(Server->OutgoingInvites().size(), before + 1);
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactInvitesServer, TheSendersFullOutboxIsAPerContactLimitThatStopsTheSecondRequest)
{
    // One request per contact goes through, and each further one is answered with the full outbox.
    Server->LimitContactInvites(Code(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2), 1,
                                Number(FriendResult::ERROR_PLAYER_OUTBOX_FULL));
    const auto before = Server->OutgoingInvites().size();
    View->SendGameFriendInvite(RowNamed("Tamsin Vale"));
    Step(3);
    ConfirmFriendRequest();
    ASSERT_NE(View->SentInviteMessage(), nullptr);
    View->SentInviteMessage()->ClickClose();
    Step(10);

    // The first request has already marked this row as invited, yet the screen opens the dialog
    // again. It is the server's limit that stops the second request, not the client.
    View->SendGameFriendInvite(RowNamed("Tamsin Vale"));
    Step(3);
    ConfirmFriendRequest();
    EXPECT_EQ(ToastText(), "You have sent too many friend requests. Wait until some are answered.");
    EXPECT_NE(FriendManager->ConfirmModal(), nullptr);
    EXPECT_EQ(Server->OutgoingInvites().size(), before + 1);
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactInvitesServer, ARateLimitedSmsReferralNeverOpensTheComposerAgain)
{
    // The first referral is accepted and opens the composer. The second is over the limit of one.
    Server->LimitContactInvites(Code(Action::REFER_CONTACT_LIST_FRIEND_V2), 1, Number(ReferResult::ERROR_EXCEED_LIMIT));
    View->OpenGameInvite(RowNamed("Bo Sms"));
    Step(10);
    ASSERT_EQ(Phone.SentSms.size(), 1u);
    EXPECT_EQ(Phone.SentSms[0].first, "+15550002");
    EXPECT_EQ(BlockCount(), 0);

    // Drops the lines of the first invitation, so the counts below belong to the refused one
    // alone.
    ClearLog();
    View->OpenGameInvite(RowNamed("Bo Sms"));
    Step(10);
    EXPECT_EQ(Phone.SentSms.size(), 1u);
    EXPECT_EQ(ToastText(), kGenericToast);
    EXPECT_EQ(Logged("Non-success received from send sms request: ERROR_EXCEED_LIMIT"), 1);
    // The log names the result but must not contain the contact's phone number.
    EXPECT_EQ(Logged("+15550002"), 0);
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactInvitesServer, AnEmailWithARefusedReceiverNameStaysOpenAndGoesOnceTheServerTakesIt)
{
    // Only the first referral is refused. The second finds the script empty and gets the server's
    // own answer.
    Server->ScriptContactResults(Code(Action::REFER_CONTACT_LIST_FRIEND_V2), "cy@x.org",
                                 {Number(ReferResult::ERROR_INAPPROPRIATE_RECEIVER_NAME)});
    View->OpenGameInvite(RowNamed("Cy Mail"));
    Step(3);
    auto* email = View->EmailInvite();
    ASSERT_NE(email, nullptr);
    email->OnClickSendInvite();
    Step(10);
    EXPECT_EQ(ToastText(), "That name cannot be used. Please enter another one.");
    // Comparing the pointers shows that the same dialog is still open, not a new one, so the
    // second send below can go through it.
    EXPECT_EQ(View->EmailInvite(), email);
    EXPECT_FALSE(RowNamed("Cy Mail").IsInvited);
    EXPECT_EQ(BlockCount(), 0);
    DismissToast();

    email->OnClickSendInvite();
    Step(10);
    EXPECT_EQ(View->EmailInvite(), nullptr);
    EXPECT_EQ(SentMessage(), "Your invite to Cy Mail is on its way.");
    EXPECT_TRUE(RowNamed("Cy Mail").IsInvited);
    EXPECT_EQ(BlockCount(), 0);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
