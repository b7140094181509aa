/*
 * Checks the contact list on two levels: the cell data that turns one contact into shown texts,
 * search matches and an invite action, and the scroller that serves such rows through reused
 * views. The first group builds the cell data straight from a contact, with callbacks that record
 * contact ids in the fixture's two invite lists. The list tests start from forty contacts in a 600
 * pixel view and read results from the row views, the scroller and the list's position. Both
 * levels record into the same two lists, so a test can tell a friend request from a game
 * invitation. The log is captured as well, to prove which ids it names and which it must not.
 */
#include "contacts/common/InvariantCase.h"
#include "contacts/import/InvitableContactCellData.h"
#include "contacts/import/tests/ContactListTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::InvariantCase;
using Internal::InvitableContactCellData;

constexpr const char* kArabicName = "\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa9"; // "سارة"
// Several emoji held together by joiners count as one grapheme, so a badge letter cut by bytes or
// by code points would break this name.
constexpr const char* kFamily =
    "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"; // ZWJ family

// Builds cell data without a list or a view, so a failure here points to the data's own rules and
// not to scrolling or drawing.
class ContactRows : public ContactListScene
{
protected:
    // The lambdas capture the fixture, so the returned data must not outlive the test that made
    // it.
    [[nodiscard]] InvitableContactCellData Data(InvitableContact contact)
    {
        // The cell data takes the game invitation callback first and the friend request second,
        // the reverse of the order in which MakeScroller hands them to the scroller. Swapping them
        // would still compile, since both have the same signature.
        return InvitableContactCellData(
            std::move(contact), [this](const InvitableContact& c) { GameInvites.push_back(c.ContactId); },
            [this](const InvitableContact& c) { FriendInvites.push_back(c.ContactId); }, Texts);
    }
};

