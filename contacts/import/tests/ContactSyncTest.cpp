/*
 * Exercises contact syncing from device list to invite list by playing both ends of it: the test
 * sets the device's contacts, starts a sync, then answers or fails the recorded upload pages by
 * hand. Start returns a shared outcome that the promise callbacks fill in, so a test can look at
 * the state between two replies. The later groups call the filter, the id choice, the mapping of
 * server entries to invitable contacts and the list order directly, with no sync running. Some
 * results depend on the UI culture, a setting that outlives a single test, so those tests set it
 * themselves.
 */
#include "contacts/common/CultureInfo.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/SyncContactHelperService.h"
#include "contacts/import/tests/ContactImportTestKit.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

using namespace Testing;
using Result = P::SyncContactListResponse::Types::Result;
using ContactPlayer = SyncContactHelperService::ContactPlayer;
using ContactStatus = ContactPlayer::Types::ContactStatus;

class ContactSync : public ContactScene
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the helper is built from its Runtime and Locator. The
        // clock is a lambda that reads NowMs at each call, so the stored time is predictable.
        ContactScene::SetUp();
        Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
        Helper = std::make_unique<SyncContactHelperService>(Runtime->Prefs(), [this] { return NowMs; });
        Helper->Initialize(Locator);
    }
    void TearDown() override
    {
        // The helper goes before the scene it was built on, the reverse of SetUp. A test may
        // already have reset it; a second reset does nothing.
        Helper.reset();
        Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
        ContactScene::TearDown();
    }

    // Done without Succeeded means the sync failed, and neither flag set means it is still
    // waiting. Keeping the two apart lets a test prove that a sync has not settled yet.
    struct Outcome
    {
        bool Done = false;
        bool Succeeded = false;
        std::vector<InvitableContact> Contacts;
        ExceptionPtr Error;
    };
    std::shared_ptr<Outcome> Start()
    {
        // The callbacks hold the outcome by shared pointer because they can run long after this
        // function has returned, even after the helper is gone. They can also run before it
        // returns, as when no contact survives the filter.
        auto outcome = std::make_shared<Outcome>();
        Helper->SyncContactList()
            .OnSucceeded(
                [outcome](const std::vector<InvitableContact>& contacts)
                {
                    outcome->Done = outcome->Succeeded = true;
                    outcome->Contacts = contacts;
                })
            .OnFailed(
                [outcome](const ExceptionPtr& e)
                {
                    outcome->Done = true;
                    outcome->Error = e;
                })
            .Dispose();
        return outcome;
    }
    [[nodiscard]] std::string StoredSyncTime() const
    {
        // An empty string stands for "no time was ever written", which is how the failure tests
        // check that an unsuccessful sync leaves the preference alone.
        return Runtime->Prefs().GetString(SyncContactHelperService::LastSyncTimeKey, "");
    }
    static std::vector<std::size_t> PageSizes(const PagedSocialService& social)
    {
        std::vector<std::size_t> sizes;
        for (const auto& page : social.Pages)
            sizes.push_back(page.Contacts.size());
        return sizes;
    }

    // Milliseconds, stored by the helper as plain decimal text: this value is read back as
    // "1700000000000".
    std::int64_t NowMs = 1'700'000'000'000;
    std::unique_ptr<SyncContactHelperService> Helper;
};

// With pages of 20, 45 contacts make 20 + 20 + 5. All three pages are out before any reply, and
// the sync settles only once they are answered.
TEST_F(ContactSync, FortyFiveContactsGoInThreePagesOfOneBatch)
{
    Native.Contacts = NumberedContacts(45);
    const auto outcome = Start();
    EXPECT_EQ(PageSizes(Social), (std::vector<std::size_t>{20, 20, 5}));
    EXPECT_EQ(Social.Pages[0].CountryCode, "US");
    EXPECT_FALSE(outcome->Done);
    Social.AnswerAll();
    ASSERT_TRUE(outcome->Succeeded);
    EXPECT_EQ(outcome->Contacts.size(), 45u);
    EXPECT_EQ(Helper->LastReport().Pages, 3u);
    EXPECT_EQ(Helper->LastReport().Batches, 1u);
    EXPECT_EQ(StoredSyncTime(), "1700000000000");
}

