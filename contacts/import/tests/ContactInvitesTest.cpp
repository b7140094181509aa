/*
 * Checks how an invitation's text is built, then drives the friend request and SMS managers one at
 * a time without the list screen. The message tests call the builder with a fixed friend and app
 * and vary the method, code, link and destination. In the manager tests the social service hands
 * out futures whose promises the fixture keeps, so a test decides when, and with what, the server
 * answers. Between confirm or send and that answer the blocker must be up, and afterwards it must
 * return to zero whether the request succeeded, was refused, failed or lost its manager. The
 * callback given to Initialize fills Invited, which shows when a manager reports success.
 */
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactInviteMessageBuilder.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "contacts/import/SendContactSmsInviteManager.h"
#include "contacts/import/tests/ContactListTestKit.h"
#include "login/gui/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::ContactInviteMessageBuilder;
using Internal::SendContactFriendInviteManager;
using Internal::SendContactSmsInviteManager;
using FriendResult = P::SendContactListFriendInviteResponse::Types::Result;
using ReferResult = P::ReferContactListFriendResponse::Types::Result;

// One character takes three bytes in UTF-8, so it is searched for as a byte string.
constexpr const char* kZeroWidthSpace = "\xe2\x80\x8b";

AbiAppInfo App()
{
    return {.TranslatedAppTitle = "Valorgrid",
            .AppStoreIdIos = "1",
            .AppStoreIdAndroid = "com.example.valorgrid",
            .AbiHelpArticleLink = ""};
}

// Has one address and one number, so a friend request must carry both lists, while the message
// builder has to be told which method to write for.
InvitableContact Friend()
{
    return Contact("ann@x.org", "Ann", ContactType::CallingGamePlayer, ContactMethod::Multiple, {"ann@x.org"},
                   {"+15550100"});
}

TEST(ContactInviteMessageKeys, PrefixPartAndRaw)
{
    // The method gives the prefix, the part gives the middle and the flag adds "_raw". Sms with
    // ConclusionKey and true therefore ends in "conclusion_raw", while the e-mail greeting with
    // false has no suffix.
    EXPECT_EQ(
        ContactInviteMessageBuilder::KeyFor(ContactMethod::Email, ContactInviteMessageBuilder::GreetingKey, false),
        "email_contact_invite_preview_greeting");
    EXPECT_EQ(ContactInviteMessageBuilder::KeyFor(ContactMethod::Sms, ContactInviteMessageBuilder::ConclusionKey, true),
              "sms_contact_invite_referral_conclusion_raw");
}

class ContactInviteMessage : public ContactListScene
{
protected:
    // The friend, the sender and the app stay fixed. The last argument says whether the text
    // leaves the game for another app, which selects the raw keys.
    std::string Build(ContactMethod method, const std::string& code, const std::string& link, bool outside)
    {
        return ContactInviteMessageBuilder::BuildContactInviteMessage(
            Locator, Friend(), method, "Bo Lee", App().GetApplicationUrl(), "Valorgrid", code, link, outside);
    }
};

TEST_F(ContactInviteMessage, PartsInOrderWithTheReferralCodeOnlyWhenThereIsOne)
{
    // Blank lines separate the greeting, the invitation, the link part and the conclusion. A code
    // puts its sentence in front of the link within the same part, so an empty code leaves no gap
    // behind.
    EXPECT_EQ(Build(ContactMethod::Sms, "CODE7", "https://r.example/x", true),
              "Hi Ann,\n\nBo Lee invites you to play Valorgrid together.\n\nUse the code CODE7 when you sign up. "
              "Get the game here: https://r.example/x\n\nSee you out there!");
    EXPECT_EQ(Build(ContactMethod::Email, "", "https://r.example/x", false),
              "Hi Ann,\n\nBo Lee invites you to play Valorgrid together.\n\nGet the game here: "
              "https://r.example/x\n\nSee you out there!");
}

TEST_F(ContactInviteMessage, WithoutAReferralLinkTheStorePageGoes)
{
    // With an empty referral link the builder falls back to the application URL that Build passes
    // in.
    const std::string text = Build(ContactMethod::Sms, "", "", true);
    EXPECT_NE(text.find("Get the game here: market://details?id=com.example.valorgrid\n\n"), std::string::npos);
}

