// The toast banner's controller over a headless runtime holding the "toasts_config" text, the real inventory,
// message and toast managers (the consume requests go to a scripted RPC), a fixed clock and a frame loop the test
// drives. The bound tween control is stood in for by the element's own end report.

#include "ui/screens/ToastsController.h"

#include "boot/content/tests/ContentFixture.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/TextAsset.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "state/ClockManager.h"
#include "state/MessageManager.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/QuietUIManager.h"
#include "ui/screens/ToastManager.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/EvtToastDismissed.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Inventory::Messages::SimpleTextToast;
using Parameters = std::map<std::string, std::string>;

// Sends toasts to a ToastsController over the static channels and checks its elements, its consume
// requests and its dismissal events. Start registers the configuration text, starts the message
// manager and then builds the controller; the configuration itself is there only after a Frame.
// Showing a toast fills the texts, starts the tween and consumes the message, and each way out
// hides the banner and sends EvtToastDismissed. The managers are reached through singletons that
// the fixture swaps for its own. ParseConfig is also tested alone, without the fixture.
constexpr const char* kConfig = R"({"ToastDisplayLengthS": 3, "TimeBetweenToastsS": 5, "TimeBetweenCheckingPopupsS": 2,
    "ToastSlideTimeS": 0.3, "ToastElementDelayTimeS": 0.1, "ToastAnimationExitEase": "OutQuad"})";

// A quest toast needs two context values, the first being the task's id. Tests pass a different
// count to see the body shown without its token.
SimpleTextToast Quest(std::vector<std::string> context)
{
    SimpleTextToast toast;
    toast.ToastType = "TOAST_QUEST_COMPLETED";
    toast.ContextualData = std::move(context);
    return toast;
}

class ToastsControllerTest : public Boot::Content::Testing::ContentFixture
{
protected:
    void SetUp() override { Start(kConfig); }
    // Takes the text as a parameter so that a derived fixture can run the same steps with another
    // configuration.
    void Start(const char* config)
    {
        // Registered before the controller is built, so that the text is in place when the
        // controller loads it.
        Content().Register(Controls::Tweens::ToastsConfig::kAssetKey,
                           std::make_shared<Engine::TextAsset>("toasts_config", config));
        // A failure here returns before the controller is made; gtest then skips the test body, so
        // no test runs with a null Controller.
        ASSERT_EQ(Messages->Startup(0), Core::RepeatCall::Done);
        Controller = std::make_unique<ToastsController>();
    }
    void TearDown() override
    {
        // The controller goes first, while the managers and the swapped singletons it works with
        // still exist.
        Controller.reset();
        Messages->Dispose();
    }
    void Show(const SimpleTextToast& toast, const std::string& id)
    {
        // An empty id stands for a toast with no message behind it, and then no consume request is
        // sent.
        Core::StaticCh<EvtDisplayToast>::Send(EvtDisplayToast{.ToastProto = toast, .MessageId = id});
    }
    // Reads the ids back from the recorded requests in the order they were sent. The stage's RPC
    // may record requests of other types too, so each one is matched by its full message name
    // before it is parsed.
    [[nodiscard]] std::vector<std::string> ConsumedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& sent : Stage.Rpc.Requests)
            if (sent.Type == Protos::Rpc::ConsumeMessageRequestProto::kMessageInfo.FullName)
                ids.push_back(Protos::Rpc::ConsumeMessageRequestProto::ParseFrom(sent.Bytes)->MessageId);
        return ids;
    }

    Core::Testing::FakeFrameLoop Loop;
    State::Testing::ManagerStage Stage;
    Framework::Testing::QuietUIManager Ui; // no colour configuration
    // Each Restore is declared after the object it installs. Members are destroyed in reverse
    // order, so the swap is undone before its object goes; keep that order when adding another
    // singleton.
    Core::Singleton<Framework::IUIManager>::Restore UiSwap = Core::Singleton<Framework::IUIManager>::Temp(Ui);
    Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(Registry);
    Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    // The same fixed moment as whole milliseconds.
    std::shared_ptr<State::ClockManager> Clock = std::make_shared<State::ClockManager>(
        [] { return std::int64_t{1'800'000'000'000}; }, [](std::int64_t) { return std::int64_t{0}; });
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    std::shared_ptr<State::MessageManager> Messages = std::make_shared<State::MessageManager>();
    Core::Singleton<State::IMessageManager>::Restore MessagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    // Takes plain pointers to the message manager, the inventory and the clock, so it is declared
    // after all three.
    std::shared_ptr<ToastManager> Toasts =
        std::make_shared<ToastManager>(Messages.get(), Stage.Inventory.get(), Clock.get());
    Core::Singleton<IToastManager>::Restore ToastsSwap = Core::Singleton<IToastManager>::Temp(Toasts);
    int Dismissed = 0;
    Core::ChList Listening =
        Core::StaticCh<EvtToastDismissed>::Subscribe([this](const EvtToastDismissed&) { ++Dismissed; });
    // Left null until Start, because the configuration has to be registered first.
    std::unique_ptr<ToastsController> Controller;
};