// 250 contacts make 13 pages: ten full ones (200 contacts) in the first batch, then 20 + 20 + 10
// in the second. Nine replies must not release the second batch; the tenth does.
TEST_F(ContactSync, SecondBatchStartsOnlyAfterTheFirstBatchsTenReplies)
{
    Native.Contacts = NumberedContacts(250);
    const auto outcome = Start();
    ASSERT_EQ(Social.Pages.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i)
        Social.AnswerPage(i);
    EXPECT_EQ(Social.Pages.size(), 10u) << "the batch waits for its last page";
    Social.AnswerPage(9);
    ASSERT_EQ(Social.Pages.size(), 13u);
    EXPECT_EQ(PageSizes(Social).back(), 10u);
    Social.AnswerAll();
    ASSERT_TRUE(outcome->Succeeded);
    EXPECT_EQ(outcome->Contacts.size(), 250u);
    EXPECT_EQ(Helper->LastReport().Batches, 2u);
}

// Replies come back as pages 2, 0, 1, yet the result must run from "Contact 0" to "Contact 44".
// Results therefore have to be joined by page position, not by arrival.
TEST_F(ContactSync, RepliesArrivingOutOfOrderKeepTheUploadOrder)
{
    Native.Contacts = NumberedContacts(45);
    const auto outcome = Start();
    Social.AnswerPage(2);
    Social.AnswerPage(0);
    Social.AnswerPage(1);
    ASSERT_TRUE(outcome->Succeeded);
    ASSERT_EQ(outcome->Contacts.size(), 45u);
    for (std::size_t i = 0; i < 45; ++i)
        EXPECT_EQ(outcome->Contacts[i].Name, "Contact " + std::to_string(i));
}

// A page that fails outright passes its own error through unchanged, unlike a page that is
// answered with an error result. The other nine pages of the batch are still answered, to show
// that even then the remaining three pages are not sent.
TEST_F(ContactSync, AFailedPageStopsTheLaterBatchesAndWritesNoTime)
{
    Native.Contacts = NumberedContacts(250);
    const auto outcome = Start();
    Social.FailPage(3);
    // Page 3 has already been settled by the failure above, so the loop passes over it.
    for (std::size_t i = 0; i < 10; ++i)
        if (i != 3)
            Social.AnswerPage(i);
    ASSERT_TRUE(outcome->Done);
    EXPECT_FALSE(outcome->Succeeded);
    ASSERT_NE(outcome->Error, nullptr);
    EXPECT_STREQ(outcome->Error->what(), "page lost");
    EXPECT_EQ(Social.Pages.size(), 10u) << "no page of the second batch is sent";
    EXPECT_EQ(StoredSyncTime(), "");
}

// An error result inside a reply does not end the sync at once. The errors are gathered into one
// aggregate in page order: page 0 and page 2 give two inner exceptions, and page 1 adds none.
TEST_F(ContactSync, PagesReportingAnErrorFailTheSyncTogetherAtTheEnd)
{
    Native.Contacts = NumberedContacts(45);
    const auto outcome = Start();
    Social.AnswerPage(0, Result::ERROR_EXCEEDS_MAX_CONTACTS_PER_QUERY);
    Social.AnswerPage(1);
    Social.AnswerPage(2, Result::ERROR_UNKNOWN);
    ASSERT_TRUE(outcome->Done);
    ASSERT_FALSE(outcome->Succeeded);
    // The cast gives null if the error has another type, and the assertion below then stops the
    // test before the pointer is used.
    const auto* aggregate = dynamic_cast<const Promises::AggregateException*>(outcome->Error.get());
    ASSERT_NE(aggregate, nullptr);
    ASSERT_EQ(aggregate->InnerExceptions().size(), 2u);
    EXPECT_STREQ(aggregate->InnerExceptions()[0]->what(),
                 "Failed to sync contacts with result ERROR_EXCEEDS_MAX_CONTACTS_PER_QUERY");
    EXPECT_STREQ(aggregate->InnerExceptions()[1]->what(), "Failed to sync contacts with result ERROR_UNKNOWN");
    EXPECT_EQ(StoredSyncTime(), "");
}

// One contact has an address but no name, the other a name but no address, so both are dropped. An
// empty upload still counts as a completed sync, and its time is recorded.
TEST_F(ContactSync, NothingLeftAfterTheFilterSendsNothingAndSucceeds)
{
    Native.Contacts = {ContactInfo("", {"nameless@example.com"}, {}), ContactInfo("No Address", {}, {})};
    const auto outcome = Start();
    EXPECT_TRUE(Social.Pages.empty());
    ASSERT_TRUE(outcome->Succeeded);
    EXPECT_TRUE(outcome->Contacts.empty());
    EXPECT_EQ(StoredSyncTime(), "1700000000000");
}

