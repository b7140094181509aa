// The friend profile over the fake backend: its first drawing of the fixture's friend, each feature switched off,
// the invites it offers, a failed load, the settings it opens and the removal, the screen going while it loads, and
// the input blocker after every success, refusal and transport failure of the screen and its modals.

#include "contacts/crossgame/ChangeNicknameModalController.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/FriendCorvaneProfileGuiController.h"
#include "contacts/crossgame/FriendProfileSettingGuiController.h"
#include "contacts/crossgame/FriendProfileTemplates.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/MessageModalController.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "contacts/crossgame/RemoveFriendButton.h"
#include "contacts/crossgame/tests/FriendProfileTestScene.h"
#include "engine/tests/ConsoleCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Testing
{
namespace
{

using Feature = FakeSocialServer::FeatureType;
using Internal::FriendProfileTemplates;
using Strings = std::vector<std::string>;

// Plays the host of a friend profile: it opens the screen over the fake server and records every
// callback it gets. The screen is given the RPC manager and keeps a blocker and an error toast of
// its own, apart from those of the test's registry, so both sides are read separately. Tests
// change the fake first, open the profile, step until it shows or reports an error, and then act
// on its widgets. The helpers are public because the case tables further down call them from
// lambdas and free functions outside the class.
class FriendProfileTest : public FriendProfileScene
{
protected:
    void SetUp() override
    {
        FriendProfileScene::SetUp();
        MakeRegistry(); // the test's own services, to change the fake before the profile opens
    }

public:
    using FriendProfileScene::ToastKey;
    // The key of the screen's error toast; empty when none shows.
    [[nodiscard]] static std::string ToastKey(const FriendCorvaneProfileGuiController* screen)
    {
        // Reads the screen's own error toast. The using-declaration above keeps the base's version
        // without arguments reachable, which this overload would otherwise hide.
        return screen != nullptr ? KeyOfToast(screen->GetFields().Parts.Errors.Get()) : std::string();
    }
    // The profile of the friend, made and initialised as a host does, then opened.
    FriendCorvaneProfileGuiController* OpenProfile(const std::string& friendAccountId = kQuill)
    {
        auto* screen = Internal::MakeFrom<FriendCorvaneProfileGuiController>(
            *m_runtime, FriendProfileTemplates::FriendProfile().get(), &Root->GetTransform());
        EXPECT_NE(screen, nullptr) << "the friend profile's document did not load";
        if (screen == nullptr)
            return nullptr;
        // The empty argument among the callbacks is one these tests leave unset. The callback for
        // a completed close only counts and does not destroy the screen, so tests may still read
        // the screen after it. A null error is recorded as an empty string, which keeps one entry
        // in Errors for each report.
        screen->Initialize(
            friendAccountId, m_rpc, nullptr, "ruvadi", [this] { ++Opens; }, {}, [this] { ++Closes; },
            [this] { ++ClosesCompleted; }, [this] { ++Removals; },
            [this](const Promises::ExceptionPtr& error) { Errors.push_back(error != nullptr ? error->what() : ""); });
        screen->Open();
        return screen;
    }
    // Frames until the profile shows with the input free.
    static bool Shown(const FriendCorvaneProfileGuiController& screen)
    {
        // A condition for StepUntil that runs no frames itself. The opacity is compared exactly,
        // so a fade still under way does not count as shown, and the blocker must be down as well.
        return screen.LastShown().has_value() && screen.BlockerCount() == 0 &&
               screen.GetFields().CanvasGroup.Get()->Alpha() == 1.0f;
    }
    FriendCorvaneProfileGuiController* OpenShown(const std::string& friendAccountId = kQuill)
    {
        auto* screen = OpenProfile(friendAccountId);
        // Reports a profile that never showed but still returns it; null comes back only when the
        // document did not load.
        if (screen != nullptr)
            EXPECT_TRUE(StepUntil([&] { return Shown(*screen); })) << "the profile never showed";
        return screen;
    }
    [[nodiscard]] static std::vector<Internal::GameAchievementWidget*> Rows(FriendCorvaneProfileGuiController& screen)
    {
        auto* widgets = screen.GetFields().PlayerProfileWidgets.Get();
        auto* rows = widgets != nullptr ? widgets->Achievements() : nullptr;
        // A missing widget gives an empty list rather than a crash, so a test that loops over the
        // rows should check their number first if it needs them to exist.
        return rows != nullptr ? rows->Rows() : std::vector<Internal::GameAchievementWidget*>();
    }
    [[nodiscard]] static bool OnlineMarker(const Internal::GameAchievementWidget& row)
    {
        auto* marker = row.GetFields().OnlineStatusIndicator.Get();
        // Activity is judged through the whole hierarchy, so a marker under a hidden parent counts
        // as hidden, and so does a missing one.
        return marker != nullptr && marker->ActiveInHierarchy();
    }
    [[nodiscard]] std::uint32_t Sent(SocialAction action) const
    {
        return static_cast<std::uint32_t>(std::ranges::count(SentCodes(), static_cast<std::uint32_t>(action)));
    }
    [[nodiscard]] std::vector<std::uint32_t> SentCodes() const
    {
        std::vector<std::uint32_t> codes;
        for (const auto code : {SocialAction::GET_PROFILE_V2, SocialAction::GET_FRIEND_DETAILS_V2,
                                SocialAction::GET_CLIENT_FEATURE_FLAGS_V2})
            if (Server->LastRequest(static_cast<std::uint32_t>(code)))
                codes.push_back(static_cast<std::uint32_t>(code));
        return codes;
    }

    int Opens = 0;
    // Counts the start of a close; ClosesCompleted follows when the close has ended, after any
    // close animations.
    int Closes = 0;
    int ClosesCompleted = 0;
    // Counts removals reported to the host, which come from the settings screen by way of the
    // profile.
    int Removals = 0;
    // The text of each failure handed to the host, in order. Tests wait for it to fill when a load
    // is meant to fail, since the profile never shows then.
    Strings Errors;
};

TEST_F(FriendProfileTest, ShowsTheFriendsGamesOnlineMarkerInviteAndStats)
{
    auto* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    // No frame has run since Open, so the block and the zero opacity are in place before the first
    // reply can arrive.
    EXPECT_EQ(screen->BlockerCount(), 1) << "the input is blocked while the profile loads";
    EXPECT_FLOAT_EQ(screen->GetFields().CanvasGroup.Get()->Alpha(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Shown(*screen); }));

    // LastShown is filled only when a load has drawn the profile; the wait above guarantees a
    // value here.
    const auto& shown = *screen->LastShown();
    EXPECT_TRUE(shown.Online);
    EXPECT_EQ(shown.Games, 2u);
    // The player has ruvadi and talverin, the friend ruvadi and marrowisp. Taking the friend's
    // games from the player's leaves talverin.
    EXPECT_EQ(shown.InviteAppKeys, Strings{"talverin"}) << "the player's game the friend does not play";
    EXPECT_TRUE(shown.PreviewAppKeys.empty()) << "every released game is played by one of the two";
    EXPECT_EQ(TextAt(screen->Owner(), "Profile/Scroll/Body/Name/Username"), "Quill");
    // The label is part of the document and is found although inactive; what matters is that it is
    // switched off.
    EXPECT_FALSE(
        Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Text>(screen->Owner(), "Profile/Scroll/Body/Name/Nickname")
            ->Owner()
            .ActiveInHierarchy())
        << "no nickname yet";
    EXPECT_EQ(TextAt(screen->Owner(), "Profile/Scroll/Body/Stats/Distance/Value"), "120 KM");

    const auto rows = Rows(*screen);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->AppKey(), "ruvadi");
    // The friend has this game too, but being online marks just the game being played now, not
    // every row.
    EXPECT_FALSE(OnlineMarker(*rows[0]));
    EXPECT_EQ(rows[1]->AppKey(), "marrowisp");
    EXPECT_TRUE(OnlineMarker(*rows[1])) << "the game the friend plays now";
    // The friend's profile hides a last-played date (marrowisp has none): no row shows one.
    for (auto* row : rows)
        EXPECT_FALSE(row->GetFields().LastPlayedText.Get()->Owner().ActiveInHierarchy()) << row->AppKey();

    EXPECT_EQ(Opens, 1);
    EXPECT_TRUE(Errors.empty());
}

