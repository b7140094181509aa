// The friends screens against a friends manager that records its calls and a UI manager whose current screen the
// test sets; the manager's events are sent by the test as the manager would send them.

#include "boot/EnvironmentManager.h"
#include "boot/services/QRCodeManager.h"
#include "core/IEnvironment.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemManager.h"
#include "engine/Color32.h"
#include "engine/DeviceCameras.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "social/friends/AddFriendScreenController.h"
#include "social/friends/FriendSubController.h"
#include "social/friends/FriendsEvents.h"
#include "social/friends/FriendsListScreenController.h"
#include "social/friends/IFriendsManager.h"
#include "ui/controls/QRCodeScan.h"
#include "ui/controls/QRCodeScannerUIControl.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
using UI::Screens::Testing::Click;

// Answers the two getters from its own fields and only logs the other calls. An accept or a remove
// therefore leaves Friends as it was until the test edits the map itself.
class RecordingFriends final : public IFriendsManager
{
public:
    FriendsMap Friends;
    // The number after the slash in the screen's count text, as in "2/100".
    std::int32_t Cap = 100;
    std::vector<std::string> Calls; // "CALL ARG"
    // Gets one entry per SendFriendInviteCode call, in call order, so a test can tell which thread
    // made the call.
    std::vector<std::thread::id> InviteThreads;

    [[nodiscard]] const FriendsMap& GetAllFriendsList() const override { return Friends; }
    [[nodiscard]] std::int32_t MaxFriendCapacity() const override { return Cap; }
    void RefreshFriendsList() override { Calls.emplace_back("refresh"); }
    void CreateInviteCode() override { Calls.emplace_back("code"); }
    void GetPlayerSummary(const std::string& code) override { Calls.push_back("summary " + code); }
    void SendFriendInviteCode(const std::string& code) override
    {
        Calls.push_back("invite " + code);
        InviteThreads.push_back(std::this_thread::get_id());
    }
    void AcceptFriendInvite(const std::string& id) override { Calls.push_back("accept " + id); }
    void DeclineFriendInvite(const std::string& id) override { Calls.push_back("decline " + id); }
    void RequestIncomingNotifications() override { Calls.emplace_back("invites"); }
    void RemoveFriend(const std::string& id) override { Calls.push_back("remove " + id); }

    // The map is keyed by account id, so a second call with the same account replaces the name
    // instead of adding a friend.
    void Befriend(const std::string& account, const std::string& name)
    {
        Friends[account] = FriendsData{.PlayerCvxAccountId = account, .PlayerCodeName = name, .FlagForRemoval = false};
    }
};

// Declare this before any controller under test: the controller then finds the recording manager
// when it is built, and is destroyed while that manager is still in place.
struct ScreensStage
{
    UI::Screens::Testing::ScreenStage Stage;
    RecordingFriends Friends;
    // Friends has to be declared above this member because Temp is handed a reference to it.
    // Members are destroyed in reverse order, so the swap ends before the recorder goes away.
    Core::Singleton<IFriendsManager>::Restore FriendsSwap = Core::Singleton<IFriendsManager>::Temp(Friends);
    std::vector<std::shared_ptr<const UI::Screens::GenericPromptData>> Prompts;
    // The lambda holds this, so the stage must stay where it was built. As the last member the
    // subscription is dropped first, before the Prompts vector it writes to.
    Core::ChList Subscriptions = Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [this](const UI::Screens::EvtOpenPrompt& e) { Prompts.push_back(e.Data); });

    void Show(std::string_view screen)
    {
        // The current screen is set before the event is sent, so a handler that asks the UI
        // manager which screen is showing already gets the new one.
        Stage.Ui.Current = std::make_shared<UI::Framework::UIScreenData>(
            std::string(screen), UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string());
        Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{std::string(screen)});
    }
};