// Three valid contacts are present, so the empty page list shows that the settings failure stopped
// the upload, not a lack of contacts.
TEST_F(ContactSync, SettingsOrContactListFailureFailsTheSync)
{
    Settings.Fails = true;
    Native.Contacts = NumberedContacts(3);
    const auto outcome = Start();
    ASSERT_TRUE(outcome->Done);
    EXPECT_FALSE(outcome->Succeeded);
    EXPECT_STREQ(outcome->Error->what(), "settings lost");
    EXPECT_TRUE(Social.Pages.empty());
}

// Both settings are replaced on their own, each with one log line naming the refused value and the
// default used. The page sizes of 20, 20 and 5 show that the default is really applied.
TEST_F(ContactSync, NonPositivePageSizeAndConcurrencyFallBackToTheDefaults)
{
    Settings.Settings.ContactListSyncPageSize = -5;
    Settings.Settings.MaxConcurrentRpcs = 0;
    Native.Contacts = NumberedContacts(45);
    const auto outcome = Start();
    EXPECT_EQ(PageSizes(Social), (std::vector<std::size_t>{20, 20, 5}));
    EXPECT_EQ(PlatformLines("contact page size -5 is not positive: using 20"), 1);
    EXPECT_EQ(PlatformLines("contact request concurrency 0 is not positive: using 10"), 1);
    Social.AnswerAll();
    EXPECT_TRUE(outcome->Succeeded);
}

// Ten of 13 pages are in flight when the helper is destroyed. Their replies must neither start the
// second batch nor leave the promise pending: the caller hears a cancellation.
TEST_F(ContactSync, AHelperThatGoesMidSyncSendsNoMoreAndFailsAsCancelled)
{
    Native.Contacts = NumberedContacts(250);
    const auto outcome = Start();
    Helper.reset();
    Social.AnswerAll();
    ASSERT_TRUE(outcome->Done);
    EXPECT_FALSE(outcome->Succeeded);
    EXPECT_TRUE(Promises::IsCancellation(outcome->Error));
    EXPECT_EQ(Social.Pages.size(), 10u);
}

// Here the helper goes even earlier, while the device list is still held back. The late list is
// dropped without an upload, and the promise still settles.
TEST_F(ContactSync, ContactListArrivingAfterTheHelperWentIsDropped)
{
    Native.HoldContacts = true;
    Native.Contacts = NumberedContacts(5);
    const auto outcome = Start();
    Helper.reset();
    Native.ReleaseContacts();
    ASSERT_TRUE(outcome->Done);
    EXPECT_TRUE(Promises::IsCancellation(outcome->Error));
    EXPECT_TRUE(Social.Pages.empty());
}

TEST(ContactFilter, KeepsTheFirstHolderOfAnIdAndDropsContactsWithoutNameOrAddress)
{
    const std::vector<ContactInfo> device = {
        ContactInfo("First", {"zed@example.com", "shared@example.com"}, {}),
        ContactInfo("", {"empty.name@example.com"}, {}),
        ContactInfo("Second", {"shared@example.com"}, {"+15550001"}),
        ContactInfo("Nothing", {}, {}),
        ContactInfo("Phone Only", {}, {"+15550002"}),
    };
    const auto kept = SyncContactHelperService::FilterContactList(device);
    ASSERT_EQ(kept.Size(), 2u);
    EXPECT_EQ(kept.InOrder()[0].Name, "First");
    EXPECT_EQ(kept.InOrder()[1].Name, "Phone Only");
    const auto protos = SyncContactHelperService::ToContactProtos(kept);
    ASSERT_EQ(protos.size(), 2u);
    EXPECT_EQ(protos[0].ContactId, "shared@example.com");
    EXPECT_EQ(protos[0].Email, (std::vector<std::string>{"zed@example.com", "shared@example.com"}));
    EXPECT_EQ(protos[1].ContactId, "+15550002");
    EXPECT_EQ(protos[1].PhoneNumber, (std::vector<std::string>{"+15550002"}));
}

struct MethodCase
{
    std::vector<std::string> Emails;
    std::vector<std::string> Phones;
    std::string Id;
    ContactMethod Method;
};

