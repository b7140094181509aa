// The key panel's controller against a scripted key manager, the real template and inventory managers holding the
// records, a frame loop the test drives and a UI manager that records the screens pushed.

#include "ui/screens/KeyScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/EvtCloseKeyCollect.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/ScreenRecordingUI.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using namespace std::chrono_literals;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

// Answers from fixed figures; keeps the callbacks for the test to run.
class ScriptedKeys final : public State::IKeyManager
{
public:
    // Free keys ready to collect, which the panel shows as its key count; the keys already held
    // come from the inventory instead.
    std::int32_t Waiting = 3;
    std::chrono::milliseconds Left = 1h;
    std::vector<UpdateSuccess> Updates;
    std::vector<CollectSuccess> Collects;
    void UpdateAllFreeKeysTrackers(UpdateSuccess onSuccess, Failure) override
    {
        // Nothing is answered until the test runs the stored callback, so a test can look at the
        // panel between request and reply. The failure callback is dropped, so no test here can
        // play a failed request.
        Updates.push_back(std::move(onSuccess));
    }
    void CollectFreeKeysByTrackerId(std::string_view, CollectSuccess onSuccess, Failure) override
    {
        Collects.push_back(std::move(onSuccess));
    }
    [[nodiscard]] std::int32_t GetNumFreeKeysAvailable() const override { return Waiting; }
    [[nodiscard]] std::chrono::milliseconds GetTimeUntilNextFreeKey() const override { return Left; }
};

// Builds the inventory record from which the panel reads the number of keys held.
RuvadiInventoryItemProto KeysHeld(int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = "Key_Briefcase_Default";
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

// A test changes the figures in Keys or the inventory, sends an event or runs a stored reply, then
// reads the controller's elements. Time passes for the countdown when the test calls Loop.Frame.
class KeyScreenControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both managers must be in their slots before the controller exists, because its
        // constructor already asks the key manager for an update.
        m_keysSwap = Core::Singleton<State::IKeyManager>::Temp(Keys);
        m_uiSwap = Core::Singleton<Framework::IUIManager>::Temp(Ui);
        // The soft limit of 10 is the vault's capacity: the panel shows it as "/10" and measures
        // full and almost full against it.
        Stage.SetTemplates({State::Testing::Envelope("VT_Keys", [](Protos::Gmt::RuvadiGMTProto& e)
                                                     { e.MutableVaultType().SoftLimit = 10; })});
        Hold(5);
        Controller = std::make_unique<KeyScreenController>();
    }
    void TearDown() override
    {
        // The controller goes first, while the managers it was built with are still in their
        // slots; the swaps are then undone in the reverse order of SetUp.
        Controller.reset();
        m_uiSwap.Dispose();
        m_keysSwap.Dispose();
    }
    // A later call replaces the quantity and does not add to it: after Hold(5), Hold(8) makes the
    // panel show 8, not 13.
    void Hold(int keys) { ASSERT_TRUE(Stage.Apply({State::Testing::Entry(KeysHeld(keys))})); }
    void FirstUpdateAnswers()
    {
        // Running the reply does not remove it from Updates, so the size stays 1 until the
        // controller asks again; the disposal test relies on that.
        ASSERT_EQ(Keys.Updates.size(), 1u);
        Keys.Updates[0](Rpc::UpdateAllowanceTrackerByIdResponseProto{});
    }
    // Runs the button's action directly, past its interactable flag and visibility. A disabled
    // button would run too, so tests check _isInteractable separately.
    static void Click(const Framework::ButtonElement& button) { button.Data()._actionClick(); }
    void Open() { Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{}); }

    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(Registry);
    State::Testing::ManagerStage Stage;
    Core::Testing::FakeFrameLoop Loop;
    ScriptedKeys Keys;
    Framework::Testing::ScreenRecordingUI Ui;
    // Held by pointer so that construction can wait for SetUp; a plain member would be built
    // before the key and UI managers are swapped in.
    std::unique_ptr<KeyScreenController> Controller;

private:
    // Empty until SetUp assigns it, unlike the swaps above, which take effect while the fixture is
    // being constructed.
    Core::Singleton<State::IKeyManager>::Restore m_keysSwap;
    Core::Singleton<Framework::IUIManager>::Restore m_uiSwap;
};