TEST_F(ContactInviteMessage, OnlyTextsAndEmailsAreBuilt)
{
    ClearLog();
    // Multiple says only that there are several ways to reach the contact, so there is no prefix
    // to build keys from. The result is an empty string and one log line.
    EXPECT_EQ(Build(ContactMethod::Multiple, "", "", true), "");
    EXPECT_EQ(Logged("Can only build a referral message for sms or email."), 1);
}

class ThaiInviteMessage : public ContactInviteMessage
{
protected:
    void SetUp() override
    {
        // The language is chosen before the base SetUp runs. The locale service can be replaced
        // only afterwards, once the locator holds one.
        Language = "Thai";
        ContactInviteMessage::SetUp();
        MockLocaleServiceSettings thai;
        thai.Language = Ruvadi::Engine::SystemLanguage::Thai;
        thai.CountryCode = "th";
        Thai = std::make_unique<MockLocaleService>(thai);
        Locator.RemoveInstance<ILocaleService>();
        Locator.AddInstance<ILocaleService>(Thai.get());
    }
    // The locator gets a raw pointer, so the fixture has to keep the service alive for the whole
    // test.
    std::unique_ptr<MockLocaleService> Thai;
};

TEST_F(ThaiInviteMessage, AnSmsTakesTheRawKeysAndTheInGamePreviewThePlainOnes)
{
    // The plain Thai texts carry the in-game line-break marks; the raw ones that another app shows do not.
    const std::string sms = Build(ContactMethod::Sms, "C", "L", true);
    // This text and the next differ only in the last argument, which shows that the destination,
    // not the method, decides between the plain and the raw keys.
    const std::string preview = Build(ContactMethod::Email, "C", "L", false);
    const std::string email = Build(ContactMethod::Email, "C", "L", true);
    EXPECT_EQ(sms.find(kZeroWidthSpace), std::string::npos);
    EXPECT_NE(preview.find(kZeroWidthSpace), std::string::npos);
    EXPECT_EQ(email.find(kZeroWidthSpace), std::string::npos);
    // A missing text would also contain no marks, so this makes sure that a real message was
    // built.
    EXPECT_NE(sms.find("Ann"), std::string::npos);
}

// The friend manager on the screen's object with the library's dialogs.
class FriendInvite : public ContactListScene
{
protected:
    void SetUp() override
    {
        ContactListScene::SetUp();
        Manager = &MakeRect("Screen", Root).Owner().AddComponent<SendContactFriendInviteManager>();
        // The templates are set before Initialize, and both must be done before a dialog can be
        // opened.
        Manager->SetFields({.ConfirmModalTemplate = Internal::AbiScreenTemplates::ConfirmModal(),
                            .MessageModalTemplate = Internal::AbiScreenTemplates::MessageModal()});
        Manager->Initialize(Locator, &Modals->GetTransform(),
                            [this](const InvitableContact& contact) { Invited.push_back(contact.ContactId); });
        // Leaves the request unanswered and keeps its promise, so that a test can look at the
        // state while the request is running.
        Social.OnSendContactFriendInvite = [this](const PagedSocialService::FriendInviteCall&)
        {
            Future<P::SendContactListFriendInviteResponse> future;
            Pending.push_back(Promise<P::SendContactListFriendInviteResponse>::Create(future));
            return future;
        };
    }
    // Answers the newest request, so at least one must have been sent. Completed promises stay in
    // Pending, which does no harm because only the last one is used.
    void Answer(FriendResult result)
    {
        P::SendContactListFriendInviteResponse reply;
        reply.Result = result;
        Pending.back().CompleteSucceeded(reply);
    }
    // Opens the dialog for the contact and confirms it.
    void Confirm(const InvitableContact& contact)
    {
        // If a dialog is already open, the manager keeps that one and this confirms it again.
        Manager->OpenSendContactFriendInviteModal(contact);
        Step(3);
        ASSERT_NE(Manager->ConfirmModal(), nullptr);
        Manager->ConfirmModal()->Confirm();
    }
    [[nodiscard]] std::string MessageText() const
    {
        auto* modal = Manager->MessageModal();
        return modal != nullptr ? modal->GetFields().MessageText.Get()->GetText()->GetText() : std::string();
    }

    SendContactFriendInviteManager* Manager = nullptr;
    std::vector<Promise<P::SendContactListFriendInviteResponse>> Pending;
    std::vector<std::string> Invited;
};

