// The hub over the real template and inventory managers holding the records, with a UI manager that records the
// screens pushed, badge displays and shared screen parts that record what the hub asks of them, and the road's
// observer.

#include "map/screens/UniversalHubController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/GameConstants.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/screens/api/IBadgeDisplayManager.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace F = UI::Framework;
using Core::Constants::GameConstants;
using Protos::Inventory::RuvadiInventoryItemProto;
using Status = GameConstants::MapInteractionStatus;

// Pushing records the screen without making it current, so what CurrScreen returns is entirely the
// test's choice.
class PushRecordingUi final : public F::IUIManager
{
public:
    std::vector<std::shared_ptr<F::UIScreenData>> Pushed;
    // Null until OpenScreen sets it.
    std::shared_ptr<F::UIScreenData> Current;

    void Pop(bool) override {}
    void Push(std::shared_ptr<F::UIScreenData> screenData) override { Pushed.push_back(std::move(screenData)); }
    [[nodiscard]] std::shared_ptr<F::UIScreenData> CurrScreen() const override { return Current; }
    // Reports success, so a control that registers itself carries on as it would with a working
    // manager.
    Core::Result<void> RegisterUIControl(F::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(F::IUIControl&) override {}
    [[nodiscard]] const F::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] F::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<F::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<F::IElementId>) override {}
    void RemoveFloatingElement(const F::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }
};

// Remembers the last status it was given in place of showing it.
struct FakeBadge final : UI::Screens::IBadgeableController
{
    FakeBadge(std::string id, std::string controllerId) : Id(std::move(id)), ControllerId(std::move(controllerId)) {}
    void SetBadgeStatus(bool status) override { Lit = status; }
    std::string Id;
    std::string ControllerId;
    // Empty only if no status was ever given, which keeps "never set" apart from "set to false" in
    // the checks.
    std::optional<bool> Lit;
};

class FakeParts final : public UI::Screens::ISharedScreenParts
{
public:
    // Mutable because the factory method that fills it is const. The order is the order of
    // creation, and the tests index by it: 0 is missions, 1 is profile, 2 is allies.
    mutable std::vector<std::shared_ptr<FakeBadge>> Badges;

    [[nodiscard]] std::shared_ptr<UI::Screens::IBadgeableController>
    MakeRectElementBadge(std::string id, std::string controllerId, bool isActive) const override
    {
        auto badge = std::make_shared<FakeBadge>(std::move(id), std::move(controllerId));
        badge->Lit = isActive;
        // The test and the caller share the same object, so whatever the hub later does to its
        // badge shows up here.
        Badges.push_back(badge);
        return badge;
    }
    [[nodiscard]] UI::Screens::RewardListRow MakeRewardListRow(std::string, const std::string&,
                                                               std::optional<RuvadiInventoryItemProto>) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetRewardImagePath(std::string_view) const override { return {}; }
};

// Lights no badge itself. It stores each registration with its display pointer, so a test can
// check that the hub registered the very badge it holds.
class RecordingBadges final : public UI::Screens::IBadgeDisplayManager
{
public:
    struct Registration
    {
        std::string Kind; // "feature" or "multi"
        std::string BadgeId;
        std::vector<std::string> Features;
        // True when a feature badge came without a context list. A multi-feature registration
        // takes no such list and is stored as false.
        bool AnyContext = false;
        std::shared_ptr<UI::Screens::IBadgeableController> Display;
    };
    std::vector<Registration> Registered;
    // One inner list for each UpdateBadges call, so the outer size counts the calls.
    std::vector<std::vector<std::string>> Updates;

