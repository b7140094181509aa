// The popup sequence against a fake message manager whose consumes the test answers: the scans over tables of
// message sets and calls, the reward sequence, the back key in each state, the one-off popups, the camera helpers,
// and the order in which listeners see the state.

#include "ui/screens/PopupManager.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/Camera.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/CharacterUnlock.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/inventory/SimpleTextToast.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/tests/FakeMessageManager.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/api/EvtShowNewsPopup.h"
#include "ui/framework/api/EvtShowSelectedItem.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/screens/api/EvtPopupStateChanged.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Messages = Protos::Inventory::Messages;
using Type = Framework::IPopupManager::PopupType;
using Kind = State::IMessageManager::Kind;
using Lines = std::vector<std::string>;
using Framework::RewardDisplayType;

// Its warnings are heard here (a group's level is set by its first creation).
[[maybe_unused]] const Core::LogGroup& s_popupLog = Core::LogGroup::Create("ui.popup_manager", Core::LogLevel::Warning);

// Drives a real popup manager through its public calls and the back-key channel, with the systems,
// messages and tutorials it reaches through singletons replaced by fakes. The fixture turns the
// events it sends into text lines that carry the state at that moment, and keeps the announced
// states in a second list. Table-driven suites replay steps and compare those lines; the single
// tests cover nesting, logging, shutdown and cameras. A message stays waiting until it is removed
// or consumed, so a popup is closed by taking its message away first and recalling afterwards.
class RecordingTutorials final : public Progression::ITutorialManager
{
public:
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return std::nullopt; }
    void TryTutorialComplete(std::string_view, std::function<void()>, InteractionType, int, bool) override {}
    void ClearTutorial() override {}
    // The one call that leaves a trace: true when the overlay is hidden, false when it is shown
    // again. The other overrides do nothing, and with no current id the tutorial never counts as
    // running.
    void HideTutorialUI(bool hide) override { Hidden.push_back(hide); }
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return CurrentTutorialId().has_value(); }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}

    std::vector<bool> Hidden;
};

// Translates a popup type into the message kind the fake manager files messages under. A popup
// type without a case of its own falls to the toast kind, which the sequence does not show, so a
// test for a new type needs a new case here or its messages would go unnoticed.
const Kind& KindOf(Type type)
{
    switch (type)
    {
    case Type::CharacterUnlock:
        return Messages::CharacterUnlock::kMessageInfo;
    case Type::CharacterLevelUp:
        return Messages::CharacterLevelUp::kMessageInfo;
    case Type::CharacterRankUp:
        return Messages::CharacterRankUp::kMessageInfo;
    case Type::PlayerLevelUp:
        return Messages::PlayerLevelUp::kMessageInfo;
    case Type::VaultOverflowPopup:
        return Messages::VaultOverflowPopupMessage::kMessageInfo;
    // Also the wanted answer for Type::SimpleTextToast, which the tests use as a message that is
    // no popup.
    default:
        return Messages::SimpleTextToast::kMessageInfo;
    }
}

class PopupManagerTest : public testing::Test
{
protected:
    // Subscribes before Startup, so anything sent from then on is recorded. A fatal failure in
    // here keeps the test body from running.
    void SetUp() override
    {
        // The assignment starts the list and the later subscriptions are moved into it; assigning
        // again would replace the ones already held.
        m_subscriptions = Core::StaticCh<Framework::EvtStartPopup>::Subscribe(
            [this](const Framework::EvtStartPopup& start)
            {
                // Gives lines such as "start CharacterUnlock u1 @CHECKING". The same event also
                // asks for a panel, told apart by EnablePanel and logged as "panel"; a missing
                // message id is written as "-".
                Log.push_back(std::string(start.EnablePanel ? "panel " : "start ") +
                              std::string(Protocol::EnumName(start.PopupType)) + " " +
                              Popups->CurrMessageId().value_or("-") + At());
            });
        m_subscriptions.Move(Core::StaticCh<Framework::EvtPopupsComplete>::Subscribe(
            [this](const Framework::EvtPopupsComplete&) { Log.push_back("complete" + At()); }));
        m_subscriptions.Move(Core::StaticCh<Framework::EvtDisplayRewards>::Subscribe(
            [this](const Framework::EvtDisplayRewards& rewards)
            { Log.push_back("rewards " + std::to_string(static_cast<int>(rewards.RewardDisplayType)) + At()); }));
        m_subscriptions.Move(Core::StaticCh<Framework::EvtRewardsCollected>::Subscribe(
            [this](const Framework::EvtRewardsCollected&) { Log.push_back("collected" + At()); }));
        // Kept apart from Log, so that the event tables need not list each state change between
        // the events.
        m_subscriptions.Move(Core::StaticCh<EvtPopupStateChanged>::Subscribe(
            [this](const EvtPopupStateChanged& changed) { States.emplace_back(ToString(changed.State)); }));
        ASSERT_EQ(Popups->Startup(0), Core::RepeatCall::Done);
    }

