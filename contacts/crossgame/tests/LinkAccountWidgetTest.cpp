// The link widget of the own profile's settings, built from its layout documents over the fake backend's login
// actions: rows for the registered providers only, the first login's address, the account text of a login without
// an address, links and unlinks from the switches with their confirmation, the refused and stale switches, and the
// input blocker back at zero after every success, refusal and transport failure.

#include "contacts/crossgame/LinkAccountWidget.h"

#include "contacts/crossgame/AccountInfoDisplay.h"
#include "contacts/crossgame/AccountLinkTemplates.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/IAccountLinkHelperService.h"
#include "contacts/crossgame/IAccountLinkManager.h"
#include "contacts/crossgame/LinkAccountItem.h"
#include "contacts/crossgame/LinkAccountToggle.h"
#include "contacts/crossgame/tests/AccountLinkTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Plugin::FakeGame::FakeLoginActionAnswer;
using Ruvadi::Plugin::FakeGame::FakeLoginActionServer;

// These three name the login actions that Sent counts and that Script and Answer are keyed by. The
// expected failure texts further down spell the add action as 5008 and the remove action as 5009.
constexpr std::int32_t kAdd = FakeLoginActionServer::kAddLoginAction;
constexpr std::int32_t kRemove = FakeLoginActionServer::kRemoveLoginAction;
constexpr std::int32_t kList = FakeLoginActionServer::kListLoginAction;

// What one row shows.
struct RowView
{
    ProviderType Provider = ProviderType::NONE;
    bool SwitchOn = false;
    std::string StatusKey;
    // Read from the active flag of the label's object, apart from its text, so a label that is
    // hidden but still holds an old address can be told from an empty one.
    bool AccountShown = false;
    std::string AccountText;

    // The defaulted comparison covers all five fields, so one expectation on a row pins provider,
    // switch, status key, visibility and text together.
    friend bool operator==(const RowView&, const RowView&) = default;
    // gtest prints a row through this operator when a comparison fails; without it the message
    // would not show the fields in readable form.
    friend std::ostream& operator<<(std::ostream& out, const RowView& row)
    {
        return out << ToString(row.Provider) << " on=" << row.SwitchOn << " " << row.StatusKey
                   << " shown=" << row.AccountShown << " '" << row.AccountText << "'";
    }
};

// A test opens the widget, flips a switch and then runs frames by hand. What happens at once can
// therefore be checked before the first frame, and what needs the server's answer after it.
class LinkAccountWidgetTest : public Testing::AccountLinkScene
{
protected:
    // Makes the widget and waits for its Initialize; the outcome's value tells whether it succeeded.
    std::shared_ptr<SocialClientApis::Testing::Outcome<bool>> Open()
    {
        Widget = MakeFrom<LinkAccountWidget>(*m_runtime, AccountLinkTemplates::LinkAccountWidget().get(),
                                             &Host->GetTransform());
        EXPECT_NE(Widget, nullptr);
        if (Widget == nullptr)
            return nullptr;
        WidgetRef = Ruvadi::Engine::MakeWeakRef(Widget);
        Widget->SetOnLinkChanged([this](const AccountLinkChange& change) { Changes.push_back(change); });
        return Finish(Widget->Initialize(Locator(), Parts.ModalParentTransform()));
    }
    // Reads the live controls and not the widget's cached logins, so it shows what a player would
    // see. Items are held weakly; one that is gone is skipped, which makes the result shorter than
    // the widget's own list.
    [[nodiscard]] std::vector<RowView> Rows() const
    {
        std::vector<RowView> rows;
        for (const auto& weak : Widget->LinkAccountItems())
        {
            auto* item = weak.Get();
            if (item == nullptr)
                continue;
            RowView row;
            row.Provider = item->GetProviderType();
            const auto& toggle = item->GetFields().Toggle.Get()->GetFields();
            row.SwitchOn = toggle.Toggle.Get()->IsOn();
            row.StatusKey = toggle.LinkStatus.Get()->Key();
            const auto* text = item->GetFields().AccountInfo.Get()->GetFields().AccountText.Get();
            row.AccountShown = text->Owner().ActiveSelf();
            row.AccountText = text->GetText();
            rows.push_back(row);
        }
        return rows;
    }
    // The full look of a linked row: switch on, linked status, address visible. It doesn't fit a
    // login without an address, whose label is hidden.
    static RowView Linked(ProviderType provider, std::string email)
    {
        return {provider, true, "corvane_profile_account_linked", true, std::move(email)};
    }
    static RowView NotLinked(ProviderType provider)
    {
        return {provider, false, "corvane_profile_account_not_linked", false, ""};
    }
    // The switch as the player flips it.
    void Flip(ProviderType provider, bool value)
    {
        for (const auto& weak : Widget->LinkAccountItems())
            if (auto* item = weak.Get(); item != nullptr && item->GetProviderType() == provider)
                item->GetFields().Toggle.Get()->GetFields().Toggle.Get()->SetIsOn(value);
    }
    // Flips the switch on and runs 20 frames, enough for the sign-in and the scripted reply to
    // finish. It checks nothing itself, so it serves for successful and cancelled sign-ins alike.
    void Link(ProviderType provider)
    {
        Flip(provider, true);
        Frames(20);
    }

