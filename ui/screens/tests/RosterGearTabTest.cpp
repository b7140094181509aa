// The roster's gear tab and its gear stats popup: the three lists from the heroes' training nodes and the owned
// collectables, entries re-bound by position and trimmed from the end (a list given again only when it changed),
// the tabs, the craft flow through the craft popup, and the popup's rows (the to value, a missing attribute
// record, too many attributes, a gear without a template, one dismiss action per opening). Also the training
// manager answered from the templates.

#include "avatar/ui/AvatarCollectableCraftController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "progression/training/AvatarCollectableSubController.h"
#include "progression/training/TrainingManager.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "state/VaultManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/RosterGearTabController.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;
using Progression::TierUIState;
using State::Testing::Entry;
using State::Testing::Envelope;

// Holds the condition templates named in Holding (and the empty id); notes each hero it was asked for.
class IdConditions final : public State::IConditionalManager
{
public:
    // Failing here, instead of answering true or false, keeps a caller that passes an inline
    // condition from getting a plausible answer.
    [[nodiscard]] Core::Result<bool> Evaluate(const Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "inline conditions are not asked for");
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view conditionalId,
                                              const State::IExpressionVariableProvider* provider) const override
    {
        // Noted before the answer, so conditions that do not hold are recorded too. With the
        // fixture's data one update gives Vexa three times, for n_open, n_shut and n_dear, then
        // Torrin once for t_free; n_done is skipped, and n_late has no first tier to ask about.
        if (provider != nullptr)
            Heroes.push_back(provider->GetStringValue(""));
        return Core::Result<bool>::Ok(conditionalId.empty() || Holding.contains(std::string(conditionalId)));
    }
    [[nodiscard]] std::vector<std::string> FilterCharacterSetByCondition(const std::vector<std::string>&,
                                                                         const Gmt::ConditionalProto&) const override
    {
        return {};
    }

    std::set<std::string> Holding;
    // Mutable because Evaluate is const in the interface and still has to note its caller. The
    // order of the calls is kept, and tests compare it.
    mutable std::vector<std::string> Heroes;
};

// The player's attribute record, or none.
class AttributesPlayer final : public State::IPlayerManager
{
public:
    // Left empty, it stands for a player whose record is absent, which is a different case from a
    // record full of zeros. Tests may set it after the tab is built, since the getter reads it at
    // each call.
    std::optional<Gmt::HeroAttributesProto> Attributes;
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Gmt::HeroAttributesProto> GetPlayerAttributes() override { return Attributes; }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// Counts the times a list element handed its control a new set of rows, and the row count then.
class ListProbe
{
public:
    // The probe poses as the list's view control: it makes an object named after the list's id,
    // gives it a Redraw component and registers that as the element's callback. The handler
    // captures this, so a probe must stay where it was constructed.
    ListProbe(Engine::Runtime& runtime, Framework::ListElement& list) : m_list(list)
    {
        auto& redraw = runtime.CreateObject(list.Id()).AddComponent<Framework::Testing::Redraw>();
        redraw.OnRedraw = [this]
        {
            // An element can redraw for other reasons as well, so the count is noted only when the
            // data is flagged as an edited list.
            const auto data = m_list.GetData();
            if (data._listEdited)
                Given.push_back(data._count);
        };
        list.RegisterCallback(Framework::ElementCallback::Of<&Framework::Testing::Redraw::OnElementUpdated>(redraw));
    }
    // One number per hand-over, oldest first: {2, 4} means the list was given twice, with two rows
    // and then with four.
    std::vector<int> Given;

private:
    Framework::ListElement& m_list;
};

// Builds one tier under an id such as "STRT_Vexa_n_open_0". The tier index is part of the id, so
// several tiers of a node can stand side by side. With an empty award the tier effect is not
// touched at all, and the tier then awards no collectable.
Gmt::RuvadiGMTProto Tier(const std::string& hero, const std::string& node, const std::string& award, int order,
                         const std::string& condition = {}, const std::string& cost = {}, int tierIndex = 0)
{
    return Envelope("STRT_" + hero + "_" + node + "_" + std::to_string(tierIndex),
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& tier = e.MutableTrainingNodeTier();
                        tier.RefCiCharacterId = hero;
                        tier.NodeId = node;
                        tier.TierIndex = tierIndex;
                        tier.SortOrder = order;
                        tier.RefCondAvailabilityCond = condition;
                        tier.RefCbpCostBox = cost;
                        if (!award.empty())
                            tier.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable = award;
                    });
}