TEST_F(FriendInvite, TheDialogNamesTheContactAndASuccessClosesItThenReports)
{
    Manager->OpenSendContactFriendInviteModal(Friend());
    Manager->OpenSendContactFriendInviteModal(Friend()); // one dialog at a time
    Step(3);
    ASSERT_NE(Manager->ConfirmModal(), nullptr);
    // Inactive objects are counted too, so a second dialog that was created but hidden would also
    // be found.
    EXPECT_EQ(
        Modals->GetComponentsInChildren<Internal::ConfirmModalController>(Ruvadi::Engine::IncludeInactive::Yes).size(),
        1u);
    EXPECT_EQ(Manager->ConfirmModal()->GetFields().TitleText.Get()->GetText()->GetText(), "Send Ann a friend request?");
    Manager->ConfirmModal()->Confirm();
    // The blocker goes up with the confirm itself, before any frame has passed.
    EXPECT_EQ(BlockCount(), 1);
    ASSERT_EQ(Social.FriendInviteCalls.size(), 1u);
    EXPECT_EQ(Social.FriendInviteCalls[0].Emails, (std::vector<std::string>{"ann@x.org"}));
    EXPECT_EQ(Social.FriendInviteCalls[0].PhoneNumbers, (std::vector<std::string>{"+15550100"}));
    EXPECT_EQ(Social.FriendInviteCalls[0].CountryCode, "th");
    // The answer lowers the blocker at once, but the dialog still needs frames to close, and the
    // contact is reported only after that.
    Answer(FriendResult::SUCCESS);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_TRUE(Invited.empty()); // only once the dialog has closed
    Step(10);
    EXPECT_EQ(Invited, (std::vector<std::string>{"ann@x.org"}));
    EXPECT_EQ(Manager->ConfirmModal(), nullptr);
}

TEST_F(FriendInvite, AContactWithoutAddressOrNumberStillSendsWithTwoEmptyLists)
{
    // The manager does not filter out a contact that cannot be reached: the call goes out and the
    // server has to decide.
    Confirm(Contact("", "Nobody", ContactType::CallingGamePlayer, ContactMethod::Unset));
    ASSERT_EQ(Social.FriendInviteCalls.size(), 1u);
    EXPECT_TRUE(Social.FriendInviteCalls[0].Emails.empty());
    EXPECT_TRUE(Social.FriendInviteCalls[0].PhoneNumbers.empty());
}

TEST_F(FriendInvite, FullBoxesKeepTheDialogWithTheirToast)
{
    struct Case
    {
        FriendResult Result;
        std::string Toast;
    };
    // The passes share one manager. The dialog survives each refusal, so from the second pass on
    // Confirm uses the one left open. Results without a text of their own, here
    // ERROR_ALREADY_A_FRIEND and UNSET, get the generic toast.
    for (const auto& c : std::vector<Case>{
             {FriendResult::ERROR_PLAYER_OUTBOX_FULL,
              "You have sent too many friend requests. Wait until some are answered."},
             {FriendResult::ERROR_PLAYER_INBOX_FULL,
              "This contact has too many friend requests waiting. Please try again later."},
             {FriendResult::ERROR_ALREADY_A_FRIEND, "The invite could not be sent. Please try again later."},
             {FriendResult::UNSET, "The invite could not be sent. Please try again later."},
         })
    {
        Confirm(Friend());
        Answer(c.Result);
        Step(3);
        EXPECT_EQ(ToastText(), c.Toast);
        EXPECT_NE(Manager->ConfirmModal(), nullptr);
        EXPECT_EQ(BlockCount(), 0);
        EXPECT_TRUE(Invited.empty());
        // The toast must be gone before the next pass, or its text could be taken for the next
        // result's.
        Errors->LazyClose();
        Step(10);
    }
}

TEST_F(FriendInvite, AFailedRequestShowsTheGenericToastAndUnblocks)
{
    Confirm(Friend());
    // The request itself fails here, so there is no result to read. The player must still get a
    // toast and the blocker must still come down.
    Pending.back().CompleteFailed(Promises::MakeException<std::runtime_error>("transport"));
    Step(3);
    EXPECT_EQ(ToastText(), "The invite could not be sent. Please try again later.");
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_NE(Manager->ConfirmModal(), nullptr);
}