    // Not owning: the runtime owns the component, so this pointer must not be followed once the
    // widget's object has been destroyed.
    LinkAccountWidget* Widget = nullptr;
    // Taken while the widget is alive, so that a test can still ask whether it exists after the
    // raw pointer has become invalid.
    Ruvadi::Engine::WeakRef<LinkAccountWidget> WidgetRef;
    // Every change the widget reports, in order. A link made as preparation is recorded too, so
    // tests either clear the list or count past it.
    std::vector<AccountLinkChange> Changes;
};

TEST_F(LinkAccountWidgetTest, ARowForEachRegisteredProviderInTemplateOrderWithTheFirstLoginsAddress)
{
    const auto opened = Open();
    ASSERT_TRUE(opened->Value) << opened->Failure;

    // Apple is in the template but not among the registered token providers.
    EXPECT_EQ(Rows(), (std::vector<RowView>{NotLinked(ProviderType::GOOGLE),
                                            Linked(ProviderType::FACEBOOK, "player.two@example.com")}));
    EXPECT_TRUE(Locator().Has<IAccountLinkManager>());
    // Stops the test here if nothing is cached, because the next line dereferences the optional.
    ASSERT_NE(Widget->AccountLinkHelper()->CachedLoginDetails(), std::nullopt);
    EXPECT_EQ(Widget->AccountLinkHelper()->CachedLoginDetails()->ProviderIds(), (std::vector<std::string>{"facebook"}));
    EXPECT_EQ(Parts.BlockerCount(), 0);
}

TEST_F(LinkAccountWidgetTest, TwoLoginsOfOneProviderShowTheFirstAddress)
{
    const std::string account = Login->SessionAccount();
    // Both logins go straight into the backend's store before the widget opens, so its first
    // listing already holds two Google entries.
    for (const char* email : {"first@example.com", "second@example.com"})
    {
        Auth::Token::GoogleToken token;
        token.IdToken =
            Ruvadi::Engine::FixtureTokens::MakeGoogleIdToken(email, Testing::ScriptedTokenProviders::kFarFutureSeconds);
        ASSERT_EQ(Accounts->LinkLogin(account, "google", token.ToByteArray()),
                  Ruvadi::Plugin::FakeGame::FakeLinkOutcome::Linked);
    }
    // The expected address is taken from the backend's own list answer and not assumed to be the
    // one linked first, since the order of that list is the store's affair.
    const auto listed = Platform::Internal::Protos::ListLoginActionOutProto::ParseFrom(*Actions->Answer(kList, {}));
    ASSERT_TRUE(listed);
    std::string first;
    // Keeps only the first Google address. A list of facebook, google A, google B gives A: the
    // first entry fails the provider check and the last finds the string already filled.
    for (const auto& login : listed->LoginDetail)
        if (login.AuthProviderId == "google" && first.empty())
            first = login.Email;

    ASSERT_TRUE(Open()->Value);

    EXPECT_EQ(Rows().front(), Linked(ProviderType::GOOGLE, first));
}