// The envelope id carries the "AVCO_" prefix, while tiers and owned records refer to the gear
// without it: "hat_open" in a tier means "AVCO_hat_open" here. The attributes keep their given
// order, which decides the popup rows they land in.
Gmt::RuvadiGMTProto Gear(const std::string& id, std::vector<std::pair<Gmt::GearAttributeTypes, int>> attributes = {},
                         const std::string& blueprintCost = {}, bool fromTraining = false)
{
    return Envelope("AVCO_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& gear = e.MutableAvatarCollectable();
                        gear.RefCbpBlueprintCraftingCost = blueprintCost;
                        for (const auto& [type, points] : attributes)
                        {
                            auto& attribute = gear.GearAttributes.emplace_back();
                            attribute.AttributeType = type;
                            attribute.PointsForAttribute = points;
                        }
                        if (fromTraining)
                            gear.ItemSource.Mutable().Locations.emplace_back().MutableAllyTraining();
                    });
}

// A box with a single item line. Tiers and blueprints name it without the prefix, so "dear" finds
// "CBP_dear".
Gmt::RuvadiGMTProto Cost(const std::string& id, const std::string& item, int count)
{
    return Envelope("CBP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& cost = e.MutableCostBox().Items.emplace_back();
                        cost.RefViItem = item;
                        cost.Count = count;
                    });
}

// Touching the vault item is enough to make the envelope a vault item; its fields keep their
// defaults.
Gmt::RuvadiGMTProto Material(const std::string& id)
{
    return Envelope("VI_" + id, [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); });
}

// The blueprint flag decides how the gear is listed: "coat" is owned as a blueprint and still has
// to be crafted, while "scarf" is owned without the flag and counts as crafted.
Inv::RuvadiInventoryItemProto Owned(const std::string& id, bool blueprint)
{
    Inv::RuvadiInventoryItemProto record;
    record.MutablePlayerAvatarCollectable().RefAvcoId = id;
    record.MutablePlayerAvatarCollectable().IsBlueprint = blueprint;
    return record;
}

Inv::RuvadiInventoryItemProto Held(const std::string& id, int quantity)
{
    Inv::RuvadiInventoryItemProto record;
    record.MutablePlayerVaultItem().RefViId = id;
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record;
}

// What an entry stands for, as one text: "hero/node->gear" for a training reward, "gear:state" for an owned one.
std::string Describe(const Progression::IAvatarCollectableCard& entry)
{
    // A filled hero id marks a training reward. The state of owned gear is written as its enum
    // number, which is why the tests expect texts such as "coat:3" and "scarf:1"; reordering that
    // enum would change them.
    const auto& data = entry.Data();
    if (!data.CharacterId.empty())
        return data.CharacterId + "/" + data.NodeId + "->" + data.AvatarCollectableId;
    return data.AvatarCollectableId + ":" + std::to_string(static_cast<int>(data.TierUIState));
}

// The training card's craft button.
const Framework::ButtonElement& CraftButton(const Progression::IAvatarCollectableCard& entry)
{
    // The card interface does not offer the button, so this goes through the concrete card type. A
    // cast to a reference throws if the entry is another kind of card, which fails the test at
    // once.
    return dynamic_cast<const Progression::Training::AvatarCollectableSubController&>(entry).CraftButton();
}

// The training card's icon.
const Framework::ImageElement& Icon(const Progression::IAvatarCollectableCard& entry)
{
    return dynamic_cast<const Progression::Training::AvatarCollectableSubController&>(entry).Icon();
}

// Keeps the order of the entries, so comparing the result checks sorting as well as membership.
std::vector<std::string> Describe(const RosterGearTabController::Entries& entries)
{
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(Describe(*entry));
    return texts;
}

// An id depends on an entry's position and not on its gear, which makes it a check on the binding
// by position.
std::vector<std::string> Ids(const RosterGearTabController::Entries& entries)
{
    std::vector<std::string> ids;
    for (const auto& entry : entries)
        ids.push_back(entry->Id());
    return ids;
}

// The training trees of the templates; a tier's completion answers at once with the scripted outcome.
class AnsweringTraining final : public Progression::ITrainingManager
{
public:
    // This query and the others below go to a real TrainingManager, so the lists are tested
    // against its actual reading of the templates. Completion is the one call that is scripted.
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view hero) const override
    {
        return m_templates.GetAllAvatarItemsForCharacter(hero);
    }
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view hero) const override
    {
        return m_templates.GetAllAvatarItemsNodeIdsForCharacter(hero);
    }
    [[nodiscard]] const Gmt::TrainingNodeTierProto* GetTrainingNodeTier(std::string_view hero, std::string_view node,
                                                                        int tier) const override
    {
        return m_templates.GetTrainingNodeTier(hero, node, tier);
    }
    [[nodiscard]] std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view hero) const override
    {
        return m_templates.GetAllNodeIdsForCharacter(hero);
    }
    [[nodiscard]] std::vector<std::string> GetAllRankNodeIdsForCharacter(std::string_view hero) const override
    {
        return m_templates.GetAllRankNodeIdsForCharacter(hero);
    }
    [[nodiscard]] std::vector<std::string> GetAllVisibleNodeIdsForCharacter(std::string_view hero) const override
    {
        return m_templates.GetAllVisibleNodeIdsForCharacter(hero);
    }
    [[nodiscard]] std::int32_t GetNumTiersForNode(std::string_view hero, std::string_view node) const override
    {
        return m_templates.GetNumTiersForNode(hero, node);
    }
    // The callback runs before this returns, and hero, node and tier are ignored. Whatever the tab
    // should see after a completion, such as a changed node status, has to be in place before the
    // press that triggers it.
    void CompleteTier(const std::string&, const std::string&, int, std::function<void()> onSuccess,
                      TierFailure onFailure) override
    {
        if (FailWith)
            onFailure(*FailWith);
        else
            onSuccess();
    }

    // Empty by default, which means success. When set, the text is handed to the failure callback
    // as the reason.
    std::optional<std::string> FailWith;

