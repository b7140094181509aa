// The team-up panel against an inventory holding the team-up a test sets, a player with an id and a team-up manager
// whose replies the test gives.

#include "social/teamup/TeamUpScreenController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "social/teamup/ITeamUpManager.h"
#include "social/teamup/tests/TeamUpTestFakes.h"
#include "state/api/EvtInventoryReceived.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Social::TeamUp
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::StatusCode;
using Testing::TeamOf;
using UI::Screens::Testing::Click;

// The calls the panel makes, with their callbacks kept for the test to answer.
class ScriptedTeamUps final : public ITeamUpManager
{
public:
    // Holds one word per call in call order, with join adding the id as in "join TU-FIXTURE".
    // Tests compare the whole list, so a second or unexpected call fails them too.
    std::vector<std::string> Calls;
    // Create has its own slot because its reply is a different message type. Join, leave and
    // disband share Pending, so a later one of these replaces a callback that was not yet
    // answered.
    CreateCallback Create;
    TeamUpCallback Pending;

    // Rejoin takes no callback, so there is nothing to keep and no answer to give.
    void RejoinTeamUp() override { Calls.emplace_back("rejoin"); }
    void CreateNewTeamUp(CreateCallback callback) override
    {
        Calls.emplace_back("create");
        Create = std::move(callback);
    }
    void JoinExistingTeamUp(const std::string& teamUpId, TeamUpCallback callback) override
    {
        Calls.push_back(std::string("join ") + teamUpId);
        Pending = std::move(callback);
    }
    void LeaveTeamUp(TeamUpCallback callback) override
    {
        Calls.emplace_back("leave");
        Pending = std::move(callback);
    }
    void DisbandTeamUp(TeamUpCallback callback) override
    {
        Calls.emplace_back("disband");
        Pending = std::move(callback);
    }

    // Runs the kept callback at once, inside this call, so a test can check the panel on the next
    // line. A join, leave or disband must have come first to fill Pending. The callback is not
    // cleared afterwards.
    void Answer(StatusCode status)
    {
        Rpc::AsyncTeamUpResponseProto reply;
        reply.ErrorStatus = status;
        Pending(reply);
    }
    void AnswerCreate(StatusCode status)
    {
        Rpc::CreateTeamUpResponseProto reply;
        reply.ErrorStatus = status;
        Create(reply);
    }
};

// What the panel shows, element by element, as one word each.
std::vector<std::string> Shown(const TeamUpScreenController& panel)
{
    // The words come out in the fixed order of the add calls below, so an expected list must
    // follow that order. The scanner area is not among them, and tests check it separately.
    std::vector<std::string> shown;
    const auto add = [&shown](const char* name, bool visible)
    {
        if (visible)
            shown.emplace_back(name);
    };
    add("not-found", panel.TeamUpNotFoundText().Visible());
    add("info", panel.TeamUpInfoText().Visible());
    add("create", panel.CreateButton().Visible());
    add("join", panel.JoinRect().Visible());
    add("leave", panel.LeaveButton().Visible());
    add("disband", panel.DisbandButton().Visible());
    add("qr", panel.QRCodeImage().Visible());
    return shown;
}

class TeamUpPanelTest : public testing::Test
{
protected:
    // Calls the scanner's result callback directly, with no camera picture. It does not look at
    // whether a scan is running, which lets a test hand over a decode that comes too late.
    void Deliver(const std::string& text) { Panel->QRCodeScanner().Data()._onQRCodeProcessed(text); }

    // Members are destroyed in reverse order, so the order here matters: the panel goes first,
    // while the inventory, player and manager it works with are still in place, and each swap goes
    // before the fake it was made from.
    UI::Screens::Testing::ScreenStage Screens;
    Testing::TeamUpInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Testing::PlayerWithId Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    std::shared_ptr<ScriptedTeamUps> TeamUps = std::make_shared<ScriptedTeamUps>();
    Core::Singleton<ITeamUpManager>::Restore TeamUpsSwap = Core::Singleton<ITeamUpManager>::Temp(TeamUps);
    // Empty until a test builds it. The panel shows its state as soon as it is constructed, so the
    // player's id and the team-up record have to be set before that.
    std::unique_ptr<TeamUpScreenController> Panel;
};