// One feature switched off by the fake's flags, and what the profile shows then.
struct FeatureCase
{
    // Also becomes part of the test's name, so it holds letters only; gtest does not accept spaces
    // there.
    const char* Name;
    // The single feature this case disables; the others stay on, so a change in the profile can be
    // put down to it.
    Feature Off;
    // Runs on a profile that has finished loading. An ASSERT that fails inside it ends the check
    // alone, and the test's last expectation still runs.
    std::function<void(FriendProfileTest&, FriendCorvaneProfileGuiController&)> Check;
};

// gtest finds this by argument-dependent lookup and prints the case's name in a failure; without
// it the struct would appear as raw bytes.
void PrintTo(const FeatureCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Adds the parameter to the existing fixture. WithParamInterface is used because FriendProfileTest
// already brings gtest's Test as a base, which TestWithParam would bring a second time.
class FeatureSwitchedOff : public FriendProfileTest, public testing::WithParamInterface<FeatureCase>
{
};

TEST_P(FeatureSwitchedOff, ShowsTheProfileWithoutIt)
{
    // Set for every case and not just for the nickname one, so all rows start from the same
    // friend.
    ASSERT_TRUE(Finish(Friends.SetFriendNickname(kQuill, "Q"))->Value) << "a nickname to hide";
    // Scripted before the profile opens, because the opening load is what decides which parts are
    // drawn.
    Server->ScriptDisabledFeatures({GetParam().Off});
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    GetParam().Check(*this, *screen);
    EXPECT_EQ(screen->BlockerCount(), 0);
}

std::vector<FeatureCase> FeatureCases()
{
    // A feature can show its effect in the profile itself or one screen further on. The nickname
    // and shared graph checks therefore open the settings, and the latter goes on to the
    // confirmation, to prove that the profile hands its flags down.
    return {
        {"Nickname", Feature::NICKNAME,
         [](FriendProfileTest& test, FriendCorvaneProfileGuiController& screen)
         {
             EXPECT_FALSE(Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Text>(screen.Owner(),
                                                                                  "Profile/Scroll/Body/Name/Nickname")
                              ->Owner()
                              .ActiveInHierarchy());
             screen.OpenSettings();
             // The result is not used here; the ASSERT on the next line reports a settings screen
             // that never appeared.
             test.StepUntil([&] { return screen.SettingsScreen() != nullptr; });
             ASSERT_NE(screen.SettingsScreen(), nullptr);
             test.Step(10);
             EXPECT_FALSE(FriendProfileTest::Click(screen.SettingsScreen()->Owner(), "ChangeNickname/Button"))
                 << "no change-nickname button";
         }},
        {"SendGameInvite", Feature::GAME_INVITE_SENDER,
         [](FriendProfileTest&, FriendCorvaneProfileGuiController& screen)
         {
             // Both sides are checked: the widget is hidden, and the list behind it is empty, so
             // nothing waits unseen to be offered.
             EXPECT_FALSE(screen.GetFields().SendGameInviteWidget.Get()->Owner().ActiveInHierarchy());
             EXPECT_TRUE(screen.LastShown()->InviteAppKeys.empty());
         }},
        {"ReceiveGameInviteChangesNothingHere", Feature::GAME_INVITE_RECEIVER,
         [](FriendProfileTest&, FriendCorvaneProfileGuiController& screen)
         {
             // The friend profile sends invites and shows no received ones, so this flag must
             // leave the same offer as with all features on.
             EXPECT_TRUE(screen.GetFields().SendGameInviteWidget.Get()->Owner().ActiveInHierarchy());
             EXPECT_EQ(screen.LastShown()->InviteAppKeys, Strings{"talverin"});
             EXPECT_TRUE(screen.LastShown()->Online);
         }},
        {"OnlineStatus", Feature::ONLINE_STATUS,
         [](FriendProfileTest&, FriendCorvaneProfileGuiController& screen)
         {
             // The summary and the rows are set apart from each other in what the screen exposes,
             // so a marker left on in a row would not show in the first check.
             EXPECT_FALSE(screen.LastShown()->Online);
             for (auto* row : FriendProfileTest::Rows(screen))
                 EXPECT_FALSE(FriendProfileTest::OnlineMarker(*row)) << row->AppKey();
         }},
        {"SharedFriendGraph", Feature::SHARED_FRIEND_GRAPH,
         [](FriendProfileTest& test, FriendCorvaneProfileGuiController& screen)
         {
             screen.OpenSettings();
             test.StepUntil([&] { return screen.SettingsScreen() != nullptr; });
             // Stops the check before the null screen is used below.
             ASSERT_NE(screen.SettingsScreen(), nullptr);
             test.Step(10);
             ASSERT_TRUE(FriendProfileTest::Click(screen.SettingsScreen()->Owner(), "RemoveFriend/Button"));
             test.Step(10);
             auto* confirm = screen.SettingsScreen()->GetFields().RemoveFriend.Get()->OpenConfirmation();
             ASSERT_NE(confirm, nullptr);
             EXPECT_EQ(FriendProfileTest::TextAt(confirm->Owner(), "Panel/Title"), "Remove Quill as a friend?");
             EXPECT_FALSE(Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Text>(confirm->Owner(), "Panel/Description")
                              ->Owner()
                              .ActiveInHierarchy());
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(Flags, FeatureSwitchedOff, testing::ValuesIn(FeatureCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of the nickname case above: the same nickname with all features on must show, so
// the hidden label there is the work of the flag.
TEST_F(FriendProfileTest, WithEveryFeatureOnTheNicknameShowsInQuotes)
{
    ASSERT_TRUE(Finish(Friends.SetFriendNickname(kQuill, "Q"))->Value);
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(screen->Owner(), "Profile/Scroll/Body/Name/Nickname"), "\"Q\"");
}

TEST_F(FriendProfileTest, TheProfileSwitchedOffShowsItsToastAndStaysHidden)
{
    Server->ScriptDisabledFeatures({Feature::CORVANE_PROFILE});
    auto* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    // The profile never reaches the shown state in this test, so the report to the host marks the
    // end of the load.
    ASSERT_TRUE(StepUntil([&] { return !Errors.empty(); }));
    EXPECT_EQ(Errors, Strings{"Profile not supported"});
    EXPECT_EQ(ToastKey(screen), CrossGameSocialConstants::GetProfileGenericErrorKey);
    EXPECT_FLOAT_EQ(screen->GetFields().CanvasGroup.Get()->Alpha(), 0.0f);
    EXPECT_EQ(screen->BlockerCount(), 0);
    // Shows that this toast does not dismiss itself, unlike the one after a refused nickname:
    // there is no profile behind it to go back to.
    Step(200);
    EXPECT_EQ(ToastKey(screen), CrossGameSocialConstants::GetProfileGenericErrorKey) << "the toast stays";
}

TEST_F(FriendProfileTest, AFailedLoadShowsItsToastAndHandsTheFailureToTheHost)
{
    // Each row pairs the text the host should get with the way to cause the failure. An empty text
    // means that the wording is not compared, only that some failure arrives.
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"Failed to get profile with result: ERROR_NOT_FRIEND",
         [this]
         {
             RefuseNext(SocialAction::GET_PROFILE_V2, 3);
         }},
        {"",
         [this]
         {
             FailNextInTransport();
         }},
    };
    for (const auto& [message, fail] : failures)
    {
        SCOPED_TRACE(message);
        // Errors keeps its entries from pass to pass. Left uncleared, the second wait would end at
        // once on the first pass's failure.
        Errors.clear();
        // Armed right before the profile opens, so that the failure falls on its load.
        fail();
        auto* screen = OpenProfile();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !Errors.empty(); }));
        if (*message != '\0')
            EXPECT_EQ(Errors, Strings{message});
        EXPECT_EQ(ToastKey(screen), CrossGameSocialConstants::GetProfileGenericErrorKey);
        EXPECT_FLOAT_EQ(screen->GetFields().CanvasGroup.Get()->Alpha(), 0.0f);
        EXPECT_EQ(screen->BlockerCount(), 0);
        // A failed load leaves no drawn state behind, so nobody can read half a profile from it.
        EXPECT_FALSE(screen->LastShown());
        // Each pass opens a screen of its own, so the failed one is removed with its toast before
        // the next begins.
        m_runtime->Destroy(screen->Owner());
        Step(2);
    }
}

// Checks the absence of an invite at three levels: the computed list, the items built from it, and
// the block that would hold them. An empty block left visible would pass the first two.
void ExpectNoInviteOffered(FriendCorvaneProfileGuiController& screen)
{
    EXPECT_TRUE(screen.LastShown()->InviteAppKeys.empty());
    auto* invites = screen.GetFields().SendGameInviteWidget.Get();
    ASSERT_NE(invites, nullptr);
    EXPECT_TRUE(invites->SendGameInviteItems().empty());
    auto* content = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::RectTransform>(invites->Owner(), "Content");
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->Owner().ActiveInHierarchy()) << "the content block is hidden without items";
}