private:
    Progression::Training::TrainingManager m_templates;
};

// Replaces the managers behind the singletons, then builds the tab and its probes on top of them.
// The order of the members matters: they are built from top to bottom and destroyed in reverse.
class RosterGearTabTest : public testing::Test
{
protected:
    RosterGearTabTest()
    {
        // The order of this list is the order in which heroes appear, so Vexa's rewards come
        // before Torrin's in each list.
        Roster->Unlocked = {"Vexa", "Torrin"};
        // The index operator inserts a default status, and the presence of that entry is what
        // makes the node count as done. Later tests use the same step to complete n_open.
        Roster->Records["Vexa"].TrainingStatus.Mutable().NodeStatus["n_done"];
        // "cond_shut" is left out on purpose for the data below: its tier must not show up in any
        // of the three lists.
        Conditions->Holding = {"cond_open"};
        // Vexa: one node done, one open and affordable, one whose condition does not hold, one too dear; a node
        // without a first tier. Torrin: one open node with no cost box.
        Templates = {Tier("Vexa", "n_done", "hat_done", 1),
                     Tier("Vexa", "n_open", "hat_open", 2, "cond_open", "cheap"),
                     Tier("Vexa", "n_shut", "hat_shut", 3, "cond_shut"),
                     Tier("Vexa", "n_dear", "hat_dear", 4, "", "dear"),
                     Tier("Vexa", "n_late", "hat_late", 5, "", "", 1),
                     Tier("Torrin", "t_free", "boots", 1),
                     Gear("hat_done", {}, "", true),
                     Gear("hat_open", {{Gmt::GearAttributeTypes::Might, 5}}),
                     Gear("hat_dear"), // a training card shows a collectable that has its template
                     Gear("coat", {}, "dear"),
                     Gear("scarf"),
                     Cost("cheap", "thread", 1),
                     Cost("dear", "silk", 10),
                     Material("thread"),
                     Material("silk")};
        // Templates go in before the owned records. Against the records applied next, "cheap" asks
        // for 1 thread of 3 held and can be paid, while "dear" asks for 10 silk of 2 held and
        // cannot.
        Stage.SetTemplates(Templates);
        // The owned records walk in key order: "coat" (a blueprint too dear), "ghost" (no template), "hat_done"
        // (crafted, but a training reward already listed), "scarf" (crafted).
        EXPECT_TRUE(
            Stage.Apply({Entry(Owned("coat", true)), Entry(Owned("ghost", false)), Entry(Owned("hat_done", false)),
                         Entry(Owned("scarf", false)), Entry(Held("thread", 3)), Entry(Held("silk", 2))}));
    }