TEST_F(KeyScreenControllerTest, FourteenElementsInTheirInitialState)
{
    const auto elements = Controller->FieldElements();
    std::vector<std::string> ids;
    for (const auto& element : elements)
        ids.push_back(element->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "map_keys_available_rect", "map_keys_unavailable_rect", "txt_timer", "txt_key_count",
                       "txt_key_current", "txt_key_capacity", "txt_keys_almost_full", "rect_main", "rect_keys_full",
                       "rect_keys_almost_full", "btn_briefcases", "btn_store", "btn_collect", "btn_back"}));
    EXPECT_FALSE(Controller->KeysAvailable().Visible());
    // Until the first reply the panel counts as having no free key, although the key manager would
    // already answer 3.
    EXPECT_TRUE(Controller->KeysUnavailable().Visible());
    EXPECT_FALSE(Controller->Main().Visible());
    EXPECT_EQ(Controller->Timer().Data()._text, "");
    EXPECT_EQ(Keys.Updates.size(), 1u) << "the construction asks for the tracker update";
    EXPECT_FALSE(Controller->CountdownRunning()) << "not before the update has answered";
}

TEST_F(KeyScreenControllerTest, OpeningShowsTheVaultStateForEachHolding)
{
    FirstUpdateAnswers();
    struct Case
    {
        int Held;
        bool Full;
        bool AlmostFull;
        bool Collect;
    };
    // Against a capacity of 10, 5 held sets neither flag, 8 sets almost full, and 10 sets full
    // alone and blocks collecting. The cases do not fix where between 5 and 8 the warning begins.
    for (const auto& row : {Case{5, false, false, true}, Case{8, false, true, true}, Case{10, true, false, false}})
    {
        // The holding changes before the event, since opening is what reads it. From the second
        // case on the panel is already open, so this also checks that opening again refreshes it.
        Hold(row.Held);
        Open();
        EXPECT_TRUE(Controller->ScreenVisible());
        EXPECT_TRUE(Controller->Main().Visible());
        EXPECT_EQ(Controller->KeyCurrent().Data()._text, std::to_string(row.Held));
        EXPECT_EQ(Controller->KeyCapacity().Data()._text, "/10");
        EXPECT_EQ(Controller->KeysFull().Visible(), row.Full) << row.Held;
        EXPECT_EQ(Controller->KeysAlmostFull().Visible(), row.AlmostFull) << row.Held;
        EXPECT_EQ(Controller->Collect().Data()._isInteractable, row.Collect) << row.Held;
        if (row.AlmostFull)
        {
            const auto text = Controller->AlmostFullText().Data();
            EXPECT_EQ(text._text, KeyScreenController::kAlmostFullTextKey);
            ASSERT_TRUE(text._references);
            ASSERT_EQ(text._references->size(), 1u);
            EXPECT_EQ((*text._references)[0].Type(), Framework::TokenTypeEnum::Number);
            // The number put into the text is the room left, 10 - 8 = 2, not the keys held.
            EXPECT_EQ((*text._references)[0].Key(), "2");
        }
    }
    EXPECT_TRUE(Controller->KeysAvailable().Visible());
    // This is the number of free keys waiting, 3 from the key manager, and is independent of the
    // 10 held in the last case.
    EXPECT_EQ(Controller->KeyCount().Data()._text, "3");
}

TEST_F(KeyScreenControllerTest, NoFreeKeyWaiting)
{
    Keys.Waiting = 0;
    FirstUpdateAnswers();
    Open();
    EXPECT_FALSE(Controller->KeysAvailable().Visible());
    EXPECT_TRUE(Controller->KeysUnavailable().Visible());
    EXPECT_EQ(Controller->KeyCount().Data()._text, "0");
    // The vault has room, 5 of 10, so the lack of a waiting key is enough to block collecting.
    EXPECT_FALSE(Controller->Collect().Data()._isInteractable);
}

