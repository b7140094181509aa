// The developer panel of briefcases (development builds only): the hint when shown, the briefcases held with their
// counts, selecting one for its reward and cost boxes, and opening one with the reply's status as its message.

#include "economy/rewards/BriefcasesDbgPanel.h"

#include "engine/GuiRecorder.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "state/tests/ManagerTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Ruvadi::Economy::Rewards
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Envelope;
using testing::Contains;
using testing::Not;
using testing::SizeIs;

// The inventory holds one vault item with briefcase data and one without, so the tests can tell a
// filter on the template from a plain list of the inventory.
class BriefcasesDbgPanelTest : public testing::Test
{
protected:
    // Templates are staged before the inventory entries are applied, and the panel is shown last,
    // so it starts with both in place. If applying fails, the fatal assertion leaves SetUp before
    // OnShow.
    void SetUp() override
    {
        Managers.SetTemplates({Envelope("VI_Briefcase_Tier_2",
                                        [](Protos::Gmt::RuvadiGMTProto& e)
                                        {
                                            auto& data = e.MutableVaultItem().MutableBriefcaseData();
                                            data.RefCbpCostBox = "Keys";
                                            data.RewardOption.Mutable().SetRefRbRewardBoxId("Loot");
                                        }),
                               Envelope("VI_Credits", [](Protos::Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); })});
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        // The ids here drop the VI_ prefix that the staged templates carry: Briefcase_Tier_2
        // stands for VI_Briefcase_Tier_2. The 9 credits must not appear as a briefcase.
        for (const auto& [id, quantity] : {std::pair{"Briefcase_Tier_2", 2}, std::pair{"Credits", 9}})
        {
            RuvadiInventoryItemProto item;
            item.MutablePlayerVaultItem().RefViId = id;
            item.MutablePlayerVaultItem().Quantity = quantity;
            entries.push_back(State::Testing::Entry(item));
        }
        ASSERT_TRUE(Managers.Apply(std::move(entries)));
        Panel.OnShow();
    }
    // One GUI pass with the presses given, and the texts it drew.
    std::vector<std::string> Pass(const std::vector<std::string>& presses = {})
    {
        // Presses are queued by label before the pass begins, because the panel asks about its
        // buttons while it draws. A label must match the drawn text exactly, count included.
        for (const auto& press : presses)
            Gui.PressNext(press);
        Gui.BeginPass();
        Panel.Draw();
        std::vector<std::string> texts;
        for (const auto& element : Gui.Elements())
            texts.push_back(element.Text);
        return texts;
    }

    State::Testing::ManagerStage Managers;
    Engine::GuiRecorder Gui;
    // Declared after Gui because the panel is constructed with it; swapping the two would hand
    // over a recorder that is not yet built.
    BriefcasesDbgPanel Panel{Gui};
};

TEST_F(BriefcasesDbgPanelTest, ListsTheBriefcasesHeldUnderTheHint)
{
    const auto texts = Pass();
    EXPECT_EQ(texts.front(), std::string(BriefcasesDbgPanel::kHint));
    EXPECT_THAT(texts, Contains("Owned briefcase types: 1"));
    EXPECT_THAT(texts, Contains("Briefcase_Tier_2 Count: 2"));
    // Nothing is selected yet, so there is no button to open with.
    EXPECT_THAT(texts, Not(Contains("Open Briefcase")));
}

TEST_F(BriefcasesDbgPanelTest, ASelectedBriefcaseShowsItsBoxesAndOpensOne)
{
    (void)Pass({"Briefcase_Tier_2 Count: 2"});
    // A second pass without presses reads the boxes once the selection is in place, whatever the
    // pressing pass had already drawn.
    const auto texts = Pass();
    EXPECT_THAT(texts, Contains("Rewards: Loot"));
    EXPECT_THAT(texts, Contains("Cost: Keys"));

    Protos::Rpc::OpenBriefcaseResponseProto reply;
    reply.Result = Protos::StatusCode::ERR;
    // The reply is set before the press, since the request and its answer both happen within that
    // one pass.
    Managers.Rpc.NextReply = reply.ToByteArray();
    (void)Pass({"Open Briefcase"});
    ASSERT_THAT(Managers.Rpc.Requests, SizeIs(1));
    const auto sent = Protos::Rpc::OpenBriefcaseRequestProto::ParseFrom(Managers.Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BriefcaseRef, "Briefcase_Tier_2");
    // Two are held, but one press asks for one.
    EXPECT_EQ(sent->Quantity, 1);
    EXPECT_EQ(Panel.DebugMessage(), "ERR");

    (void)Pass({"Clear Error Msg"});
    EXPECT_EQ(Panel.DebugMessage(), "");
    (void)Pass({"Briefcase_Tier_2 Count: 2"});
    EXPECT_FALSE(Panel.SelectedBriefcase().has_value()) << "pressing the selected one clears the selection";
}

TEST_F(BriefcasesDbgPanelTest, HidingClearsTheSelectionAndTheMessage)
{
    (void)Pass({"Briefcase_Tier_2 Count: 2"});
    // The selection goes without a further draw, so OnHide itself does the clearing.
    Panel.OnHide();
    EXPECT_FALSE(Panel.SelectedBriefcase().has_value());
    EXPECT_EQ(Panel.DebugMessage(), "");
}

} // namespace
} // namespace Ruvadi::Economy::Rewards