    // The tab hands out its craft popup through a more general type. The cast gives access to the
    // controller's elements, which the helpers below find by the end of their ids.
    [[nodiscard]] Avatar::UI::AvatarCollectableCraftController& Overlay() const
    {
        return dynamic_cast<Avatar::UI::AvatarCollectableCraftController&>(Tab->CraftOverlay());
    }
    [[nodiscard]] const Framework::RectElement& CraftView() const { return *Overlay().Rect(".rect_costume_craft"); }
    [[nodiscard]] const Framework::RectElement& EquipView() const { return *Overlay().Rect(".rect_costume_equip"); }
    [[nodiscard]] std::string ShownIcon() const { return Overlay().Image(".img_costume")->Data()._imagePath; }

    Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::vector<Gmt::RuvadiGMTProto> Templates;
    // Each fake is declared just ahead of the Restore object that puts it in place, because the
    // swap takes the pointer when it is built. In reverse order, the swap ends before the fixture
    // lets go of the fake.
    std::shared_ptr<State::VaultManager> Vault = std::make_shared<State::VaultManager>();
    Core::Singleton<State::IVaultManager>::Restore VaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
    std::shared_ptr<AnsweringTraining> Training = std::make_shared<AnsweringTraining>();
    Core::Singleton<Progression::ITrainingManager>::Restore TrainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(Training);
    Core::Singleton<Progression::IAvatarCollectableCardFactory>::Restore CardsSwap =
        Core::Singleton<Progression::IAvatarCollectableCardFactory>::Temp(
            std::make_shared<Progression::Training::AvatarCollectableCardFactory>());
    std::shared_ptr<Framework::Testing::GenericRoster> Roster = std::make_shared<Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    std::shared_ptr<IdConditions> Conditions = std::make_shared<IdConditions>();
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    std::shared_ptr<AttributesPlayer> Player = std::make_shared<AttributesPlayer>();
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    std::shared_ptr<Engine::ManualClock> EngineClock = std::make_shared<Engine::ManualClock>();
    // Declared before the tab and the probes, since the probes create their objects in it.
    Engine::Runtime Runtime{EngineClock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Comes after all the singleton swaps, so the tab finds the test's managers from its
    // construction to its destruction. Building it fills no list; that waits for UpdateAllLists or
    // a screen event.
    std::unique_ptr<RosterGearTabController> Tab = std::make_unique<RosterGearTabController>();
    // The probes are attached before the first update, so the first hand-over of rows is counted
    // too. They hold references to the tab's lists and therefore have to follow it.
    ListProbe CraftableGiven{Runtime, Tab->CraftableList()};
    ListProbe NotEnoughGiven{Runtime, Tab->NotEnoughMaterialsList()};
    ListProbe CraftedGiven{Runtime, Tab->CraftedList()};
};

TEST_F(RosterGearTabTest, TheThreeListsSortTrainingRewardsAndOwnedGear)
{
    Tab->UpdateAllLists();

    // hat_open qualifies because its condition holds and 1 thread of 3 pays for it; boots has no
    // cost box at all. The boots have no gear template either and are still listed, unlike owned
    // gear such as "ghost".
    EXPECT_EQ(Describe(Tab->CraftableEntries()),
              (std::vector<std::string>{"Vexa/n_open->hat_open", "Torrin/t_free->boots"}));
    // Both need 10 silk with 2 held. Training rewards come first and owned gear follows, here the
    // coat as a blueprint.
    EXPECT_EQ(Describe(Tab->NotEnoughMaterialsEntries()),
              (std::vector<std::string>{"Vexa/n_dear->hat_dear", "coat:3"}));
    // hat_done is both a finished training reward and an owned record, yet it appears once, in its
    // training form.
    EXPECT_EQ(Describe(Tab->CraftedEntries()), (std::vector<std::string>{"Vexa/n_done->hat_done", "scarf:1"}));
    // Numbering starts from zero in each list separately, and the prefix names the list.
    EXPECT_EQ(Ids(Tab->CraftableEntries()),
              (std::vector<std::string>{"craftable_list.list_sub0", "craftable_list.list_sub1"}));
    EXPECT_EQ(Ids(Tab->NotEnoughMaterialsEntries()),
              (std::vector<std::string>{"not_enough_mats_list.list_sub0", "not_enough_mats_list.list_sub1"}));
    EXPECT_EQ(Ids(Tab->CraftedEntries()),
              (std::vector<std::string>{"crafted_list.list_sub0", "crafted_list.list_sub1"}));
    // The conditions are asked with the hero in question; the done node's is not asked.
    EXPECT_EQ(Conditions->Heroes, (std::vector<std::string>{"Vexa", "Vexa", "Vexa", "Torrin"}));
    // One hand-over with two rows, not one per row: the list is given after its entries have all
    // been made.
    EXPECT_EQ(CraftableGiven.Given, std::vector<int>{2});
    EXPECT_EQ(NotEnoughGiven.Given, std::vector<int>{2});
    EXPECT_EQ(CraftedGiven.Given, std::vector<int>{2});
    // A training reward's entry shows the gear its tier awards.
    EXPECT_EQ(Icon(*Tab->CraftableEntries()[0]).Data()._imagePath, "UI_Icon_hat_open");
    // Training cards stand for a node's first tier, which has index zero, and show no level.
    EXPECT_EQ(Tab->CraftableEntries()[0]->Data().TierIdx, 0);
    EXPECT_FALSE(Tab->CraftableEntries()[0]->Data().ShowLevel);
}

TEST_F(RosterGearTabTest, EarnedMaterialsMoveEntriesAndReuseThemByPosition)
{
    Tab->UpdateAllLists();
    // Kept to compare identity later. Equal texts would also come from a newly made entry, while
    // the same object shows that it was reused.
    const auto firstCraftable = Tab->CraftableEntries()[0];

    // Ten silk is the exact count that "dear" asks for, so this also covers the boundary: holding
    // just enough is enough.
    ASSERT_TRUE(Stage.Apply({Entry(Held("silk", 10))}));
    Tab->UpdateAllLists();

    EXPECT_EQ(
        Describe(Tab->CraftableEntries()),
        (std::vector<std::string>{"Vexa/n_open->hat_open", "Vexa/n_dear->hat_dear", "Torrin/t_free->boots", "coat:3"}));
    // hat_dear and coat shared the same cost box, so the one change of stock moves both.
    EXPECT_TRUE(Tab->NotEnoughMaterialsEntries().empty());
    // hat_open keeps position 0. hat_dear sorts in ahead of Torrin's reward, so position 1, which
    // showed the boots before, is bound to hat_dear, and the boots move to position 2.
    EXPECT_EQ(Tab->CraftableEntries()[0], firstCraftable);
    // The re-bound entry shows its new gear.
    EXPECT_EQ(Icon(*Tab->CraftableEntries()[1]).Data()._imagePath, "UI_Icon_hat_dear");
    // The craftable list grew by two entries and was given again. The other list lost both of its
    // entries and must be given its zero rows, or its view would keep showing the old ones.
    EXPECT_EQ(CraftableGiven.Given, (std::vector<int>{2, 4}));
    EXPECT_EQ(NotEnoughGiven.Given, (std::vector<int>{2, 0}));
    // Nothing was made or removed in the crafted list: it is not given again.
    EXPECT_EQ(CraftedGiven.Given, std::vector<int>{2});
}

TEST_F(RosterGearTabTest, FewerEntriesTrimTheSurplusFromTheEnd)
{
    Tab->UpdateAllLists();
    const auto first = Tab->CraftableEntries()[0];
    // Removing Torrin takes away the last craftable entry, the boots, and leaves Vexa's rewards as
    // they were.
    Roster->Unlocked = {"Vexa"};
    Tab->UpdateAllLists();

    EXPECT_EQ(Describe(Tab->CraftableEntries()), std::vector<std::string>{"Vexa/n_open->hat_open"});
    EXPECT_EQ(Tab->CraftableEntries()[0], first);
    EXPECT_EQ(CraftableGiven.Given, (std::vector<int>{2, 1}));
    // Its two entries were bound again in place with none added or trimmed, so there was no second
    // hand-over.
    EXPECT_EQ(NotEnoughGiven.Given, std::vector<int>{2});

    // Nothing beyond the limit: nothing removed.
    RosterGearTabController::Entries entries(Tab->CraftableEntries());
    // One entry with a limit of one is within bounds and reports false. A limit of zero removes it
    // and reports true, the answer that tells the caller its list has changed. The calls work on a
    // copy of the tab's entries.
    EXPECT_FALSE(RosterGearTabController::CleanupExtras(entries, 1));
    EXPECT_TRUE(RosterGearTabController::CleanupExtras(entries, 0));
    EXPECT_TRUE(entries.empty());
}

TEST_F(RosterGearTabTest, ARefreshRunsWhenAScreenOpensOverTheRosterOnly)
{
    // No direct update is made in this test, so the lists are still empty and a refresh caused by
    // the wrong screen would show at once.
    Core::StaticCh<Framework::EvtScreenOpened>::Send(Framework::EvtScreenOpened{.ScreenId = "settings"});
    EXPECT_TRUE(Tab->CraftableEntries().empty());
    // The event is handled before Send returns, so the two craftable entries can be checked on the
    // next line.
    Core::StaticCh<Framework::EvtScreenOpened>::Send(Framework::EvtScreenOpened{.ScreenId = "roster"});
    EXPECT_EQ(Tab->CraftableEntries().size(), 2U);
}

TEST_F(RosterGearTabTest, WithoutTemplatesOrHeroesTheListsAreEmpty)
{
    // The coat and scarf records are still owned, but without their templates they are passed
    // over, just as "ghost" is in the other tests.
    Roster->Unlocked.clear();
    Stage.SetTemplates({});
    Tab->UpdateAllLists();
    EXPECT_TRUE(Tab->CraftableEntries().empty());
    EXPECT_TRUE(Tab->NotEnoughMaterialsEntries().empty());
    EXPECT_TRUE(Tab->CraftedEntries().empty());
    // Nothing made, nothing removed: no list is given rows.
    EXPECT_TRUE(CraftableGiven.Given.empty());
}

struct TabCase
{
    const char* Name;
    int Pressed; // 0 craftable, 1 not enough, 2 crafted
};

// Derives from the main fixture, so each parameter starts with a newly built tab.
class RosterGearTabs : public RosterGearTabTest, public testing::WithParamInterface<TabCase>
{
};

TEST_P(RosterGearTabs, APressLightsItsTabAndHeaderOnly)
{
    const int pressed = GetParam().Pressed;
    // The order matches the numbers in TabCase::Pressed. The tab clicked beforehand is the next
    // one round: case 0 starts from tab 1, and case 2 wraps to tab 0.
    Framework::ButtonElement* buttons[] = {&Tab->CraftableTabButton(), &Tab->NotEnoughMatsTabButton(),
                                           &Tab->CraftedTabButton()};
    // From another tab, so that every rect has to change.
    ASSERT_TRUE(Testing::Click(*buttons[(pressed + 1) % 3]));
    ASSERT_TRUE(Testing::Click(*buttons[pressed]));
    // The enabled and disabled rects of a tab must be opposites, so both are checked; one left
    // over from the earlier click would light two tabs or none.
    EXPECT_EQ(Tab->CraftableTabEnabled().Visible(), pressed == 0);
    EXPECT_EQ(Tab->CraftableTabDisabled().Visible(), pressed != 0);
    EXPECT_EQ(Tab->NotEnoughMatsTabEnabled().Visible(), pressed == 1);
    EXPECT_EQ(Tab->NotEnoughMatsTabDisabled().Visible(), pressed != 1);
    EXPECT_EQ(Tab->CraftedTabEnabled().Visible(), pressed == 2);
    EXPECT_EQ(Tab->CraftedTabDisabled().Visible(), pressed != 2);
    EXPECT_EQ(Tab->CraftableHeader().Visible(), pressed == 0);
    EXPECT_EQ(Tab->NotEnoughMatsHeader().Visible(), pressed == 1);
    EXPECT_EQ(Tab->CraftedHeader().Visible(), pressed == 2);
    // The lists themselves stay as they are.
    EXPECT_TRUE(Tab->CraftableRect().Visible());
    EXPECT_TRUE(Tab->NotEnoughMatsRect().Visible());
    EXPECT_TRUE(Tab->CraftedRect().Visible());
}

// The case's Name becomes the suffix of the test, so a failure tells which tab was pressed.
INSTANTIATE_TEST_SUITE_P(Tabs, RosterGearTabs,
                         testing::Values(TabCase{"Craftable", 0}, TabCase{"NotEnough", 1}, TabCase{"Crafted", 2}),
                         [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.Name); });