// The fixture's defaults are the case here: no player id and no team-up record. Summary takes a
// pointer, and null stands for having no team-up.
TEST_F(TeamUpPanelTest, APlayerInNoTeamUpSeesTheNotFoundTextTheCreateButtonAndTheJoinArea)
{
    Panel = std::make_unique<TeamUpScreenController>();
    EXPECT_EQ(Shown(*Panel), (std::vector<std::string>{"not-found", "create", "join"}));
    EXPECT_EQ(Panel->TeamUpNotFoundText().Data()._text, "UI.TeamUp.txt_player_not_in_team_up");
    EXPECT_FALSE(Panel->ScannerRect().Visible());
    EXPECT_EQ(TeamUpScreenController::Summary(nullptr), "none");
}

// One player's view of the same two-member team-up. Name becomes the suffix of the test's name, so
// it must be unique and made of letters and digits.
struct MemberView
{
    const char* Name;
    const char* PlayerId;
    const char* Info;
    const char* Summary;
    std::vector<std::string> Shown;
};

class TeamUpMemberViews : public TeamUpPanelTest, public testing::WithParamInterface<MemberView>
{
};

TEST_P(TeamUpMemberViews, ListTheMembersInOrderAndMarkTheHostAndThePlayer)
{
    const auto& view = GetParam();
    // Set before the panel is built, since the checks below read what construction alone produced,
    // with no refresh in between.
    Player.Id = view.PlayerId;
    Player.Alias = "Ravel"; // the alias names the other member: only the id tells the player's own entry
    Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}, {"pl-mate", "Ravel"}}, "pl-host");
    Panel = std::make_unique<TeamUpScreenController>();
    EXPECT_EQ(Panel->TeamUpInfoText().Data()._text, view.Info);
    EXPECT_EQ(TeamUpScreenController::Summary(&*Inventory.TeamUp), view.Summary);
    EXPECT_EQ(Shown(*Panel), view.Shown);
    EXPECT_EQ(Panel->QRCodeImage().Data()->_textToEncode, "TU-FIXTURE");
}

// The members stay the same and only the player's id varies. "pl-host" matches entry 1, which gets
// both marks, and brings the disband button. "pl-mate" moves the "me" mark to entry 2 and loses
// disband. "pl-stranger" matches no entry, so nobody is marked, yet the leave button still shows
// because a record exists.
INSTANTIATE_TEST_SUITE_P(
    Roles, TeamUpMemberViews,
    testing::Values(MemberView{"Host",
                               "pl-host",
                               "Current Team-up ID :\nTU-FIXTURE\n\n1 - Sorrel (HOST) - me\n2 - Ravel\n",
                               "TU-FIXTURE, members [1 Sorrel (HOST) - me, 2 Ravel]",
                               {"info", "leave", "disband", "qr"}},
                    MemberView{"Member",
                               "pl-mate",
                               "Current Team-up ID :\nTU-FIXTURE\n\n1 - Sorrel (HOST)\n2 - Ravel - me\n",
                               "TU-FIXTURE, members [1 Sorrel (HOST), 2 Ravel - me]",
                               {"info", "leave", "qr"}},
                    MemberView{"NoOwnEntry",
                               "pl-stranger",
                               "Current Team-up ID :\nTU-FIXTURE\n\n1 - Sorrel (HOST)\n2 - Ravel\n",
                               "TU-FIXTURE, members [1 Sorrel (HOST), 2 Ravel]",
                               {"info", "leave", "qr"}}),
    [](const testing::TestParamInfo<MemberView>& info) { return std::string(info.param.Name); });

TEST_F(TeamUpPanelTest, TheCodeIsSetOnlyForANewTeamUpId)
{
    Player.Id = "pl-host";
    Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}}, "pl-host");
    Panel = std::make_unique<TeamUpScreenController>();
    // A text the panel did not set stays while the id is the same.
    Panel->QRCodeImage().SetTextToEncode("kept");
    // The new member changes the record but not its id, so the refresh must rebuild the text,
    // giving "2 - Ravel", and leave the code alone. Editing the record tells the panel nothing,
    // hence the direct refresh.
    Inventory.TeamUp->Members.emplace_back().PlayerCodename = "Ravel";
    Panel->RefreshTeamUpInfo();
    EXPECT_EQ(Panel->QRCodeImage().Data()->_textToEncode, "kept");
    EXPECT_NE(Panel->TeamUpInfoText().Data()._text.find("2 - Ravel"), std::string::npos);

    // With the id now different from the cached one, the same refresh replaces "kept" by the new
    // id and caches it.
    Inventory.TeamUp->Id = "TU-OTHER";
    Panel->RefreshTeamUpInfo();
    EXPECT_EQ(Panel->QRCodeImage().Data()->_textToEncode, "TU-OTHER");
    EXPECT_EQ(Panel->CachedTeamUpId(), "TU-OTHER");
}