TEST_F(FriendInvite, WithoutCachedSettingsTheLimitIsFourHundredTwice)
{
    Confirm(Friend());
    // Nothing has asked for the client settings, so there is no cached limit and the manager falls
    // back to 400. Unlike a full box, a friend limit closes the confirm dialog and opens a
    // message, and the number fills both places in its text.
    Answer(FriendResult::ERROR_SENDER_HAS_MAX_FRIENDS);
    Step(10);
    EXPECT_EQ(Manager->ConfirmModal(), nullptr);
    EXPECT_EQ(MessageText(),
              "You already have 400 friends, the most you can have. Remove a friend to add another (limit 400).");
    Manager->MessageModal()->ClickClose();
    Step(10);
    EXPECT_EQ(Manager->MessageModal(), nullptr);
    // Closing the message is not a success, so the contact must not be reported as invited.
    EXPECT_TRUE(Invited.empty());
}

TEST_F(FriendInvite, TheReceiversLimitComesFromTheCachedSettings)
{
    (void)ClientSettings.GetClientSettings(); // cached: MaxFriends 200
    Confirm(Friend());
    // The limit of 200 now comes from the cache in place of the fallback of 400, and the text is
    // the one about the contact's friends, not the player's own.
    Answer(FriendResult::ERROR_RECEIVER_HAS_MAX_FRIENDS);
    Step(10);
    EXPECT_EQ(MessageText(), "This contact already has 200 friends, the most anyone can have (limit 200).");
}

TEST_F(FriendInvite, AManagerThatGoesWhileTheRequestRunsLowersTheBlockerAndReportsNothing)
{
    Confirm(Friend());
    EXPECT_EQ(BlockCount(), 1);
    // The manager goes while its promise is still pending. It has to lower the blocker itself,
    // because the answer may come much later or not at all.
    Runtime->Destroy(Manager->Owner());
    Step();
    EXPECT_EQ(BlockCount(), 0);
    // The late answer must neither reach the callback nor lower the blocker a second time, so the
    // count stays at zero.
    Answer(FriendResult::SUCCESS);
    Step(10);
    EXPECT_TRUE(Invited.empty());
    EXPECT_EQ(BlockCount(), 0);
}

class SmsInvite : public ContactListScene
{
protected:
    void SetUp() override
    {
        ContactListScene::SetUp();
        Manager = &MakeRect("Screen", Root).Owner().AddComponent<SendContactSmsInviteManager>();
        Manager->Initialize(Locator, [this](const InvitableContact& contact) { Invited.push_back(contact.ContactId); });
        // As in the friend fixture, each referral stays open until the test answers it through
        // Pending.
        Social.OnInviteContact = [this](const PagedSocialService::InviteContactCall&)
        {
            Future<P::ReferContactListFriendResponse> future;
            Pending.push_back(Promise<P::ReferContactListFriendResponse>::Create(future));
            return future;
        };
    }
    void Send(const std::string& code = "CODE7", const std::string& link = "https://r.example/x")
    {
        Manager->SendContactSmsInvite(Person, "+15550100", "Bo Lee", App(), code, link);
    }
    void Answer(ReferResult result)
    {
        P::ReferContactListFriendResponse reply;
        reply.Result = result;
        Pending.back().CompleteSucceeded(reply);
    }