// Checked straight after construction, before any click or update: the craftable tab is the one
// lit, and both the veil and the popup are hidden.
TEST_F(RosterGearTabTest, TheInitialStatesOfTheTabs)
{
    EXPECT_FALSE(Tab->PopupVeil().Visible());
    EXPECT_TRUE(Tab->CraftableTabEnabled().Visible());
    EXPECT_FALSE(Tab->CraftableTabDisabled().Visible());
    EXPECT_FALSE(Tab->NotEnoughMatsTabEnabled().Visible());
    EXPECT_TRUE(Tab->NotEnoughMatsTabDisabled().Visible());
    EXPECT_TRUE(Tab->CraftableHeader().Visible());
    EXPECT_FALSE(Tab->CraftedHeader().Visible());
    EXPECT_FALSE(Tab->GearStatsPopup().PopupRect().Visible());
    EXPECT_EQ(Tab->GearStatsPopup().PopupRect().Id(), "GearStatsPopup_Controller.popup_rect");
    // Rows are counted from zero in code and from one in the element ids, so Row(2) belongs to
    // "stat_3".
    EXPECT_EQ(Tab->GearStatsPopup().Row(2).ToText.get()->Id(), "GearStatsPopup_Controller.stat_3_to");
    // The craft popup keeps its own controller prefix even though the tab hosts it.
    EXPECT_EQ(CraftView().Id(), "AvatarCollectablePopup_Controller.rect_costume_craft");
}