    // Read while the event is being delivered, so the suffix pins down the order of event and
    // state change: "complete @CHECKING" means the completion goes out before the manager returns
    // to IDLE, "collected @IDLE" means the rewards are collected after it.
    std::string At() const { return " @" + std::string(ToString(Popups->GetPopupState())); }

    // The popup screen of the current message is done: the server consumed it, and the screen recalls.
    void CloseCurrent()
    {
        ASSERT_TRUE(Popups->CurrMessageId().has_value());
        // Has to come before the recall: the recall scans again, and a message still waiting would
        // be found a second time. The id is read here as well, while the popup is still the
        // current one.
        Messages.Remove(*Popups->CurrMessageId());
        Popups->RecallPopups();
    }

    // The order of these members matters. The fakes and their singleton swaps are built before
    // Popups, and since members are destroyed in reverse, the manager goes before the swaps are
    // undone and the fakes disappear.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::FakeMessageManager Messages;
    Core::Singleton<State::IMessageManager>::Restore m_messagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    RecordingTutorials Tutorials;
    Core::Singleton<Progression::ITutorialManager>::Restore m_tutorialsSwap =
        Core::Singleton<Progression::ITutorialManager>::Temp(Tutorials);
    std::shared_ptr<PopupManager> Popups = std::make_shared<PopupManager>();
    Lines Log;
    Lines States;
    // Declared last and so destroyed first: its handlers use Log, States and Popups through this.
    Core::ChList m_subscriptions;
};

// One call of a case: a scan, the current popup closed by its screen, a message arriving, a reward sequence's start
// or end, the back key, or a new order of kinds.
struct Step
{
    // Each value stands for one action of the switch in PopupSequences; a new value needs a branch
    // there, or the step would pass without doing anything.
    enum class Op
    {
        Scan,
        Close,
        Arrive,
        Reward,
        Finish,
        Back,
        Reorder,
        Dispose,
    };
    // NOLINTNEXTLINE(google-explicit-constructor): the table writes {Op::Scan} and the like
    Step(Op what, Type kind = Type::None, std::string id = {}, int displayType = 0, std::vector<Type> order = {})
        : What(what), Kind(kind), Id(std::move(id)), DisplayType(displayType), Order(std::move(order))
    {
    }

    // Decides which other fields are read: Arrive takes Kind and Id, Reward takes DisplayType,
    // Reorder takes Order, and the rest take none. The arguments are positional, so {Op::Reward,
    // Type::None, "", 2} fills Kind and Id only to reach the display type.
    Op What;
    Type Kind;
    std::string Id;
    // A plain int, so the table can also hold a value the enum does not know, such as 3.
    int DisplayType;
    std::vector<Type> Order;
};