TEST_F(FriendProfileTest, WithoutAnRpcManagerTheLoadFailsWithItsToastAndNothingStaysBlocked)
{
    // Built by hand because OpenProfile hands over a working RPC manager, while this test needs a
    // null one. The other callbacks stay empty, so the load also runs for a host that listens to
    // errors alone.
    auto* screen = Internal::MakeFrom<FriendCorvaneProfileGuiController>(
        *m_runtime, FriendProfileTemplates::FriendProfile().get(), &Root->GetTransform());
    ASSERT_NE(screen, nullptr);
    screen->Initialize(kQuill, nullptr, nullptr, "ruvadi", {}, {}, {}, {}, {},
                       [this](const Promises::ExceptionPtr& error) { Errors.push_back(error->what()); });
    screen->Open();
    ASSERT_TRUE(StepUntil([&] { return !Errors.empty(); }));
    EXPECT_EQ(ToastKey(screen), CrossGameSocialConstants::GetProfileGenericErrorKey);
    EXPECT_EQ(screen->BlockerCount(), 0);
    // SetUp makes the registry but sends nothing, so the count starts at 0 and any call would come
    // from this screen.
    EXPECT_EQ(Server->Calls(), 0u) << "nothing was sent";
}

TEST_F(FriendProfileTest, ASecondInitializeChangesNothing)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    auto* locator = screen->Locator();
    // Every argument that could show through differs: another friend's account and no callbacks.
    // An effect would appear as a new locator, a second load or another name.
    screen->Initialize("cvx-9101", m_rpc, nullptr, "ruvadi", {}, {}, {}, {}, {}, {});
    Step(10);
    EXPECT_EQ(screen->Locator(), locator);
    EXPECT_EQ(screen->LoadsStarted(), 1);
    EXPECT_EQ(TextAt(screen->Owner(), "Profile/Scroll/Body/Name/Username"), "Quill");
    EXPECT_EQ(screen->BlockerCount(), 0);
}