    void AddOrUpdateBadgeDisplay(const std::string&, const std::string&,
                                 std::shared_ptr<UI::Screens::IBadgeableController>) override
    {
    }
    void AddFeatureBadgeDisplay(const std::string& featureId, const std::string& featureBadgeId,
                                std::shared_ptr<UI::Screens::IBadgeableController> controller,
                                UI::Screens::BadgeContextList context) override
    {
        // Filled by position, so the order follows the fields of Registration; the context is read
        // for presence alone and its contents are not kept.
        Registered.push_back({"feature", featureBadgeId, {featureId}, !context.has_value(), std::move(controller)});
    }
    void AddMultiFeatureBadgeDisplay(const std::string& featureBadgeId,
                                     std::shared_ptr<UI::Screens::IBadgeableController> controller,
                                     const std::vector<std::string>& featureIds) override
    {
        Registered.push_back({"multi", featureBadgeId, featureIds, false, std::move(controller)});
    }
    void UpdateBadges(const std::vector<std::string>& featureIds) override { Updates.push_back(featureIds); }
    void ReplaceFeatureContextList(const std::string&, UI::Screens::BadgeContextList) override {}
    void ClearBadgeAndRemoveBadgeDisplay(const std::string&, const std::string&) override {}
};

class RecordingRoad final : public IMapScreenRoadObserver
{
public:
    std::vector<std::string> Buttons;
    // Owns a copy of the name, because the view need not outlive the call.
    void OnMapScreenButton(std::string_view button) override { Buttons.emplace_back(button); }
    void OnVillainOverviewOpened(std::string_view) override {}
    void OnVillainOverviewClosed(std::string_view) override {}
    void OnVillainOverviewState(std::string_view, std::string_view, bool, bool) override {}
    void OnCommunication(int) override {}
};

// The value counts from zero while the hub shows it counted from one: a value of 1 is shown as
// "2".
RuvadiInventoryItemProto LevelEntitlement(int value)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerEntitlement().RefEnEntitlementId = "PlayerLevel";
    item.MutablePlayerEntitlement().Value = value;
    return item;
}

