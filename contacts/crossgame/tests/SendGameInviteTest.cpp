// The friend profile's outgoing game invites and the widgets of the game lists, on a screen's registry with the real
// friend service over the plug-in stand-in and a scripted social proxy, built from the app's own documents.

#include "contacts/common/CultureInfo.h"
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h" // before its manager, whose header uses it
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "contacts/crossgame/tests/ScreenOverProxyFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/social/SocialV2.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
using Internal::SendGameInviteItem;
using Internal::SendGameInviteWidget;
using SocialClientApis::Internal::SocialAction;

// Drives one SendGameInviteWidget by hand: a test scripts the proxy's answer, clicks an item, then
// runs frames so that the reply and the animations can finish. Outcomes show in m_reports, in the
// items still listed, in the open message and in the blocker count of m_parts.
class SendGameInviteTest : public Testing::ScreenOverProxyFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the code below needs its m_runtime and m_rpc, and because
        // the expected sentences are English only under the culture it pins.
        ScreenOverProxyFixture::SetUp();

        // A screen's root with the entry screen's parts and a registry over the plug-in stand-in.
        auto& root = m_runtime->CreateObject("FriendScreen");
        root.AddComponent<Ruvadi::Engine::RectTransform>();
        m_parts = Internal::EntryScreenParts::AddTo(root);
        // Only the RPC manager is supplied, as the friend service reaches the scripted proxy
        // through it. The other host services stay null, so a test that needs one of them has to
        // fill it in here.
        m_registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
        auto& locator = m_registry->Locator();
        // The parts are registered before they are initialized from the same locator, and the
        // widget is initialized last, when the friend service can be found there too.
        m_parts.Register(locator);
        m_parts.Initialize(locator, root.GetTransform());
        m_friends.Initialize(locator);
        // The locator gets the address of a member, so the fixture keeps ownership of the friend
        // service. It is registered under its interface type.
        locator.AddInstance<ICorvaneFriendService>(&m_friends);

        auto& widgetObject = m_runtime->CreateObject("SendInvites");
        widgetObject.GetTransform().SetParent(&root.GetTransform());
        widgetObject.AddComponent<Ruvadi::Engine::RectTransform>();
        m_widget = &widgetObject.AddComponent<SendGameInviteWidget>();
        // ContentParent is the widget's own object, so hiding the content shows up as an inactive
        // Owner() in the tests. With an AnimationTime of 0.2 the tests allow 20 frames for an
        // animation to end; a longer time needs more frames there.
        m_widget->SetFields({
            .ItemTemplate = MyCorvaneProfileTemplates::SendInviteItem(),
            .MessageTemplate = nullptr,
            .InviteParent = &widgetObject.GetTransform(),
            .ContentParent = &widgetObject,
            .Title = {},
            .HeightController = {},
            .Scheduler = Ruvadi::Engine::MakeWeakRef(&widgetObject.AddComponent<Internal::Scheduler>()),
            .CanvasGroup = Ruvadi::Engine::MakeWeakRef(&widgetObject.AddComponent<Ruvadi::Engine::CanvasGroup>()),
            .OpacityCurve = {},
            .ScaleCurve = {},
            .AnimationTime = 0.2f,
        });
        // An empty failure text means success, so a sent invite is recorded as "talverin SUCCESS".
        // The failure text itself is dropped, and the tests compare only the outcome.
        m_widget->SetOnSendFinished([this](const std::string& key, const std::string& failure)
                                    { m_reports.push_back(key + (failure.empty() ? " SUCCESS" : " FAILED")); });
        // "Quill" is the name that appears in the item and message texts, while "cvx-9102" is the
        // account id that goes out in the requests.
        m_widget->Initialize(locator, m_parts.ModalParentTransform(), Apps(), "Quill", "cvx-9102");
    }
    void TearDown() override
    {
        // The registry was built on the base fixture's m_rpc, so it is released before the base is
        // torn down.
        m_registry.reset();
        ScreenOverProxyFixture::TearDown();
    }

    // The order matters: item 0 is talverin and item 1 is marrowisp. The title keys are localized,
    // which turns the first into "Talverin"; the second app names no image.
    [[nodiscard]] static std::vector<AppInfo> Apps()
    {
        return {{.AppKey = "talverin",
                 .GameImage = "crossgame/GameTalverin.png",
                 .GameTitleKey = "cross_game_app_talverin_title"},
                {.AppKey = "marrowisp", .GameTitleKey = "cross_game_app_marrowisp_title"}};
    }
    // Scripts the proxy's answer to the invite action. Tests call it before the click, so the
    // answer is in place when the request goes out.
    void ReplyInvite(Protos::InviteGameResponse::Types::Status status)
    {
        Protos::InviteGameResponse reply;
        reply.Status = status;
        ReplyTo(SocialAction::INVITE_GAME_V2, reply);
    }
    // Gives an empty string when no message is open, so a missing message fails a comparison
    // instead of dereferencing null.
    [[nodiscard]] std::string MessageShown() const
    {
        auto* message = m_widget->OpenMessage();
        if (message == nullptr)
            return {};
        return message->GetFields().MessageText.Get()->GetText()->GetText();
    }

    Internal::EntryScreenParts m_parts;
    std::unique_ptr<CrossGameServiceRegistry> m_registry;
    CorvaneFriendService m_friends;
    // Owned by its game object, not by the fixture. Once that object is destroyed the pointer must
    // not be used again.
    SendGameInviteWidget* m_widget = nullptr;
    std::vector<std::string> m_reports;
};