TEST_F(FriendProfileTest, AnInviteSentBeforeIsNotOfferedAgain)
{
    // Sent through the test's own services before the screen exists, so the profile can know of it
    // only from the server. Talverin is the one game the fixture would offer, hence nothing is
    // left.
    ASSERT_TRUE(Finish(Friends.SendGameInvite("talverin", kQuill))->Value);
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    ExpectNoInviteOffered(*screen);
}

TEST_F(FriendProfileTest, AnInviteDismissedBeforeIsNotOfferedAgain)
{
    const Strings keys = {"talverin"};
    // A dismissal must have the same outcome as a sent invite, although it reaches the profile as
    // a separate list.
    ASSERT_TRUE(Finish(Friends.DismissSendInvites(keys, kQuill))->Value);
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    ExpectNoInviteOffered(*screen);
}

TEST_F(FriendProfileTest, SendingTheInviteRemovesItsItemAndNamesTheFriendAndGame)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    auto* invites = screen->GetFields().SendGameInviteWidget.Get();
    const auto items = invites->SendGameInviteItems();
    // Guards the use of the first item below.
    ASSERT_EQ(items.size(), 1u);
    std::vector<std::pair<std::string, std::string>> reports;
    // The callback holds a reference to the local list, which must therefore outlive the send; the
    // wait below sees to that.
    invites->SetOnSendFinished([&](const std::string& appKey, const std::string& failure)
                               { reports.emplace_back(appKey, failure); });
    items.front()->OnClick();
    EXPECT_EQ(screen->BlockerCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return invites->OpenMessage() != nullptr; }));
    // One report with an empty failure text, which is how a success is told; a second send or an
    // error would change the list.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{{"talverin", ""}}));
    EXPECT_EQ(screen->BlockerCount(), 0);
    // The item leaves by a fade and outlives the reply, so its absence needs a wait of its own
    // after the message has opened.
    EXPECT_TRUE(StepUntil([&] { return invites->SendGameInviteItems().empty(); })) << "the item fades out and goes";
}

