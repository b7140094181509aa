// The own profile screen as a host opens it: its real services over the plug-in stand-in, a scripted social proxy
// (or the fake backend's social service), the app's own layout documents, catalogue and string table.

#include "contacts/common/CultureInfo.h"
#include "contacts/common/TimeUtil.h"
#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h" // before its manager, whose header uses it
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "contacts/crossgame/tests/ScreenOverProxyFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::MakeFrom;
using Internal::MyCorvaneProfileTemplates;
using SocialClientApis::Internal::SocialAction;
using SocialClientApis::Testing::EnvelopeStatus;
using Feature = Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;
using LinkType = Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::AppLinkType;
using Consent = Protos::SocialSettings_ConsentStatus;
using InviteProto = Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite;

// Holds the answers for the four requests a test scripts for the loading. A test takes
// DefaultReplies(), changes the one field it is about and hands the whole to Script(), so the
// change stands out against a known good load.
struct Replies
{
    Protos::GetProfileResponse Profile;
    Protos::GetClientFeatureFlagsResponse Flags;
    Protos::GetAccountSettingsOutProto Account;
    Protos::GetIncomingGameInvitesResponse Invites;
};

// The player of the scripted proxy: two games (this one and talverin), and four invites: to a game played, to a
// released game not played, to the unreleased app and to an app the catalogue lacks.
Replies DefaultReplies()
{
    Replies r;
    r.Profile.Result = Protos::GetProfileResponse::Types::Result::SUCCESS;
    r.Profile.ProfileDetails.Mutable().ProfileName = "Ravel";
    r.Profile.ProfileDetails.Mutable().ProfileNameAppKey = "ruvadi";
    // Both entries are filled through a reference into the list, so ruvadi must be complete before
    // the next emplace_back: growing a vector may move its elements and leave the earlier
    // reference dangling.
    auto& ruvadi = r.Profile.PlayerProfileDetails.emplace_back();
    ruvadi.AppKey = "ruvadi";
    ruvadi.Codename = "RavelR";
    ruvadi.Level = 12;
    ruvadi.SignedUpTimestampMs = 1700000000000; // 2023-11-14
    ruvadi.PlayerTotalWalkKm = 1234.9;
    auto& talverin = r.Profile.PlayerProfileDetails.emplace_back();
    talverin.AppKey = "talverin";
    talverin.Codename = "RavelT";
    talverin.Level = 3;
    r.Flags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().AppLink = LinkType::APP_STORE_LINK;
    r.Flags.GlobalSettings.Mutable().CrossGameSocialSettings.Mutable().UnreleasedAppKey = {"brisketh"};
    r.Account.Result = Protos::GetAccountSettingsOutProto::Types::Result::SUCCESS;
    r.Account.Settings.Mutable().LastPlayedDateConsent = Consent::OPT_IN;
    // UNKNOWN counts as permission for code names: with it the rows read RavelR and RavelT, while
    // OPT_OUT turns them into the game titles.
    r.Account.Settings.Mutable().CodenameConsent = Consent::UNKNOWN;
    r.Invites.Result = Protos::GetIncomingGameInvitesResponse::Types::Result::SUCCESS;
    // The order of the keys matters twice. The expected status reports follow it, and the test of
    // an invite without names reaches marrowisp as Invites[1].
    for (const char* key : {"talverin", "marrowisp", "brisketh", "lanternway"})
    {
        auto& invite = r.Invites.Invites.emplace_back();
        invite.AppKey = key;
        invite.FriendProfileNames = {"Quill"};
        invite.Status = InviteProto::Types::Status::NEW;
    }
    return r;
}

class OwnProfileScreenTest : public Testing::ScreenOverProxyFixture
{
protected:
    // The base set-up runs first because it provides the runtime that creates the canvas. The
    // canvas's transform becomes the parent under which the screens are made.
    void SetUp() override
    {
        ScreenOverProxyFixture::SetUp();
        auto& canvas = m_runtime->CreateObject("Canvas");
        canvas.AddComponent<Ruvadi::Engine::RectTransform>();
        m_parent = &canvas.GetTransform();
    }
    // The fake social server is released after the base has torn down, so it still exists while
    // the base does its clean-up. In tests that use scripted replies it is null and the reset does
    // nothing.
    void TearDown() override
    {
        ScreenOverProxyFixture::TearDown();
        m_server.reset();
    }