TEST_F(ToastsControllerTest, ElementsStartHiddenAndTheConfigurationIsReadOnce)
{
    std::vector<std::string> ids;
    for (const auto& element : Controller->FieldElements())
        ids.push_back(element->Id());
    // The list is compared in order as well as by name, so a reordered field fails here too.
    EXPECT_EQ(ids, (std::vector<std::string>{"toast_txt_header", "toast_txt_body", "toast_txt_btn", "toast_btn_nav",
                                             "toast_rect_parent", "toasts_tween"}));
    EXPECT_FALSE(Controller->Parent().Visible());
    EXPECT_FALSE(Controller->Config().has_value()) << "the asset arrives on a later frame";
    Frame();
    ASSERT_TRUE(Controller->Config().has_value());
    EXPECT_FLOAT_EQ(Controller->Config()->ToastDisplayLengthS, 3.0F);
    EXPECT_FLOAT_EQ(Controller->Config()->TimeBetweenToastsS, 5.0F);
    EXPECT_FLOAT_EQ(Controller->Config()->TimeBetweenCheckingPopupsS, 2.0F);
    EXPECT_FLOAT_EQ(Controller->Config()->ToastSlideTimeS, 0.3F);
    EXPECT_FLOAT_EQ(Controller->Config()->ToastElementDelayTimeS, 0.1F);
    // kConfig has no entrance ease, so this is the default, while the exit ease is read from its
    // name in the text.
    EXPECT_EQ(Controller->Config()->ToastAnimationEntranceEase, Engine::Ease::Linear);
    EXPECT_EQ(Controller->Config()->ToastAnimationExitEase, Engine::Ease::OutQuad);
    std::optional<float> seen;
    auto late = Core::StaticCh<EvtToastsConfigLoaded>::Subscribe([&](const EvtToastsConfigLoaded& e)
                                                                 { seen = e.Config.TimeBetweenToastsS; });
    // No frame runs between subscribing and this check, so the stored event reaches the new
    // listener inside Subscribe itself.
    EXPECT_EQ(seen, 5.0F) << "a later listener still gets the configuration";
}