// Each inviter is {player id, account id, code name}. An empty list still gives a successful
// reply, one that says there are no invites, which the screen treats differently from a failed
// reply.
Events::EvtGetIncomingFriendInvites InvitesOf(std::vector<std::array<std::string, 3>> inviters)
{
    Events::EvtGetIncomingFriendInvites e;
    e.Res.Result = Protos::GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS;
    for (const auto& [playerId, accountId, codename] : inviters)
    {
        auto& player = e.Res.Invites.emplace_back().Player.Mutable();
        player.PlayerId = playerId;
        player.CvxAccountId = accountId;
        player.Codename = codename;
    }
    return e;
}

// The reply carries only a result. The screen takes the friends from the manager's map, so a test
// changes that map before it sends this.
Events::EvtGetFriendsList
ListReply(Protos::GetFriendsListOutProto::Types::Result result = Protos::GetFriendsListOutProto::Types::Result::SUCCESS)
{
    Events::EvtGetFriendsList e;
    e.Res.Result = result;
    return e;
}

class FriendsListScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Added against name order, so a list that shows Brindle before Quill cannot simply be
        // following the order of insertion.
        S.Friends.Befriend("cvx-2", "Quill");
        S.Friends.Befriend("cvx-1", "Brindle");
    }

    // Opening the screen: invites, then the friends list, as the manager answers them.
    void OpenWithTwoInvitesAndTwoFriends()
    {
        S.Show("friendslist");
        // Tamsin is sent before Sorrel although the rows are expected the other way round, so the
        // screen has to sort the invites too.
        Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(
            InvitesOf({{"pl-5", "cvx-5", "Tamsin"}, {"pl-3", "cvx-3", "Sorrel"}}));
        Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply());
    }

    // Turns each row into text such as "invite:Sorrel", so that one vector comparison checks the
    // kind, the name and the order of the rows together.
    [[nodiscard]] std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (const auto& row : Screen.Rows())
            names.push_back((row->IsInvite() ? "invite:" : "friend:") + row->NameText().Data()._text);
        return names;
    }

    // Has to stay above Screen: members are built in declaration order, and the controller needs
    // the swapped manager from its construction until its destruction.
    ScreensStage S;
    FriendsListScreenController Screen;
    std::vector<std::string> Lines;
};

TEST_F(FriendsListScreenTest, BeforeAnyReplyTheCapReadsZeroOverTheCapAndOpeningAsksForTheInvitesFirst)
{
    // SetUp has added two friends by now, yet the count still reads zero: it moves when a reply
    // arrives, not when the manager's map changes.
    EXPECT_EQ(Screen.CapText()->Data()._text, "0/100");
    S.Show("map");
    // Neither building the controller nor opening some other screen may call the manager.
    EXPECT_TRUE(S.Friends.Calls.empty());
    S.Show("friendslist");
    EXPECT_EQ(S.Friends.Calls, std::vector<std::string>{"invites"});
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(InvitesOf({}));
    // The requests form a chain: opening asks for the invites, and the invites reply, even an
    // empty one, is what asks for the friends.
    EXPECT_EQ(S.Friends.Calls, (std::vector<std::string>{"invites", "refresh"}));
}

TEST_F(FriendsListScreenTest, APullAsksForTheInvitesAgainAndAFailedReplyKeepsTheInvitesShown)
{
    auto failed = InvitesOf({});
    // The failed reply has an empty invite list as well, so a screen that took its contents would
    // lose the Sorrel row checked at the end.
    failed.Res.Result = Protos::GetIncomingFriendInvitesOutProto::Types::Result::ERROR_UNKNOWN;
    S.Show("friendslist");
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}}));
    Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply());
    // The screen opened again and pulled before the opening's reply comes.
    S.Show("friendslist");
    auto* pull = Screen.RefreshList();
    ASSERT_NE(pull, nullptr);
    ASSERT_TRUE(pull->GetData()._onRefreshAction) << "the pull-down has an action";
    // Drops the calls made by the two openings, so the comparisons below see only what the pull
    // causes.
    S.Friends.Calls.clear();
    pull->OnInteraction();
    EXPECT_EQ(S.Friends.Calls, std::vector<std::string>{"invites"}) << "a pull asks for the invites alone";
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(failed);
    EXPECT_EQ(S.Friends.Calls, (std::vector<std::string>{"invites", "refresh"})) << "the friends are still asked for";
    // The rows are compared only after the friends reply, because that is the step that rebuilds
    // them.
    Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"invite:Sorrel", "friend:Brindle", "friend:Quill"}))
        << "a failed reply keeps the invite already shown";
}

