// The training screens' components over the real training manager and template set: the avatar collectable card's
// states, the node tier panel's folds, texts and complete button, the rank node row's badges and the requirement
// row's kinds.
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "progression/tests/ProgressionTestKit.h"
#include "progression/training/AvatarCollectableSubController.h"
#include "progression/training/RankTrainingNodeSubController.h"
#include "progression/training/TrainingCharRequirementListItem.h"
#include "progression/training/TrainingManager.h"
#include "progression/training/TrainingNodeSubController.h"
#include "progression/training/TrainingNodeTierSubController.h"
#include "state/VaultManager.h"
#include "state/api/tests/NamedConditions.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/framework/text/CineTextRider.h"
#include "ui/framework/text/TextManager.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Training
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;
namespace F = UI::Framework;
using State::Testing::Entry;
using State::Testing::Envelope;

constexpr const char* kController = "Training_Controller";

// One tier of the hero "Vexa" as plain values. The fixture fills it by position, so the order of
// the members matters: node, index, condition, cost box, collectable, reward box.
struct TierRow
{
    std::string Node;
    int Index = 0;
    std::string Condition;
    std::string Cost;
    std::string Collectable;
    std::string RewardBox;
};

Gmt::RuvadiGMTProto Tier(const TierRow& row)
{
    // Node "Open" with index 0 becomes "STRT_Vexa_Open_0"; node and index together must be unique
    // in a template set.
    return Envelope("STRT_Vexa_" + row.Node + "_" + std::to_string(row.Index),
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& tier = e.MutableTrainingNodeTier();
                        tier.RefCiCharacterId = "Vexa";
                        tier.NodeId = row.Node;
                        tier.TierIndex = row.Index;
                        // References hold the id without its kind prefix: "Yes" here belongs to
                        // the template "COND_Yes", just as the cost "Dear" belongs to "CBP_Dear".
                        tier.RefCondAvailabilityCond = row.Condition;
                        tier.RefCbpCostBox = row.Cost;
                        tier.RefRbRewardBoxId = row.RewardBox;
                        if (!row.Collectable.empty())
                            tier.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable =
                                row.Collectable;
                    });
}

// The template only makes the id exist. Its content is true for "No" as well; whether a condition
// holds is answered by the fixture's NamedConditions, by id.
Gmt::RuvadiGMTProto Condition(const std::string& id)
{
    return Envelope("COND_" + id, [](Gmt::RuvadiGMTProto& e) { e.MutableConditional().MutableTrueValue(); });
}

Gmt::RuvadiGMTProto Collectable(const std::string& id)
{
    return Envelope("AVCO_" + id, [](Gmt::RuvadiGMTProto& e) { e.MutableAvatarCollectable(); });
}

// A cost box with a single line, so a tier's price is one item and its count.
Gmt::RuvadiGMTProto Cost(const std::string& id, const std::string& item, int count)
{
    return Envelope("CBP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& line = e.MutableCostBox().Items.emplace_back();
                        line.RefViItem = item;
                        line.Count = count;
                    });
}

// A vault record in the form the stage applies, giving the player this quantity of the item.
Inv::RuvadiInventoryItemProto Held(const std::string& id, int quantity)
{
    Inv::RuvadiInventoryItemProto record;
    record.MutablePlayerVaultItem().RefViId = id;
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record;
}