// The tests use this for the experience, under "Player_Level_XP", and for unrelated items such as
// "Credits".
RuvadiInventoryItemProto VaultItem(std::string id, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = std::move(id);
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

// Makes one level entry per cost, in order. The cost that matters to the hub sits one past the
// entitlement value: with costs {0, 100, 200, 400} and a value of 1, the way to the next level
// costs 200.
Protos::Gmt::RuvadiGMTProto Leveling(const std::vector<std::uint32_t>& costs)
{
    return State::Testing::Envelope("PL_PlayerLeveling",
                                    [&](Protos::Gmt::RuvadiGMTProto& e)
                                    {
                                        auto& leveling = e.MutablePlayerLeveling();
                                        for (const auto cost : costs)
                                            leveling.Levels.emplace_back().XpCost = cost;
                                    });
}

// Some other template, so that the set is not empty without the leveling template.
Protos::Gmt::RuvadiGMTProto OtherTemplate()
{
    return State::Testing::Envelope("VT_Keys",
                                    [](Protos::Gmt::RuvadiGMTProto& e) { e.MutableVaultType().SoftLimit = 10; });
}

// A screen record with no context and no other data; its id is what the tests choose.
std::shared_ptr<F::UIScreenData> Screen(std::string id)
{
    return std::make_shared<F::UIScreenData>(std::move(id), F::UIScreenData::ContextMap{}, true, std::nullopt, false,
                                             std::string());
}

// Puts the doubles in place of the global services before a hub exists and takes them away after
// it has gone. The hub is not made in SetUp, so a test can first change templates, status or
// services and then call Make.
class UniversalHubTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The costs the plain tests rely on. Tests that need others call SetTemplates again before
        // Make.
        Stage.SetTemplates({Leveling({0, 100, 200, 400}), OtherTemplate()});
        // The channel is static and keeps its last status, which a new hub receives at once. A
        // Started left behind by another test would begin this one with its buttons disabled.
        Core::StaticCh<Status>::Clear();
        SetMapScreenRoadObserver(&Road);
    }
    void TearDown() override
    {
        // The hub goes first, while the road observer is still set and before the channel and the
        // registry are cleared. The observer is then unset because it points at a member of this
        // fixture.
        Hub.reset();
        SetMapScreenRoadObserver(nullptr);
        Core::StaticCh<Status>::Clear();
        Registry.Clear();
    }
    void Make() { Hub = std::make_unique<UniversalHubController>(); }
    // Applies all records as one delta, in the given order. Records from earlier calls stay held,
    // so a later call needs to name just what changes. A failed ASSERT here leaves this helper but
    // not the calling test.
    void Hold(std::vector<RuvadiInventoryItemProto> records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(State::Testing::Entry(record));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    void OpenScreen(const std::string& id)
    {
        // Set before the event goes out, so a handler that asks for the current screen already
        // finds the new one.
        Ui.Current = Screen(id);
        Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{id});
    }
    // Needs a hub. The pointers lead into it and are void once it is reset; Interactable reports
    // its states in this same order.
    [[nodiscard]] std::vector<F::ButtonElement*> Buttons() const
    {
        return {&Hub->PlayerProfileButton(), &Hub->BagButton(), &Hub->StoreButton(), &Hub->AlliesButton(),
                &Hub->MissionsButton()};
    }
    [[nodiscard]] std::vector<bool> Interactable() const
    {
        std::vector<bool> states;
        for (const auto* button : Buttons())
            states.push_back(button->Data()._isInteractable);
        return states;
    }
    // Runs the click action directly without looking at _isInteractable, so a test can click
    // whatever state the button is in.
    static void Click(const F::ButtonElement& button) { button.Data()._actionClick(); }

    // Members are destroyed in reverse order, so keep each double declared before the Restore that
    // installs it: the service is put back before the double it pointed to dies. Hub comes last
    // because it uses all of them.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    F::Testing::ListingRegistry Registry;
    Core::Singleton<F::IElementRegistry>::Restore RegistrySwap = Core::Singleton<F::IElementRegistry>::Temp(Registry);
    Core::Testing::FakeFrameLoop Loop;
    // Supplies the templates through SetTemplates and the inventory through Apply, which the hub
    // reads by way of the state managers.
    State::Testing::ManagerStage Stage;
    PushRecordingUi Ui;
    Core::Singleton<F::IUIManager>::Restore UiSwap = Core::Singleton<F::IUIManager>::Temp(Ui);
    FakeParts Parts;
    Core::Singleton<UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(Parts);
    RecordingBadges Badges;
    Core::Singleton<UI::Screens::IBadgeDisplayManager>::Restore BadgesSwap =
        Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(Badges);
    RecordingRoad Road;
    std::unique_ptr<UniversalHubController> Hub;
};