TEST_F(FriendsListScreenTest, OnlyASuccessfulInvitesReplyEndsThePullsRefreshing)
{
    auto failed = InvitesOf({});
    failed.Res.Result = Protos::GetIncomingFriendInvitesOutProto::Types::Result::ERROR_UNKNOWN;
    S.Show("friendslist");
    Screen.RefreshList()->OnInteraction();
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(failed);
    // A failure leaves the flag unset, so the pull goes on refreshing until a later reply
    // succeeds; that reply may be empty.
    EXPECT_FALSE(Screen.RefreshList()->GetData()._doneRefreshing);
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(InvitesOf({}));
    EXPECT_TRUE(Screen.RefreshList()->GetData()._doneRefreshing);
}

TEST_F(FriendsListScreenTest, TwoInvitesThenTwoFriendsInCodeNameOrderWithTheCountAgainstTheCap)
{
    // Set before the opening so that every rebuild is counted. Two replies arrive but one line is
    // expected, which shows that the invites reply alone does not rebuild the list.
    Screen.SetRebuildObserver([this](const std::string& line) { Lines.push_back(line); });
    OpenWithTwoInvitesAndTwoFriends();
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"invite:Sorrel", "invite:Tamsin", "friend:Brindle", "friend:Quill"}));
    // Only friends count towards the cap: there are four rows here, but the two invites are left
    // out.
    EXPECT_EQ(Screen.CapText()->Data()._text, "2/100");
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0], R"(friends list: [invite:Sorrel, invite:Tamsin, friend:Brindle, friend:Quill] cap "2/100")");
    // Invite rows under the inviter's player id, friend rows under the account id; row n's elements by prefix n.
    EXPECT_EQ(Screen.SubControllers().count("pl-3"), 1u);
    EXPECT_EQ(Screen.SubControllers().count("cvx-1"), 1u);
    // Row 2 is Brindle, the first friend behind two invites. The number in the id is the position
    // in the whole list, not among the friends.
    EXPECT_EQ(Screen.Rows()[2]->NameText().FullId(),
              "Friends_List_Controller.friends_list.friend_sub_2.player_name_txt");
    // An invite row shows its request part and header and hides the remove button; a friend row the opposite.
    const auto& invite = *Screen.Rows()[0];
    const auto& friendRow = *Screen.Rows()[3];
    EXPECT_TRUE(invite.RequestRect().Visible());
    EXPECT_TRUE(invite.HeaderText().Visible());
    EXPECT_FALSE(invite.RemoveButton().Visible());
    EXPECT_FALSE(friendRow.RequestRect().Visible());
    EXPECT_FALSE(friendRow.HeaderText().Visible());
    EXPECT_TRUE(friendRow.RemoveButton().Visible());
    // A friend's row has the request part's buttons too, doing nothing.
    const auto callsBefore = S.Friends.Calls.size();
    // The result of the click is not checked; what matters is that the number of recorded calls
    // stays the same.
    Click(friendRow.AcceptButton());
    Click(friendRow.DeclineButton());
    EXPECT_EQ(S.Friends.Calls.size(), callsBefore);
    // Accept and decline name the inviter's account.
    ASSERT_TRUE(Click(invite.AcceptButton()));
    // Row 1 is Tamsin, who has player id pl-5 and account cvx-5. The row is stored under the
    // player id, but the call has to carry the account id.
    ASSERT_TRUE(Click(Screen.Rows()[1]->DeclineButton()));
    EXPECT_EQ(S.Friends.Calls.back(), "decline cvx-5");
    // The accept was clicked first, so it is the entry just before the last one.
    EXPECT_EQ(S.Friends.Calls[S.Friends.Calls.size() - 2], "accept cvx-3");
}