TEST_F(RosterGearTabTest, ASuccessfulCraftRebuildsTheListsAndShowsTheStats)
{
    // The player's points have to be set before the craft, because the stats popup reads them when
    // the craft succeeds.
    Player->Attributes = Gmt::HeroAttributesProto{};
    Player->Attributes->MightAttributeSkillpoints = 12;
    Tab->UpdateAllLists();
    // The first craftable card is hat_open. Pressing its button opens the overlay and raises the
    // veil, but does not craft yet.
    ASSERT_TRUE(Testing::Click(CraftButton(*Tab->CraftableEntries()[0])));

    EXPECT_TRUE(Tab->PopupVeil().Visible());
    EXPECT_EQ(ShownIcon(), "UI_Icon_hat_open");
    EXPECT_TRUE(CraftView().Visible());
    EXPECT_FALSE(Tab->GearStatsPopup().PopupRect().Visible());

    // The server marks the node done.
    Roster->Records["Vexa"].TrainingStatus.Mutable().NodeStatus["n_open"];
    // The completion is answered inside this click, and the lists are rebuilt from the roster at
    // that moment. Were the node marked done after the click, hat_open would still be listed as
    // craftable below.
    ASSERT_TRUE(Testing::Click(*Overlay().Button(".btn_craft_costume")));

    EXPECT_EQ(Describe(Tab->CraftableEntries()), std::vector<std::string>{"Torrin/t_free->boots"});
    // n_open follows n_done by sort order, 2 after 1, and both stay ahead of the owned scarf.
    EXPECT_EQ(Describe(Tab->CraftedEntries()),
              (std::vector<std::string>{"Vexa/n_done->hat_done", "Vexa/n_open->hat_open", "scarf:1"}));
    const auto& popup = Tab->GearStatsPopup();
    EXPECT_TRUE(popup.PopupRect().Visible());
    EXPECT_TRUE(popup.Row(0).ParentRect->Visible());
    EXPECT_EQ(popup.Row(0).StatName->Data()._text, "Might");
    // The player's 12 points of Might plus the hat's 5 give 17.
    EXPECT_EQ(popup.Row(0).ToText->Data()._text, "17");
    EXPECT_EQ(popup.Row(0).FromText->Data()._text, "12");
    // The from value is filled in but its text stays inactive, so the player sees just the new
    // total.
    EXPECT_FALSE(popup.Row(0).FromText->Data()._isActive);
    EXPECT_FALSE(popup.Row(1).ParentRect->Visible());
    EXPECT_EQ(popup.GearImage().Data()._imagePath, "UI_Icon_hat_open");

    // Dismissing runs the action the tab gave when it opened the popup: the overlay goes from its
    // craft view to its equip view. The veil stays up because the overlay is still open.
    ASSERT_TRUE(Testing::Click(popup.DismissButton()));
    EXPECT_FALSE(popup.PopupRect().Visible());
    EXPECT_FALSE(popup.Row(0).ParentRect->Visible());
    EXPECT_TRUE(EquipView().Visible());
    EXPECT_FALSE(CraftView().Visible());
    EXPECT_TRUE(Tab->PopupVeil().Visible());

    // Closing the overlay, rather than dismissing the stats, is what lowers the veil.
    ASSERT_TRUE(Testing::Click(*Overlay().Button(".btn_close_overlay")));
    EXPECT_FALSE(Tab->PopupVeil().Visible());
    EXPECT_FALSE(EquipView().Visible());
}