TEST_F(FriendProfileTest, SettingsOpenOnceAndTheirCloseReloadsTheProfile)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    screen->OpenSettings();
    auto* settings = screen->SettingsScreen();
    ASSERT_NE(settings, nullptr);
    // Asked again in the same frame, before the first screen has had time to settle, and the same
    // object must come back.
    screen->OpenSettings();
    EXPECT_EQ(screen->SettingsScreen(), settings) << "one settings screen";
    Step(10);

    auto* button = settings->GetFields().ChangeNickname.Get();
    // Called directly instead of by a click, since the click on this button is covered by the
    // settings' own tests.
    button->OpenChangeNicknameModal();
    Step(10);
    auto* modal = button->OpenModal();
    ASSERT_NE(modal, nullptr);
    for (const char32_t c : std::u32string(U"Quilly"))
        modal->GetFields().NicknameInput.Get()->Type(c);
    modal->SubmitNickname();
    // Both conditions are needed: the modal's closing alone does not say that the settings have
    // finished the profile read that follows a nickname.
    ASSERT_TRUE(StepUntil([&] { return button->OpenModal() == nullptr && screen->BlockerCount() == 0; }));

    // Counted after the nickname has settled and right before the close, so the one extra load can
    // come from the close alone.
    const int loads = screen->LoadsStarted();
    settings->Close();
    // The old drawing may still be in place for a moment, so the wait also asks for the settings
    // to be gone before it accepts the profile as shown.
    ASSERT_TRUE(StepUntil([&] { return screen->SettingsScreen() == nullptr && Shown(*screen); }));
    EXPECT_EQ(screen->LoadsStarted(), loads + 1) << "the profile reloads as the settings close";
    EXPECT_EQ(TextAt(screen->Owner(), "Profile/Scroll/Body/Name/Nickname"), "\"Quilly\"");
}

TEST_F(FriendProfileTest, AReloadWithoutPreviewsKeepsTheirBlockHiddenAndTheEngineQuiet)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    // The rest depends on there being no previews; a fixture that gained one would be reported
    // here and not as a puzzling failure further down.
    ASSERT_TRUE(screen->LastShown()->PreviewAppKeys.empty()) << "the fixture's two play every released game";
    auto* previews = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::RectTransform>(screen->Owner(),
                                                                                      "Profile/Scroll/Body/Previews");
    ASSERT_NE(previews, nullptr);
    EXPECT_FALSE(previews->Owner().ActiveInHierarchy());
    // Starts after the first load, so the lines it holds belong to the reload.
    Ruvadi::Engine::Testing::ConsoleCapture console;
    const int loads = screen->LoadsStarted();
    screen->UpdateProfile();
    // The profile already counts as shown from its first load. Without the comparison of load
    // counts the wait could end before the reload had begun.
    ASSERT_TRUE(StepUntil([&] { return screen->LoadsStarted() > loads && Shown(*screen); }));
    Step(10);
    EXPECT_FALSE(previews->Owner().ActiveInHierarchy());
    // The engine writes this line when it is asked to start a routine it will not run; the hidden
    // block must not ask for one.
    EXPECT_TRUE(console.LinesWith("routine refused").empty()) << console.All();
}

TEST_F(FriendProfileTest, RemovingTheFriendClosesTheProfileOnceWithoutAReload)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    screen->OpenSettings();
    Step(10);
    auto* settings = screen->SettingsScreen();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Click(settings->Owner(), "RemoveFriend/Button"));
    Step(10);
    auto* confirm = settings->GetFields().RemoveFriend.Get()->OpenConfirmation();
    ASSERT_NE(confirm, nullptr);
    // Both baselines are taken with the confirmation open, so opening the settings and the modal
    // does not count.
    const int loads = screen->LoadsStarted();
    const auto profileReads = Server->Calls();
    confirm->Confirm();
    // A close that has completed is the last step of the chain: confirm, reply, removal callback,
    // close of the profile.
    ASSERT_TRUE(StepUntil([&] { return ClosesCompleted == 1; }));
    EXPECT_EQ(Removals, 1);
    EXPECT_EQ(Closes, 1);
    // Closing the settings normally reloads the profile, but here the friend is gone, so that
    // reload has to be left out.
    EXPECT_EQ(screen->LoadsStarted(), loads) << "no reload after a removal";
    EXPECT_EQ(Server->Calls() - profileReads, 1u) << "only the removal was sent";
    EXPECT_EQ(screen->BlockerCount(), 0);
    const auto friends = Server->Friends();
    EXPECT_EQ(std::ranges::find(friends, std::string(kQuill)), friends.end());
}