TEST_F(FriendsListScreenTest, AListReplyThatIsNotASuccessKeepsTheFriendsAndStillRebuilds)
{
    OpenWithTwoInvitesAndTwoFriends();
    // Emptied before the failed reply: had the screen read the map again, only the two invite rows
    // would be left instead of four.
    S.Friends.Friends.clear();
    // Installed after the opening, so the single line expected below belongs to the failed reply's
    // rebuild.
    Screen.SetRebuildObserver([this](const std::string& line) { Lines.push_back(line); });
    Core::StaticCh<Events::EvtGetFriendsList>::Send(
        ListReply(Protos::GetFriendsListOutProto::Types::Result::ERROR_UNKNOWN));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(RowNames().size(), 4u);
}

TEST_F(FriendsListScreenTest, AnAcceptMovesTheInviteToTheFriendsAndADeclineDropsItsRow)
{
    OpenWithTwoInvitesAndTwoFriends();
    // The map gets Sorrel before the event is sent, because the screen reads its friends from the
    // manager. That takes the count from 2 to 3.
    S.Friends.Befriend("cvx-3", "Sorrel");
    Events::EvtAcceptFriendInvite accept;
    accept.Res.Result = Protos::AcceptFriendInviteOutProto::Types::Result::SUCCESS;
    // An account id despite the field's name. The invite's row is stored under "pl-3", so the
    // screen has to match the invite by its account.
    accept.PlayerId = "cvx-3";
    Core::StaticCh<Events::EvtAcceptFriendInvite>::Send(accept);
    // No friends reply is sent in between: the accept event itself has to rebuild the rows and the
    // count.
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"invite:Tamsin", "friend:Brindle", "friend:Quill", "friend:Sorrel"}));
    EXPECT_EQ(Screen.CapText()->Data()._text, "3/100");
    Events::EvtDeclineFriendInvite decline;
    decline.Res.Result = Protos::DeclineFriendInviteOutProto::Types::Result::SUCCESS;
    decline.PlayerId = "cvx-5"; // an account id, as the manager sends it
    Core::StaticCh<Events::EvtDeclineFriendInvite>::Send(decline);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"friend:Brindle", "friend:Quill", "friend:Sorrel"}));
}

TEST_F(FriendsListScreenTest, ARemoveConfirmedOnAnEarlierRowRemovesThatRowsFriendAfterLaterRebuilds)
{
    OpenWithTwoInvitesAndTwoFriends();
    // Index 2 is the first friend after the two invites. The row is kept in a local because the
    // later replies rebuild the list.
    const auto brindle = Screen.Rows()[2];
    ASSERT_TRUE(Click(brindle->RemoveButton()));
    ASSERT_EQ(S.Prompts.size(), 1u);
    // The header is the friend's code name as literal text, while the description is a text key.
    EXPECT_EQ(S.Prompts[0]->HeaderLiteral, "Brindle");
    ASSERT_TRUE(S.Prompts[0]->Description.has_value());
    EXPECT_EQ(S.Prompts[0]->Description->Key, "UI.Prompt.remove_friend_description_txt");
    Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply()); // later rows were built
    // The button is pressed after the rebuild, so the prompt must still act for cvx-1, the account
    // of the row that opened it, and not for whatever row now has that position.
    S.Prompts[0]->FirstButton->OnClickButton();
    EXPECT_EQ(S.Friends.Calls.back(), "remove cvx-1");

    // The manager's removal: the flagged update, then the remove's reply rebuilds without the friend.
    Events::EvtFriendUpdated leaving;
    // Read while the entry is still in the map; at() throws for a missing key, so this has to come
    // before the erase below.
    leaving.Friend = S.Friends.Friends.at("cvx-1");
    leaving.Friend.FlagForRemoval = true;
    Core::StaticCh<Events::EvtFriendUpdated>::Send(leaving);
    // The flagged update is enough to drop the row's sub-controller, before the remove's own reply
    // has come.
    EXPECT_EQ(Screen.SubControllers().count("cvx-1"), 0u);
    // Erased before the reply is sent, so that the rebuild it causes reads a map without Brindle
    // and the count falls from 2 to 1.
    S.Friends.Friends.erase("cvx-1");
    Events::EvtRemoveFriend removed;
    removed.Id = "cvx-1";
    removed.Res.Result = Protos::RemoveFriendOutProto::Types::Result::SUCCESS;
    Core::StaticCh<Events::EvtRemoveFriend>::Send(removed);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"invite:Sorrel", "invite:Tamsin", "friend:Quill"}));
    EXPECT_EQ(Screen.CapText()->Data()._text, "1/100");
}