// Expected is compared with the complete log, in order, so a surplus event fails a case just like
// a missing one. End is the state after the last step.
struct SequenceCase
{
    const char* Name;
    std::vector<std::pair<Type, std::string>> Waiting; // in display order per kind
    std::vector<Step> Steps;
    Lines Expected;
    Framework::PopupState End;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class PopupSequences : public PopupManagerTest, public testing::WithParamInterface<SequenceCase>
{
};

using Op = Step::Op;

TEST_P(PopupSequences, ShowTheMessagesInTheOrderOfTheirKindsAndEndIdle)
{
    // These messages wait before the first step; later ones come through Op::Arrive.
    for (const auto& [type, id] : GetParam().Waiting)
        Messages.Add(KindOf(type), id);
    for (const Step& step : GetParam().Steps)
    {
        switch (step.What)
        {
        case Op::Scan:
            Popups->StartPopupSequence();
            break;
        case Op::Close:
            CloseCurrent();
            break;
        case Op::Arrive:
            Messages.Add(KindOf(step.Kind), step.Id);
            break;
        case Op::Reward:
            Popups->StartRewardSequence(static_cast<RewardDisplayType>(step.DisplayType));
            break;
        case Op::Finish:
            Popups->FinishRewardSequence();
            break;
        case Op::Back:
            // Sent over the channel and not called on the manager, so the case also covers that
            // Startup left it listening.
            Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
            break;
        case Op::Reorder:
            Popups->DbgChangePopupOrder(step.Order);
            break;
        case Op::Dispose:
            Popups->Dispose();
            break;
        }
    }
    EXPECT_EQ(Log, GetParam().Expected);
    EXPECT_EQ(Popups->GetPopupState(), GetParam().End);
}

// A recall goes on from the current kind and does not restart at the top. In the case with the
// late unlock, u1 arrives while r1 shows; closing r1 brings r2, then p1 and v1, and only after the
// last kind does the scan wrap round to u1. The completion comes once a scan finds nothing more.
// With a custom order, kinds left out are not shown: u1 is still waiting when that case completes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupSequences,
    testing::Values(
        SequenceCase{"NoMessages", {}, {{Op::Scan}}, {"complete @CHECKING"}, Framework::PopupState::IDLE},
        SequenceCase{"UnlockBeforeTheLevelUpsWhichFollowInMessageOrder",
                     {{Type::CharacterLevelUp, "l1"}, {Type::CharacterLevelUp, "l2"}, {Type::CharacterUnlock, "u1"}},
                     {{Op::Scan}, {Op::Close}, {Op::Close}, {Op::Close}},
                     {"start CharacterUnlock u1 @CHECKING", "start CharacterLevelUp l1 @CHECKING",
                      "start CharacterLevelUp l2 @CHECKING", "complete @CHECKING"},
                     Framework::PopupState::IDLE},
        SequenceCase{"AnUnlockArrivingDuringARankUpWaitsForTheWrap",
                     {{Type::CharacterRankUp, "r1"},
                      {Type::CharacterRankUp, "r2"},
                      {Type::PlayerLevelUp, "p1"},
                      {Type::VaultOverflowPopup, "v1"}},
                     {{Op::Scan},
                      {Op::Arrive, Type::CharacterUnlock, "u1"},
                      {Op::Close},
                      {Op::Close},
                      {Op::Close},
                      {Op::Close},
                      {Op::Close}},
                     {"start CharacterRankUp r1 @CHECKING", "start CharacterRankUp r2 @CHECKING",
                      "start PlayerLevelUp p1 @CHECKING", "start VaultOverflowPopup v1 @CHECKING",
                      "start CharacterUnlock u1 @CHECKING", "complete @CHECKING"},
                     Framework::PopupState::IDLE},
        SequenceCase{"AScanWhileAPopupRunsDoesNothing",
                     {{Type::CharacterUnlock, "u1"}, {Type::PlayerLevelUp, "p1"}},
                     {{Op::Scan}, {Op::Scan}},
                     {"start CharacterUnlock u1 @CHECKING"},
                     Framework::PopupState::POPUP},
        SequenceCase{"AScanDuringARewardSequenceRuns",
                     {{Type::PlayerLevelUp, "p1"}},
                     {{Op::Reward, Type::None, "", 0}, {Op::Scan}},
                     {"rewards 0 @REWARD", "start PlayerLevelUp p1 @CHECKING"},
                     Framework::PopupState::POPUP},
        SequenceCase{"EveryValidDisplayTypeEntersReward",
                     {},
                     {{Op::Reward, Type::None, "", 2}},
                     {"rewards 2 @REWARD"},
                     Framework::PopupState::REWARD},
        SequenceCase{"AnUnknownDisplayTypeSendsNothingAndLeavesIdle",
                     {},
                     {{Op::Reward, Type::None, "", 1}, {Op::Reward, Type::None, "", 3}},
                     {"rewards 1 @REWARD"},
                     Framework::PopupState::IDLE},
        SequenceCase{"FinishingCollectsTheRewardsInIdle",
                     {},
                     {{Op::Reward, Type::None, "", 1}, {Op::Finish}},
                     {"rewards 1 @REWARD", "collected @IDLE"},
                     Framework::PopupState::IDLE},
        // A popup showing when the rewards come closes under the reward screen and goes on with the sequence: the
        // rewards' end still collects them, once, and leaves whatever popup runs then running.
        SequenceCase{
            "TheLastPopupClosedUnderTheRewardsLeavesThemToBeCollectedOnce",
            {{Type::CharacterUnlock, "u1"}},
            {{Op::Scan}, {Op::Reward, Type::None, "", 0}, {Op::Close}, {Op::Finish}, {Op::Finish}},
            {"start CharacterUnlock u1 @CHECKING", "rewards 0 @REWARD", "complete @CHECKING", "collected @IDLE"},
            Framework::PopupState::IDLE},
        SequenceCase{"APopupStillRunningWhenTheRewardsEndRunsOn",
                     {{Type::CharacterUnlock, "u1"}, {Type::CharacterLevelUp, "l1"}},
                     {{Op::Scan}, {Op::Reward, Type::None, "", 0}, {Op::Close}, {Op::Finish}},
                     {"start CharacterUnlock u1 @CHECKING", "rewards 0 @REWARD", "start CharacterLevelUp l1 @CHECKING",
                      "collected @POPUP"},
                     Framework::PopupState::POPUP},
        SequenceCase{"TheBackKeyInIdleIsLeftToTheScreens", {}, {{Op::Back}}, {}, Framework::PopupState::IDLE},
        SequenceCase{"TheBackKeyInRewardCollects",
                     {},
                     {{Op::Reward, Type::None, "", 0}, {Op::Back}},
                     {"rewards 0 @REWARD", "collected @IDLE"},
                     Framework::PopupState::IDLE},
        SequenceCase{"TheBackKeyDuringAPopupReturnsToIdleWithoutCollectingRewards",
                     {{Type::CharacterUnlock, "u1"}},
                     {{Op::Scan}, {Op::Back}},
                     {"start CharacterUnlock u1 @CHECKING"},
                     Framework::PopupState::IDLE},
        SequenceCase{"AnOrderWithoutTheCurrentKindScansFromItsFirstEntry",
                     {{Type::CharacterRankUp, "r1"}, {Type::PlayerLevelUp, "p1"}, {Type::CharacterUnlock, "u1"}},
                     {{Op::Reorder, Type::None, "", 0, {Type::PlayerLevelUp, Type::CharacterRankUp}},
                      {Op::Scan},
                      {Op::Close},
                      {Op::Close}},
                     {"start PlayerLevelUp p1 @CHECKING", "start CharacterRankUp r1 @CHECKING", "complete @CHECKING"},
                     Framework::PopupState::IDLE},
        SequenceCase{
            "AScanAfterDisposalStartsFromTheFirstKind",
            {{Type::CharacterLevelUp, "l1"}, {Type::VaultOverflowPopup, "v1"}},
            {{Op::Dispose}, {Op::Scan}, {Op::Close}, {Op::Close}},
            {"start CharacterLevelUp l1 @CHECKING", "start VaultOverflowPopup v1 @CHECKING", "complete @CHECKING"},
            Framework::PopupState::IDLE},
        SequenceCase{"AnEmptyOrderCompletesAtOnce",
                     {{Type::CharacterUnlock, "u1"}},
                     {{Op::Reorder, Type::None, "", 0, {}}, {Op::Scan}},
                     {"complete @CHECKING"},
                     Framework::PopupState::IDLE}),
    [](const auto& info) { return std::string(info.param.Name); });