TEST_F(UniversalHubTest, MakesItsElementsAndRegistersTheMissionsAndAlliesBadges)
{
    Make();
    std::vector<std::string> ids;
    for (const auto& element : Hub->FieldElements())
        ids.push_back(element->Id());
    // Compares the order as well as the ids, so adding, removing or moving an element of the hub
    // means changing this list.
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "hub_parent_rect", "hub_playerprofile_rect", "hub_playerlevel_txt", "hub_bag_txt",
                       "hub_store_txt", "hub_allies_txt", "hub_missions_txt", "hub_levelfill_img",
                       "hub_playerprofile_img", "hub_bag_img", "hub_store_img", "hub_allies_img", "hub_missions_img",
                       "hub_playerprofile_btn", "hub_bag_btn", "hub_store_btn", "hub_allies_btn", "hub_missions_btn"}));
    EXPECT_TRUE(Hub->ParentRect().Visible());
    EXPECT_TRUE(Hub->PlayerProfileRect().Visible());
    // No record has changed and no map has opened yet, so the level has not been worked out: the
    // text is still empty and the bar still at 1.
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "");
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 1.0F);

    // Fatal on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(Parts.Badges.size(), 3u);
    for (const auto& [badge, id] :
         {std::pair{Parts.Badges[0], "hub_missions_badge_rect"}, std::pair{Parts.Badges[1], "hub_profile_badge_rect"},
          std::pair{Parts.Badges[2], "hub_allies_badge_rect"}})
    {
        EXPECT_EQ(badge->Id, id);
        EXPECT_EQ(badge->ControllerId, "Hub_Controller");
        // Lit is an optional, so a badge whose status was never given would fail this too.
        EXPECT_EQ(badge->Lit, false) << id << " starts inactive";
    }
    ASSERT_EQ(Badges.Registered.size(), 2u) << "the profile badge follows its event alone";
    EXPECT_EQ(Badges.Registered[0].Kind, "multi");
    EXPECT_EQ(Badges.Registered[0].BadgeId, "hub_missions_badge_rect");
    EXPECT_EQ(Badges.Registered[0].Features, (std::vector<std::string>{"SPAWN", "CAMPAIGN"}));
    // Compares pointers: the badge that the display manager lights must be the one the hub holds,
    // not a second one with the same id.
    EXPECT_EQ(Badges.Registered[0].Display, Hub->MissionsBadge());
    EXPECT_EQ(Badges.Registered[1].Kind, "feature");
    EXPECT_EQ(Badges.Registered[1].BadgeId, "hub_allies_badge_rect");
    EXPECT_EQ(Badges.Registered[1].Features, std::vector<std::string>{"LEVEL_REWARD_CRAFT"});
    // The hub passes no context list for the allies badge.
    EXPECT_TRUE(Badges.Registered[1].AnyContext);
    EXPECT_EQ(Badges.Registered[1].Display, Hub->AlliesBadge());
}

// One row of the level table: what the player holds, what the template says, and what the hub must
// then show.
struct LevelCase
{
    // Becomes the end of the test's name, so GoogleTest needs it unique within the suite and made
    // of letters, digits and underscores.
    const char* Name;
    std::optional<int> Entitlement;                  // the "PlayerLevel" value, none without the record
    std::optional<int> Xp;                           // the "Player_Level_XP" quantity, none without the record
    std::optional<std::vector<std::uint32_t>> Costs; // the leveling template's levels, none without the template
    // The entitlement value plus one; a missing record counts as value 0 and shows "1".
    const char* Text;
    // Xp divided by the cost at index Entitlement + 1, held between 0 and 1. It is 1 when there is
    // no such entry or its cost is 0, and 0 when there is no template.
    float Fill;
};

// Adds the table row to the common fixture, so each case gets the same SetUp and TearDown.
class UniversalHubLevel : public UniversalHubTest, public testing::WithParamInterface<LevelCase>
{
};

TEST_P(UniversalHubLevel, ShowsTheLevelAndTheWayToTheNext)
{
    const auto& row = GetParam();
    // Replaces the templates from SetUp before the hub is made. The unrelated template is there in
    // both branches, so the case without leveling data still has a template set that is not empty.
    if (row.Costs)
        Stage.SetTemplates({Leveling(*row.Costs), OtherTemplate()});
    else
        Stage.SetTemplates({OtherTemplate()});
    // Made before the records arrive, so the values checked below come from the refresh that a
    // change sets off and not from construction.
    Make();
    std::vector<RuvadiInventoryItemProto> records;
    if (row.Entitlement)
        records.push_back(LevelEntitlement(*row.Entitlement));
    if (row.Xp)
        records.push_back(VaultItem("Player_Level_XP", *row.Xp));
    // Any vault item's change refreshes the level, so one unrelated item is enough to show the records.
    records.push_back(VaultItem("Credits", 5));
    // Starts after Make, so it counts just the lines logged while the records are applied.
    Core::Testing::LogCapture log;
    Hold(records);
    // The case without a template delivers three records in one delta (level, experience,
    // credits), yet a single line is expected.
    EXPECT_EQ(log.Containing("No PlayerLeveling template").size(), row.Costs ? 0u : 1u)
        << "said once however many records change";
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, row.Text);
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, row.Fill);
}