struct MaxFriendsCase
{
    bool Host;
    bool Sender;
    const char* Description; // empty: no prompt
};

class MaxFriendsPromptTable : public testing::TestWithParam<MaxFriendsCase>
{
};

TEST_P(MaxFriendsPromptTable, AnAcceptBlockedByAFullListOpensItsPromptAndKeepsTheInviteRow)
{
    // The stage is a local declared before the controller, giving the same build and destruction
    // order as in the fixture above. Its friends map stays empty, so the invite is the only row.
    ScreensStage s;
    FriendsListScreenController screen;
    s.Show("friendslist");
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}}));
    Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply());
    Events::EvtValidateAcceptFriendInvite check;
    // The event carries just the two flags. The row {true, false} must give the host text, {false,
    // true} the inviter text, and both together a text of their own.
    check.Res.HostFriendListFull = GetParam().Host;
    check.Res.SenderFriendListFull = GetParam().Sender;
    Core::StaticCh<Events::EvtValidateAcceptFriendInvite>::Send(check);
    // Made into a string so that the characters are tested, not the pointer; the "" row expects
    // that no prompt was opened.
    if (std::string(GetParam().Description).empty())
        EXPECT_TRUE(s.Prompts.empty());
    else
    {
        // An ASSERT, because the next lines index the first prompt and must not run when there is
        // none.
        ASSERT_EQ(s.Prompts.size(), 1u);
        EXPECT_EQ(s.Prompts[0]->Header->Key, "UI.Prompt.max_friends_title");
        EXPECT_EQ(s.Prompts[0]->Description->Key, GetParam().Description);
    }
    // The blocked accept must not consume the invite: one row remains and it is still an invite.
    ASSERT_EQ(screen.Rows().size(), 1u);
    EXPECT_TRUE(screen.Rows()[0]->IsInvite());
}

INSTANTIATE_TEST_SUITE_P(FriendsListScreen, MaxFriendsPromptTable,
                         testing::Values(MaxFriendsCase{true, true, "UI.Prompt.max_friends_description.both"},
                                         MaxFriendsCase{true, false, "UI.Prompt.max_friends_description.host"},
                                         MaxFriendsCase{false, true, "UI.Prompt.max_friends_description.inviter"},
                                         MaxFriendsCase{false, false, ""}));

class AddFriendScreenTest : public testing::Test
{
protected:
    // Compares the whole recorded text, so a longer code that merely begins with this one is not
    // counted.
    [[nodiscard]] int Invites(const std::string& code) const
    {
        return static_cast<int>(std::ranges::count(S.Friends.Calls, "invite " + code));
    }

    ScreensStage S;
    AddFriendScreenController Screen;
};

TEST_F(AddFriendScreenTest, AsksForTheCodeOnceAndShowsEveryCodeReplyAsTheQRImage)
{
    // No screen has been shown yet, so this single request comes from building the controller, not
    // from opening the screen.
    EXPECT_EQ(S.Friends.Calls, std::vector<std::string>{"code"});
    Events::EvtGetFriendCode code;
    code.Res.FriendCode = "RAVEL100";
    Core::StaticCh<Events::EvtGetFriendCode>::Send(code);
    EXPECT_EQ(Screen.InviteQRCode()->Data()->_textToEncode, "RAVEL100");
}