// Follows one message through to the end and looks at what the event lines leave out: the current
// kind, the message id, the tutorial overlay and the states passed through.
TEST_F(PopupManagerTest, CompletingLeavesTheFirstKindCurrentAndTheOverlayShownAgain)
{
    Messages.Add(KindOf(Type::CharacterRankUp), "r1");
    Popups->StartPopupSequence();
    EXPECT_EQ(Popups->CurrentPopupType(), Type::CharacterRankUp);
    EXPECT_EQ(Popups->CurrMessageId(), "r1");
    CloseCurrent();
    // After completion the current kind is the first of the order again, not the rank-up shown
    // last, so the next sequence begins at the top.
    EXPECT_EQ(Popups->CurrentPopupType(), Type::CharacterUnlock);
    EXPECT_EQ(Popups->CurrMessageId(), std::nullopt);
    // Two scans ran but the overlay was hidden once and shown once: the short IDLE between the
    // popup and the second scan does not bring it back.
    EXPECT_EQ(Tutorials.Hidden, (std::vector<bool>{true, false}));
    // The scan gives CHECKING and POPUP; the recall gives IDLE, a second CHECKING that finds
    // nothing, and the final IDLE.
    EXPECT_EQ(States, (Lines{"CHECKING", "POPUP", "IDLE", "CHECKING", "IDLE"}));
}