// Worked rows: MidLevel has value 2 and 150 experience, so index 3 costs 300 and the bar is 150 /
// 300 = 0.5. TopLevelIsFull has value 2 but its costs end at index 2, so there is no next level
// and the bar is full. In the two clamped rows 900 / 100 is cut to 1 and -40 / 100 is raised to 0.
// The first row has no level record, so index 1 applies: 50 / 200 = 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniversalHubLevel,
    testing::Values(
        LevelCase{"NoLevelRecordShowsLevelOneTowardEntryOne", std::nullopt, 50, std::vector<std::uint32_t>{0, 200, 400},
                  "1", 0.25F},
        LevelCase{"NoRecordsAtAll", std::nullopt, std::nullopt, std::vector<std::uint32_t>{0, 200, 400}, "1", 0.0F},
        LevelCase{"MidLevel", 2, 150, std::vector<std::uint32_t>{0, 100, 200, 300}, "3", 0.5F},
        LevelCase{"TopLevelIsFull", 2, 10, std::vector<std::uint32_t>{0, 100, 200}, "3", 1.0F},
        LevelCase{"ALevelThatCostsNothingIsFull", 0, 10, std::vector<std::uint32_t>{0, 0, 200}, "1", 1.0F},
        LevelCase{"ExperienceBeyondTheCostDoesNotOverfill", 0, 900, std::vector<std::uint32_t>{0, 100}, "1", 1.0F},
        LevelCase{"NegativeExperienceDoesNotUnderfill", 0, -40, std::vector<std::uint32_t>{0, 100}, "1", 0.0F},
        LevelCase{"NoLevelingTemplateLeavesTheBarEmpty", 4, 30, std::nullopt, "5", 0.0F}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UniversalHubTest, EveryVaultOrLevelChangeRefreshesTheLevelAndTheExperienceItemsRemovalEmptiesTheBar)
{
    Make();
    // Value 1 shows as "2", and index 2 of the costs is 200, so 100 experience fills half the bar.
    Hold({LevelEntitlement(1), VaultItem("Player_Level_XP", 100)});
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "2");
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 0.5F);

    // A level-up whose experience comes before the level in the delta: the level's record refreshes as well.
    Hold({VaultItem("Player_Level_XP", 100), LevelEntitlement(2)});
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "3");
    // The level is now value 2, whose next cost is 400, hence 100 / 400. A refresh on the
    // experience record alone could leave the old level's 100 / 200 = 0.5 standing.
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 0.25F);
    // An unrelated item sets off a refresh as well, which must come to the same level from the
    // records already held.
    Hold({VaultItem("Credits", 1)});
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "3");

    // A deletion carries no record, just the serialized key of the item that went, so the key has
    // to name the vault item exactly.
    Protos::Inventory::RuvadiInventoryKeyProto key;
    key.SetVaultItem("Player_Level_XP");
    Corvane::Platform::Internal::Protos::InventoryItemProto gone;
    gone.SetDeletedItemKey(key.ToByteArray());
    ASSERT_TRUE(Stage.Apply({gone}));
    // The level has its own record and stays; the missing experience counts as 0, so the bar is 0
    // / 400.
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "3");
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 0.0F);
}