TEST_F(AddFriendScreenTest, ScansOnlyWhileOpenAndTriesACodeOncePerOpening)
{
    // The scanner element exists from construction, but scanning starts only with the opening
    // event.
    EXPECT_FALSE(Screen.Scanner()->Data()._isScanning);
    S.Show("addfriend");
    EXPECT_TRUE(Screen.Scanner()->Data()._isScanning);
    // A code in flight decoded five times is one search.
    for (int frame = 0; frame < 5; ++frame)
        Screen.Scanner()->Data()._onQRCodeProcessed("TAMSIN104");
    // The code counts as tried from its first decode, before any answer has come, so the other
    // four calls add no request.
    EXPECT_EQ(Invites("TAMSIN104"), 1);
    // Its answer opens the send-invite prompt with the invitee's name; the code stays tried.
    Events::EvtSendFriendInvite answer;
    answer.Res.Result = Protos::SendFriendInviteOutProto::Types::Result::SUCCESS;
    answer.PlayerSummary.Codename = "Tamsin";
    answer.InviteCode = "TAMSIN104";
    Core::StaticCh<Events::EvtSendFriendInvite>::Send(answer);
    ASSERT_EQ(S.Prompts.size(), 1u);
    EXPECT_EQ(S.Prompts[0]->Header->Key, "UI.Prompt.send_friend_invite_title_txt.success");
    EXPECT_EQ(S.Prompts[0]->Description->Key, "UI.Prompt.send_friend_invite_description_txt.success");
    // The answer does not clear the tried code, so the same text decoded again leaves the count at
    // 1.
    Screen.OnCodeDecoded("TAMSIN104");
    EXPECT_EQ(Invites("TAMSIN104"), 1);
    // A text that cannot be a friend code is dropped before any call.
    Screen.OnCodeDecoded(std::string(65, 'A'));
    // The byte C3 starts a two-byte UTF-8 sequence, but 28 is not a continuation byte (those run
    // from 80 to BF), so this text is not valid UTF-8.
    Screen.OnCodeDecoded("\xC3\x28");
    // Counts by prefix, whatever the code, so a call for either rejected text would show up here
    // beside the one for TAMSIN104.
    EXPECT_EQ(std::ranges::count_if(S.Friends.Calls, [](const std::string& c) { return c.starts_with("invite"); }), 1);

    // Another screen closing changes nothing; closing this one stops the camera and forgets the codes.
    Core::StaticCh<UI::Framework::EvtScreenClosed>::Send(UI::Framework::EvtScreenClosed{"friendslist"});
    EXPECT_TRUE(Screen.Scanner()->Data()._isScanning);
    Core::StaticCh<UI::Framework::EvtScreenClosed>::Send(UI::Framework::EvtScreenClosed{"addfriend"});
    EXPECT_FALSE(Screen.Scanner()->Data()._isScanning);
    EXPECT_FALSE(Screen.WasTried("TAMSIN104"));
    S.Show("addfriend");
    Screen.OnCodeDecoded("TAMSIN104");
    // One invite from the first opening and one from the second: closing forgot the code, so it
    // may be tried again.
    EXPECT_EQ(Invites("TAMSIN104"), 2);
}

TEST_F(AddFriendScreenTest, AFailedInviteOpensTheFailurePromptOfItsResult)
{
    Events::EvtSendFriendInvite answer;
    answer.Res.Result = Protos::SendFriendInviteOutProto::Types::Result::ERROR_ALREADY_A_FRIEND;
    answer.PlayerSummary.Codename = "Quill";
    // No screen was opened in this test, so the prompt depends on the answer alone and not on the
    // scanner running.
    Core::StaticCh<Events::EvtSendFriendInvite>::Send(answer);
    ASSERT_EQ(S.Prompts.size(), 1u);
    EXPECT_EQ(S.Prompts[0]->Header->Key, "UI.Prompt.send_friend_invite_title_txt.failure");
    EXPECT_EQ(S.Prompts[0]->Description->Key, "UI.Prompt.send_friend_invite_description_txt.failure.already_friend");
}