// Conditions "Yes" and "No" by id; inline nodes of a requirement list do not hold.
class TrainingScreens : public testing::Test
{
protected:
    TrainingScreens()
    {
        Roster->Records["Vexa"].RefCiCharacterInfo = "Vexa";
        // Each node isolates one situation. Open and Shut differ in their condition, Free has
        // none, and Gone names one without a template. Plain has neither collectable nor cost,
        // Dear and Cheap differ in price, and Boxed names a reward box that is not in the set.
        Stage.SetTemplates({Tier({"Open", 0, "Yes", "", "Hat", ""}), Tier({"Shut", 0, "No", "", "Cap", ""}),
                            Tier({"Free", 0, "", "", "Scarf", ""}), Tier({"Gone", 0, "Missing", "", "Mask", ""}),
                            Tier({"Plain", 0, "Yes", "", "", ""}), Tier({"Dear", 0, "Yes", "Dear", "", ""}),
                            Tier({"Cheap", 0, "Yes", "Cheap", "", ""}), Tier({"Boxed", 2, "Yes", "", "", "NoSuchBox"}),
                            Tier({"Gear", 2, "Yes", "Cheap", "", ""}), Condition("Yes"), Condition("No"),
                            Collectable("Hat"), Collectable("Cap"), Collectable("Scarf"), Collectable("Mask"),
                            Cost("Dear", "Credits", 50), Cost("Cheap", "Credits", 5),
                            Envelope("VI_Credits", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); })});
        // The player holds 10 credits, so Cheap at 5 can be paid and Dear at 50 cannot. EXPECT is
        // used because gtest's ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(Stage.Apply({Entry(Held("Credits", 10))}));
    }

    // Replaces the node's entries as a whole. The position in the list is the tier index, so {1,
    // 1} stands for progress on tiers 0 and 1.
    void Progress(const std::string& node, std::vector<std::int32_t> entries)
    {
        Roster->Records["Vexa"].TrainingStatus.Mutable().NodeStatus[node].TierProgress = std::move(entries);
    }
    // The craft action captures the fixture, so a card must not outlive the test that made it. The
    // last argument of the card's data turns the level display on.
    [[nodiscard]] AvatarCollectableSubController Card(const std::string& node)
    {
        return AvatarCollectableSubController("list_sub_0", kController, AvatarCollectableUIData("Vexa", node, 0, true),
                                              [this](const AvatarCollectableUIData& data) { Crafted.push_back(data); });
    }
    [[nodiscard]] TrainingNodeTierSubController Panel(const std::string& node, int tier, TierUIState state,
                                                      bool unlocked = true)
    {
        // A completion is recorded as "node/tier", for example "Cheap/0", so one comparison checks
        // both values the panel hands over.
        return TrainingNodeTierSubController("tier_0", kController, "Vexa", node, tier, state, unlocked,
                                             [this](const std::string&, const std::string& n, std::int32_t t)
                                             { Completions.push_back(n + "/" + std::to_string(t)); });
    }
    [[nodiscard]] static bool Shown(const TrainingNodeTierSubController& panel, const char* suffix)
    {
        return panel.Rect(suffix).Visible();
    }

    // Each Restore is declared after the object it swaps in and is therefore destroyed before it.
    // The constructor's body runs once all members are built, so templates and vault entries
    // arrive with every swap in place.
    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::shared_ptr<State::Testing::NamedConditions> Conditions = std::make_shared<State::Testing::NamedConditions>();
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    std::shared_ptr<F::Testing::GenericRoster> Roster = std::make_shared<F::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    std::shared_ptr<State::VaultManager> Vault = std::make_shared<State::VaultManager>();
    Core::Singleton<State::IVaultManager>::Restore VaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
    std::shared_ptr<TrainingManager> Manager = std::make_shared<TrainingManager>();
    Core::Singleton<ITrainingManager>::Restore TrainingSwap = Core::Singleton<ITrainingManager>::Temp(Manager);
    std::vector<AvatarCollectableUIData> Crafted;
    std::vector<std::string> Completions;
};