TEST_F(TeamUpPanelTest, OneScanSendsOneJoinAndADecodeAfterTheScanStoppedIsDropped)
{
    Player.Id = "pl-mate";
    Panel = std::make_unique<TeamUpScreenController>();
    std::vector<std::string> answers;
    // Writes each answered call as its name and numeric status, so a successful join reads "join
    // 1".
    Panel->SetCallObserver([&answers](std::string_view call, StatusCode status)
                           { answers.push_back(std::string(call) + " " + std::to_string(static_cast<int>(status))); });

    ASSERT_TRUE(Click(Panel->JoinButton()));
    EXPECT_TRUE(Panel->ScannerRect().Visible());
    EXPECT_TRUE(Panel->QRCodeScanner().Data()._isScanning);
    // The first decode stops the scan, hides the scanner area and sends the join, all before any
    // reply. The second finds no scan running, so the list keeps its single entry.
    Deliver("TU-FIXTURE");
    Deliver("TU-FIXTURE"); // the next frame's decode, handed over after the stop
    EXPECT_EQ(TeamUps->Calls, (std::vector<std::string>{"join TU-FIXTURE"}));
    EXPECT_FALSE(Panel->QRCodeScanner().Data()._isScanning);
    EXPECT_FALSE(Panel->ScannerRect().Visible());

    // The record has to change before the answer, because a successful reply makes the panel read
    // the inventory again while Answer is still running.
    Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}, {"pl-mate", "Ravel"}}, "pl-host");
    TeamUps->Answer(StatusCode::SUCCESS);
    EXPECT_EQ(answers, (std::vector<std::string>{"join 1"}));
    EXPECT_EQ(Shown(*Panel), (std::vector<std::string>{"info", "leave", "qr"}));
}

TEST_F(TeamUpPanelTest, AnUnknownTeamUpLogsTheErrorLeavesThePanelAndClosesTheScanner)
{
    Panel = std::make_unique<TeamUpScreenController>();
    // Created before the click so that it is already listening when the refused reply writes its
    // error.
    const Core::Testing::LogCapture log;
    ASSERT_TRUE(Click(Panel->JoinButton()));
    Deliver("TU-NOBODY-KNOWS");
    // Whatever the record says now, a refused join refreshes nothing.
    Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}}, "pl-host");
    TeamUps->Answer(StatusCode::ERR);
    EXPECT_EQ(Shown(*Panel), (std::vector<std::string>{"not-found", "create", "join"}));
    EXPECT_FALSE(Panel->ScannerRect().Visible());
    EXPECT_EQ(log.Containing("Failed to join requested team up. No changes applied").size(), 1U);
}

// Closing must end the scan itself and not just hide its area: the decode delivered afterwards
// still reaches the callback, and the empty call list shows that it was ignored.
TEST_F(TeamUpPanelTest, TheCloseButtonStopsTheScanWithoutAJoin)
{
    Panel = std::make_unique<TeamUpScreenController>();
    ASSERT_TRUE(Click(Panel->JoinButton()));
    ASSERT_TRUE(Click(Panel->CloseScannerButton()));
    Deliver("TU-FIXTURE");
    EXPECT_TRUE(TeamUps->Calls.empty());
    EXPECT_FALSE(Panel->ScannerRect().Visible());
}

// Call does three jobs: it picks the button, picks which callback gets the reply, and is the word
// the fake manager is expected to record. Failure is the log text looked for after an error.
struct PanelCall
{
    const char* Name;
    const char* Call;
    bool InTeamUpAfter;
    const char* Failure;
};