TEST_F(LinkAccountWidgetTest, ALoginWithoutAnAddressNeverShowsAnEarlierAccountsAddress)
{
    ASSERT_TRUE(Open()->Value);
    Link(ProviderType::GOOGLE);
    ASSERT_EQ(Rows().front(), Linked(ProviderType::GOOGLE, "wren@example.com"));

    // Relinked with a login that has no address, then redrawn again.
    const PlayerLoginDetails withoutAddress(std::vector<ProviderLoginDetail>{{.ProviderId = "google", .Email = ""}});
    Widget->UpdateLinkAccountItems(withoutAddress);
    // Still a linked row, with the switch on and the linked status; only the address label is
    // hidden and its old text cleared.
    const RowView hidden{ProviderType::GOOGLE, true, "corvane_profile_account_linked", false, ""};
    EXPECT_EQ(Rows().front(), hidden);
    // The second redraw starts from a label that is already hidden, so it catches an address that
    // comes back on a later update.
    Widget->UpdateLinkAccountItems(withoutAddress);
    EXPECT_EQ(Rows().front(), hidden);
}

TEST_F(LinkAccountWidgetTest, FlippingASwitchOnLinksTheProviderWhileInputIsBlocked)
{
    ASSERT_TRUE(Open()->Value);

    Flip(ProviderType::GOOGLE, true);

    // No frame has run yet, so the blocker must go up inside the flip itself. If it came a frame
    // later, a second tap could get in between.
    EXPECT_EQ(Parts.BlockerCount(), 1);
    EXPECT_FALSE(Rows().front().SwitchOn); // the known state until the server answers
    Frames(20);
    EXPECT_EQ(Rows(), (std::vector<RowView>{Linked(ProviderType::GOOGLE, "wren@example.com"),
                                            Linked(ProviderType::FACEBOOK, "player.two@example.com")}));
    EXPECT_EQ(Parts.BlockerCount(), 0);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Provider, ProviderType::GOOGLE);
    EXPECT_TRUE(Changes[0].Link);
    EXPECT_EQ(Changes[0].Result, "Success");
    // The token provider is released once for the one sign-in.
    EXPECT_EQ(Tokens.Releases, 1);
}

TEST_F(LinkAccountWidgetTest, ACancelledSignInRestoresTheSwitchAndSendsNothing)
{
    ASSERT_TRUE(Open()->Value);
    // Cancelling arrives as a succeeded promise whose result is marked as cancelled, not as a
    // failed promise, so the widget has to look at the result before sending anything.
    Tokens.Answer = [](const std::string&)
    {
        Auth::TokenProviderResult cancelled("cancelled");
        cancelled.WasCanceled = true;
        return Promises::PromiseUtil::GetSucceededFuture(std::move(cancelled));
    };

    Link(ProviderType::GOOGLE);

    EXPECT_EQ(Rows().front(), NotLinked(ProviderType::GOOGLE));
    EXPECT_EQ(Sent(kAdd), 0);
    EXPECT_EQ(Parts.BlockerCount(), 0);
}

TEST_F(LinkAccountWidgetTest, ASwitchOutOfStepWithTheCacheOnlyRedraws)
{
    ASSERT_TRUE(Open()->Value);

    // Toggle is called directly because Facebook already shows on and Google off; the switches
    // could not be flipped to these values.
    Widget->Toggle(true, ProviderType::FACEBOOK);
    Widget->Toggle(false, ProviderType::GOOGLE);
    Frames(5);

    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Should not send link event for linked provider."), 1);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Should not send unlink event for unlinked provider."), 1);
    // Both calls are turned away before a sign-in is requested, not just before the action is
    // sent.
    EXPECT_TRUE(Tokens.Requests.empty());
    EXPECT_EQ(Sent(kAdd) + Sent(kRemove), 0);
    EXPECT_EQ(Widget->ConfirmUnlinkController(), nullptr);
    EXPECT_EQ(Parts.BlockerCount(), 0);
}

TEST_F(LinkAccountWidgetTest, TheCurrentLoginCannotBeUnlinked)
{
    ASSERT_TRUE(Open()->Value);

    // Facebook is the login the session uses. The refusal comes before the confirm question, so
    // there is a toast but no modal and no remove action.
    Flip(ProviderType::FACEBOOK, false);
    Frames(2);

    EXPECT_EQ(ToastKey(), "remove_current_provider_error_message");
    EXPECT_EQ(Widget->ConfirmUnlinkController(), nullptr);
    EXPECT_EQ(Sent(kRemove), 0);
    // The flip had set the switch to off, so finding it on again shows that the row was redrawn
    // from the known state.
    EXPECT_EQ(Rows().back(), Linked(ProviderType::FACEBOOK, "player.two@example.com"));
    EXPECT_EQ(Parts.BlockerCount(), 0);
}