TEST_F(FriendProfileTest, AProfileThatClosesAtOnceAfterARemovalSendsNoReloadEither)
{
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    // A host's template without close animations: the profile has closed before its settings start to close.
    for (const auto& transition : screen->Transitions())
        if (auto* live = transition.Get())
            live->SetEnabled(false);
    screen->OpenSettings();
    Step(10);
    auto* settings = screen->SettingsScreen();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Click(settings->Owner(), "RemoveFriend/Button"));
    Step(10);
    auto* confirm = settings->GetFields().RemoveFriend.Get()->OpenConfirmation();
    ASSERT_NE(confirm, nullptr);
    const int loads = screen->LoadsStarted();
    const auto calls = Server->Calls();
    confirm->Confirm();
    // With nothing to animate, the close can complete before the settings have ended theirs. That
    // is the order in which a late close of the settings could ask a closed profile to reload.
    ASSERT_TRUE(StepUntil([&] { return ClosesCompleted == 1; }));
    // Gives such a late reload time to show itself before the loads and calls are counted.
    Step(10);
    EXPECT_EQ(Removals, 1);
    EXPECT_EQ(screen->LoadsStarted(), loads) << "no reload of a closed profile";
    EXPECT_EQ(Server->Calls() - calls, 1u) << "only the removal was sent";
    EXPECT_EQ(screen->BlockerCount(), 0);
}

TEST_F(FriendProfileTest, AProfileDestroyedWhileItLoadsIgnoresTheRepliesThatArriveAfterIt)
{
    auto* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->BlockerCount(), 1);
    // The load is still under way, as the blocker above shows, so its replies will find no screen.
    m_runtime->Destroy(screen->Owner());
    Step(10);
    // Proves that the requests really went out; otherwise the silence checked below would mean
    // nothing.
    EXPECT_GE(Server->Calls(), 4u) << "the four requests reached the service";
    // Their replies came after the screen had gone: no error reached the host and no toast showed.
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(ClosesCompleted, 0);
    // The screen and its own toast are gone, so this asks the base's version, which looks at the
    // test's registry.
    EXPECT_TRUE(ToastKey().empty());
}

// The input blocker after each way a request of the screen or one of its modals can end.
enum class Ending
{
    Success,
    Refusal,
    TransportFailure,
};

// One way for one request to end. Run starts the request and hands back a condition, so the test
// can check the blocker in between, before any frame lets the reply in.
struct BlockerCase
{
    // Owned text and not a pointer, because the name is put together from a request and an ending.
    std::string Name;
    Ending How;
    SocialAction Action; // the call that ends so
    // The result code for a refusal; success and transport failure leave it unused.
    std::int32_t RefusedWith;
    // Runs the request on a shown profile; true once it has ended.
    std::function<std::function<bool()>(FriendProfileTest&, FriendCorvaneProfileGuiController&)> Run;
};