TEST_F(RosterGearTabTest, AFailedCraftLogsAndChangesNothing)
{
    Core::Testing::LogCapture log;
    Tab->UpdateAllLists();
    ASSERT_TRUE(Testing::Click(CraftButton(*Tab->CraftableEntries()[0])));
    // The node is marked done although the craft will fail. If the failure path rebuilt the lists,
    // hat_open would move to the crafted list and leave one craftable entry; the two found below
    // show that no rebuild took place.
    Roster->Records["Vexa"].TrainingStatus.Mutable().NodeStatus["n_open"];
    Training->FailWith = "busy";
    ASSERT_TRUE(Testing::Click(*Overlay().Button(".btn_craft_costume")));

    // The message carries both the gear's id and the reason handed to the failure callback, and it
    // is logged once.
    EXPECT_EQ(log.Containing("Crafting avatar collectable hat_open failed busy").size(), 1U);
    EXPECT_EQ(Tab->CraftableEntries().size(), 2U);
    EXPECT_FALSE(Tab->GearStatsPopup().PopupRect().Visible());
    EXPECT_TRUE(CraftView().Visible());
    EXPECT_TRUE(Tab->PopupVeil().Visible());
}

struct ToCase
{
    const char* Name;
    // Empty and zero are separate cases: zero still creates a record for the player.
    std::optional<int> PlayerMight; // none: no attribute record
    int GearPoints;
    const char* To;
};

class GearStatsTo : public RosterGearTabTest, public testing::WithParamInterface<ToCase>
{
};

TEST_P(GearStatsTo, TheToValueAddsTheGearsPointsToThePlayers)
{
    const auto& param = GetParam();
    if (param.PlayerMight)
    {
        Player->Attributes = Gmt::HeroAttributesProto{};
        Player->Attributes->MightAttributeSkillpoints = *param.PlayerMight;
        Player->Attributes->AgilitySkillpoints = 100; // another attribute's points do not count
    }
    // SetTemplates receives the full list again with the ring added, so the fixture's own
    // templates stay available.
    Templates.push_back(Gear("ring", {{Gmt::GearAttributeTypes::Might, param.GearPoints}}));
    Stage.SetTemplates(Templates);
    auto& popup = Tab->GearStatsPopup();
    // Filling the rows does not depend on the popup being open, so the test needs no craft and no
    // EnablePopup.
    popup.SetGearPopupData("ring");
    EXPECT_EQ(popup.Row(0).StatName->Data()._text, "Might");
    EXPECT_EQ(popup.Row(0).ToText->Data()._text, param.To);
}

// The sums are 12 + 5 = 17, 0 + 3 = 3 and 12 - 2 = 10. Without a record nothing is added, and the
// gear's 5 points stand alone.
INSTANTIATE_TEST_SUITE_P(Values, GearStatsTo,
                         testing::Values(ToCase{"Adds", 12, 5, "17"}, ToCase{"FromZero", 0, 3, "3"},
                                         ToCase{"NoRecordShowsThePointsAlone", std::nullopt, 5, "5"},
                                         ToCase{"NegativePoints", 12, -2, "10"}),
                         [](const testing::TestParamInfo<ToCase>& info) { return std::string(info.param.Name); });