TEST_F(LinkAccountWidgetTest, CancellingTheUnlinkQuestionSendsNothing)
{
    ASSERT_TRUE(Open()->Value);
    Link(ProviderType::GOOGLE);

    Flip(ProviderType::GOOGLE, false);
    auto* modal = Widget->ConfirmUnlinkController();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->GetFields().TitleText.Get()->Key(), "corvane_profile_unlink_account_title");
    EXPECT_EQ(modal->GetFields().ConfirmText.Get()->Key(), "corvane_profile_unlink_account_confirm");
    EXPECT_EQ(modal->GetFields().CancelText.Get()->Key(), "corvane_profile_cancel");
    // While the question is open the switch is already back on, because the login stays linked
    // until the server has removed it.
    EXPECT_TRUE(Rows().front().SwitchOn);
    // The restored switch can be flipped off again; this must keep the same modal and not stack a
    // second one over it.
    Flip(ProviderType::GOOGLE, false); // one question at a time
    EXPECT_EQ(Widget->ConfirmUnlinkController(), modal);

    modal->Cancel();
    Frames(10);

    EXPECT_EQ(Widget->ConfirmUnlinkController(), nullptr);
    EXPECT_EQ(Sent(kRemove), 0);
    EXPECT_EQ(Rows().front(), Linked(ProviderType::GOOGLE, "wren@example.com"));
    EXPECT_EQ(Parts.BlockerCount(), 0);
}

TEST_F(LinkAccountWidgetTest, ConfirmingTheUnlinkQuestionRemovesTheLogin)
{
    ASSERT_TRUE(Open()->Value);
    Link(ProviderType::GOOGLE);
    Flip(ProviderType::GOOGLE, false);
    ASSERT_NE(Widget->ConfirmUnlinkController(), nullptr);

    // Confirm is what sends the remove action; until then the login stays as it was.
    Widget->ConfirmUnlinkController()->Confirm();
    Frames(20);

    EXPECT_EQ(Sent(kRemove), 1);
    EXPECT_EQ(Rows().front(), NotLinked(ProviderType::GOOGLE));
    EXPECT_EQ(Widget->ConfirmUnlinkController(), nullptr);
    EXPECT_EQ(Parts.BlockerCount(), 0);
    // Index 0 is the link made as preparation, index 1 the unlink under test.
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_FALSE(Changes[1].Link);
    EXPECT_EQ(Changes[1].Result, "Success");
}

// A link or an unlink with the action's scripted answer (none: the store answers).
struct ChangeCase
{
    const char* Name;
    bool Link;
    std::optional<FakeLoginActionAnswer> Answer;
    // A refused or failed change leaves the state before it: false after a failed link, true after
    // a failed unlink.
    bool GoogleLinkedAfter;
    const char* Result; // the start of the reported result
    const char* Toast;
};

class LinkAccountWidgetChangeTest : public LinkAccountWidgetTest, public testing::WithParamInterface<ChangeCase>
{
};