TEST(ContactInfoIds, IdIsTheSmallestEmailElseTheSmallestNumberAndTheMethodCountsEntries)
{
    const std::vector<MethodCase> cases = {
        {{}, {}, "", ContactMethod::Unset},
        {{"b@example.com"}, {}, "b@example.com", ContactMethod::Email},
        {{}, {"+2", "+1"}, "+1", ContactMethod::Multiple},
        {{}, {"+19"}, "+19", ContactMethod::Sms},
        {{"m@example.com", "a@example.com"}, {"+1"}, "a@example.com", ContactMethod::Multiple},
    };
    for (const auto& c : cases)
    {
        const ContactInfo contact("Name", c.Emails, c.Phones);
        EXPECT_EQ(contact.ContactId(), c.Id);
        EXPECT_EQ(contact.GetContactMethod(), c.Method);
    }
}

// A plain byte comparison would pick "zed" here, because "z" is 0x7A and "ö" starts with 0xC3. The
// expected id thus shows that a fixed collation is used, the same on every device language.
TEST(ContactInfoIds, TheIdDoesNotDependOnTheDeviceLanguage)
{
    // Swedish orders "ö" after "z"; the root collation puts it beside "o".
    const std::vector<std::string> emails = {"zed@example.com", "\xc3\xb6ra@example.com"};
    std::vector<std::string> ids;
    for (const char* culture : {"en-US", "sv-SE"})
    {
        Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName(culture));
        ids.push_back(ContactInfo("Name", emails, {}).ContactId());
    }
    // There is no fixture here to put the culture back, so the test does it before checking.
    Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
    EXPECT_EQ(ids[0], "\xc3\xb6ra@example.com");
    EXPECT_EQ(ids[1], ids[0]);
}

// Feeds hand-made server entries to the static mapping functions, together with the device
// contacts in Known, where the names and addresses of the results come from.
class Findings : public ContactScene
{
protected:
    static ContactPlayer Entry(const std::string& id, ContactStatus status = ContactStatus::UNSET)
    {
        ContactPlayer entry;
        entry.ContactId = id;
        entry.Status = status;
        return entry;
    }
    static void AddPlayer(ContactPlayer& entry, bool callingGame, bool newlySignedUp, bool self = false,
                          bool friendOf = false)
    {
        auto& player = entry.Player.emplace_back();
        player.IsCallingGamePlayer = callingGame;
        player.IsNewlySignedUpPlayer = newlySignedUp;
        player.IsSelf = self;
        player.IsFriend = friendOf;
    }
    // Passed through the real filter, so the ids are the ones a sync would use: Alice is known by
    // her email although she also has a number, Bob by his number.
    ContactMap Known = SyncContactHelperService::FilterContactList(
        {ContactInfo("Alice", {"alice@example.com"}, {"+15550001"}), ContactInfo("Bob", {}, {"+15550002"})});
};

TEST_F(Findings, NoPlayersMakeANonPlayerWithTheDeviceContactsFacts)
{
    const auto contact = SyncContactHelperService::GetInvitableContact(Entry("alice@example.com"), Known);
    ASSERT_TRUE(contact.has_value());
    EXPECT_EQ(contact->ContactType, ContactType::NotGamePlayer);
    EXPECT_EQ(contact->ContactMethod, ContactMethod::Multiple);
    EXPECT_EQ(contact->Name, "Alice");
    EXPECT_EQ(contact->PhoneNumbers, (std::vector<std::string>{"+15550001"}));
    EXPECT_FALSE(contact->IsInvited);
}

// The wanted player stands last, behind one of another game and one of this game that is not new.
// Taking the first match would lose the newly signed-up flag.
TEST_F(Findings, TheNewlySignedUpPlayerOfThisGameIsPreferred)
{
    auto entry = Entry("+15550002", ContactStatus::INVITED);
    AddPlayer(entry, false, false);
    AddPlayer(entry, true, false);
    AddPlayer(entry, true, true);
    const auto contact = SyncContactHelperService::GetInvitableContact(entry, Known);
    ASSERT_TRUE(contact.has_value());
    EXPECT_EQ(contact->ContactType, ContactType::CallingGamePlayer);
    EXPECT_TRUE(contact->IsNewlySignedUp);
    EXPECT_TRUE(contact->IsInvited);
    EXPECT_EQ(contact->ContactMethod, ContactMethod::Sms);
}

// The player is flagged as newly signed up, but for another game, so the flag must not reach the
// contact.
TEST_F(Findings, PlayersOfOtherGamesOnlyMakeAnOtherGamePlayer)
{
    auto entry = Entry("+15550002");
    AddPlayer(entry, false, true);
    const auto contact = SyncContactHelperService::GetInvitableContact(entry, Known);
    ASSERT_TRUE(contact.has_value());
    EXPECT_EQ(contact->ContactType, ContactType::OtherGamePlayer);
    EXPECT_FALSE(contact->IsNewlySignedUp);
}