TEST_F(SendGameInviteTest, EachAppIsAnItemDescribingTheFriendAndTheGame)
{
    const auto items = m_widget->SendGameInviteItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->AppKey(), "talverin");
    // A path of child names inside the item template. Renaming either child makes Find return
    // null, and the assertion then ends the test before the dereference.
    auto* text = items[0]->Owner().GetTransform().Find("Texts/Description");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Owner().GetComponent<Ruvadi::Engine::Text>()->GetText(), "Invite Quill to play Talverin");
}

TEST_F(SendGameInviteTest, ASentInviteFadesItsItemOutAndTheMessageNamesTheFriendAndTheGame)
{
    ReplyInvite(Protos::InviteGameResponse::Types::Status::SUCCESS);
    // The blocker count is read before any frame runs, so the block has to go up within the click
    // itself.
    m_widget->SendGameInviteItems()[0]->OnClick();
    EXPECT_EQ(m_parts.BlockerCount(), 1); // input is blocked while the invite is sent
    // Three frames are enough for the reply, the report and the message. The item count is read
    // only after 20 more, when the fade has ended.
    RunFrames(3);
    EXPECT_EQ(m_reports, std::vector<std::string>{"talverin SUCCESS"});
    EXPECT_EQ(MessageShown(), "You invited Quill to play Talverin.");
    RunFrames(20);
    // The list has closed up after the removal, so marrowisp has moved from index 1 to index 0.
    const auto items = m_widget->SendGameInviteItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->AppKey(), "marrowisp");
    EXPECT_EQ(m_parts.BlockerCount(), 0);
    // The message's close destroys it.
    m_widget->OpenMessage()->ClickClose();
    // The message is expected to be gone only after these frames, not directly after the click on
    // close.
    RunFrames(20);
    EXPECT_EQ(m_widget->OpenMessage(), nullptr);
    EXPECT_EQ(m_parts.BlockerCount(), 0);
}

TEST_F(SendGameInviteTest, TheLastSentItemHidesTheList)
{
    ReplyInvite(Protos::InviteGameResponse::Types::Status::SUCCESS);
    m_widget->SendGameInviteItems()[1]->OnClick();
    RunFrames(20);
    m_widget->OpenMessage()->ClickClose();
    RunFrames(20);
    // The first send removed marrowisp from index 1, so index 0 is talverin, the only item left.
    m_widget->SendGameInviteItems()[0]->OnClick();
    RunFrames(20);
    EXPECT_TRUE(m_widget->SendGameInviteItems().empty());
    EXPECT_FALSE(m_widget->Owner().ActiveSelf());
}