// A situation set up only from waiting messages and, optionally, a reward sequence started after
// them.
struct ContentCase
{
    const char* Name;
    std::vector<Type> Waiting;
    int RewardType; // -1: none started
    bool Expected;
};

class ContentToDisplay : public PopupManagerTest, public testing::WithParamInterface<ContentCase>
{
};

// Needs both conditions: a waiting message gives false in REWARD, and IDLE gives false when only a
// toast waits.
TEST_P(ContentToDisplay, IsOnlyTrueInIdleWithAMessageOfAPopupKind)
{
    int n = 0;
    // Ids are numbered m1, m2 and so on, which keeps them distinct when a case lists the same kind
    // twice.
    for (const Type type : GetParam().Waiting)
        Messages.Add(KindOf(type), "m" + std::to_string(++n));
    if (GetParam().RewardType >= 0)
        Popups->StartRewardSequence(static_cast<RewardDisplayType>(GetParam().RewardType));
    EXPECT_EQ(Popups->HasContentToDisplay(), GetParam().Expected);
}

// The last case starts a reward of unknown type 3. The manager stays in IDLE, so the waiting
// level-up still counts as content.
INSTANTIATE_TEST_SUITE_P(Cases, ContentToDisplay,
                         testing::Values(ContentCase{"IdleWithoutMessages", {}, -1, false},
                                         ContentCase{"IdleWithAVaultOverflow", {Type::VaultOverflowPopup}, -1, true},
                                         ContentCase{"IdleWithOnlyAToast", {Type::SimpleTextToast}, -1, false},
                                         ContentCase{"RewardWithMessages", {Type::PlayerLevelUp}, 0, false},
                                         ContentCase{"IdleAfterAnUnknownRewardType", {Type::PlayerLevelUp}, 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PopupManagerTest, ContentToDisplayIsFalseWhileCheckingAndWhileAPopupRuns)
{
    std::vector<bool> whileChecking;
    // Asks from inside the start event, the moment at which the state is still CHECKING.
    auto start = Core::StaticCh<Framework::EvtStartPopup>::Subscribe(
        [&](const Framework::EvtStartPopup&) { whileChecking.push_back(Popups->HasContentToDisplay()); });
    Messages.Add(KindOf(Type::CharacterUnlock), "u1");
    // A second message keeps something waiting behind the running popup, so the false answers come
    // from the state and not from a lack of messages.
    Messages.Add(KindOf(Type::CharacterUnlock), "u2");
    Popups->StartPopupSequence();
    // One entry and not just a false: an empty list would mean that the listener was never called.
    EXPECT_EQ(whileChecking, std::vector<bool>{false});
    EXPECT_FALSE(Popups->HasContentToDisplay());
}

TEST_F(PopupManagerTest, AnUnknownRewardTypeIsLoggedWithItsValue)
{
    // Stands before the call, so that the message is caught as it is logged.
    Core::Testing::LogCapture capture;
    Popups->StartRewardSequence(static_cast<RewardDisplayType>(3));
    EXPECT_EQ(capture
                  .Containing("Unsupported reward type 3. Please check to make sure PopupManager knows about the "
                              "passed in reward type.")
                  .size(),
              1u);
    // The refused type is neither announced to the reward screens nor does it move the state,
    // which would otherwise leave a sequence that no screen could finish.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
}

TEST_F(PopupManagerTest, TheBackKeyWhileCheckingReturnsToIdleWithoutCollectingRewards)
{
    // A listener of the completion sees CHECKING; the back key pressed there must not end a reward sequence.
    auto press = Core::StaticCh<Framework::EvtPopupsComplete>::Subscribe(
        [](const Framework::EvtPopupsComplete&) { Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({}); });
    // No message waits, so the scan goes straight to the completion, and the listener presses the
    // back key inside it.
    Popups->StartPopupSequence();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "collected @IDLE"), 0);
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
    EXPECT_EQ(States, (Lines{"CHECKING", "IDLE"})); // the completion leaves the back key's IDLE alone
}