TEST_F(UniversalHubTest, OpeningTheMapRefreshesTheLevelAndTheLevelRewardBadgeAndFreesTheButtons)
{
    Make();
    // Set after Make, so this reaches the hub as a change of status and disables the buttons
    // before any screen opens.
    Core::StaticCh<Status>::Set(Status::Started);
    Hold({LevelEntitlement(1), VaultItem("Player_Level_XP", 50)});

    OpenScreen("roster");
    EXPECT_TRUE(Badges.Updates.empty()) << "another screen: nothing";
    EXPECT_EQ(Interactable(), std::vector<bool>(5, false));

    OpenScreen("map");
    // Exactly one update with exactly one feature; the missions badge's features are not refreshed
    // by the map's opening.
    EXPECT_EQ(Badges.Updates, std::vector<std::vector<std::string>>{{"LEVEL_REWARD_CRAFT"}});
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "2");
    // Value 1 with 50 experience against a next cost of 200.
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 0.25F);
    // The channel still holds Started at this point, so it is the opening, not a new status, that
    // frees them.
    EXPECT_EQ(Interactable(), std::vector<bool>(5, true)) << "the map's opening frees the buttons";
}

TEST_F(UniversalHubTest, TheButtonsFollowTheMapInteractionStatus)
{
    // Set before the hub exists, to show that the channel hands its last value to a new
    // subscriber. A hub made while an interaction is running must not start with live buttons.
    Core::StaticCh<Status>::Set(Status::Started);
    Make();
    EXPECT_EQ(Interactable(), std::vector<bool>(5, false)) << "the status already set reaches a new hub";
    Core::StaticCh<Status>::Set(Status::Waiting);
    EXPECT_EQ(Interactable(), std::vector<bool>(5, true));
    Core::StaticCh<Status>::Set(Status::Started);
    EXPECT_EQ(Interactable(), std::vector<bool>(5, false));
}

// One row per hub button: which element to click and what must follow from it.
struct ButtonCase
{
    const char* Name;
    // Used twice: to find the button, and as the name the road observer must be told.
    const char* ElementId;
    const char* Screen; // the screen pushed, none for the quest tracker
    const char* LogLine;
};

class UniversalHubButton : public UniversalHubTest, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(UniversalHubButton, PushesItsScreenWithHistoryLogsAndTellsTheRoad)
{
    const auto& row = GetParam();
    Make();
    int trackerRequests = 0;
    // Declared after the counter that its lambda refers to, so it is destroyed before the counter
    // is.
    auto tracker = Core::StaticCh<Progression::EvtOpenQuestTracker>::Subscribe(
        [&](const Progression::EvtOpenQuestTracker&) { ++trackerRequests; });
    // Finds the button by id rather than by position, so the table does not depend on the order in
    // Buttons.
    F::ButtonElement* button = nullptr;
    for (auto* candidate : Buttons())
        if (candidate->Id() == row.ElementId)
            button = candidate;
    // Stops the test before the pointer is dereferenced, should an id in the table match no
    // button.
    ASSERT_NE(button, nullptr);

    Core::Testing::LogCapture log;
    Click(*button);
    // Equality with a one-element list also proves that the road was told once and not twice.
    EXPECT_EQ(Road.Buttons, std::vector<std::string>{row.ElementId});
    EXPECT_EQ(log.Containing(row.LogLine).size(), 1u) << testing::PrintToString(log.Texts());
    // The missions button sends an event for the quest tracker and pushes no screen, so the checks
    // on the pushed screen do not apply to it.
    if (row.Screen == nullptr)
    {
        EXPECT_EQ(trackerRequests, 1);
        EXPECT_TRUE(Ui.Pushed.empty());
        return;
    }
    EXPECT_EQ(trackerRequests, 0);
    ASSERT_EQ(Ui.Pushed.size(), 1u);
    EXPECT_EQ(Ui.Pushed[0]->ScreenId(), row.Screen);
    EXPECT_TRUE(Ui.Pushed[0]->AddToHistory());
    const auto& context = Ui.Pushed[0]->ContextualData();
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(row.Screen) != "store")
    {
        EXPECT_TRUE(context.empty());
        return;
    }
    // The store is the one screen here that gets a context: a single entry that says which store
    // to open. The entry's presence is asserted before it is read.
    ASSERT_EQ(context.size(), 1u);
    const auto found = context.find("storelocationfeature");
    ASSERT_NE(found, context.end());
    EXPECT_TRUE(found->second.StoreLocationFeatureProtoData().MainStore()) << "the main store";
}