TEST_F(RosterGearTabTest, EachAttributeFillsItsRowByName)
{
    Player->Attributes = Gmt::HeroAttributesProto{};
    Player->Attributes->DurabilitySkillpoints = 1;
    Player->Attributes->PerceptionSkillpoints = 2;
    Player->Attributes->CharismaSkillpoints = 3;
    // The entry of type None comes first and must use up no row: Durability still lands in row 0,
    // and the remaining three attributes fit the three rows.
    Templates.push_back(Gear("cloak", {{Gmt::GearAttributeTypes::None, 9},
                                       {Gmt::GearAttributeTypes::Durability, 10},
                                       {Gmt::GearAttributeTypes::Perception, 20},
                                       {Gmt::GearAttributeTypes::Charisma, 30}}));
    Stage.SetTemplates(Templates);
    auto& popup = Tab->GearStatsPopup();
    popup.SetGearPopupData("cloak");
    // Each sum has distinct digits, 1 + 10, 2 + 20 and 3 + 30, so points taken from the wrong
    // attribute would show in the text.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Durability", "11"}, {"Perception", "22"}, {"Charisma", "33"}};
    for (std::size_t n = 0; n < expected.size(); ++n)
    {
        EXPECT_TRUE(popup.Row(n).ParentRect->Visible()) << n;
        EXPECT_EQ(popup.Row(n).StatName->Data()._text, expected[n].first);
        EXPECT_EQ(popup.Row(n).ToText->Data()._text, expected[n].second);
    }
    // Genius was not set in the record, so it reads as zero points. None and a number outside the
    // enum are no attributes at all and give -1, which keeps them apart from a real zero.
    EXPECT_EQ(popup.GetAttributeValue(Gmt::GearAttributeTypes::Genius), 0);
    EXPECT_EQ(popup.GetAttributeValue(Gmt::GearAttributeTypes::None), -1);
    EXPECT_EQ(popup.GetAttributeValue(static_cast<Gmt::GearAttributeTypes>(42)), -1);
}

TEST_F(RosterGearTabTest, AGearWithMoreThanThreeAttributesShowsTheFirstThreeAndLogs)
{
    Core::Testing::LogCapture log;
    // Might, Agility and Genius take the three rows in the order of the template; Charisma, the
    // fourth, is dropped.
    Templates.push_back(Gear("crown", {{Gmt::GearAttributeTypes::Might, 1},
                                       {Gmt::GearAttributeTypes::Agility, 2},
                                       {Gmt::GearAttributeTypes::Genius, 3},
                                       {Gmt::GearAttributeTypes::Charisma, 4}}));
    Stage.SetTemplates(Templates);
    auto& popup = Tab->GearStatsPopup();
    popup.SetGearPopupData("crown");
    EXPECT_EQ(popup.Row(2).StatName->Data()._text, "Genius");
    // The message is expected once for the gear as a whole.
    EXPECT_EQ(log.Containing("The gear crown more than 3 maximum stats").size(), 1U);
}

TEST_F(RosterGearTabTest, AGearWithoutATemplateIsLoggedAndShowsNoStaleRows)
{
    Core::Testing::LogCapture log;
    auto& popup = Tab->GearStatsPopup();
    // hat_open fills row 0 first. Without it the row would be hidden anyway, and the check after
    // the missing gear would prove nothing.
    popup.SetGearPopupData("hat_open");
    ASSERT_TRUE(popup.Row(0).ParentRect->Visible());
    popup.SetGearPopupData("missing_gear");
    // The rows must be cleared even when the lookup fails, otherwise the popup would show
    // hat_open's points under another gear.
    EXPECT_FALSE(popup.Row(0).ParentRect->Visible());
    EXPECT_EQ(log.Containing("missing_gear").size(), 1U);
}

TEST_F(RosterGearTabTest, ALaterGearWithFewerAttributesLeavesNoRowsOfTheEarlierOne)
{
    // Exactly three attributes here, so all rows are in use before the change and no limit message
    // comes into play.
    Templates.push_back(Gear("crown", {{Gmt::GearAttributeTypes::Might, 1},
                                       {Gmt::GearAttributeTypes::Agility, 2},
                                       {Gmt::GearAttributeTypes::Genius, 3}}));
    Stage.SetTemplates(Templates);
    auto& popup = Tab->GearStatsPopup();
    popup.SetGearPopupData("crown");
    ASSERT_TRUE(popup.Row(2).ParentRect->Visible());
    // hat_open has one attribute. Row 0 is filled anew, and rows 1 and 2, which held Agility and
    // Genius, must be hidden again.
    popup.SetGearPopupData("hat_open");
    EXPECT_TRUE(popup.Row(0).ParentRect->Visible());
    EXPECT_EQ(popup.Row(0).StatName->Data()._text, "Might");
    EXPECT_FALSE(popup.Row(1).ParentRect->Visible());
    EXPECT_FALSE(popup.Row(2).ParentRect->Visible());
}

TEST_F(RosterGearTabTest, EachOpeningReplacesTheDismissAction)
{
    auto& popup = Tab->GearStatsPopup();
    int first = 0;
    int second = 0;
    // The popup is opened twice with no dismissal in between. If the actions piled up, the single
    // click would raise both counters; the expected 0 and 1 show that the later action took the
    // place of the earlier one.
    popup.EnablePopup([&first] { ++first; });
    popup.EnablePopup([&second] { ++second; });
    ASSERT_TRUE(Testing::Click(popup.DismissButton()));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(popup.PopupRect().Visible());
}

} // namespace
} // namespace Ruvadi::UI::Screens