TEST_F(PopupManagerTest, AScaledRewardClosedOnBothItsScreensIsCollectedOnce)
{
    // One reward shown on two screens, both of which report their close. Only the first report
    // finds a sequence open, so one collection and one IDLE are expected.
    Popups->StartRewardSequence(RewardDisplayType::SCALED);
    Popups->FinishRewardSequence(); // the encounter reward screen's close
    Popups->FinishRewardSequence(); // the overview's, under it
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "collected @IDLE"), 1);
    EXPECT_EQ(States, (Lines{"REWARD", "IDLE"}));
    Popups->StartRewardSequence(RewardDisplayType::HEROIC);
    Popups->FinishRewardSequence();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "collected @IDLE"), 2) << "the next sequence is collected again";
    // The collected rewards may start the popups at once: the late second close leaves them running.
    Messages.Add(KindOf(Type::PlayerLevelUp), "p1");
    // Sets up the harder case: the state has moved on to POPUP when another close arrives. That
    // call must not force IDLE, which would end a popup still on screen.
    Popups->StartPopupSequence();
    ASSERT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
    Popups->FinishRewardSequence();
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "collected @IDLE"), 2);
}

// The open flag is separate from the state. It is set by a known display type and cleared by the
// finish or a disposal, so a scan that takes the manager out of REWARD leaves it alone.
TEST_F(PopupManagerTest, ARewardSequenceIsOpenFromItsStartToItsEndWhateverTheStateDoesBetween)
{
    EXPECT_FALSE(Popups->RewardSequenceOpen());
    Popups->StartRewardSequence(static_cast<RewardDisplayType>(3));
    EXPECT_FALSE(Popups->RewardSequenceOpen()) << "an unknown display type opens none";
    Messages.Add(KindOf(Type::CharacterUnlock), "u1");
    Popups->StartRewardSequence(RewardDisplayType::SIMPLE);
    Popups->StartPopupSequence(); // a scan under the reward screen leaves REWARD
    ASSERT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
    EXPECT_TRUE(Popups->RewardSequenceOpen());
    Popups->FinishRewardSequence();
    EXPECT_FALSE(Popups->RewardSequenceOpen());
    // Opened again so that the disposal has a sequence to forget; without it the last check would
    // pass for nothing.
    Popups->StartRewardSequence(RewardDisplayType::SIMPLE);
    Popups->Dispose();
    EXPECT_FALSE(Popups->RewardSequenceOpen()) << "a disposal forgets the open sequence";
}

TEST_F(PopupManagerTest, AfterShutdownTheBackKeyIsNotHeard)
{
    // An open reward makes the test tell something: if the back key were still heard, it could
    // collect, and a "collected" line would follow in the log.
    Popups->StartRewardSequence(RewardDisplayType::SIMPLE);
    ASSERT_EQ(Popups->Shutdown(0), Core::RepeatCall::Done);
    // Shutdown itself returns to IDLE, and the log below shows that it does so without collecting
    // the rewards.
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_EQ(Log, (Lines{"rewards 0 @REWARD"}));
}