TEST_F(TrainingScreens, ACardsStateComesFromItsConditionAndTheNodesFirstProgressEntry)
{
    struct Case
    {
        const char* Node;
        std::vector<std::int32_t> Progress;
        TierUIState Expected;
    };
    const Case cases[] = {
        {"Open", {}, TierUIState::IN_PROGRESS},     // the condition holds, nothing crafted
        {"Shut", {}, TierUIState::LOCKED},          // the condition does not hold
        {"Shut", {1}, TierUIState::COMPLETED},      // crafted, whatever the condition says now
        {"Open", {0, 1}, TierUIState::IN_PROGRESS}, // progress starting with 0 is no progress
        {"Free", {1}, TierUIState::LOCKED},         // no availability condition: the state stays as it was
        {"Gone", {1}, TierUIState::LOCKED},         // a condition id without a template: the same
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Node);
        Progress(c.Node, c.Progress);
        const auto card = Card(c.Node);
        EXPECT_EQ(card.Data().TierUIState, c.Expected);
        // The three looks exclude each other: the lock shows only when locked, the crafted parts
        // only when completed, and the blueprint background takes the place of the crafted one in
        // the other two states.
        EXPECT_EQ(card.LockedRect().Visible(), c.Expected == TierUIState::LOCKED);
        EXPECT_EQ(card.CraftedRect().Visible(), c.Expected == TierUIState::COMPLETED);
        EXPECT_EQ(card.CraftedBg().Visible(), c.Expected == TierUIState::COMPLETED);
        EXPECT_EQ(card.CraftedVeil().Visible(), c.Expected == TierUIState::COMPLETED);
        EXPECT_EQ(card.BlueprintBg().Visible(), c.Expected != TierUIState::COMPLETED);
        // The button stays interactable even on a locked card; the state travels in the data
        // handed to the craft action instead.
        EXPECT_TRUE(card.CraftButton().Data()._isInteractable);
        // Leaves no progress behind for the next case, as Open and Shut each appear twice with
        // different entries.
        Roster->Records["Vexa"].TrainingStatus.Mutable().NodeStatus.clear();
    }
}

TEST_F(TrainingScreens, ACardFillsItsCollectableFromTheTierAndHandsItsDataToTheCraftActionInEveryState)
{
    auto card = Card("Shut");
    // The card was made from hero, node and tier only, so "Cap" can only have come from the tier's
    // effect.
    EXPECT_EQ(card.Data().AvatarCollectableId, "Cap");
    EXPECT_TRUE(card.LevelText().Visible());
    ASSERT_TRUE(UI::Screens::Testing::Click(card.CraftButton()));
    ASSERT_EQ(Crafted.size(), 1u);
    EXPECT_EQ(Crafted[0].NodeId, "Shut");
    EXPECT_EQ(Crafted[0].TierUIState, TierUIState::LOCKED);
    // Re-bound to another node: the state is computed again, the level display carries over.
    card.UpdateDataTrainingTierNode("Vexa", "Open", 0);
    EXPECT_EQ(card.Data().AvatarCollectableId, "Hat");
    EXPECT_EQ(card.Data().TierUIState, TierUIState::IN_PROGRESS);
    EXPECT_TRUE(card.Data().ShowLevel);
}

TEST_F(TrainingScreens, ACardOfATierWithoutACollectableKeepsItsLook)
{
    // Bound to Open first, so the card has a collectable and the IN_PROGRESS state that the next
    // binding could wrongly keep or lose.
    auto card = Card("Open");
    card.UpdateDataTrainingTierNode("Vexa", "Plain", 0);
    EXPECT_TRUE(card.Data().AvatarCollectableId.empty());
    EXPECT_EQ(card.Data().TierUIState, TierUIState::IN_PROGRESS); // the previous look stays
    // Here even the tier template is missing, unlike Plain, whose tier exists without a
    // collectable; both leave the id empty.
    card.UpdateDataTrainingTierNode("Vexa", "NoSuchNode", 0);
    EXPECT_TRUE(card.Data().AvatarCollectableId.empty());
}

TEST_F(TrainingScreens, ABlueprintCardShowsTheStateItWasGivenWithoutALevel)
{
    // Declared outside the loop because the card's data is given its address, so it has to outlive
    // each card.
    const Gmt::AvatarCollectableProto proto;
    for (const auto state : {TierUIState::LOCKED, TierUIState::COMPLETED, TierUIState::IN_PROGRESS})
    {
        // This data carries a state of its own and no hero or node, so no condition or progress
        // takes part. The empty craft action does not disable the button.
        AvatarCollectableSubController card("list_sub_1", kController, AvatarCollectableUIData("Vest", &proto, state),
                                            {});
        EXPECT_EQ(card.Data().TierUIState, state);
        EXPECT_FALSE(card.LevelText().Visible());
        EXPECT_EQ(card.CraftedRect().Visible(), state == TierUIState::COMPLETED);
        EXPECT_EQ(card.LockedRect().Visible(), state == TierUIState::LOCKED);
        EXPECT_TRUE(card.CraftButton().Data()._isInteractable);
    }
}