TEST_F(KeyScreenControllerTest, TheCountdownShowsWhileThePanelIsVisible)
{
    // More than a day and half a second over, to show what the text leaves out: the whole day is
    // dropped and the fraction is cut, so about 26 hours read "02:03:04".
    Keys.Left = 24h + 2h + 3min + 4s + 500ms;
    FirstUpdateAnswers();
    ASSERT_TRUE(Controller->CountdownRunning());
    Loop.Frame(0.1F);
    EXPECT_EQ(Controller->Timer().Data()._text, "") << "hidden: the timer text is not written";
    Open();
    Loop.Frame(0.1F);
    EXPECT_EQ(Controller->Timer().Data()._text, "02:03:04");
    // Both frames of 0.1 s count, the hidden one too: 4.5 s less 0.2 s leaves 4.3 s. Hiding the
    // panel stops the text, not the countdown.
    EXPECT_EQ(Controller->TimeUntilNextKey(), 24h + 2h + 3min + 4s + 300ms);
}

TEST_F(KeyScreenControllerTest, TheBackKeyClosesOnlyAVisiblePanel)
{
    int closed = 0;
    // Counts the close events, so the test can tell a back key that was ignored from one that
    // closed the panel.
    auto listen =
        Core::StaticCh<State::EvtCloseKeyCollect>::Subscribe([&](const State::EvtCloseKeyCollect&) { ++closed; });
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_EQ(closed, 0) << "hidden: nothing to close";
    Open();
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Controller->ScreenVisible());
    EXPECT_FALSE(Controller->Main().Visible());
    // The listener holds a reference to the local count, so it is taken off the static channel
    // before that count goes out of scope.
    listen.Dispose();
}

TEST_F(KeyScreenControllerTest, CollectClosesAtOnceAndRefreshesOnTheReply)
{
    FirstUpdateAnswers();
    Open();
    Click(Controller->Collect());
    EXPECT_FALSE(Controller->Main().Visible()) << "closed before the reply";
    ASSERT_EQ(Keys.Collects.size(), 1u);
    // The figures change after the click and before the reply, so the 7 and the 1 can appear only
    // if the reply reads them afresh. The texts are updated although the panel is already closed.
    Hold(7);
    Keys.Waiting = 1;
    Keys.Collects[0](Rpc::CollectAllowanceByIdResponseProto{});
    EXPECT_EQ(Controller->KeyCurrent().Data()._text, "7");
    EXPECT_EQ(Controller->KeyCount().Data()._text, "1");
}

TEST_F(KeyScreenControllerTest, TheButtonsPushTheVaultAndTheMainStore)
{
    Open();
    Click(Controller->Briefcases());
    // Opened again so that the store button, too, is pressed on an open panel; the last check then
    // shows that its click closed it.
    Open();
    Click(Controller->Store());
    ASSERT_EQ(Ui.Pushed.size(), 2u);
    EXPECT_EQ(Ui.Pushed[0]->ScreenId(), "vault");
    // The vault needs no context, whereas the store gets a single entry that selects the main
    // store.
    EXPECT_TRUE(Ui.Pushed[0]->ContextualData().empty());
    EXPECT_TRUE(Ui.Pushed[0]->AddToHistory());
    EXPECT_EQ(Ui.Pushed[1]->ScreenId(), "store");
    EXPECT_TRUE(Ui.Pushed[1]->AddToHistory());
    const auto& context = Ui.Pushed[1]->ContextualData();
    ASSERT_EQ(context.size(), 1u);
    const auto entry = context.find("storelocationfeature");
    ASSERT_NE(entry, context.end());
    EXPECT_TRUE(entry->second.StoreLocationFeatureProtoData().MainStore());
    EXPECT_FALSE(Controller->ScreenVisible());
}

TEST_F(KeyScreenControllerTest, DisposingStopsTheCountdownAndTheSubscriptions)
{
    // Starts the countdown first; without this reply it would not be running, and the check after
    // Dispose would prove nothing.
    FirstUpdateAnswers();
    Controller->Dispose();
    EXPECT_FALSE(Controller->CountdownRunning());
    // Sent to a controller that still exists but is disposed, so a subscription left behind would
    // show the panel.
    Open();
    EXPECT_FALSE(Controller->ScreenVisible());
    // Puts the next key in the past, the state in which a countdown still running would ask for
    // another update. The one entry in Updates is the request made at construction.
    Keys.Left = -1s;
    Loop.Frame(0.1F);
    EXPECT_EQ(Keys.Updates.size(), 1u) << "no countdown runs: no update is asked";
}

} // namespace
} // namespace Ruvadi::UI::Screens