    // Replies are registered by action, and this has to happen before the screen is initialised,
    // because Initialize already starts the loading. The reply to a status update is fixed to
    // SUCCESS here, so no test has to supply one for reporting invites as read or seen.
    void Script(const Replies& replies)
    {
        ReplyTo(SocialAction::GET_PROFILE_V2, replies.Profile);
        ReplyTo(SocialAction::GET_CLIENT_FEATURE_FLAGS_V2, replies.Flags);
        ReplyTo(SocialAction::GET_ACCOUNT_SETTINGS, replies.Account);
        ReplyTo(SocialAction::GET_INCOMING_GAME_INVITES_V2, replies.Invites);
        Protos::UpdateIncomingGameInviteResponse updated;
        updated.Result = Protos::UpdateIncomingGameInviteResponse::Types::Result::SUCCESS;
        ReplyTo(SocialAction::UPDATE_INCOMING_GAME_INVITE_V2, updated);
    }

    // Makes, initialises and opens the screen, and runs frames until it has drawn (or failed) and opened.
    MyCorvaneProfileGuiController* OpenScreen(CrossGameHostServices host)
    {
        auto* screen =
            MakeFrom<MyCorvaneProfileGuiController>(*m_runtime, MyCorvaneProfileTemplates::Screen().get(), m_parent);
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr)
            return nullptr;
        // The hook is set before Initialize so that a draw caused by the loading cannot be missed.
        // It also fires when loading fails, so m_drawn == 1 means that the first load has ended,
        // not that it succeeded.
        screen->SetOnDrawn([this] { ++m_drawn; });
        // The callbacks only count or record, which lets a test assert how often each one ran. A
        // null exception is stored as the text "null", so a failure without details still adds an
        // entry to m_errors.
        screen->Initialize(
            host, "ruvadi", [this] { ++m_opened; }, nullptr, nullptr, [this] { ++m_closeCompleted; },
            [this](const Promises::ExceptionPtr& e) { m_errors.push_back(e != nullptr ? e->what() : "null"); });
        screen->Open();
        RunFrames(60);
        return screen;
    }
    MyCorvaneProfileGuiController* OpenScreen() { return OpenScreen(Host()); }
    // Supplies the RPC manager and leaves the other three services null, so the tests that open
    // the screen through this host also show that it loads, draws and closes without them.
    [[nodiscard]] CrossGameHostServices Host() const
    {
        return {.RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr};
    }

    // The invite status reports the proxy received, as "key STATUS".
    [[nodiscard]] std::vector<std::string> InviteReports() const
    {
        std::vector<std::string> reports;
        // Walks the sent requests in sending order, so a test can compare the order of reports as
        // well as their content. A payload that does not parse adds no entry, and a status other
        // than READ is written as SEEN: a talverin request with READ becomes "talverin READ".
        for (const auto& sent : Proxy.Sent)
            if (sent.Action == static_cast<std::uint32_t>(SocialAction::UPDATE_INCOMING_GAME_INVITE_V2))
                if (auto request = Protos::UpdateIncomingGameInviteRequest::ParseFrom(sent.Payload))
                    reports.push_back(
                        request->AppKey +
                        (request->NewStatus == Protos::UpdateIncomingGameInviteRequest::Types::NewStatus::READ
                             ? " READ"
                             : " SEEN"));
        return reports;
    }

    // Reads the text from the row's widget and not from the reply, so the result shows which name
    // the consent setting led to: the code name or the game's title.
    [[nodiscard]] static std::vector<std::string> RowNames(const MyCorvaneProfileGuiController& screen)
    {
        std::vector<std::string> names;
        for (auto* row : screen.GetFields().PlayerProfileWidgets.Get()->Achievements()->Rows())
            names.push_back(row->GetFields().UsernameText.Get()->GetText());
        return names;
    }
    // Gives the app keys of the preview items in display order. An empty result means that each
    // catalogue app was left out for some reason: played, invited or unreleased.
    [[nodiscard]] static std::vector<std::string> PreviewKeys(const MyCorvaneProfileGuiController& screen)
    {
        std::vector<std::string> keys;
        for (auto* item : screen.GetFields().PlayerProfileWidgets.Get()->Previews()->Items())
            keys.push_back(item->AppKey());
        return keys;
    }

    Ruvadi::Engine::Transform* m_parent = nullptr;
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeSocialServer> m_server;
    // Counts finished loads and redraws, failed loads included. Tests compare it with an exact
    // number to catch a screen that draws twice.
    int m_drawn = 0;
    int m_opened = 0;
    int m_closeCompleted = 0;
    std::vector<std::string> m_errors;
};