// The add-friend screen on the engine's stand-in camera: a real scanner control bound to the screen's element, the
// project's QR codes, and a camera whose frames show a friend's code on a white page.
class AddFriendCameraScan : public testing::Test
{
protected:
    // The code of text on a white page (the generated code has no quiet zone of its own).
    Engine::Texture2D CodeOnWhite(const std::string& text, int width = 320, int height = 320)
    {
        const auto code = m_qr->GenerateQRCode(text);
        // Each side is widened before the multiplication, so the product is computed as size_t and
        // not as int. Every pixel starts out white and opaque.
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                            Engine::Color32{255, 255, 255, 255});
        // Centres the code: a 256-pixel code on the 320-pixel page would leave 32 pixels on each
        // side. The code must not be larger than the page, or the offsets turn negative and the
        // index leaves the pixel array.
        const int left = (width - code->Width()) / 2;
        const int top = (height - code->Height()) / 2;
        for (int y = 0; y < code->Height(); ++y)
            for (int x = 0; x < code->Width(); ++x)
                pixels[static_cast<std::size_t>((top + y) * width + left + x)] =
                    code->Pixels()[static_cast<std::size_t>(y * code->Width() + x)];
        Engine::Texture2D frame(width, height);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot be used
        // in a function that returns a texture.
        EXPECT_TRUE(frame.SetPixels32(width, height, std::move(pixels)));
        return frame;
    }
    void Frame()
    {
        // The scene's clock moves only when told to, so it is advanced before the tick to give the
        // frame a quarter of a second. This is independent of the real time the scan threads need.
        m_scene.Clock().Advance(0.25);
        m_scene.Runtime().Tick();
        m_scene.Pass();
    }
    // Runs frames until the condition holds (at most 30 s of real time for the scan threads).
    template <typename F> bool FramesUntil(F&& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all.
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Frame();
            // A short real pause between frames gives the scan threads time to work, since the
            // scene's clock does nothing for them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    [[nodiscard]] int Invites() const
    {
        return static_cast<int>(std::ranges::count(m_friends.Calls, std::string("invite TAMSIN104")));
    }

    UI::Framework::Testing::ControlScene m_scene;
    // Built on the scene's own clock, which is why m_scene is declared first.
    std::shared_ptr<Core::SystemManager> m_systems =
        std::make_shared<Core::SystemManager>(m_scene.Runtime().SharedClock());
    // Has to be in place before m_qr is built below, because that constructor looks for the system
    // manager.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    // The manager registers itself with the system manager.
    std::shared_ptr<Boot::Services::QRCodeManager> m_qr = std::make_shared<Boot::Services::QRCodeManager>();
    // Swapped in after the manager exists and before the test body builds the screen and the
    // scanner control.
    Core::Singleton<Boot::Services::IQRCodeManager>::Restore m_qrSwap =
        Core::Singleton<Boot::Services::IQRCodeManager>::Temp(m_qr);
    RecordingFriends m_friends;
    Core::Singleton<IFriendsManager>::Restore m_friendsSwap = Core::Singleton<IFriendsManager>::Temp(m_friends);
};