TEST_F(ContactRows, TheShownNameLosesCharactersBeyondThePlaneAndRightToLeftNamesAreShaped)
{
    // Only the emoji is dropped. The spaces on both sides of it stay, which is why two remain
    // between the words: blanks inside a name are not collapsed.
    EXPECT_EQ(Data(Contact("a", "Ann \xf0\x9f\x98\x80 Lee", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+1"}))
                  .DisplayName(),
              "Ann  Lee");
    EXPECT_EQ(Data(Contact("b", "\xf0\x9f\x98\x80\xf0\x9f\x8e\x89", ContactType::NotGamePlayer, ContactMethod::Sms, {},
                           {"+1"}))
                  .DisplayName(),
              ""); // emoji only: an empty name
    const auto arabic = Data(Contact("c", kArabicName, ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+1"}));
    // The shaped text is not spelled out here. The test asks only that it differs from the raw
    // name and is not empty.
    EXPECT_NE(arabic.DisplayName(), kArabicName);
    EXPECT_FALSE(arabic.DisplayName().empty());
    // Comparing addresses shows that both calls return the same stored string, so the shaping is
    // not repeated on each read.
    EXPECT_EQ(&arabic.DisplayName(), &arabic.DisplayName()); // made once and kept
}

// Names as address books hand them over: the row shows no blank at either end, never a control, and its badge the
// first letter that is not a blank.
struct ShownNameCase
{
    const char* Label;
    const char* Name;
    const char* Shown;
    // A whole grapheme taken from the raw name, not from the shown one, so it can be an emoji that
    // the shown name no longer holds.
    const char* Letter;
};

class ContactRowNames : public ContactRows, public testing::WithParamInterface<ShownNameCase>
{
};

TEST_P(ContactRowNames, TheRowShowsTheNameWithoutBlanksAtItsEndsAndTheBadgeItsFirstLetter)
{
    const auto data = Data(Contact("a", GetParam().Name, ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+1"}));
    EXPECT_EQ(data.DisplayName(), GetParam().Shown);
    EXPECT_EQ(data.ContactLetter(), GetParam().Letter);
}

// A control inside a name turns into one space each: the tab in "Ben\tNg" gives one, the carriage
// return and line feed before "Jr" give two. At the ends, blanks and controls vanish altogether,
// and a name made of nothing else yields an empty name and an empty letter.
INSTANTIATE_TEST_SUITE_P(
    Names, ContactRowNames,
    testing::Values(ShownNameCase{"Plain", "Hana Sato", "Hana Sato", "H"},
                    // The emoji goes and takes its space with it; the letter is still the raw name's first.
                    ShownNameCase{"EmojiFirst", "\xf0\x9f\x8c\xb8 Hana Sato", "Hana Sato", "\xf0\x9f\x8c\xb8"},
                    ShownNameCase{"EmojiLast", "Leo Park \xf0\x9f\x8e\xae", "Leo Park", "L"},
                    ShownNameCase{"LeadingAndTrailingSpaces", "   ada lovelace  ", "ada lovelace", "a"},
                    ShownNameCase{"NoBreakAndWideSpaces", "\xc2\xa0\xe3\x80\x80Mia\xe2\x80\x8b", "Mia", "M"},
                    ShownNameCase{"OnlySpaces", "    ", "", ""},
                    ShownNameCase{"OnlyControls", "\t\r\n\x01\x7f", "", ""},
                    ShownNameCase{"ControlsInside", "Ben\tNg\r\nJr", "Ben Ng  Jr", "B"},
                    ShownNameCase{"BlanksAroundAnEmoji", " \xf0\x9f\x98\x80 ", "", "\xf0\x9f\x98\x80"},
                    ShownNameCase{"Empty", "", "", ""}),
    [](const testing::TestParamInfo<ShownNameCase>& info) { return std::string(info.param.Label); });

TEST_F(ContactRows, TheContactMethodShowsTheFirstEntryOrTheSeveralLabel)
{
    EXPECT_EQ(Data(Contact("a", "A", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+15550001", "+15550002"}))
                  .DisplayContactMethod(),
              "+15550001");
    EXPECT_EQ(
        Data(Contact("b", "B", ContactType::NotGamePlayer, ContactMethod::Email, {"b@x.org"})).DisplayContactMethod(),
        "b@x.org");
    // One address and one number are enough for the label; neither entry is shown, because the
    // method decides and not the length of the lists.
    EXPECT_EQ(Data(Contact("c", "C", ContactType::NotGamePlayer, ContactMethod::Multiple, {"c@x.org"}, {"+1"}))
                  .DisplayContactMethod(),
              "Several ways to reach");
    // An unset method gives an empty text.
    EXPECT_EQ(Data(Contact("d", "D", ContactType::NotGamePlayer, ContactMethod::Unset)).DisplayContactMethod(), "");
}

TEST_F(ContactRows, AMethodWithoutItsEntryIsReportedByAHashOfTheIdNeverTheIdItself)
{
    ClearLog();
    // The contact's id is itself a phone number here, and an address in the next call, so writing
    // the id to the log would disclose how to reach the person.
    EXPECT_EQ(Data(Contact("+15550199", "A", ContactType::NotGamePlayer, ContactMethod::Sms)).DisplayContactMethod(),
              "");
    EXPECT_EQ(Data(Contact("who@x.org", "B", ContactType::NotGamePlayer, ContactMethod::Email)).DisplayContactMethod(),
              "");
    EXPECT_EQ(Logged("has contact method SMS but no phone"), 1);
    EXPECT_EQ(Logged("has contact method email but no emails"), 1);
    // The hash has to be there, so that a reader of the log can still match the line to a contact,
    // while the two checks below demand that the raw ids are absent.
    EXPECT_EQ(Logged(ShortHashForLog("+15550199")), 1);
    EXPECT_EQ(Logged("+15550199"), 0);
    EXPECT_EQ(Logged("who@x.org"), 0);
}

TEST_F(ContactRows, TheInviteTextFollowsTheKindAndTheInvitedState)
{
    struct Case
    {
        ContactType Type;
        bool Invited;
        std::string Text;
    };
    // Players of the calling game get the friend wording and the two other kinds share the
    // invitation wording. An unset type has no text at all.
    const std::vector<Case> cases = {
        {ContactType::NotGamePlayer, false, "INVITE"},
        {ContactType::NotGamePlayer, true, "INVITED"},
        {ContactType::OtherGamePlayer, false, "INVITE"},
        {ContactType::OtherGamePlayer, true, "INVITED"},
        {ContactType::CallingGamePlayer, false, "ADD FRIEND"},
        {ContactType::CallingGamePlayer, true, "REQUEST SENT"},
        {ContactType::Unset, false, ""},
    };
    for (const auto& c : cases)
    {
        auto data = Data(Contact("id", "N", c.Type, ContactMethod::Sms, {}, {"+1"}));
        // The text is read after the mark, so it must follow the current state and not one fixed
        // at construction.
        if (c.Invited)
            data.MarkInvited();
        EXPECT_EQ(data.InviteText(), c.Text) << static_cast<int>(c.Type) << " invited " << c.Invited;
    }
}

TEST_F(ContactRows, TheButtonSendsPlayersOfThisGameAFriendRequestAndEverybodyElseAGameInvitation)
{
    // OnClickInvite returns the action and the second pair of parentheses runs it. The temporary
    // cell data lives until the end of the statement, so the action runs while its data still
    // exists.
    Data(Contact("this", "A", ContactType::CallingGamePlayer, ContactMethod::Sms, {}, {"+1"})).OnClickInvite()();
    Data(Contact("other", "B", ContactType::OtherGamePlayer, ContactMethod::Sms, {}, {"+1"})).OnClickInvite()();
    Data(Contact("none", "C", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+1"})).OnClickInvite()();
    ClearLog();
    // An unset type reaches neither callback: both lists below stay without "unset", and the log
    // line is the only trace of the click.
    Data(Contact("unset", "D", ContactType::Unset, ContactMethod::Sms, {}, {"+1"})).OnClickInvite()();
    EXPECT_EQ(FriendInvites, (std::vector<std::string>{"this"}));
    EXPECT_EQ(GameInvites, (std::vector<std::string>{"other", "none"}));
    EXPECT_EQ(Logged("Unexpected contact type 0"), 1);
}

TEST_F(ContactRows, TheSearchLooksIntoNameAddressesAndNumbersIgnoringCase)
{
    const auto data = Data(Contact("id", "Ann Lee", ContactType::NotGamePlayer, ContactMethod::Multiple,
                                   {"Sunny.Day@Example.com"}, {"+64 21 555 0199"}));
    struct Case
    {
        const char* Search;
        bool Matches;
    };
    // An empty search matches everything. "555 01" is found because the number is searched as
    // written, spaces included, and "5550" fails for the same reason. "Anne" fails because the
    // whole term must occur, not just its beginning.
    for (const Case c :
         {Case{"", true}, Case{"ann", true}, Case{"LEE", true}, Case{"sunny.d", true}, Case{"EXAMPLE.COM", true},
          Case{"555 01", true}, Case{"0199", true}, Case{"Anne", false}, Case{"5550", false}})
        EXPECT_EQ(data.MatchesSearchString(c.Search), c.Matches) << c.Search;
    // Beyond ASCII: the runtime's ordinal rule maps each unit to its upper case.
    const auto greek = Data(
        Contact("g", "\xce\xb1\xce\xb2\xce\xb3", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+1"})); // "αβγ"
    EXPECT_TRUE(greek.MatchesSearchString("\xce\x92"));                                                        // "Β"
}

TEST(InvariantCaseTest, UpperCaseIsTheInvariantCulturesAndAFoldedSearchAllocatesNothing)
{
    // The literal is split because a hex escape takes every hex digit that follows, and "e" is
    // one. The result is a letter longer than the input, so upper-casing cannot assume that the
    // length stays the same.
    EXPECT_EQ(InvariantCase::ToUpper("stra\xc3\x9f"
                                     "e"),
              "STRASSE");
    EXPECT_EQ(InvariantCase::ToUpper("invite"), "INVITE");
    EXPECT_EQ(InvariantCase::ToUpper(""), "");
    EXPECT_TRUE(InvariantCase::ContainsOrdinalIgnoreCase("Hello", "hELL"));
    EXPECT_FALSE(InvariantCase::ContainsOrdinalIgnoreCase("Hello", "help"));
    // Takes UTF-16 text that is already in upper case; an empty term is contained in any text.
    EXPECT_TRUE(InvariantCase::ContainsFolded(u"ABC", u""));
    // A character beyond the plane keeps its units and matches itself.
    EXPECT_TRUE(InvariantCase::ContainsOrdinalIgnoreCase("a\xf0\x9f\x98\x80"
                                                         "b",
                                                         "\xf0\x9f\x98\x80"
                                                         "B"));
}

class ContactListRows : public ContactRows
{
protected:
    // The base set-up comes first because MakeScroller needs its runtime, root and locator. The
    // contacts are handed over last, once the scroller has its callbacks. The first five are
    // players of the calling game, the rest are not players.
    void SetUp() override
    {
        ContactRows::SetUp();
        for (int i = 0; i < 40; ++i)
            Contacts.push_back(Contact("id" + std::to_string(i), "Person " + std::to_string(i),
                                       i < 5 ? ContactType::CallingGamePlayer : ContactType::NotGamePlayer,
                                       ContactMethod::Email, {"p" + std::to_string(i) + "@x.org"}));
        Scroller = &MakeScroller();
        Scroller->SetInvitableContacts(Contacts);
    }
    std::vector<InvitableContact> Contacts;
    // Points to a component on the list's object and does not own it; it must not be used once the
    // component has been destroyed.
    Internal::ContactListScroller* Scroller = nullptr;
};

TEST_F(ContactListRows, RowsAreServedFromReusedViewsAtTheTemplatesHeight)
{
    // The height comes from the row template, whose root is 120 pixels high.
    EXPECT_FLOAT_EQ(Scroller->CellViewHeight(), 120);
    EXPECT_EQ(List->NumberOfCells(), 40);
    EXPECT_EQ(List->ActiveCellViews().size(), 6u); // 600 / 120 rows, and the one touching the end
    ASSERT_NE(RowView(0), nullptr);
    EXPECT_EQ(RowView(0)->Owner().Name(), "Cell 0");
    EXPECT_EQ(RowView(0)->GetFields().NameText.Get()->GetText(), "Person 0");
    const int made = Row->Instances();
    // Scrolls down to 19 * 150 = 2850, where row 23 is the first in view (2850 / 120 = 23.75) and
    // row 28 the last. Without reuse, more than twenty further rows would have to be instantiated
    // on the way.
    for (int i = 0; i < 20; ++i)
        List->SetScrollPosition(static_cast<float>(i) * 150);
    EXPECT_LE(Row->Instances(), made + 2); // one more made to measure, and at most one for a partial row
    auto* view = RowView(static_cast<int>(List->ScrollPosition() / 120));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFields().NameText.Get()->GetText(),
              "Person " + std::to_string(static_cast<int>(List->ScrollPosition() / 120)));
}

TEST_F(ContactListRows, ASearchFiltersInOrderAndGoesBackToTheTop)
{
    // Starts far down so that the return to the top is visible. The eleven hits are 1320 pixels
    // high, so merely clamping the position to the shorter list would leave 720, not 0.
    List->SetScrollPosition(1000);
    Scroller->SearchContacts("person 1", true);
    // "Person 1" and "Person 10" .. "Person 19"
    ASSERT_EQ(Scroller->DisplayedCount(), 11u);
    EXPECT_EQ(Scroller->Displayed(0).GetInvitableContact().ContactId, "id1");
    EXPECT_EQ(Scroller->Displayed(10).GetInvitableContact().ContactId, "id19");
    EXPECT_EQ(List->ScrollPosition(), 0);
    // No name holds this text, so the single hit proves that the filter reads the addresses too,
    // without regard to case.
    Scroller->SearchContacts("P33@X", true); // an address
    ASSERT_EQ(Scroller->DisplayedCount(), 1u);
    EXPECT_EQ(Scroller->Displayed(0).GetInvitableContact().ContactId, "id33");
    Scroller->SearchContacts("", true);
    EXPECT_EQ(Scroller->DisplayedCount(), 40u);
}

TEST_F(ContactListRows, AnInvitedContactUnderASearchTurnsInvitedAndTheListStaysWhereItWas)
{
    Scroller->SearchContacts("person 1", true); // 11 rows of 120 in a 600 view
    // The hits leave 1320 - 600 = 720 pixels to scroll, so 300 lies partway, at neither end, and a
    // jump to the top or the bottom would show.
    List->SetScrollPosition(300);
    const float normalized = List->NormalizedScrollPosition();
    ClearLog();
    Scroller->HandleInvitedContactWithId("id12", "person 1");
    EXPECT_FLOAT_EQ(List->NormalizedScrollPosition(), normalized);
    EXPECT_EQ(Scroller->DisplayedCount(), 11u);
    // The hits are persons 1, 10, 11 and 12 in that order, which puts "id12" at index 3. At
    // position 300 that row spans 360 to 480 and is in view, so it has a view to inspect.
    auto* view = RowView(3); // "Person 12"
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetFields().InvitedParent->ActiveSelf());
    EXPECT_FALSE(view->GetFields().InviteParent->ActiveSelf());
    EXPECT_EQ(view->GetFields().InvitedText.Get()->GetText(), "INVITED");
    EXPECT_TRUE(Scroller->Displayed(3).GetInvitableContact().IsInvited);
    EXPECT_EQ(Logged("Updated contact with id " + ShortHashForLog("id12")), 1);
    EXPECT_EQ(Logged("id12"), 0); // the verbose line names a hash
}

TEST_F(ContactListRows, BadgesLetterAndDotFollowTheContact)
{
    std::vector<InvitableContact> contacts = {
        Contact("a", "Anna", ContactType::CallingGamePlayer, ContactMethod::Sms, {}, {"+1"}),
        Contact("b", "Bo", ContactType::OtherGamePlayer, ContactMethod::Sms, {}, {"+2"}),
        Contact("c", std::string(kFamily) + " Family", ContactType::NotGamePlayer, ContactMethod::Sms, {}, {"+3"}),
    };
    contacts[0].IsNewlySignedUp = true;
    // Replaces the forty contacts of the set-up, so the row indexes below refer to these three.
    Scroller->SetInvitableContacts(contacts);
    const auto& thisGame = RowView(0)->GetFields();
    EXPECT_TRUE(thisGame.InGameImage->ActiveSelf());
    EXPECT_FALSE(thisGame.CorvanePlayerImage->ActiveSelf());
    EXPECT_FALSE(thisGame.NotPlayerImage->ActiveSelf());
    EXPECT_TRUE(thisGame.NewPlayerDot->ActiveSelf());
    EXPECT_EQ(thisGame.InviteText.Get()->GetText(), "ADD FRIEND");

    const auto& otherGame = RowView(1)->GetFields();
    EXPECT_TRUE(otherGame.CorvanePlayerImage->ActiveSelf());
    EXPECT_FALSE(otherGame.InGameImage->ActiveSelf());
    EXPECT_FALSE(otherGame.NewPlayerDot->ActiveSelf());
    EXPECT_EQ(otherGame.InviteText.Get()->GetText(), "INVITE"); // the not-player texts

    const auto& none = RowView(2)->GetFields();
    EXPECT_TRUE(none.NotPlayerImage->ActiveSelf());
    EXPECT_FALSE(none.InGameImage->ActiveSelf());
    EXPECT_FALSE(none.CorvanePlayerImage->ActiveSelf());
    EXPECT_EQ(none.ContactLetterText.Get()->GetText(), kFamily); // the first grapheme of the raw name
    EXPECT_EQ(none.NameText.Get()->GetText(), "Family");         // the emoji's joiners and space go with it

    // The click passes from the view through its data to the callbacks that MakeScroller
    // registered, so this also checks that the scroller wires the two kinds of invitation the
    // right way round.
    RowView(0)->OnClickInvite();
    RowView(1)->OnClickInvite();
    EXPECT_EQ(FriendInvites, (std::vector<std::string>{"a"}));
    EXPECT_EQ(GameInvites, (std::vector<std::string>{"b"}));
}

TEST_F(ContactListRows, AScrollerThatGoesTakesItselfOffTheList)
{
    Runtime->Destroy(*Scroller);
    Step();
    // The list outlives its scroller here. With the delegate cleared, a reload finds no rows
    // instead of calling into a destroyed component.
    EXPECT_EQ(List->Delegate(), nullptr);
    List->ReloadData();
    EXPECT_EQ(List->NumberOfCells(), 0);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