// The recorded dependency is what places the manager behind the message manager it scans, so its
// name has to match the one that system registers under.
TEST_F(PopupManagerTest, IsTheSystemPopupManagerAfterTheMessageManager)
{
    ASSERT_EQ(Systems.Systems.count("popup_manager"), 1u);
    EXPECT_EQ(Systems.Systems.at("popup_manager"), static_cast<Core::ISystem*>(Popups.get()));
    EXPECT_EQ(Systems.Dependencies.at("popup_manager"), (std::vector<std::string>{"message_manager"}));
}

TEST_F(PopupManagerTest, APopupScreenThatClosesWithinItsStartLetsTheSequenceGoOn)
{
    // The screen consumes the message it is shown and recalls as soon as the answer comes, here within the start.
    Messages.AnswerAtOnce = true;
    auto screen = Core::StaticCh<Framework::EvtStartPopup>::Subscribe(
        [this](const Framework::EvtStartPopup& start)
        {
            // Requests for a panel arrive on the same channel; consuming on those too would take
            // the message a second time.
            if (start.EnablePanel)
                return;
            // With AnswerAtOnce the callback runs inside this call, so the recall reaches the
            // manager while it is still sending the start and has not yet entered POPUP. The
            // recall for u1 in turn leads to the start of p1, and the last one to the completion.
            Messages.ConsumeMessage(KindOf(start.PopupType), *Popups->CurrMessageId(),
                                    [this](const auto&) { Popups->RecallPopups(); }, {});
        });
    Messages.Add(KindOf(Type::CharacterUnlock), "u1");
    Messages.Add(KindOf(Type::PlayerLevelUp), "p1");
    Popups->StartPopupSequence();
    // Either message is consumed once, the unlock first. When the outer calls return they must not
    // set POPUP over the IDLE already reached, nor complete a second time, as the next checks
    // demand.
    EXPECT_EQ(Messages.Consumed, (Lines{"u1", "p1"}));
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "complete @CHECKING"), 1);
    EXPECT_EQ(Popups->CurrentPopupType(), Type::CharacterUnlock);
    EXPECT_EQ(Popups->CurrMessageId(), std::nullopt);
}

// Shows the three one-off kinds, first with a popup running and then from IDLE. They need no
// waiting message, and one recall is enough to end them.
TEST_F(PopupManagerTest, TheOneOffPopupsShowOnlyFromIdleAndARecallEndsThem)
{
    Lines shown;
    auto generic = Core::StaticCh<Framework::EvtShowGenericPlayerMessage>::Subscribe(
        [&](const Framework::EvtShowGenericPlayerMessage& e)
        { shown.push_back("generic " + e.Message + "|" + e.IconPath); });
    auto item = Core::StaticCh<Framework::EvtShowSelectedItem>::Subscribe([&](const Framework::EvtShowSelectedItem& e)
                                                                          { shown.push_back("item " + e.ItemId); });
    // The text tells an article opened at launch from one asked for, and adds " full" only when a
    // callback for opening the full article was handed over.
    auto news = Core::StaticCh<Framework::EvtShowNewsPopup>::Subscribe(
        [&](const Framework::EvtShowNewsPopup& e) {
            shown.push_back(std::string("news ") + (e.IsOnLaunch ? "launch" : "asked") + (e.OnOpenFull ? " full" : ""));
        });
    Core::Testing::LogCapture capture;
    // The first call wins. While it runs, the three calls after it, one of each kind, are refused
    // and leave no line in shown.
    Popups->ShowGenericMessagePopup("Finish the tutorial first", "icon_lock");
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
    Popups->ShowSelectedItemPopup("VI_GOLD");
    Popups->ShowNewsPopup(nullptr, {}, true);
    Popups->ShowGenericMessagePopup("Not now", "");
    Popups->RecallPopups();
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
    // After the recall the same kind is accepted: not at launch and with a callback, which gives
    // "news asked full".
    Popups->ShowNewsPopup(
        nullptr, [](const Plexo::Newsfeed::NewsArticle&) {}, false);
    Popups->RecallPopups();
    Popups->ShowSelectedItemPopup("VI_GOLD");

    EXPECT_EQ(shown, (Lines{"generic Finish the tutorial first|icon_lock", "news asked full", "item VI_GOLD"}));
    // One refusal of each kind was provoked, so each warning is expected once; a second would mean
    // that a call from IDLE had been refused too.
    for (const char* warning : {"Could not show Generic Player Message because another popup is already running.",
                                "Could not show News Popup because another popup is already running.",
                                "Could not show Selected Item Popup because another popup is already running."})
        EXPECT_EQ(capture.Containing(warning).size(), 1u) << warning;
}