INSTANTIATE_TEST_SUITE_P(Cases, UniversalHubButton,
                         testing::Values(ButtonCase{"Profile", "hub_playerprofile_btn", "playerprofile",
                                                    "opening player profile"},
                                         ButtonCase{"Bag", "hub_bag_btn", "vault", "opening player vault"},
                                         ButtonCase{"Store", "hub_store_btn", "store", "opening store"},
                                         ButtonCase{"Allies", "hub_allies_btn", "roster", "opening roster"},
                                         ButtonCase{"Missions", "hub_missions_btn", nullptr, "opening quest tracker"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UniversalHubTest, TheProfileBadgeFollowsItsEvent)
{
    Make();
    // Index 1 by order of creation. The reference stays valid as long as no further badge is made.
    const auto& profile = Parts.Badges[1];
    Core::StaticCh<Social::EvtPlayerProfileBadgesUpdated>::Send(Social::EvtPlayerProfileBadgesUpdated{true});
    EXPECT_EQ(profile->Lit, true);
    Core::StaticCh<Social::EvtPlayerProfileBadgesUpdated>::Send(Social::EvtPlayerProfileBadgesUpdated{false});
    EXPECT_EQ(profile->Lit, false);
    // The event must not spill over: missions and allies keep the inactive state they were created
    // with.
    EXPECT_EQ(Parts.Badges[0]->Lit, false) << "the other badges are the badge displays'";
    EXPECT_EQ(Parts.Badges[2]->Lit, false);
}

TEST_F(UniversalHubTest, WithoutTheSharedScreensOrTheStateTheHubShowsNoBadgesAndNeverThrows)
{
    // The fixture's two doubles are withdrawn, then empty pointers take their place, all before
    // Make, so the hub meets the missing services both while it is built and afterwards.
    PartsSwap.Dispose();
    BadgesSwap.Dispose();
    auto noParts =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(std::shared_ptr<UI::Screens::ISharedScreenParts>());
    auto noBadges =
        Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(std::shared_ptr<UI::Screens::IBadgeDisplayManager>());
    // These cover the managers that Stage provides. Being locals, they end before the fixture's
    // own members do.
    auto noInventory = Core::Singleton<State::IInventoryManager>::Temp(std::shared_ptr<State::IInventoryManager>());
    auto noTemplates = Core::Singleton<State::IGmtManager>::Temp(std::shared_ptr<State::IGmtManager>());
    // Starts before Make, unlike in the tests above, so the single line expected below is the
    // total for building the hub and opening the map.
    Core::Testing::LogCapture log;
    ASSERT_NO_THROW(Make());
    EXPECT_EQ(Hub->MissionsBadge(), nullptr);
    EXPECT_EQ(Hub->ProfileBadge(), nullptr);
    // With no shared parts there is no profile badge, yet the event still arrives and the hub has
    // to tolerate it.
    EXPECT_NO_THROW(
        Core::StaticCh<Social::EvtPlayerProfileBadgesUpdated>::Send(Social::EvtPlayerProfileBadgesUpdated{true}));
    ASSERT_NO_THROW(OpenScreen("map"));
    EXPECT_EQ(log.Containing("IBadgeDisplayManager was null").size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Hub->PlayerLevelText().Data()._text, "1");
    // A hub that has not refreshed has an empty text and a bar at 1, so "1" and 0 show that the
    // refresh ran without records or templates: a missing level counts as value 0.
    EXPECT_FLOAT_EQ(Hub->PlayerLevelFill().Data()._fillValue, 0.0F);
    // Opening the map frees the buttons even when none of these services is there.
    EXPECT_EQ(Interactable(), std::vector<bool>(5, true));
}

} // namespace
} // namespace Ruvadi::Map::Screens