TEST_F(OwnProfileScreenTest, TheFixturePlayerOfTheFakeBackendIsDrawnAsTheRoadShowsIt)
{
    // The load can fail, for instance on an unreadable fixture, and the result is therefore
    // asserted before it is dereferenced two lines on.
    auto fixture = Ruvadi::Plugin::FakeGame::FakeSocialServer::LoadFixture(
        Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(fixture) << fixture.Error().Message;
    m_server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeSocialServer>(Fake, *fixture);
    // Installing comes before opening, since the screen sends its first requests from Initialize.
    // This test calls no Script(): the answers come from the server and its fixture.
    m_server->Install();
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_drawn, 1);
    EXPECT_TRUE(m_errors.empty());
    EXPECT_TRUE(screen->IsVisible());
    const auto shown = screen->WhatIsShown();
    EXPECT_EQ(shown.Games, 2u);
    EXPECT_EQ(shown.Invites, 1u);
    EXPECT_EQ(shown.Previews, 0u);
    EXPECT_EQ(shown.JoinedYear, "2023");
    EXPECT_EQ(shown.Distance, "42 KM");
    // The fixture's code-name consent is OPT_OUT: each row shows the game's title.
    EXPECT_EQ(RowNames(*screen), (std::vector<std::string>{"Ruvadi", "Talverin"}));
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

// Four invites go in and one is shown. talverin is already played, brisketh is unreleased and
// lanternway is not in the catalogue, which leaves marrowisp.
TEST_F(OwnProfileScreenTest, InvitesAreFilteredThreeWaysAndTheRestReportedRead)
{
    Script(DefaultReplies());
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_drawn, 1);
    const auto items = screen->GetFields().GameInviteWidget.Get()->GameInviteItems();
    // An assertion that ends the test, because the next line indexes the list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->AppKey(), "marrowisp");
    // Played, unreleased and uncatalogued invites are reported READ at once; the shown one SEEN.
    EXPECT_EQ(InviteReports(),
              (std::vector<std::string>{"talverin READ", "brisketh READ", "lanternway READ", "marrowisp SEEN"}));
    // No preview is left: ruvadi and talverin are played, marrowisp is invited, brisketh is unreleased.
    EXPECT_TRUE(PreviewKeys(*screen).empty());
    // Both consents' defaults: UNKNOWN code names are shown.
    EXPECT_EQ(RowNames(*screen), (std::vector<std::string>{"RavelR", "RavelT"}));
    // The distance is cut to whole kilometres, not rounded: ruvadi's 1234.9 gives 1,234 where
    // rounding would give 1,235. talverin has no distance set, so it adds nothing.
    EXPECT_EQ(screen->WhatIsShown().Distance, "1,234 KM");
}

TEST_F(OwnProfileScreenTest, WithReceivingInvitesOffTheWidgetIsHiddenNothingIsReportedAndInvitedGamesArePreviews)
{
    auto replies = DefaultReplies();
    // The reply still carries all four invites. With the receiver feature disabled they must have
    // no effect at all, neither as items nor as status reports.
    replies.Flags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures = {
        Feature::GAME_INVITE_RECEIVER};
    Script(replies);
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_drawn, 1);
    EXPECT_FALSE(screen->GetFields().GameInviteWidget.Get()->Owner().ActiveSelf());
    EXPECT_EQ(screen->WhatIsShown().Invites, 0u);
    EXPECT_TRUE(InviteReports().empty());
    // marrowisp moves to the previews because an ignored invite no longer keeps it out. ruvadi and
    // talverin stay out as played games, and brisketh as unreleased.
    EXPECT_EQ(PreviewKeys(*screen), std::vector<std::string>{"marrowisp"});
}