class TeamUpPanelCalls : public TeamUpPanelTest, public testing::WithParamInterface<PanelCall>
{
protected:
    // Any word other than "create" or "leave" selects the disband button, so a new case needs its
    // own branch here. The list check also proves that one click made exactly one call.
    void Press()
    {
        const std::string call = GetParam().Call;
        auto& button = call == "create"  ? Panel->CreateButton()
                       : call == "leave" ? Panel->LeaveButton()
                                         : Panel->DisbandButton();
        ASSERT_TRUE(Click(button));
        ASSERT_EQ(TeamUps->Calls, (std::vector<std::string>{call}));
    }
    // Creation replies with its own message type, so it goes through AnswerCreate, and the other
    // calls share Answer.
    void Answer(StatusCode status)
    {
        if (std::string_view(GetParam().Call) == "create")
            TeamUps->AnswerCreate(status);
        else
            TeamUps->Answer(status);
    }
    // Create starts without a team-up, while leave and disband start as host of one, so the button
    // to press is visible. The observer is attached after construction, so Refreshes counts only
    // what happens later.
    void Start()
    {
        Player.Id = "pl-host";
        if (std::string_view(GetParam().Call) != "create")
            Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}}, "pl-host");
        Panel = std::make_unique<TeamUpScreenController>();
        Panel->SetRefreshObserver([this] { ++Refreshes; });
    }
    // The record as the call's success leaves it.
    void Change()
    {
        if (GetParam().InTeamUpAfter)
            Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}}, "pl-host");
        else
            Inventory.TeamUp.reset();
    }
    int Refreshes = 0;
};

TEST_P(TeamUpPanelCalls, ASuccessRefreshesThePanel)
{
    Start();
    Press();
    Change();
    Answer(StatusCode::SUCCESS);
    EXPECT_EQ(Refreshes, 1);
    // The leave button stands for being in a team-up: it must appear after create and be gone
    // after leave or disband.
    EXPECT_EQ(Panel->LeaveButton().Visible(), GetParam().InTeamUpAfter);
}

// The record is changed although the call fails, so that an unwanted refresh would show. For
// leave, the panel starts as info, leave, disband, qr. With the record gone, a refresh would turn
// that into not-found, create, join and break the comparison.
TEST_P(TeamUpPanelCalls, AFailureLogsItsErrorAndChangesNothing)
{
    Start();
    const auto before = Shown(*Panel);
    const Core::Testing::LogCapture log;
    Press();
    Change();
    Answer(StatusCode::ERR);
    EXPECT_EQ(Refreshes, 0);
    EXPECT_EQ(Shown(*Panel), before);
    EXPECT_EQ(log.Containing(GetParam().Failure).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TeamUpPanelCalls,
    testing::Values(PanelCall{"Create", "create", true, "Failed to create new team up. No changes applied"},
                    PanelCall{"Leave", "leave", false, "Failed to leave current team up. No changes applied"},
                    PanelCall{"Disband", "disband", false, "Failed to disband current team up. No changes applied"}),
    [](const testing::TestParamInfo<PanelCall>& info) { return std::string(info.param.Name); });

// Each push is sent after the record is set, and the panel is checked right after Send returns.
// The join, leave and disband pushes and the received inventory make four refreshes. The member
// update sent last must leave the count at 4.
TEST_F(TeamUpPanelTest, ThePushesAndTheFirstInventoryRefreshThePanel)
{
    Player.Id = "pl-mate";
    Panel = std::make_unique<TeamUpScreenController>();
    int refreshes = 0;
    Panel->SetRefreshObserver([&refreshes] { ++refreshes; });

    Inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}, {"pl-mate", "Ravel"}}, "pl-host");
    Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Send({});
    EXPECT_EQ(Shown(*Panel), (std::vector<std::string>{"info", "leave", "qr"}));
    Inventory.TeamUp.reset();
    Core::StaticCh<Rpc::LeaveTeamUpBroadcastProto>::Send({});
    EXPECT_EQ(Shown(*Panel), (std::vector<std::string>{"not-found", "create", "join"}));
    Core::StaticCh<Rpc::DisbandTeamUpBroadcastProto>::Send({});
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    // A member update changes the avatars only.
    Core::StaticCh<Rpc::TeamMateUpdateBroadcastProto>::Send({});
    EXPECT_EQ(refreshes, 4);
}

TEST_F(TeamUpPanelTest, AReplyAfterThePanelIsGoneIsDropped)
{
    Panel = std::make_unique<TeamUpScreenController>();
    ASSERT_TRUE(Click(Panel->CreateButton()));
    // The fake manager still holds the create callback at this point, and the fixture keeps that
    // manager alive, so the reply is really delivered after the panel's destruction.
    Panel.reset();
    TeamUps->AnswerCreate(StatusCode::SUCCESS); // reaches nothing, and nothing breaks
    EXPECT_EQ(TeamUps->Calls, (std::vector<std::string>{"create"}));
}

} // namespace
} // namespace Ruvadi::Social::TeamUp