TEST_F(AddFriendCameraScan, ACameraFrameOfAFriendCodeBecomesOneInviteOnTheMainThread)
{
    m_scene.Runtime().Tick(); // the first frame of a runtime has no frame time
    m_scene.Manager().AddController(AddFriendScreenController::_controllerId);
    AddFriendScreenController screen;
    auto& object = m_scene.Object("invite_code_qr_scanner");
    object.AddComponent<Engine::RectTransform>().SetSizeDelta({100.0f, 100.0f});
    object.AddComponent<Engine::RawImage>();
    auto& control = object.AddComponent<UI::Controls::QRCodeScannerUIControl>();
    // The id joins the controller's name and the element's name with a dot. It is set before
    // Register, which ties the control to the screen's scanner element.
    control.SetId("Add_Friend_Controller.invite_code_qr_scanner");
    ASSERT_TRUE(control.Register(false));
    // The still picture becomes the camera before the screen opens, so the frames scanned after
    // opening already show the code.
    m_scene.Runtime().Extension<Engine::DeviceCameras>().SetSource(
        Engine::DeviceCameras::StillImage(CodeOnWhite("TAMSIN104")));

    m_scene.Manager().Push(std::make_shared<UI::Framework::UIScreenData>(
        "addfriend", UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string()));
    // Sent by hand after the push, because this event is what sets the screen scanning.
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{"addfriend"});
    // Decoding runs on other threads, so the invite arrives some frames later and has to be waited
    // for.
    ASSERT_TRUE(FramesUntil([this] { return Invites() > 0; }));
    // The camera goes on decoding the same code (a scan a frame while scanning): still one search, made on the
    // main thread.
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Shows that the camera was still running through the 60 extra frames, so the single invite
    // below is due to the tried code and not to a stopped scan.
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
    EXPECT_EQ(Invites(), 1);
    ASSERT_EQ(m_friends.InviteThreads.size(), 1u);
    // The recorder notes the calling thread. The test's own thread ticks the runtime, so the ids
    // match only if the decoded text was handed over from the scan thread first.
    EXPECT_EQ(m_friends.InviteThreads[0], std::this_thread::get_id());

    Core::StaticCh<UI::Framework::EvtScreenClosed>::Send(UI::Framework::EvtScreenClosed{"addfriend"});
    // One frame runs between the close and the check so that the control can act on the changed
    // scanning state.
    Frame();
    EXPECT_FALSE(control.CameraTexture()->IsPlaying());
    // A scan begun before the close may still be running, so the test waits for the count to reach
    // zero before the scene and the managers are destroyed.
    ASSERT_TRUE(FramesUntil([] { return UI::Controls::QRCodeScan::Running() == 0; }));
}

// The server base, judged by the environment manager's own rule.
class BaseEnvironment final : public Core::IEnvironment
{
public:
    explicit BaseEnvironment(std::string base) : m_base(std::move(base)) {}
    [[nodiscard]] std::string ServerBaseURL() const override { return m_base; }
    [[nodiscard]] bool IsLocalEnvironment(std::string_view url) const override
    {
        return m_rule.IsLocalEnvironment(url);
    }

private:
    std::string m_base;
    Boot::EnvironmentManager m_rule;
};

struct ServerCase
{
    const char* Base;
    // The verdict expected for Base, not an input: only the address reaches the environment, and
    // the test compares the screens' behaviour with this flag.
    bool Local;
};

class ScreensServerBase : public testing::TestWithParam<ServerCase>
{
};

TEST_P(ScreensServerBase, AgainstALocalServerBothScreensAreTheirBaseControllerAlone)
{
    ScreensStage s;
    BaseEnvironment environment(GetParam().Base);
    // The environment is swapped in before the two controllers are built and, as an earlier local,
    // is restored only after both are destroyed.
    const auto swap = Core::Singleton<Core::IEnvironment>::Temp(environment);
    FriendsListScreenController list;
    AddFriendScreenController add;
    // The whole opening is played for local servers too, so that empty rows and no calls mean the
    // screens ignored the events, not that none were sent.
    s.Show("friendslist");
    Core::StaticCh<Events::EvtGetIncomingFriendInvites>::Send(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}}));
    Core::StaticCh<Events::EvtGetFriendsList>::Send(ListReply());
    EXPECT_EQ(list.HasElements(), !GetParam().Local);
    EXPECT_EQ(add.Scanner() != nullptr, !GetParam().Local);
    EXPECT_EQ(list.Rows().empty(), GetParam().Local);
    // No friend-code request, no invites request on opening, no friends request after the invites.
    EXPECT_EQ(s.Friends.Calls.empty(), GetParam().Local);
}

// Each address carries a port, so the rule has to recognise both the numeric and the named local
// host with one attached.
INSTANTIATE_TEST_SUITE_P(FriendsScreens, ScreensServerBase,
                         testing::Values(ServerCase{"127.0.0.1:4443", true}, ServerCase{"localhost:8080", true},
                                         ServerCase{"fake-servers.ruvadi.test:4443", false}));

} // namespace
} // namespace Ruvadi::Social::Friends