TEST_F(OwnProfileScreenTest, AProfileWithoutGamesHidesTheRowsAndShowsTheJoinedYearAsNow)
{
    auto replies = DefaultReplies();
    replies.Profile.PlayerProfileDetails.clear();
    // The invites are cleared as well, since the marrowisp invite would otherwise be shown and
    // take that app out of the previews expected below.
    replies.Invites.Invites.clear();
    Script(replies);
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_drawn, 1);
    auto* rows = screen->GetFields().PlayerProfileWidgets.Get()->Achievements();
    EXPECT_TRUE(rows->Rows().empty());
    EXPECT_FALSE(rows->Owner().ActiveSelf());
    // Every released catalogue app is a preview.
    EXPECT_EQ(PreviewKeys(*screen), (std::vector<std::string>{"ruvadi", "talverin", "marrowisp"}));
    // The year of the run's clock (the platform's now), not of any game's sign-up.
    EXPECT_EQ(screen->WhatIsShown().JoinedYear,
              Internal::PlayerStatsWidget::FormatYearMs(Internal::CultureInfo::FromName("en-US"),
                                                        Internal::TimeUtil::GetMsSinceEpoch()));
    EXPECT_EQ(screen->WhatIsShown().Distance, "0 KM");
}

TEST_F(OwnProfileScreenTest, CodeNameConsentOptedOutShowsTitlesAndNoLinkDisablesEveryRow)
{
    auto replies = DefaultReplies();
    // Three settings change together, and each has its own visible effect: the code-name consent
    // swaps names for titles, the last-played consent hides the date text, and NO_LINK disables
    // the rows' buttons and hides their switch icons.
    replies.Account.Settings.Mutable().CodenameConsent = Consent::OPT_OUT;
    replies.Account.Settings.Mutable().LastPlayedDateConsent = Consent::OPT_OUT;
    replies.Flags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().AppLink = LinkType::NO_LINK;
    Script(replies);
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowNames(*screen), (std::vector<std::string>{"Ruvadi", "Talverin"}));
    // The loop would pass without checking anything if there were no rows. The comparison of names
    // above has already established that there are two. The app key is streamed so that a failure
    // tells which row it was.
    for (auto* row : screen->GetFields().PlayerProfileWidgets.Get()->Achievements()->Rows())
    {
        EXPECT_TRUE(row->AppLinkDisabled()) << row->AppKey();
        EXPECT_FALSE(row->GetFields().Link.Button.Get()->IsInteractable()) << row->AppKey();
        EXPECT_FALSE(row->GetFields().Link.SwitchAppIcon.Get()->ActiveSelf()) << row->AppKey();
        EXPECT_FALSE(row->GetFields().LastPlayedText.Get()->Owner().ActiveSelf()) << row->AppKey();
    }
}

TEST_F(OwnProfileScreenTest, AStoreLinkRowConfirmsFirstThenOpensTheStorePageAndTheCallingGameIsNeverLinked)
{
    Script(DefaultReplies());
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Rows follow the order of the profile reply, so index 0 is ruvadi and index 1 is talverin.
    const auto rows = screen->GetFields().PlayerProfileWidgets.Get()->Achievements()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->AppLinkDisabled()); // ruvadi: the calling game
    EXPECT_FALSE(rows[1]->AppLinkDisabled());
    // OnClick is called directly, past the button's own interactable state. The row itself must
    // therefore refuse the click, and no confirmation may appear.
    rows[0]->OnClick();
    auto* switchApp = screen->Owner().GetComponent<Internal::SwitchAppModalController>();
    ASSERT_NE(switchApp, nullptr);
    EXPECT_EQ(switchApp->OpenController(), nullptr);
    rows[1]->OnClick();
    rows[1]->OnClick(); // one confirmation at a time
    // The confirmation is looked up after some frames have run, which also gives a wrongly
    // accepted second click time to show its effect.
    RunFrames(10);
    auto* confirm = switchApp->OpenController();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetFields().TitleText.Get()->GetText()->GetText(), "Open Talverin in Google Play?");
    EXPECT_EQ(confirm->GetFields().DescriptionText.Get()->GetText()->GetText(),
              "You are about to leave Ruvadi to see Talverin in Google Play.");
    auto& opener = m_runtime->Extension<Ruvadi::Engine::UrlOpener>();
    // Nothing may be opened while the question is still on screen; the address is handed to the
    // opener by Confirm().
    EXPECT_TRUE(opener.Opened().empty());
    confirm->Confirm();
    // The confirmation is closing when the store page opens.
    EXPECT_EQ(confirm->CurrentState(), Internal::TransitionState::Closing);
    // The list holds exactly one address, so the doubled click on the row did not lead to a second
    // opening. The address is a store page because the scripted flags say APP_STORE_LINK.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"market://details?id=com.corvanelabs.talverin"});
    // Lets the closing transition end. After it the modal controller has let go of the
    // confirmation, and the screen's blocker count is back to zero.
    RunFrames(20);
    EXPECT_EQ(switchApp->OpenController(), nullptr);
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