    // The only number is also the contact's id, which is why the callback reports "+15550100".
    InvitableContact Person =
        Contact("+15550100", "Ann", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+15550100"});
    SendContactSmsInviteManager* Manager = nullptr;
    std::vector<Promise<P::ReferContactListFriendResponse>> Pending;
    std::vector<std::string> Invited;
};

TEST_F(SmsInvite, TheReferralComesFirstThenTheComposerThenFiveFramesLaterTheSuccess)
{
    Send();
    ASSERT_EQ(Social.InviteContactCalls.size(), 1u);
    const auto& call = Social.InviteContactCalls[0];
    EXPECT_EQ(call.Method, SocialClientApis::ICrossGameSocialService::ContactMethod::SMS);
    EXPECT_EQ(call.ContactId, "+15550100");
    EXPECT_EQ(call.ContactInfo, "+15550100");
    EXPECT_EQ(call.ReceiverName, "Ann");
    EXPECT_EQ(call.AppStoreLink, "market://details?id=com.example.valorgrid");
    EXPECT_EQ(call.CountryCode, "th");
    EXPECT_EQ(call.ReferralCode, "CODE7");
    EXPECT_EQ(call.ReferralLink, "https://r.example/x");
    // The composer must wait for the server, so that a refused referral never leads to a text
    // message.
    EXPECT_TRUE(Native.SentSms.empty());
    EXPECT_EQ(BlockCount(), 1);

    // Completing the promise opens the composer within the same call, with no frame in between.
    Answer(ReferResult::SUCCESS);
    ASSERT_EQ(Native.SentSms.size(), 1u);
    EXPECT_EQ(Native.SentSms[0].first, "+15550100");
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the greeting.
    EXPECT_EQ(Native.SentSms[0].second.rfind("Hi Ann,\n\n", 0), 0u);
    EXPECT_EQ(BlockCount(), 1); // until the composer had its frames
    // After four frames the wait of five is not over. Two more make six, which is past it, so the
    // contact is reported and the blocker comes down.
    Step(4);
    EXPECT_TRUE(Invited.empty());
    Step(2);
    EXPECT_EQ(Invited, (std::vector<std::string>{"+15550100"}));
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SmsInvite, ARefusedReferralNeverOpensTheComposer)
{
    struct Case
    {
        ReferResult Result;
        std::string Toast;
    };
    for (const auto& c : std::vector<Case>{
             {ReferResult::ERROR_INAPPROPRIATE_RECEIVER_NAME, "That name cannot be used. Please enter another one."},
             {ReferResult::ERROR_EXCEED_LIMIT, "The invite could not be sent. Please try again later."},
         })
    {
        // The log is cleared in each pass, so the count after the loop covers only the last case,
        // the exceeded limit.
        ClearLog();
        Send();
        Answer(c.Result);
        Step(8);
        EXPECT_EQ(ToastText(), c.Toast);
        EXPECT_TRUE(Native.SentSms.empty());
        EXPECT_TRUE(Invited.empty());
        EXPECT_EQ(BlockCount(), 0);
        Errors->LazyClose();
        Step(10);
    }
    EXPECT_EQ(Logged("Non-success received from send sms request: ERROR_EXCEED_LIMIT"), 1);
}

TEST_F(SmsInvite, AFailedReferralShowsTheGenericToast)
{
    Send();
    Pending.back().CompleteFailed(Promises::MakeException<std::runtime_error>("transport"));
    Step(8);
    EXPECT_EQ(ToastText(), "The invite could not be sent. Please try again later.");
    EXPECT_TRUE(Native.SentSms.empty());
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SmsInvite, AComposerThePhoneCannotOpenIsAnErrorNotAnInvitedRow)
{
    // The fake records the attempt even when the composer does not open, so SentSms holds one
    // entry although the invitation counts as failed.
    Native.ComposerOpens = false;
    Send();
    Answer(ReferResult::SUCCESS);
    Step(8);
    EXPECT_EQ(Native.SentSms.size(), 1u);
    EXPECT_EQ(ToastText(), "The invite could not be sent. Please try again later.");
    EXPECT_TRUE(Invited.empty());
    EXPECT_EQ(BlockCount(), 0);
}

// A manager can go at two moments: during the frames after the composer opened, and before the
// server has answered. Both must lower the blocker and report nothing.
TEST_F(SmsInvite, AManagerThatGoesWhileWaitingLowersTheBlockerAndReportsNothing)
{
    Send();
    Answer(ReferResult::SUCCESS); // the composer is open; the frames run
    Runtime->Destroy(Manager->Owner());
    Step(8);
    EXPECT_TRUE(Invited.empty());
    EXPECT_EQ(BlockCount(), 0);

    auto* second = &MakeRect("Again", Root).Owner().AddComponent<SendContactSmsInviteManager>();
    second->Initialize(Locator, [this](const InvitableContact& contact) { Invited.push_back(contact.ContactId); });
    second->SendContactSmsInvite(Person, "+15550100", "Bo", App(), "", "");
    // This manager is destroyed with its referral still unanswered, so the composer has not been
    // opened for it.
    Runtime->Destroy(second->Owner());
    Step();
    EXPECT_EQ(BlockCount(), 0);
    Answer(ReferResult::SUCCESS); // the reply of a manager that went
    Step(8);
    // The one entry is from the first manager. The late reply must not open a composer for the
    // second.
    EXPECT_EQ(Native.SentSms.size(), 1u);
    EXPECT_TRUE(Invited.empty());
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