TEST_F(ToastsControllerTest, ShowingFillsTheTextsPlaysAndConsumesTheMessage)
{
    Show(Quest({"T1", "QG_T1"}), "msg_toast_quest");
    EXPECT_TRUE(Controller->Parent().Visible());
    // The three text keys differ only in TITLE, BODY or BTN, followed by the toast's type:
    // "Toasts.LOCS_ID_TOAST_" + "TITLE_" + "TOAST_QUEST_COMPLETED".
    EXPECT_EQ(Controller->Header().Data()._text, "Toasts.LOCS_ID_TOAST_TITLE_TOAST_QUEST_COMPLETED");
    EXPECT_EQ(Controller->Body().Data()._text, "Toasts.LOCS_ID_TOAST_BODY_TOAST_QUEST_COMPLETED");
    EXPECT_EQ(Controller->ButtonText().Data()._text, "Toasts.LOCS_ID_TOAST_BTN_TOAST_QUEST_COMPLETED");
    ASSERT_TRUE(Controller->Body().Data()._references);
    // Two context values give one reference: T1 becomes the task token and QG_T1 none.
    ASSERT_EQ(Controller->Body().Data()._references->size(), 1U);
    EXPECT_EQ((*Controller->Body().Data()._references)[0].Type(), Framework::TokenTypeEnum::Task);
    EXPECT_EQ((*Controller->Body().Data()._references)[0].Key(), "T1");
    EXPECT_EQ(Controller->Tween().GetData()._sequenceState, Framework::TweenElementData::SequenceState::START);
    // The message is consumed as soon as the toast shows, not when it leaves: no dismissal has
    // been announced yet.
    EXPECT_EQ(ConsumedIds(), (std::vector<std::string>{"msg_toast_quest"}));
    EXPECT_EQ(Dismissed, 0);
}

TEST_F(ToastsControllerTest, AToastWithoutTokensOrMessageIdStillShows)
{
    // The first Show has no message id and sends nothing, so this failure waits for the request of
    // the second one, "msg_broken".
    Stage.Rpc.NextFails = true;
    SimpleTextToast other;
    other.ToastType = "TOAST_CHAPTER_UNLOCK";
    Show(other, "");
    EXPECT_TRUE(Controller->Parent().Visible());
    EXPECT_EQ(Controller->Header().Data()._text, "Toasts.LOCS_ID_TOAST_TITLE_TOAST_CHAPTER_UNLOCK");
    EXPECT_FALSE(Controller->Body().Data()._references);
    EXPECT_TRUE(ConsumedIds().empty()) << "no message to consume";
    // A failed consume leaves the banner playing.
    Show(Quest({"T1"}), "msg_broken");
    EXPECT_TRUE(Controller->Parent().Visible());
    EXPECT_FALSE(Controller->Body().Data()._references) << "a wrong context count shows the body without tokens";
    // The failed request was still sent, so its id is listed.
    EXPECT_EQ(ConsumedIds(), (std::vector<std::string>{"msg_broken"}));
}

TEST_F(ToastsControllerTest, EachWayOutHidesTheBannerAndAnnouncesItOnce)
{
    struct Case
    {
        const char* Name;
        std::function<void(ToastsController&)> Leave;
    };
    const std::vector<Case> cases = {
        {"the tween ends",
         [](ToastsController& c)
         {
             c.Tween().OnInteraction();
         }},
        {"a screen closes",
         [](ToastsController&)
         {
             Core::StaticCh<Framework::EvtScreenClosed>::Send({.ScreenId = "store"});
         }},
        {"the banner is tapped",
         [](ToastsController& c)
         {
             // Tapping both follows the link and takes the banner down; this test looks only at
             // the second part.
             c.NavButton().Data()._actionClick();
         }},
        {"its close control",
         [](ToastsController& c)
         {
             c.OnToastManuallyDismissed();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The counter belongs to the fixture, so it starts again for each case. The controller is
        // the same throughout, so each case after the first also shows that a banner can come back
        // after the previous way out.
        Dismissed = 0;
        Show(Quest({"T1", "QG_T1"}), "");
        c.Leave(*Controller);
        EXPECT_FALSE(Controller->Parent().Visible());
        // Checks only that the tween is no longer starting, without naming the state it is left
        // in.
        EXPECT_NE(Controller->Tween().GetData()._sequenceState, Framework::TweenElementData::SequenceState::START);
        EXPECT_EQ(Dismissed, 1);
        // Nothing is up any more: another closing screen, or a late end of the tween, is not a second dismissal.
        Core::StaticCh<Framework::EvtScreenClosed>::Send({.ScreenId = "map"});
        Controller->Tween().OnInteraction();
        EXPECT_EQ(Dismissed, 1);
    }
}

TEST_F(ToastsControllerTest, ALateEndOfAReplacedToastsTweenLeavesTheNewToastUp)
{
    Show(Quest({"T1", "QG_T1"}), "");
    // Dismissing by hand is the first of the two counted dismissals.
    Controller->DismissToast();
    Show(Quest({"T2", "QG_T2"}), "");
    ASSERT_EQ(Dismissed, 1);
    // One tween element serves both toasts and its end does not say which play it belongs to.
    // Reported after the second Show, it counts for the toast now up, and Dismissed goes from 1 to
    // 2.
    Controller->Tween().OnInteraction();
    EXPECT_EQ(Dismissed, 2) << "the new play's end dismisses it";
}

TEST_F(ToastsControllerTest, TappingFollowsTheToastsLink)
{
    std::vector<Parameters> sent;
    auto listening = Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [&](const State::EvtNavigationRequested& e) { sent.push_back(e.DeepLinkParameters); });
    Show(Quest({"T1", "QG_T1"}), "");
    Controller->NavButton().Data()._actionClick();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], (Parameters{{"action", "OPEN_MAP"}, {"id", "T1"}}));
    Show(Quest({"T1", "QG_T1"}), "");
    Controller->OnToastManuallyDismissed();
    // The button keeps its click action after the dismissal, but with no current toast there is no
    // link to follow, so the count stays at 1.
    Controller->NavButton().Data()._actionClick();
    EXPECT_EQ(sent.size(), 1U) << "a dismissed toast is forgotten";
}