// Both directions run through one body. An unlink case first links Google through the store, so
// that there is a login to remove.
TEST_P(LinkAccountWidgetChangeTest, TheBlockerIsDownAfterEveryOutcome)
{
    const auto& row = GetParam();
    ASSERT_TRUE(Open()->Value);
    if (!row.Link)
        Link(ProviderType::GOOGLE);
    // Drops the preparation's change, so that the count of one further down covers only the change
    // under test.
    Changes.clear();
    if (row.Answer)
        Actions->Script(row.Link ? kAdd : kRemove, {*row.Answer});

    if (row.Link)
        Flip(ProviderType::GOOGLE, true);
    else
    {
        Flip(ProviderType::GOOGLE, false);
        ASSERT_NE(Widget->ConfirmUnlinkController(), nullptr);
        Widget->ConfirmUnlinkController()->Confirm();
    }
    // The blocker goes up within the flip for a link, but only within Confirm for an unlink.
    EXPECT_EQ(Parts.BlockerCount(), 1);
    Frames(20);

    EXPECT_EQ(Parts.BlockerCount(), 0);
    ASSERT_EQ(Changes.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: a result that merely contains the expected text further on gives npos, not 0.
    EXPECT_EQ(Changes[0].Result.rfind(row.Result, 0), 0u) << Changes[0].Result;
    EXPECT_EQ(ToastKey(), row.Toast);
    EXPECT_EQ(Rows().front().SwitchOn, row.GoogleLinkedAfter);
}

// A refusal's number is read per action: 2 on an add comes out as LOGIN_TAKEN, 1 on a remove as
// LOGIN_NOT_REMOVABLE. The names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkAccountWidgetChangeTest,
    testing::Values(ChangeCase{"LinkSuccess", true, std::nullopt, true, "Success", ""},
                    ChangeCase{"LinkRefused", true, FakeLoginActionAnswer::Refused(2), false,
                               "Failed to add login with result: LOGIN_TAKEN", "login_taken_error_message"},
                    ChangeCase{"LinkTransportFailure", true, FakeLoginActionAnswer::RpcFailure(6), false,
                               "Request failed: ServerError. Action id: 5008", ""},
                    ChangeCase{"UnlinkSuccess", false, std::nullopt, false, "Success", ""},
                    ChangeCase{"UnlinkRefused", false, FakeLoginActionAnswer::Refused(1), true,
                               "Failed to remove login with result: LOGIN_NOT_REMOVABLE",
                               "login_not_removable_error_message"},
                    ChangeCase{"UnlinkTransportFailure", false, FakeLoginActionAnswer::RpcFailure(5), true,
                               "Request failed: DispatchError. Action id: 5009", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkAccountWidgetTest, AListThatCannotBeReadHidesTheWidget)
{
    // Only one answer is scripted, so the second listing further down is answered by the store
    // again.
    Actions->Script(kList, {FakeLoginActionAnswer::RpcFailure(6)});

    const auto opened = Open();

    ASSERT_TRUE(opened->Completed);
    EXPECT_FALSE(opened->Value);
    EXPECT_EQ(opened->Failure, "Failed to get linked logins.");
    EXPECT_EQ(ToastKey(), "get_providers_error_message");
    EXPECT_FALSE(Widget->Owner().ActiveSelf());
    EXPECT_TRUE(Widget->LinkAccountItems().empty());

    // The screen opened again reads the list this time.
    Widget->Dispose();
    const auto again = Finish(Widget->Initialize(Locator(), Parts.ModalParentTransform()));
    ASSERT_TRUE(again->Value) << again->Failure;
    EXPECT_TRUE(Widget->Owner().ActiveSelf());
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(LinkAccountWidgetTest, DisposeTakesTheManagerOffTheRegistry)
{
    ASSERT_TRUE(Open()->Value);

    Widget->Dispose();

    // Initialize had put the manager into the host's registry; Dispose has to take it out, or the
    // registry would keep an entry that outlives its screen.
    EXPECT_FALSE(Locator().Has<IAccountLinkManager>());
}

TEST_F(LinkAccountWidgetTest, AWidgetInitialisedAgainAfterDisposeShowsOneRowPerProvider)
{
    ASSERT_TRUE(Open()->Value);
    Widget->Dispose();

    const auto again = Finish(Widget->Initialize(Locator(), Parts.ModalParentTransform()));

    ASSERT_TRUE(again->Value) << again->Failure;
    EXPECT_EQ(Rows(), (std::vector<RowView>{NotLinked(ProviderType::GOOGLE),
                                            Linked(ProviderType::FACEBOOK, "player.two@example.com")}));
    // Counts the children of the parent object directly. Rows reads only the items the widget
    // still lists, so row objects left over from the first run would show up only here.
    EXPECT_EQ(Widget->GetFields().ItemParent->Children().size(), 2u);
    EXPECT_TRUE(Locator().Has<IAccountLinkManager>());
}

TEST_F(LinkAccountWidgetTest, AWidgetThatGoesDuringALinkLeavesTheBlockerDown)
{
    ASSERT_TRUE(Open()->Value);
    // No frame follows, so the link is still under way when the widget goes.
    Flip(ProviderType::GOOGLE, true);
    ASSERT_EQ(Parts.BlockerCount(), 1);

    Widget->Dispose();
    m_runtime->Destroy(Widget->Owner());
    // Checked before any frame runs: taking the widget away must itself release the blocker, since
    // no reply will do it any more.
    EXPECT_EQ(Parts.BlockerCount(), 0);
    Frames(20); // the reply reaches nothing that has gone

    // Asked through the weak reference because Widget points to a destroyed component by now.
    EXPECT_FALSE(WidgetRef.IsAlive());
    EXPECT_EQ(Parts.BlockerCount(), 0);
    EXPECT_TRUE(Changes.empty());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