TEST_F(OwnProfileScreenTest, ACancelledSwitchOpensNothingAndLeavesTheBlockerDown)
{
    Script(DefaultReplies());
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    auto* switchApp = screen->Owner().GetComponent<Internal::SwitchAppModalController>();
    ASSERT_NE(switchApp, nullptr);
    // Row 1 is talverin. Row 0 would not do, as the calling game's row opens no confirmation.
    screen->GetFields().PlayerProfileWidgets.Get()->Achievements()->Rows()[1]->OnClick();
    RunFrames(10);
    ASSERT_NE(switchApp->OpenController(), nullptr);
    // The controller is asked for again and not kept from earlier, because the confirmation exists
    // only between opening and the end of closing.
    switchApp->OpenController()->Cancel();
    RunFrames(20);
    EXPECT_EQ(switchApp->OpenController(), nullptr);
    EXPECT_TRUE(m_runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened().empty());
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

TEST_F(OwnProfileScreenTest, AnInviteWithoutNamesIsLoggedAndItsItemHidden)
{
    auto replies = DefaultReplies();
    // Index 1 is the one invite that passes the filters. Clearing the names of another would
    // change nothing on screen, since that invite is dropped before an item is made.
    replies.Invites.Invites[1].FriendProfileNames.clear(); // marrowisp
    Script(replies);
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    const auto items = screen->GetFields().GameInviteWidget.Get()->GameInviteItems();
    // The item is still created and counted; it is just inactive. Code that counts items must not
    // take the number for the number of visible invites.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0]->Owner().ActiveSelf());
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Missing usernames in invite."), 1);
}

TEST_F(OwnProfileScreenTest, DismissingInvitesReportsThemReadAndTheirGamesBecomePreviews)
{
    Script(DefaultReplies());
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    auto* invites = screen->GetFields().GameInviteWidget.Get();
    // Forgets the requests of the loading, among them three READ reports and one SEEN, so that the
    // comparison below sees the dismissal's report alone.
    Proxy.Sent.clear();
    // The dismissal takes several frames, and its results are checked only after they have run:
    // the report, the hidden widget, and marrowisp's return to the previews.
    invites->StartDismissAllInvites();
    RunFrames(40);
    EXPECT_EQ(InviteReports(), std::vector<std::string>{"marrowisp READ"});
    EXPECT_FALSE(invites->Owner().ActiveSelf());
    EXPECT_EQ(PreviewKeys(*screen), std::vector<std::string>{"marrowisp"});
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

TEST_F(OwnProfileScreenTest, SettingsOpenOnceAndTheirCloseReloadsTheProfile)
{
    Script(DefaultReplies());
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    int made = 0;
    ProfileSettingsCallbacks callbacks;
    // Replaces the real settings screen with a bare controller and keeps the callbacks the profile
    // screen passes in. The test then plays the settings screen's part by calling them itself, in
    // whatever order it needs. The lambda captures locals by reference, so it must not be called
    // after this test's body ends.
    screen->SetSettingsOpener(
        [this, &made, &callbacks](Internal::ServiceLocator&, Ruvadi::Engine::Transform& parent, const std::string& key,
                                  ProfileSettingsCallbacks given) -> Internal::GuiController*
        {
            EXPECT_EQ(key, "ruvadi");
            ++made;
            callbacks = std::move(given);
            auto& object = m_runtime->CreateObject("Settings");
            object.GetTransform().SetParent(&parent);
            return &object.AddComponent<Internal::GuiController>();
        });
    screen->OpenSettings();
    // The second call comes while the first settings screen is still open and must not make
    // another, which the counter shows.
    screen->OpenSettings();
    EXPECT_EQ(made, 1);
    ASSERT_NE(screen->SettingsScreen(), nullptr);
    // The two stages of closing have separate effects. OnClose hides the profile at once, while
    // the settings screen is still registered; OnCloseComplete then clears SettingsScreen().
    callbacks.OnClose();
    EXPECT_FALSE(screen->IsVisible());
    callbacks.OnCloseComplete();
    EXPECT_EQ(screen->SettingsScreen(), nullptr);
    // Reports a successful update, after which the profile is loaded again and becomes visible.
    // The draw count goes from 1 to exactly 2, so closing and updating together cause a single
    // redraw.
    callbacks.OnUpdateComplete();
    RunFrames(60);
    EXPECT_EQ(m_drawn, 2);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
    // A failed update redraws from the caches without a request.
    const auto sent = Proxy.Sent.size();
    callbacks.OnUpdateFailed();
    RunFrames(60);
    EXPECT_EQ(m_drawn, 3);
    EXPECT_EQ(screen->WhatIsShown().Games, 2u);
    std::size_t profileRequests = 0;
    for (std::size_t i = sent; i < Proxy.Sent.size(); ++i)
        profileRequests += Proxy.Sent[i].Action == static_cast<std::uint32_t>(SocialAction::GET_PROFILE_V2) ? 1 : 0;
    EXPECT_EQ(profileRequests, 0u);
}

// Refusing the profile leaves nothing cached to draw from. The later call must then neither draw
// nor send a request, and the screen stays hidden.
TEST_F(OwnProfileScreenTest, ARedrawFromCachesThatWereNeverFilledDoesNothing)
{
    auto replies = DefaultReplies();
    replies.Profile.Result = Protos::GetProfileResponse::Types::Result::ERROR_UNKNOWN;
    Script(replies);
    auto* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_drawn, 1); // the failure
    const auto sent = Proxy.Sent.size();
    screen->UpdateWithCachedProfile();
    RunFrames(30);
    EXPECT_EQ(m_drawn, 1);
    EXPECT_FALSE(screen->IsVisible());
    // Compares the total number of requests, so a request of any kind would fail the test, not
    // just one for the profile.
    EXPECT_EQ(Proxy.Sent.size(), sent);
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

// After each success, refusal and transport failure of the loading, the blocker is down.
struct LoadingCase
{
    // Also used as the suffix of the generated test's name, so it must be unique within the suite
    // and consist of letters, digits or underscores, as GoogleTest requires.
    const char* Name;
    // Takes the base fixture because the parameterised one is declared further down and itself
    // depends on this struct. The cases cast the reference back down, which is valid since the
    // tests that call Arrange are instances of OwnProfileLoading.
    std::function<void(OwnProfileScreenTest&)> Arrange;
    bool NoRpcManager;
    // Chooses which half of the expectations applies: a visible screen without errors, or a hidden
    // one with a single error and a toast.
    bool Fails;
    std::string Error; // a part of the failure's text
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadingCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const LoadingCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Adds public entry points to the protected Script() and Proxy. The cases' lambdas are not members
// of the fixture and could not reach those directly.
class OwnProfileLoading : public OwnProfileScreenTest, public testing::WithParamInterface<LoadingCase>
{
public:
    void ScriptReplies(const Replies& replies) { Script(replies); }
    void FailTransport() { Proxy.RpcStatus = 3; } // the plug-in reports a bad response
};

TEST_P(OwnProfileLoading, LeavesTheBlockerDown)
{
    const auto& row = GetParam();
    // The replies or the transport failure must be in place before the screen opens, as the
    // loading starts while it is being initialised.
    row.Arrange(*this);
    CrossGameHostServices host = Host();
    if (row.NoRpcManager)
        host.RpcManager = nullptr;
    auto* screen = OpenScreen(host);
    ASSERT_NE(screen, nullptr);
    // Checked for each case, whatever its outcome: a block left behind after a failure would leave
    // the player unable to touch the screen, including the way out of it.
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
    EXPECT_EQ(screen->RaisedInputBlocks(), 0);
    EXPECT_EQ(m_drawn, 1);
    auto* errors = screen->GetFields().Parts.Errors.Get();
    if (!row.Fails)
    {
        EXPECT_TRUE(m_errors.empty());
        EXPECT_TRUE(screen->IsVisible());
        EXPECT_EQ(errors->Instance(), nullptr);
    }
    else
    {
        // Stops the test if there is no error, because the next line reads m_errors[0]. It also
        // requires that one failed load reports one error and not several.
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find(row.Error), std::string::npos) << m_errors[0];
        EXPECT_FALSE(screen->IsVisible());
        EXPECT_NE(errors->Instance(), nullptr); // the persistent toast
    }
    // Closing has to complete for a screen that failed to load too, although that screen never
    // became visible.
    screen->Close();
    RunFrames(20);
    EXPECT_EQ(m_closeCompleted, 1);
    EXPECT_EQ(screen->ScreenBlockerCount(), 0);
}

// The last three values of a case are NoRpcManager, Fails and Error, so "false, true,
// "ERROR_UNKNOWN"" is a load with an RPC manager that must fail with that text. The name generator
// at the end yields names such as LeavesTheBlockerDown/ProfileRefused. The NoRpcManager case
// scripts nothing, as it has no manager to send requests through.
INSTANTIATE_TEST_SUITE_P(
    OwnProfileScreenTest, OwnProfileLoading,
    testing::Values(
        LoadingCase{"Success",
                    [](OwnProfileScreenTest& t) { static_cast<OwnProfileLoading&>(t).ScriptReplies(DefaultReplies()); },
                    false, false, ""},
        LoadingCase{"ProfileRefused",
                    [](OwnProfileScreenTest& t)
                    {
                        auto replies = DefaultReplies();
                        replies.Profile.Result = Protos::GetProfileResponse::Types::Result::ERROR_UNKNOWN;
                        static_cast<OwnProfileLoading&>(t).ScriptReplies(replies);
                    },
                    false, true, "ERROR_UNKNOWN"},
        LoadingCase{"ProfileFeatureOff",
                    [](OwnProfileScreenTest& t)
                    {
                        auto replies = DefaultReplies();
                        // The flags reply itself succeeds here. The load fails because of what the
                        // flags say, which is a different path from a refused profile request.
                        replies.Flags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures = {
                            Feature::CORVANE_PROFILE};
                        static_cast<OwnProfileLoading&>(t).ScriptReplies(replies);
                    },
                    false, true, "Profile not supported on game server"},
        LoadingCase{"TransportFailure",
                    [](OwnProfileScreenTest& t)
                    {
                        auto& test = static_cast<OwnProfileLoading&>(t);
                        // Good replies are scripted first, so the failure of this case can come
                        // from the transport alone.
                        test.ScriptReplies(DefaultReplies());
                        test.FailTransport();
                    },
                    false, true, ""},
        LoadingCase{"NoRpcManager", [](OwnProfileScreenTest&) {}, true, true, "has no"}),
    [](const testing::TestParamInfo<LoadingCase>& info) { return std::string(info.param.Name); });

// The screen is built by hand because OpenScreen() runs 60 frames, by which time the loading would
// be over. Here the object has to be destroyed while requests are still outstanding.
TEST_F(OwnProfileScreenTest, AScreenDestroyedWhileLoadingTakesNoReplyAndLeavesNoBlock)
{
    Script(DefaultReplies());
    auto* screen =
        MakeFrom<MyCorvaneProfileGuiController>(*m_runtime, MyCorvaneProfileTemplates::Screen().get(), m_parent);
    ASSERT_NE(screen, nullptr);
    screen->SetOnDrawn([this] { ++m_drawn; });
    screen->Initialize(Host(), "ruvadi", nullptr, nullptr, nullptr, nullptr,
                       [this](const Promises::ExceptionPtr&) { m_errors.emplace_back("error"); });
    // A count of 1 right after Initialize shows that the loading has started and raised its block,
    // so the destruction below really falls in the middle of it.
    EXPECT_EQ(screen->ScreenBlockerCount(), 1);
    m_runtime->Destroy(screen->Owner());
    // Gives the outstanding replies time to arrive after the screen is gone. From here on the
    // checks use the fixture's own counters, as the screen pointer is no longer valid.
    RunFrames(40);
    EXPECT_EQ(m_drawn, 0);
    EXPECT_TRUE(m_errors.empty());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