// The first request comes in IDLE and leaves no line. The second comes while the level-up shows
// and is sent with its type and message id, logged as "panel".
TEST_F(PopupManagerTest, APanelIsEnabledOnlyWhileAMessagePopupRunsAndTheStateStays)
{
    Popups->EnablePanelOfType(Type::CharacterLevelUp);
    Messages.Add(KindOf(Type::CharacterLevelUp), "l1");
    Popups->StartPopupSequence();
    Popups->EnablePanelOfType(Type::CharacterLevelUp);
    EXPECT_EQ(Log, (Lines{"start CharacterLevelUp l1 @CHECKING", "panel CharacterLevelUp l1 @POPUP"}));
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
}

TEST_F(PopupManagerTest, EachHelpersCamerasRunExactlyInItsStateAndAListenerSeesThemSwitched)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // The return type is written out because a lambda would otherwise return the helper by value,
    // and the test has to hold the component the manager switches.
    auto helperOf = [&](const char* name, Framework::PopupState state) -> PopupCameraHelper&
    {
        Engine::GameObject& root = runtime.CreateObject(name, &runtime.PersistentScene());
        auto& helper = root.AddComponent<PopupCameraHelper>();
        // Set before the helper is handed to the manager, which goes by this field when it
        // switches the cameras.
        helper.popupState = state;
        // The camera sits on an object of its own, so the helper must reach it through its list
        // and not by searching its own node.
        Engine::GameObject& eye = runtime.CreateObject(std::string(name) + "Camera", &runtime.PersistentScene());
        helper.cameraList.push_back(Engine::MakeWeakRef(&eye.AddComponent<Engine::Camera>()));
        return helper;
    };
    PopupCameraHelper& reward = helperOf("reward", Framework::PopupState::REWARD);
    PopupCameraHelper& popup = helperOf("popup", Framework::PopupState::POPUP);
    Popups->AddCameraHelperReference(reward);
    Popups->AddCameraHelperReference(popup);
    auto enabled = [](const PopupCameraHelper& helper)
    {
        return helper.cameraList.front().Get()->Enabled();
    };
    std::vector<std::pair<bool, bool>> seen; // (reward, popup) as each state change is announced
    // Samples the cameras during the announcement. Switching them only after sending the event
    // would show the previous state's cameras here.
    auto listener = Core::StaticCh<EvtPopupStateChanged>::Subscribe(
        [&](const EvtPopupStateChanged&) { seen.emplace_back(enabled(reward), enabled(popup)); });

    Popups->StartRewardSequence(RewardDisplayType::HEROIC);
    EXPECT_TRUE(enabled(reward));
    EXPECT_FALSE(enabled(popup));
    Messages.Add(KindOf(Type::PlayerLevelUp), "p1");
    Popups->StartPopupSequence();
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // Four announcements, as (reward, popup): REWARD gives (true, false), CHECKING gives (false,
    // false) because neither helper is set to it, POPUP gives (false, true), and the back key's
    // IDLE turns both off again.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}, {false, true}, {false, false}}));
}

// The manager can outlive the helpers handed to it, for instance when their scene goes. The state
// change after the destruction must get past the dead entry and still arrive at REWARD.
TEST_F(PopupManagerTest, AHelperDestroyedSinceItWasHandedInIsSkipped)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Engine::GameObject& root = runtime.CreateObject("popup", &runtime.PersistentScene());
    Popups->AddCameraHelperReference(root.AddComponent<PopupCameraHelper>());
    runtime.Destroy(root); // at once outside a frame
    Popups->StartRewardSequence(RewardDisplayType::SIMPLE);
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::REWARD);
}

} // namespace
} // namespace Ruvadi::UI::Screens