TEST_F(TrainingScreens, ATierPanelUnfoldsByItsStateAndToggles)
{
    struct Case
    {
        TierUIState State;
        bool Expanded;
        // The rects expected once the panel is unfolded; any of the four not listed must stay
        // hidden even then.
        std::vector<const char*> Shown; // when unfolded
    };
    const Case cases[] = {
        {TierUIState::IN_PROGRESS,
         true,
         {".node_cost_rect", ".node_desc_rect", ".node_requirements_rect", ".node_complete_btn_rect"}},
        {TierUIState::HIGHEST_COMPLETED, true, {".node_desc_rect"}},
        {TierUIState::COMPLETED, false, {".node_desc_rect"}},
        {TierUIState::LOCKED, false, {".node_cost_rect", ".node_desc_rect", ".node_requirements_rect"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(TierUIStateName(c.State));
        // Cheap has a cost box, so a hidden cost rect is due to the panel's state and not to a
        // missing price.
        auto panel = Panel("Cheap", 0, c.State);
        EXPECT_EQ(panel.Expanded(), c.Expanded);
        if (!c.Expanded)
        {
            for (const char* rect :
                 {".node_cost_rect", ".node_desc_rect", ".node_requirements_rect", ".node_complete_btn_rect"})
                EXPECT_FALSE(Shown(panel, rect)) << rect;
            // A panel that starts folded is opened through its tier button, so the click path is
            // covered and all cases reach the next check unfolded.
            ASSERT_TRUE(UI::Screens::Testing::Click(panel.TierButton()));
        }
        for (const char* rect :
             {".node_cost_rect", ".node_desc_rect", ".node_requirements_rect", ".node_complete_btn_rect"})
            EXPECT_EQ(Shown(panel, rect),
                      std::find_if(c.Shown.begin(), c.Shown.end(),
                                   [&](const char* s) { return std::string(s) == rect; }) != c.Shown.end())
                << rect;
        // Each case is unfolded at this point, so a single toggle must fold it, whatever state it
        // started from.
        panel.ToggleFold();
        EXPECT_FALSE(panel.Expanded());
        EXPECT_FALSE(Shown(panel, ".node_desc_rect"));
    }
}

TEST_F(TrainingScreens, ATierPanelWithoutACostBoxHidesTheCostEvenUnfolded)
{
    const auto panel = Panel("Plain", 0, TierUIState::IN_PROGRESS);
    // No cost box means nothing to pay: the cost rect disappears, while the complete button is
    // still shown.
    EXPECT_FALSE(Shown(panel, ".node_cost_rect"));
    EXPECT_TRUE(Shown(panel, ".node_complete_btn_rect"));
}

TEST_F(TrainingScreens, TheCompleteButtonNeedsTheConditionTheCostAndAnUnlockedHero)
{
    struct Case
    {
        const char* Node;
        bool Unlocked;
        bool Interactable;
    };
    // These nodes all have the condition "Yes", so only price and hero vary: 5 of 10 credits can
    // be paid, 50 cannot, a locked hero blocks even the payable tier, and Plain costs nothing.
    for (const auto& c :
         {Case{"Cheap", true, true}, Case{"Dear", true, false}, Case{"Cheap", false, false}, Case{"Plain", true, true}})
    {
        SCOPED_TRACE(c.Node);
        auto panel = Panel(c.Node, 0, TierUIState::IN_PROGRESS, c.Unlocked);
        EXPECT_EQ(panel.CompleteButton().Data()._isInteractable, c.Interactable);
    }
    auto panel = Panel("Cheap", 0, TierUIState::IN_PROGRESS);
    ASSERT_TRUE(UI::Screens::Testing::Click(panel.CompleteButton()));
    // The action receives the tier index, which starts at 0, and not the number shown in the
    // title, which starts at 1.
    EXPECT_EQ(Completions, std::vector<std::string>{"Cheap/0"});
    EXPECT_EQ(panel.CompleteButton().Data()._text, "Complete");
}

TEST_F(TrainingScreens, ATierPanelWhoseRewardBoxIsMissingShowsTheNodeAndTheTierNumber)
{
    // The tier's reward box id names no template, so there is no item to take texts from. The
    // title falls back to the node id and the description to the tier number, index 2 plus 1.
    const auto panel = Panel("Boxed", 2, TierUIState::IN_PROGRESS);
    EXPECT_EQ(panel.Text(".node_title_text").Data()._text, "Boxed");
    EXPECT_EQ(panel.Text(".node_desc_text").Data()._text, "Tier 3");
    // The number is passed to the title as the token "n" and also appears in the finished text;
    // both must say 3.
    EXPECT_EQ(UI::Screens::Testing::Tokens(panel.Text(".node_tier_title_text")), std::vector<std::string>{"n:3"});
    EXPECT_EQ(panel.Text(".node_tier_title_text").Data()._text, "Tier 3");
}

TEST_F(TrainingScreens, ATierPanelNamesTheAvatarItemItsTierCraftsUnderTheItemsTemplateId)
{
    // No tables are loaded into this text manager, so a text comes out as its key and the key can
    // be checked directly. The swap has to come before the panel, which sets its texts while it is
    // built.
    const auto texts = std::make_shared<F::Text::TextManager>();
    const auto swap = Core::Singleton<F::ITextManager>::Temp(texts);
    const auto panel = Panel("Open", 0, TierUIState::IN_PROGRESS);
    // The tier refers to the collectable as "Hat", but the text keys use the full template id, so
    // the panel has to add the "AVCO_" prefix.
    EXPECT_EQ(panel.Text(".node_title_text").Data()._text, "AvatarCollectable.AVCO_Hat.Name");
    EXPECT_EQ(panel.Text(".node_desc_text").Data()._text, "AvatarCollectable.AVCO_Hat.Description");
}

TEST_F(TrainingScreens, ATierPanelOfATierWithoutATemplateShowsNothing)
{
    // Capturing starts before the panel is made, because its constructor already looks for the
    // tier and logs the miss.
    Core::Testing::LogCapture log;
    auto panel = Panel("NoSuchNode", 0, TierUIState::IN_PROGRESS);
    // The same hero, node and tier as before, so the key matches the one last warned about and the
    // log stays at one entry.
    panel.UpdateData("Vexa", "NoSuchNode", 0, {}, 0, TierUIState::LOCKED, true);
    EXPECT_EQ(log.Containing("no training tier Vexa/NoSuchNode/0").size(), 1u) << "logged once per missing tier";
    EXPECT_FALSE(panel.Expanded());
    EXPECT_TRUE(panel.Text(".node_tier_title_text").Data()._text.empty());
    EXPECT_TRUE(UI::Screens::Testing::Tokens(panel.Text(".node_tier_title_text")).empty());
    // IN_PROGRESS would normally unfold the panel; without a template it must stay folded. The
    // changed index makes this a different missing tier.
    panel.UpdateData("Vexa", "NoSuchNode", 1, {}, 0, TierUIState::IN_PROGRESS, true);
    EXPECT_FALSE(panel.Expanded());
}

TEST_F(TrainingScreens, ARankRowShowsTheEquipableBadgeOnlyWhenTheNodesProgressReachesItsTier)
{
    struct Case
    {
        std::vector<std::int32_t> Progress;
        bool Badge;
        bool Crafted;
    };
    // The row's tier has index 2, so {1, 1} means that exactly the tiers before it are done and
    // the badge shows. {1} is one tier short. {1, 1, 0} already has an entry for tier 2, which
    // removes the badge without counting as crafted, and {1, 1, 1} is crafted.
    for (const auto& c : {Case{{1, 1}, true, false}, Case{{1}, false, false}, Case{{1, 1, 0}, false, false},
                          Case{{1, 1, 1}, false, true}})
    {
        SCOPED_TRACE(c.Progress.size());
        Progress("Gear", c.Progress);
        RankTrainingNodeSubController row("rank_0", kController, "Vexa", "Gear", 2, "", TierUIState::COMPLETED, {}, {});
        EXPECT_EQ(row.Rect(".node_equipable_badge_rect").Visible(), c.Badge);
        EXPECT_EQ(row.Rect(".node_equipable_crafted_rect").Visible(), c.Crafted);
        EXPECT_EQ(row.IsBadgeActive(), c.Badge);
        // The row was given COMPLETED, so this rect shows in all four cases, independent of the
        // node's progress entries.
        EXPECT_TRUE(row.Rect(".node_complete_rect").Visible());
    }
    // In progress, the items are locked and cannot be crafted.
    RankTrainingNodeSubController locked("rank_1", kController, "Vexa", "Gear", 2, "Open", TierUIState::IN_PROGRESS, {},
                                         {});
    EXPECT_TRUE(locked.Rect(".node_equipable_locked_rect").Visible());
    EXPECT_TRUE(locked.Rect(".node_costume_locked_rect").Visible());
    EXPECT_FALSE(locked.Button(".node_equipable_craft_btn").Data()._isInteractable);
    EXPECT_FALSE(locked.IsBadgeActive());
}

TEST_F(TrainingScreens, ARankRowWithoutItsEquipableTierShowsNothing)
{
    Core::Testing::LogCapture log;
    // Only the first node is missing; "Open" exists. The row still shows neither its own lock nor
    // the costume's, although its state is LOCKED.
    RankTrainingNodeSubController row("rank_0", kController, "Vexa", "NoSuchNode", 1, "Open", TierUIState::LOCKED, {},
                                      {});
    EXPECT_FALSE(row.Rect(".node_locked_rect").Visible());
    EXPECT_FALSE(row.Rect(".node_costume_locked_rect").Visible());
    EXPECT_TRUE(row.Text(".node_title_text").Data()._text.empty());
    // The refresh asks for the same missing tier, and the row remembers its last warning, so the
    // miss is logged once in total.
    row.UpdateData("Vexa", "NoSuchNode", 1, "Open", TierUIState::LOCKED, true);
    EXPECT_EQ(log.Containing("no training tier Vexa/NoSuchNode/1").size(), 1u);
}

TEST_F(TrainingScreens, TheProgressMeterCellIsGreenWhenCompletedAndItsDividerFollowsItsFlag)
{
    // The first flag is completion and the second the divider. The update below flips both, so
    // each is seen on and off and neither can follow the other.
    RankProgressMeterCellSubController cell("cell_0", kController, true, false);
    EXPECT_EQ(cell.Cell().Data()._color, Engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(cell.Divider().Visible());
    cell.UpdateData(false, true);
    EXPECT_EQ(cell.Cell().Data()._color, Engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(cell.Divider().Visible());
}

TEST_F(TrainingScreens, TheNodeButtonHandsItsNodeToTheSelectionAndColoursItsBackground)
{
    std::vector<std::string> selected;
    TrainingNodeSubController node("node_0", kController, "Vexa", "Open", true,
                                   [&selected](const std::string& id) { selected.push_back(id); });
    // Set after the node was built and before SetSelected, so the colours have to be read from the
    // UI manager when the selection changes and not kept from construction.
    Screens.Ui.Colors.TrainingSelectedNodeColor = Engine::Color(1, 0, 0, 1);
    Screens.Ui.Colors.TrainingNotSelectedNodeColor = Engine::Color(0, 0, 1, 1);
    node.SetSelected("Open");
    EXPECT_EQ(node.NodeBg().Data()._color, Engine::Color(1, 0, 0, 1));
    // A node is told the selected id and compares it with its own, so selecting any other node is
    // what returns "Open" to the unselected colour.
    node.SetSelected("Shut");
    EXPECT_EQ(node.NodeBg().Data()._color, Engine::Color(0, 0, 1, 1));
    ASSERT_TRUE(UI::Screens::Testing::Click(node.NodeButton()));
    EXPECT_EQ(selected, std::vector<std::string>{"Open"});
}

// The requirement row on an engine object of its own.
class RequirementRow : public testing::Test
{
protected:
    RequirementRow()
    {
        auto& text = Row.AddComponent<Engine::Text>();
        // The rider is added to the same object as the text. Both icons are objects of their own,
        // so showing or hiding them does not touch the row.
        Item.SetParts({.Text = &text,
                       .TextRider = &Row.AddComponent<F::Text::CineTextRider>(),
                       .ConditionSuccessIcon = &Success,
                       .ConditionFailIcon = &Fail,
                       .ConditionSuccessTextColor = Engine::Color(0, 1, 0, 1),
                       .ConditionFailTextColor = Engine::Color(1, 0, 0, 1)});
    }
    [[nodiscard]] const F::Text::CineTextRider& Rider() { return *Row.GetComponent<F::Text::CineTextRider>(); }
    [[nodiscard]] Engine::Color TextColor() { return Row.GetComponent<Engine::Text>()->Color(); }

    // The order matters: the runtime needs the clock, the objects are created by the runtime, and
    // the item is a component of the row. The references are only valid while Runtime lives.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject& Row = Runtime.CreateObject("row");
    Engine::GameObject& Success = Runtime.CreateObject("success");
    Engine::GameObject& Fail = Runtime.CreateObject("fail");
    TrainingCharRequirementListItem& Item = Row.AddComponent<TrainingCharRequirementListItem>();
};

TEST_F(RequirementRow, AHeroLevelShowsTheHerosNameAndLevelAsMet)
{
    using Line = F::CharacterRequirementsData::RequirementData;
    // The arguments are kind, subject, required value and whether the requirement is met; the last
    // one alone picks the icon and the text colour.
    Item.Init(Line(F::RequirementType::CharacterLevel, "Vexa", "3", true));
    EXPECT_EQ(Rider().CurrentKey(), TrainingCharRequirementListItem::kCharacterLevelKey);
    EXPECT_EQ(Rider().Table, F::TableEnum::UI);
    EXPECT_TRUE(Row.ActiveSelf());
    EXPECT_TRUE(Success.ActiveSelf());
    EXPECT_FALSE(Fail.ActiveSelf());
    EXPECT_EQ(TextColor(), Engine::Color(0, 1, 0, 1));
}

TEST_F(RequirementRow, EachKnownKindHasItsKeyAndAnUnknownKindHidesTheRowButSetsItsIcons)
{
    using Line = F::CharacterRequirementsData::RequirementData;
    struct Case
    {
        F::RequirementType Type;
        const char* Key;
    };
    for (const auto& c : {Case{F::RequirementType::Skill, TrainingCharRequirementListItem::kSkillLevelKey},
                          Case{F::RequirementType::Faction, TrainingCharRequirementListItem::kFactionNameKey},
                          Case{F::RequirementType::Trait, TrainingCharRequirementListItem::kTraitNameKey},
                          Case{F::RequirementType::CharacterId, TrainingCharRequirementListItem::kCharacterNameKey}})
    {
        // The same item is initialised again for each kind, so Init must replace the key left by
        // the kind before.
        Item.Init(Line(c.Type, "X", "1", true));
        EXPECT_EQ(Rider().CurrentKey(), c.Key);
    }
    // The previous Init left the row active with the success icon on. An unmet line of an unknown
    // kind and without a value must therefore hide the row, swap both icons and change the colour.
    Item.Init(Line(F::RequirementType::NotSet, "X", std::nullopt, false));
    EXPECT_FALSE(Row.ActiveSelf());
    EXPECT_FALSE(Success.ActiveSelf());
    EXPECT_TRUE(Fail.ActiveSelf());
    EXPECT_EQ(TextColor(), Engine::Color(1, 0, 0, 1));
}

} // namespace
} // namespace Ruvadi::Progression::Training