// One row of the outcome table. Arrange takes the base fixture because SendOutcomes is declared
// further down and itself needs this type; Sent picks which group of expectations applies.
struct SendCase
{
    const char* Name;
    std::function<void(SendGameInviteTest&)> Arrange;
    bool Sent;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SendCase. A failing row is then printed by its name.
void PrintTo(const SendCase& row, std::ostream* out)
{
    *out << row.Name;
}

// The rows' lambdas are not members of the fixture and cannot call the protected ReplyInvite, so
// this class offers public forwards.
class SendOutcomes : public SendGameInviteTest, public testing::WithParamInterface<SendCase>
{
public:
    void Reply(Protos::InviteGameResponse::Types::Status status) { ReplyInvite(status); }
    void FailTransport() { Proxy.RpcStatus = 3; } // the plug-in reports a bad response
};

// After each success, refusal and transport failure the blocker is down; a failure shows the toast and keeps the item.
TEST_P(SendOutcomes, LeaveTheBlockerDown)
{
    GetParam().Arrange(*this);
    m_widget->SendGameInviteItems()[0]->OnClick();
    RunFrames(20);
    EXPECT_EQ(m_parts.BlockerCount(), 0);
    // One click must give exactly one report, on failure as well. The assertion also guards the
    // index below.
    ASSERT_EQ(m_reports.size(), 1u);
    // Null as long as no error has been shown, which is what the success row expects.
    auto* toast = m_parts.Errors.Get()->Instance();
    if (GetParam().Sent)
    {
        EXPECT_EQ(m_reports[0], "talverin SUCCESS");
        EXPECT_EQ(toast, nullptr);
        EXPECT_EQ(m_widget->SendGameInviteItems().size(), 1u);
    }
    else
    {
        EXPECT_EQ(m_reports[0], "talverin FAILED");
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(m_widget->SendGameInviteItems().size(), 2u);
        EXPECT_EQ(m_widget->OpenMessage(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(SendGameInviteTest, SendOutcomes,
                         testing::Values(SendCase{"Success",
                                                  [](SendGameInviteTest& t) {
                                                      // The downcast holds because the test body passes
                                                      // *this, which is a SendOutcomes.
                                                      static_cast<SendOutcomes&>(t).Reply(
                                                          Protos::InviteGameResponse::Types::Status::SUCCESS);
                                                  },
                                                  true},
                                         SendCase{
                                             "Refused",
                                             [](SendGameInviteTest& t) {
                                                 // Here the transport works and the reply itself
                                                 // carries the refusal, so this row covers a
                                                 // different failure from the next one.
                                                 static_cast<SendOutcomes&>(t).Reply(
                                                     Protos::InviteGameResponse::Types::Status::ERROR_EXCEED_LIMIT);
                                             },
                                             false},
                                         SendCase{"TransportFailure",
                                                  [](SendGameInviteTest& t)
                                                  {
                                                      auto& test = static_cast<SendOutcomes&>(t);
                                                      // A successful reply is scripted as well, so the
                                                      // failure can come only from the transport status
                                                      // and not from a missing answer.
                                                      test.Reply(Protos::InviteGameResponse::Types::Status::SUCCESS);
                                                      test.FailTransport();
                                                  },
                                                  false}),
                         [](const testing::TestParamInfo<SendCase>& info) { return std::string(info.param.Name); });

TEST_F(SendGameInviteTest, AWidgetDestroyedWhileSendingTakesNoReplyAndLeavesNoBlock)
{
    ReplyInvite(Protos::InviteGameResponse::Types::Status::SUCCESS);
    m_widget->SendGameInviteItems()[0]->OnClick();
    EXPECT_EQ(m_parts.BlockerCount(), 1);
    // No frame has run since the click, so the send is still open when the widget goes. The block
    // taken by the click must be released all the same, and no report may follow.
    m_runtime->Destroy(m_widget->Owner());
    RunFrames(20);
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(m_parts.BlockerCount(), 0);
}

TEST_F(SendGameInviteTest, DismissingSendsTheShownKeysAndHidesTheWidget)
{
    Protos::DismissOutgoingGameInvitesResponse dismissed;
    dismissed.Result = Protos::DismissOutgoingGameInvitesResponse::Types::Result::SUCCESS;
    ReplyTo(SocialAction::DISMISS_OUTGOING_GAME_INVITES_V2, dismissed);
    m_widget->StartDismissAllInvites();
    RunFrames(20);
    const auto request = LastRequest<Protos::DismissOutgoingGameInvitesRequest>();
    // Ends the test if no such request was recorded, before the result is dereferenced.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->FriendCvxAccountId, "cvx-9102");
    // Nothing has been sent yet, so both apps are still listed and both keys go out, in list
    // order.
    EXPECT_EQ(request->AppKey, (std::vector<std::string>{"talverin", "marrowisp"}));
    EXPECT_TRUE(m_widget->SendGameInviteItems().empty());
    EXPECT_FALSE(m_widget->Owner().ActiveSelf());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