// One friend among the players is enough to leave out the contact, even when a player before it is
// no friend. An id missing from Known is left out too, and is logged as a hash so that the address
// stays out of the log.
TEST_F(Findings, FriendsSelfRemovedAndUnknownIdsAreLeftOut)
{
    auto friendEntry = Entry("alice@example.com");
    AddPlayer(friendEntry, false, false);
    AddPlayer(friendEntry, true, false, false, true);
    auto selfEntry = Entry("alice@example.com");
    AddPlayer(selfEntry, true, false, true);
    EXPECT_FALSE(SyncContactHelperService::GetInvitableContact(friendEntry, Known).has_value());
    EXPECT_FALSE(SyncContactHelperService::GetInvitableContact(selfEntry, Known).has_value());
    EXPECT_FALSE(
        SyncContactHelperService::GetInvitableContact(Entry("alice@example.com", ContactStatus::REMOVED), Known)
            .has_value());
    EXPECT_FALSE(SyncContactHelperService::GetInvitableContact(Entry("stranger@example.com"), Known).has_value());
    EXPECT_EQ(PlatformLines("Server returned contact with unrecognized ID: " + ShortHashForLog("stranger@example.com")),
              1);
    EXPECT_EQ(PlatformLines("stranger@example.com"), 0) << "no address reaches the log";
}

// A status the enum does not name is read as "not invited" rather than refused. REMOVED also gives
// false, but with its own line, since callers are expected to sort out removed contacts first.
TEST_F(Findings, AnUnknownStatusCountsAsNotInvitedWithALine)
{
    auto entry = Entry("alice@example.com", static_cast<ContactStatus>(7));
    EXPECT_FALSE(SyncContactHelperService::IsContactInvited(entry));
    EXPECT_EQ(PlatformLines("Unrecognized contact status: 7"), 1);
    EXPECT_FALSE(SyncContactHelperService::IsContactInvited(Entry("x", ContactStatus::REMOVED)));
    EXPECT_EQ(PlatformLines("Should not be calling is contact invited if contact is removed."), 1);
}

// Type decides first, then the new sign-up, then the name: Zac comes before Bea because he is new,
// and Otto before Amy because playing another game outranks not playing.
TEST(InvitableContactOrder, PlayersOfThisGameThenOtherGamesThenTheRestNewlySignedUpFirstThenByName)
{
    Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
    auto make = [](std::string name, ContactType type, bool newly)
    {
        InvitableContact c;
        c.Name = std::move(name);
        c.ContactType = type;
        c.IsNewlySignedUp = newly;
        return c;
    };
    std::vector<InvitableContact> contacts = {
        make("zoe", ContactType::NotGamePlayer, false),     make("Amy", ContactType::NotGamePlayer, false),
        make("Otto", ContactType::OtherGamePlayer, false),  make("Yan", ContactType::CallingGamePlayer, false),
        make("Bea", ContactType::CallingGamePlayer, false), make("Zac", ContactType::CallingGamePlayer, true),
    };
    AddressBookImportGuiController::SortForList(contacts);
    std::vector<std::string> names;
    for (const auto& c : contacts)
        names.push_back(c.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zac", "Bea", "Yan", "Otto", "Amy", "zoe"}));
}

// Case is ignored but accents are not. Since the three Annas compare as equal, SortForList has to
// be stable: ids 2, 3, 4 must stay in that order, with Bert after them.
TEST(InvitableContactOrder, NamesThatDifferOnlyByCaseRankAlikeAndKeepTheServersOrder)
{
    Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
    auto make = [](std::string name, std::string id)
    {
        InvitableContact c;
        c.Name = std::move(name);
        c.ContactId = std::move(id);
        c.ContactType = ContactType::NotGamePlayer;
        return c;
    };
    EXPECT_EQ(make("ANNA", "1").CompareTo(make("anna", "2")), 0);
    EXPECT_LT(make("anna", "1").CompareTo(make("Bert", "2")), 0);
    EXPECT_GT(make("\xC3\x89mile", "1").CompareTo(make("emile", "2")), 0); // accents still order

    std::vector<InvitableContact> contacts = {make("Bert", "1"), make("ANNA", "2"), make("anna", "3"),
                                              make("Anna", "4")};
    AddressBookImportGuiController::SortForList(contacts);
    std::vector<std::string> ids;
    for (const auto& c : contacts)
        ids.push_back(c.ContactId);
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3", "4", "1"}));
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport
