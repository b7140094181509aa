/*
 * Drives the whole contact list screen, from the phone's contacts through the sync to search,
 * invitations and settings. SetUp opens the screen over four contacts, one for each way of being
 * reached, and steps it until the sync has finished. The account starts without a full name, so
 * the first game invitation passes through the name dialog before it goes on to the SMS, the
 * e-mail or the choice between several methods. Social calls are answered at once with success,
 * which leaves the dialogs, the rows and the blocker as what is under test. Rows are addressed by
 * their place in the displayed list, so an index is good only until the search changes.
 */
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/AbiSettingsWidgets.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/DiscoverabilityOnboardingStep.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/SelectContactMethodCell.h"
#include "contacts/import/SelectContactMethodGuiController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/tests/ContactListTestKit.h"
#include "core/Singleton.h"
#include "engine/ui/InputField.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/LocalizedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Screen = AddressBookImportGuiController;
using ReferResult = P::ReferContactListFriendResponse::Types::Result;

// The list screen from its documents over a phone of four contacts: a player of this game, one reachable by SMS,
// one by e-mail and one with two numbers and an address.
class ContactListScreen : public ContactListScene
{
protected:
    // The services and the contacts have to be ready before OpenListScreen, since the steps after
    // it run the sync.
    void SetUp() override
    {
        ContactListScene::SetUp();
        RuntimeLease.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lend(*Runtime)); // the sync's clock
        Phone.Contacts = {ContactInfo("Ann Player", {"ann@x.org"}, {}), ContactInfo("Bo Sms", {}, {"+15550002"}),
                          ContactInfo("Cy Mail", {"cy@x.org"}, {}),
                          ContactInfo("Di Many", {"di@x.org"}, {"+15550004", "+15550005"})};
        // The locator already holds the scene's native service under this type, so it is removed
        // before the phone with the four contacts goes in.
        Locator.RemoveInstance<INativeRequestService>();
        Locator.AddInstance<INativeRequestService>(&Phone);
        Social.AnswerAtOnce = true;
        // Only Ann is found as a player. The other three stay contacts who can be invited to the
        // game.
        Social.Finder = [](const SocialClientApis::ICrossGameSocialService::ContactProto& contact,
                           P::SyncContactListResponse::Types::ContactPlayerProto& found)
        {
            if (contact.ContactId == "ann@x.org")
                found.Player.emplace_back().IsCallingGamePlayer = true;
        };
        Social.OnInviteContact = [](const PagedSocialService::InviteContactCall&)
        {
            P::ReferContactListFriendResponse reply;
            reply.Result = ReferResult::SUCCESS;
            return PromiseUtil::GetSucceededFuture(reply);
        };
        P::AccountSettingsProto settings; // no full name yet
        Account.Settings.Ready = settings;
        // The reply to saving a full name. It is a success, so a name submitted in a dialog is
        // taken over and a waiting invitation can go on.
        P::SetAccountSettingsOutProto stored;
        stored.Result = P::SetAccountSettingsOutProto::Types::Result::SUCCESS;
        Account.Stored.Ready = stored;

        View = OpenListScreen();
        ASSERT_NE(View, nullptr);
        Step(6);
    }
    [[nodiscard]] const InvitableContact& Row(std::size_t index) const
    {
        return View->ContactList()->Displayed(index).GetInvitableContact();
    }
    // Gives -1 when no displayed row has the name, which includes a contact hidden by the current
    // search.
    [[nodiscard]] int RowOf(const std::string& name) const
    {
        for (std::size_t i = 0; i < View->ContactList()->DisplayedCount(); ++i)
            if (Row(i).Name == name)
                return static_cast<int>(i);
        return -1;
    }

    void TearDown() override
    {
        // The lent runtime belongs to the scene, so the lease is given back before the base ends
        // it.
        RuntimeLease.reset();
        ContactListScene::TearDown();
    }

    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lease> RuntimeLease;
    FixedNativeRequests Phone;
    Screen* View = nullptr;
};

TEST_F(ContactListScreen, TheSyncedContactsShowPlayersOfThisGameFirstAndTheBlockerIsDown)
{
    ASSERT_TRUE(View->IsLoaded());
    ASSERT_EQ(View->ContactList()->AllCount(), 4u);
    EXPECT_EQ(Row(0).Name, "Ann Player");
    EXPECT_EQ(Row(0).ContactType, ContactType::CallingGamePlayer);
    EXPECT_EQ(BlockCount(), 0);
    // The sync's dismiss call must be made exactly once for one opening of the screen.
    EXPECT_EQ(Social.DismissCalls, 1);
}

TEST_F(ContactListScreen, EveryChangeOfTheSearchFiltersAndClearingShowsAll)
{
    auto* input = View->GetFields().InputField.Get();
    ASSERT_NE(input, nullptr);
    // The search looks into addresses and numbers as well as names. "x.org" finds Ann, Cy and Di
    // but not Bo, who has no address, and "5550002" finds Bo's number without its country prefix.
    input->SetText("x.org");
    EXPECT_EQ(View->ContactList()->DisplayedCount(), 3u);
    input->SetText("5550002");
    EXPECT_EQ(View->ContactList()->DisplayedCount(), 1u);
    input->SetText("");
    EXPECT_EQ(View->ContactList()->DisplayedCount(), 4u);
}

TEST_F(ContactListScreen, WithoutAFullNameTheFirstInviteAsksAndCancellingSendsNothing)
{
    View->OpenGameInvite(Row(static_cast<std::size_t>(RowOf("Bo Sms"))));
    Step(3);
    auto* dialog = View->FullNameInput();
    ASSERT_NE(dialog, nullptr);
    // Cancelling drops the waiting invitation as well: no referral is sent, no composer opens and
    // the blocker is not left up.
    dialog->Cancel();
    Step(6);
    EXPECT_EQ(View->FullNameInput(), nullptr);
    EXPECT_TRUE(Social.InviteContactCalls.empty());
    EXPECT_TRUE(Phone.SentSms.empty());
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactListScreen, ASmsContactIsInvitedToItsOneNumberOnceTheNameIsSet)
{
    View->OpenGameInvite(Row(static_cast<std::size_t>(RowOf("Bo Sms"))));
    Step(3);
    auto* dialog = View->FullNameInput();
    ASSERT_NE(dialog, nullptr);
    dialog->GetFields().NameInputField.Get()->SetText("Road \xf0\x9f\x98\x80Player"); // the emoji goes
    EXPECT_EQ(dialog->GetFields().NameInputField.Get()->GetText(), "Road Player");
    // Submitting saves the name and then continues the invitation that was waiting for it, with no
    // second tap on the row.
    dialog->OnSubmit();
    Step(10);
    EXPECT_EQ(View->FullName(), "Road Player");
    ASSERT_EQ(Social.InviteContactCalls.size(), 1u);
    EXPECT_EQ(Social.InviteContactCalls[0].ContactInfo, "+15550002");
    // The name entered a moment ago must already be in this first referral.
    EXPECT_EQ(Social.InviteContactCalls[0].SenderName, "Road Player");
    ASSERT_EQ(Phone.SentSms.size(), 1u);
    EXPECT_EQ(Phone.SentSms[0].first, "+15550002");
    EXPECT_EQ(BlockCount(), 0);

    // The name is known now: a second invitation does not ask again.
    View->OpenGameInvite(Row(static_cast<std::size_t>(RowOf("Cy Mail"))));
    Step(3);
    EXPECT_EQ(View->FullNameInput(), nullptr);
    EXPECT_NE(View->EmailInvite(), nullptr);
}

TEST_F(ContactListScreen, AnEmailInviteUnderASearchNamesTheContactAndMarksTheRow)
{
    View->OpenGameInvite(Row(static_cast<std::size_t>(RowOf("Bo Sms")))); // an SMS first, which sets the name
    Step(3);
    View->FullNameInput()->GetFields().NameInputField.Get()->SetText("Road Player");
    View->FullNameInput()->OnSubmit();
    Step(10);
    auto* input = View->GetFields().InputField.Get();
    // The case is ignored, so "mail" matches the name Cy Mail. No address contains the word, which
    // leaves one row.
    input->SetText("mail");
    ASSERT_EQ(View->ContactList()->DisplayedCount(), 1u);
    // Index 0 now means the first row under the search, which is Cy and not Ann. The greeting
    // below shows that the dialog was opened for the right contact.
    View->OpenGameInvite(Row(0));
    Step(3);
    auto* email = View->EmailInvite();
    ASSERT_NE(email, nullptr);
    EXPECT_NE(email->GetFields().MessageBodyText.Get()->GetText().find("Hi Cy Mail,"), std::string::npos);
    email->OnClickSendInvite();
    Step(10);
    ASSERT_NE(View->SentInviteMessage(), nullptr);
    EXPECT_EQ(View->SentInviteMessage()->GetFields().MessageText.Get()->GetText()->GetText(),
              "Your invite to Cy Mail is on its way.");
    // The sent invitation marks the contact while the list is still filtered, so the same index
    // finds it.
    EXPECT_TRUE(Row(0).IsInvited);
    EXPECT_EQ(View->ContactList()->DisplayedCount(), 1u); // the search stays
    EXPECT_EQ(input->GetText(), "mail");
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactListScreen, SeveralWaysOpenTheSelectDialogNumbersFirstTheFirstOn)
{
    View->OpenGameInvite(Row(static_cast<std::size_t>(RowOf("Di Many"))));
    Step(3);
    auto* select = View->SelectContactMethod();
    ASSERT_NE(select, nullptr);
    const auto cells = select->Cells();
    // Di's two numbers and one address make three cells. The numbers come first in the phone's
    // order, then the address.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->ContactMethodValue(), "+15550004");
    EXPECT_EQ(cells[0]->ContactMethod(), ContactMethod::Sms);
    EXPECT_EQ(cells[1]->ContactMethodValue(), "+15550005");
    EXPECT_EQ(cells[2]->ContactMethodValue(), "di@x.org");
    EXPECT_EQ(cells[2]->ContactMethod(), ContactMethod::Email);
    // The first cell is selected from the start, so there is a choice to submit without touching
    // anything.
    EXPECT_TRUE(cells[0]->IsSelected());
    EXPECT_FALSE(cells[1]->IsSelected());
    // Separators stand between cells, so the last one hides its own.
    EXPECT_FALSE(cells[2]->GetFields().BottomSeparator->ActiveSelf());
    EXPECT_TRUE(cells[0]->GetFields().BottomSeparator->ActiveSelf());
    // Picks a cell other than the preselected one before submitting, so the choice has to change
    // first.
    cells[2]->Select();
    select->SubmitSelectedContactMethod();
    Step(8);
    EXPECT_EQ(View->SelectContactMethod(), nullptr);
    EXPECT_NE(View->FullNameInput(), nullptr); // the chosen address goes on to the name gate
}

TEST_F(ContactListScreen, TheDialogsSizeTheirPanelsWithAHeightController)
{
    // Each dialog rebuilds its height once its texts are set: the controller sits on its panel.
    const auto onPanel = [](const auto* dialog)
    {
        // A missing dialog or an unset field gives false, so the test reports a failed check
        // instead of reading through null.
        const auto* height = dialog != nullptr ? dialog->GetFields().DynamicHeightController.Get() : nullptr;
        return height != nullptr && height->Owner().Name() == "Panel";
    };
    // The six dialogs are created straight from their templates and never opened, so what is
    // checked is how the templates are wired.
    auto* select = Internal::ContactListTemplates::SelectContactMethod()
                       ->Instantiate(*Runtime, &Modals->GetTransform())
                       .GetComponent<Internal::SelectContactMethodGuiController>();
    auto* email = Internal::ContactListTemplates::EmailInvite()
                      ->Instantiate(*Runtime, &Modals->GetTransform())
                      .GetComponent<Internal::SendContactEmailInviteGuiController>();
    auto* name = Internal::ContactListTemplates::FullNameInput()
                     ->Instantiate(*Runtime, &Modals->GetTransform())
                     .GetComponent<Internal::FullNameInputGuiController>();
    auto* confirm = Internal::AbiScreenTemplates::ConfirmModal()
                        ->Instantiate(*Runtime, &Modals->GetTransform())
                        .GetComponent<Internal::ConfirmModalController>();
    auto* message = Internal::AbiScreenTemplates::MessageModal()
                        ->Instantiate(*Runtime, &Modals->GetTransform())
                        .GetComponent<Internal::MessageModalController>();
    auto* discoverability = Internal::AbiScreenTemplates::DiscoverabilityOnboardingStep()
                                ->Instantiate(*Runtime, &Modals->GetTransform())
                                .GetComponent<Internal::DiscoverabilityOnboardingStep>();
    EXPECT_TRUE(onPanel(select));
    EXPECT_TRUE(onPanel(email));
    EXPECT_TRUE(onPanel(name));
    EXPECT_TRUE(onPanel(confirm));
    EXPECT_TRUE(onPanel(message));
    EXPECT_TRUE(onPanel(discoverability));
}

TEST_F(ContactListScreen, AScreenClosedWhileItLoadsLowersItsBlocker)
{
    // Holding the contacts back keeps the second screen in its loading state. View cannot serve
    // here because it has finished loading in SetUp.
    Phone.HoldContacts = true;
    auto& object = Internal::ContactListTemplates::ContactList()->Instantiate(*Runtime, &Root->GetTransform());
    auto* second = object.GetComponent<Screen>();
    second->Initialize(Locator, &Modals->GetTransform(), nullptr, {}, "", "");
    second->Open();
    Step(6);
    // The first screen's blocker is already down, so this one belongs to the screen that is
    // loading.
    EXPECT_EQ(BlockCount(), 1);
    Runtime->Destroy(object);
    Step();
    EXPECT_EQ(BlockCount(), 0);
    // The contacts arrive after their screen has gone. The count must stay at zero, neither raised
    // again nor lowered twice.
    Phone.ReleaseContacts();
    Step(4);
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(ContactListScreen, TheSettingsOpenOnceAndANameSavedThereIsTheListsName)
{
    Pelvo.Account.Ready = AccountWith({{"c1", "***0143"}});
    View->OpenSettings();
    Step(10);
    auto* settings = View->Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsShown());
    View->OpenSettings(); // one at a time
    EXPECT_EQ(View->Settings(), settings);
    auto* name = settings->GetFields().EditNameSettingWidget.Get();
    ASSERT_NE(name, nullptr);
    // The settings have a name dialog of their own, separate from the one the list opens before an
    // invitation.
    name->OpenFullNameInputModal();
    Step(5);
    ASSERT_NE(name->FullNameInput(), nullptr);
    name->FullNameInput()->GetFields().NameInputField.Get()->SetText("Ari Tan");
    name->FullNameInput()->OnSubmit();
    Step(10);
    // The list takes over the saved name while the settings are still open, without loading again.
    EXPECT_EQ(View->FullName(), "Ari Tan");
    settings->Close();
    Step(10);
    EXPECT_EQ(View->Settings(), nullptr); // destroyed after its close
    EXPECT_EQ(BlockCount(), 0);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