// Has the same purpose as the one for FeatureCase: a failure names the case instead of listing
// bytes.
void PrintTo(const BlockerCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Keeps the profile fixture and adds the row as its parameter.
class BlockerAfterEachEnding : public FriendProfileTest, public testing::WithParamInterface<BlockerCase>
{
};

std::function<bool()> SubmitNickname(FriendProfileTest& test, FriendCorvaneProfileGuiController& screen)
{
    screen.OpenSettings();
    test.Step(10);
    auto* button = screen.SettingsScreen()->GetFields().ChangeNickname.Get();
    button->OpenChangeNicknameModal();
    test.Step(10);
    auto* modal = button->OpenModal();
    // One letter is enough for a valid nickname; what is sent does not matter here, only how the
    // call ends.
    modal->GetFields().NicknameInput.Get()->Type(U'Q');
    modal->SubmitNickname();
    // The two endings look different: a success closes the modal, a failure keeps it open and
    // clears the submitting flag. The condition accepts either, so all three cases share it.
    return [button]
    {
        return button->OpenModal() == nullptr || !button->OpenModal()->IsSubmitting();
    };
}

std::function<bool()> ConfirmRemoval(FriendProfileTest& test, FriendCorvaneProfileGuiController& screen)
{
    screen.OpenSettings();
    test.Step(10);
    auto* removal = screen.SettingsScreen()->GetFields().RemoveFriend.Get();
    removal->OpenRemoveFriendModal();
    test.Step(10);
    // Skips the click on the confirmation and starts the removal directly on the button that runs
    // it.
    removal->ConfirmUnfriend();
    // A successful removal closes the settings and takes this button with them, so a plain pointer
    // would dangle in the condition. An empty reference therefore counts as ended.
    const auto live = Ruvadi::Engine::MakeWeakRef(removal);
    return [live]
    {
        return live.Get() == nullptr || !live.Get()->IsRemoving();
    };
}

std::function<bool()> SendInvite(FriendProfileTest&, FriendCorvaneProfileGuiController& screen)
{
    auto* invites = screen.GetFields().SendGameInviteWidget.Get();
    // Both the callback and the condition outlive this function, so the flag is shared between
    // them on the heap; a local variable would be gone by the time the reply sets it.
    auto done = std::make_shared<bool>(false);
    invites->SetOnSendFinished([done](const std::string&, const std::string&) { *done = true; });
    // Relies on the fixture's one open invite, so it needs a profile that has been loaded with the
    // invites switched on.
    invites->SendGameInviteItems().front()->OnClick();
    return [done]
    {
        return *done;
    };
}

std::function<bool()> Reload(FriendProfileTest&, FriendCorvaneProfileGuiController& screen)
{
    // The load counter is the mark to compare with. It rises when a load starts, so the condition
    // tells that the reload has begun; the thirty frames the test adds afterwards give it time to
    // end.
    const int loads = screen.LoadsStarted();
    screen.UpdateProfile();
    const auto live = Ruvadi::Engine::MakeWeakRef(&screen);
    return [live, loads]
    {
        return live.Get() != nullptr && live.Get()->LoadsStarted() > loads;
    };
}

TEST_P(BlockerAfterEachEnding, LeavesTheBlockerDown)
{
    const auto& row = GetParam();
    auto* screen = OpenShown();
    ASSERT_NE(screen, nullptr);
    // Armed after the profile has shown, so that the opening load cannot use up the failure. A
    // success arms nothing.
    if (row.How == Ending::Refusal)
        RefuseNext(row.Action, row.RefusedWith);
    else if (row.How == Ending::TransportFailure)
        FailNextInTransport();
    const auto ended = row.Run(*this, *screen);
    // Checked before another frame runs. Without it, a request that never blocked the input would
    // pass the checks for zero below.
    EXPECT_GE(screen->BlockerCount(), 1) << "the request blocks the input while it runs";
    ASSERT_TRUE(StepUntil(ended));
    // Leaves room for what follows a reply, such as a profile read after a nickname or the closing
    // of the screens, each of which may block the input again.
    Step(30);
    EXPECT_EQ(Parts.BlockerCount(), 0) << "the test registry's own blocker";
    // The count must return to exactly 0: a value above it means a block without its release, and
    // a negative one a release too many.
    EXPECT_EQ(screen->BlockerCount(), 0);
}

std::vector<BlockerCase> BlockerCases()
{
    // Holds what the three endings of a request have in common, so each request is written down
    // once.
    struct Request
    {
        const char* Name;
        SocialAction Action;
        std::int32_t RefusedWith;
        decltype(BlockerCase::Run) Run;
    };
    // The action matters only to a refusal, which must name the call it hits. For the reload that
    // is the friend details call, one of several the load makes.
    const std::vector<Request> requests = {
        {"Nickname", SocialAction::UPDATE_FRIENDSHIP_V2, 5, SubmitNickname}, // ERROR_FILTERED_NICKNAME
        {"Removal", SocialAction::REMOVE_FRIEND, 3, ConfirmRemoval},         // ERROR_PLAYER_NOT_A_FRIEND
        {"GameInvite", SocialAction::INVITE_GAME_V2, 4, SendInvite},         // ERROR_EXCEED_LIMIT
        {"Reload", SocialAction::GET_FRIEND_DETAILS_V2, 2, Reload},          // ERROR_UNKNOWN
    };
    const std::vector<std::pair<Ending, const char*>> endings = {
        {Ending::Success, "Success"}, {Ending::Refusal, "Refusal"}, {Ending::TransportFailure, "TransportFailure"}};
    std::vector<BlockerCase> rows;
    // Crosses the four requests with the three endings, which gives 12 rows named like
    // NicknameSuccess or ReloadTransportFailure. The names must differ, since gtest rejects
    // duplicates.
    for (const auto& request : requests)
        for (const auto& [ending, suffix] : endings)
            rows.push_back({.Name = std::string(request.Name) + suffix,
                            .How = ending,
                            .Action = request.Action,
                            .RefusedWith = request.RefusedWith,
                            .Run = request.Run});
    return rows;
}

// The name function returns the row's own name, so a single case can be picked by a test filter.
INSTANTIATE_TEST_SUITE_P(Requests, BlockerAfterEachEnding, testing::ValuesIn(BlockerCases()),
                         [](const auto& info) { return info.param.Name; });

// ---- Which games the profile offers and previews, by the two players' games, the friend's status and the flags

AppInfoList Catalogue()
{
    AppInfoList catalogue;
    // The order of these keys is part of the test: previews are expected in it, while invites
    // follow the player's list.
    for (const char* key : {"ruvadi", "talverin", "marrowisp", "brisketh", "wexo"})
        catalogue.InfoList.push_back(AppInfo{.AppKey = key,
                                             .GameImage = "",
                                             .GameTitleKey = "",
                                             .GameDescriptionKey = "",
                                             .GameIdIos = "",
                                             .GameIdAndroid = "",
                                             .WebInfoLink = "",
                                             .HelpArticleLink = "",
                                             .ContactHelpArticleLink = ""});
    return catalogue;
}

// Keeps the keys in the order given, which the invite cases depend on. Only the key is set; the
// remaining details stay at their defaults.
std::vector<AppPlayerDetails> Games(std::initializer_list<const char*> keys)
{
    std::vector<AppPlayerDetails> games;
    for (const char* key : keys)
    {
        AppPlayerDetails game;
        game.AppKey = key;
        games.push_back(game);
    }
    return games;
}

// Reduces the results to their keys without sorting them, so the comparisons check order as well
// as content.
Strings KeysOf(const std::vector<AppInfo>& apps)
{
    Strings keys;
    for (const auto& app : apps)
        keys.push_back(app.AppKey);
    return keys;
}

struct OfferCase
{
    const char* Name;
    // No value means that the list could not be had, which is not the same as an empty list; the
    // test passes it on as a null pointer.
    std::optional<std::vector<AppPlayerDetails>> Friend;
    std::optional<std::vector<AppPlayerDetails>> Player;
    Strings Sent;
    Strings Dismissed;
    // Games whose invites the settings forbid, set apart from the unreleased ones below, which
    // must appear neither as an invite nor as a preview.
    Strings Excluded;
    Strings Unreleased;
    // Expected invites, in the order of the player's games.
    Strings Offered;
    // Expected previews, in catalogue order.
    Strings Previewed;
};

// Prints the case by name, as for the other tables.
void PrintTo(const OfferCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Needs no scene, server or frames, because both functions under test are static and work on the
// lists alone.
class Offers : public testing::TestWithParam<OfferCase>
{
};

TEST_P(Offers, TheInvitesInThePlayersOrderAndThePreviewsInCatalogueOrder)
{
    const auto& row = GetParam();
    SocialClientApis::ClientSettings settings;
    settings.ExcludedOutgoingInviteAppKeys = row.Excluded;
    settings.UnreleasedAppKeys = row.Unreleased;
    const auto catalogue = Catalogue();
    // Points into the row, which gtest keeps alive for the whole test, so nothing is copied.
    const auto* friendGames = row.Friend ? &*row.Friend : nullptr;
    const auto* playerGames = row.Player ? &*row.Player : nullptr;
    // Starts from the player's games and drops what the friend has, what was sent or dismissed,
    // and what the settings or the catalogue rule out. With ruvadi, talverin, wexo and marrowisp
    // for the player, ruvadi for the friend, talverin sent and wexo dismissed, marrowisp remains.
    EXPECT_EQ(KeysOf(FriendCorvaneProfileGuiController::GetSendInviteApps(friendGames, playerGames, row.Sent,
                                                                          row.Dismissed, settings, catalogue)),
              row.Offered);
    // Takes no sent or dismissed lists, since a preview shows a game that neither of the two
    // plays. In the same case the four games of the player leave the catalogue and brisketh
    // remains.
    EXPECT_EQ(
        KeysOf(FriendCorvaneProfileGuiController::GetGamePreviewApps(friendGames, playerGames, settings, catalogue)),
        row.Previewed);
}

// The first row repeats the scene's own data: talverin is offered, and of the catalogue only wexo
// is previewed, as brisketh is unreleased. The last two rows leave out one list each. Without the
// player's list there is nothing to offer, and previews drop the friend's games alone; without the
// friend's list even ruvadi is offered, because nothing shows that the friend has it.
INSTANTIATE_TEST_SUITE_P(
    Games, Offers,
    testing::Values(OfferCase{"TheFixture",
                              Games({"ruvadi", "marrowisp"}),
                              Games({"ruvadi", "talverin"}),
                              {},
                              {},
                              {},
                              {"brisketh"},
                              {"talverin"},
                              {"wexo"}},
                    OfferCase{"ThePlayersOrderNotTheCatalogues",
                              Games({"ruvadi"}),
                              Games({"wexo", "talverin", "ruvadi"}),
                              {},
                              {},
                              {},
                              {},
                              {"wexo", "talverin"},
                              {"marrowisp", "brisketh"}},
                    OfferCase{"TheFriendPlaysEveryGameOfThePlayer",
                              Games({"ruvadi", "talverin", "wexo"}),
                              Games({"talverin", "ruvadi"}),
                              {},
                              {},
                              {},
                              {},
                              {},
                              {"marrowisp", "brisketh"}},
                    OfferCase{"SentAndDismissedInvitesAreNotOfferedAgain",
                              Games({"ruvadi"}),
                              Games({"ruvadi", "talverin", "wexo", "marrowisp"}),
                              {"talverin"},
                              {"wexo"},
                              {},
                              {},
                              {"marrowisp"},
                              {"brisketh"}},
                    OfferCase{"ExcludedAndUnreleasedAppsAreNeitherOfferedNorPreviewed",
                              Games({"ruvadi"}),
                              Games({"ruvadi", "talverin", "brisketh"}),
                              {},
                              {},
                              {"talverin"},
                              {"brisketh"},
                              {},
                              {"marrowisp", "wexo"}},
                    OfferCase{"AGameTheCatalogueLacksIsNeverOffered",
                              Games({"ruvadi"}),
                              Games({"ruvadi", "unknown", "wexo"}),
                              {},
                              {},
                              {},
                              {},
                              {"wexo"},
                              {"talverin", "marrowisp", "brisketh"}},
                    OfferCase{"WithoutThePlayersListNothingIsOfferedAndOnlyTheFriendsGamesLeaveThePreviews",
                              Games({"ruvadi"}),
                              std::nullopt,
                              {},
                              {},
                              {},
                              {"brisketh"},
                              {},
                              {"talverin", "marrowisp", "wexo"}},
                    OfferCase{"WithoutTheFriendsListThePlayersGamesAreOffered",
                              std::nullopt,
                              Games({"ruvadi", "talverin"}),
                              {},
                              {},
                              {},
                              {},
                              {"ruvadi", "talverin"},
                              {"marrowisp", "brisketh", "wexo"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Testing