// The same fixture with a slide time given as a string where a number is needed, so the whole
// configuration is refused.
class DamagedToastsConfig : public ToastsControllerTest
{
protected:
    void SetUp() override { Start(R"({"ToastSlideTimeS": "fast"})"); }
};

TEST_F(DamagedToastsConfig, IsLoggedAtFatalAndLeavesNoConfigurationWhileToastsStillShow)
{
    // The text is read when the asset arrives, so the error appears only after a frame has run.
    Frame();
    EXPECT_FALSE(Controller->Config().has_value());
    EXPECT_EQ(m_log.Containing("Toasts config could not be loaded").size(), 1U);
    // Showing a banner does not depend on the configuration having loaded.
    Show(Quest({"T1", "QG_T1"}), "");
    EXPECT_TRUE(Controller->Parent().Visible());
}

TEST(ToastsConfigText, ReadsTheFieldsAndRefusesWrongValues)
{
    struct Case
    {
        const char* Text;
        bool Read;
    };
    // An empty object is accepted because each field may be absent. What is refused is a wrong
    // value or shape: a negative time, a number in quotes, a time as large as 1e9, an unknown ease
    // name, an array at the top, cut-off text and no text at all.
    const std::vector<Case> cases = {
        {R"({"ToastSlideTimeS": 0.5, "ToastAnimationEntranceEase": "InOutSine"})", true},
        {"{}", true},
        {R"({"ToastSlideTimeS": -1})", false},
        {R"({"ToastDisplayLengthS": "3"})", false},
        {R"({"ToastDisplayLengthS": 1e9})", false},
        {R"({"ToastAnimationExitEase": "Wobbly"})", false},
        {"[1, 2]", false},
        {"{\"ToastSlideTimeS\": ", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // Declared inside the loop so that the error of one case cannot be taken for that of the
        // next.
        std::string error;
        const auto config = ToastsController::ParseConfig(c.Text, error);
        EXPECT_EQ(config.has_value(), c.Read);
        // Result and error exclude each other: the error stays empty exactly when a configuration
        // is returned.
        EXPECT_EQ(error.empty(), c.Read);
    }
    std::string error;
    const auto config = ToastsController::ParseConfig(R"({"ToastSlideTimeS": 0.5})", error);
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->ToastSlideTimeS, 0.5F);
    // An absent time reads as zero.
    EXPECT_FLOAT_EQ(config->ToastDisplayLengthS, 0.0F);
    EXPECT_EQ(config->ToastAnimationEntranceEase, Engine::Ease::Linear) << "an absent ease is linear";
}

} // namespace
} // namespace Ruvadi::UI::Screens
