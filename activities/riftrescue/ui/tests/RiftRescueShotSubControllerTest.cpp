// The shot button: its blocker and press by the player's charges against the shot's cost (also after an inventory
// change), its name and cost texts, and the selected-shot marker that starts hidden.

#include "activities/riftrescue/ui/RiftRescueShotSubController.h"

#include "activities/riftrescue/ui/tests/RiftRescueScreensTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

using Map::Screens::Testing::Click;
using testing::ElementsAre;

// Makes a tier 1 shot entry with the given cost, as every test here needs it. The press callback
// holds a reference to the caller's vector, so `pressed` is declared before the shot and must
// outlive it. A ScreenStage has to exist first as well, because the entry looks up its services
// through the singletons the stage swaps in.
std::shared_ptr<RiftRescueShotSubController> MakeShot(const std::string& shotId, std::int32_t cost,
                                                      std::vector<std::string>& pressed)
{
    Protos::Inventory::RiftRescueShotItemProto item;
    item.RefRrscShotConfig = shotId;
    item.Tier = 1;
    RiftRescueShotSubController::ShotTier tier;
    tier.ChargeCost = cost;
    // The first argument is the prefix of the ids of the entry's elements: the marker's id becomes
    // "shot_list.item_0.rect_active", which the last test checks.
    return std::make_shared<RiftRescueShotSubController>("shot_list.item_0", "RiftRescue_Controller", item, tier,
                                                         [&pressed](const std::string& id) { pressed.push_back(id); });
}

struct AvailabilityCase
{
    const char* Name;
    std::optional<std::int32_t> Charges; // none: the player holds no "Charge" record
    std::int32_t Cost;
    // Expected for the blocker, and negated for IsAffordable, so the two can't drift apart.
    bool Blocked;
};

class ShotAvailability : public testing::TestWithParam<AvailabilityCase>
{
protected:
    Testing::ScreenStage Stage;
};

TEST_P(ShotAvailability, TheBlockerShowsWhileTheChargesFallShortOfTheCostAndThePressStillSelects)
{
    const auto& c = GetParam();
    // Skipping Hold leaves no record at all, which differs from Hold(0): there FindRecord returns
    // a record whose quantity is 0. The cases cover both against a cost of 1.
    if (c.Charges)
        Stage.Inventory.Hold(*c.Charges);
    std::vector<std::string> pressed;
    const auto shot = MakeShot("RRSC_Spread", c.Cost, pressed);

    EXPECT_EQ(shot->ButtonBlocker().Visible(), c.Blocked);
    EXPECT_EQ(shot->IsAffordable(), !c.Blocked);
    EXPECT_TRUE(shot->ItemButton().Data()._isInteractable) << "the mark does not stop a selection";
    ASSERT_TRUE(Click(shot->ItemButton()));
    EXPECT_THAT(pressed, ElementsAre("RRSC_Spread"));
}

// The rule is charges >= cost: 2 against 2 is open, 1 against 2 is blocked. A missing record
// counts as zero charges, which still pays for a cost of 0 but not for 1.
INSTANTIATE_TEST_SUITE_P(Cases, ShotAvailability,
                         testing::Values(AvailabilityCase{"FreeShotWithoutAnyCharge", std::nullopt, 0, false},
                                         AvailabilityCase{"CostOneWithoutAChargeRecord", std::nullopt, 1, true},
                                         AvailabilityCase{"CostTwoWithOneCharge", 1, 2, true},
                                         AvailabilityCase{"CostTwoWithTwoCharges", 2, 2, false},
                                         AvailabilityCase{"CostOneWithZeroCharges", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ShotButton, FollowsTheChargesThroughEveryInventoryChange)
{
    Testing::ScreenStage stage;
    // Held before the entry is made, so the first check covers the state read at construction; the
    // later calls reach the entry only through EvtInventoryUpdated.
    stage.Inventory.Hold(1);
    std::vector<std::string> pressed;
    const auto shot = MakeShot("RRSC_Spread", 1, pressed);
    ASSERT_FALSE(shot->ButtonBlocker().Visible());

    stage.Inventory.Hold(0); // the shot's reply debited the last charge
    EXPECT_TRUE(shot->ButtonBlocker().Visible());
    EXPECT_FALSE(shot->IsAffordable());

    stage.Inventory.Hold(3);
    EXPECT_FALSE(shot->ButtonBlocker().Visible());

    shot->Dispose(); // an entry of a closed screen follows nothing any more
    stage.Inventory.Hold(0);
    // Zero charges against a cost of 1 raised the blocker above, so a blocker that stays hidden
    // here shows that the update was not handled.
    EXPECT_FALSE(shot->ButtonBlocker().Visible());
}

TEST(ShotButton, ShowsItsNameKeyAndItsCostAsANumberToken)
{
    Testing::ScreenStage stage;
    std::vector<std::string> pressed;
    const auto shot = MakeShot("RRSC_default_shot", 0, pressed);

    EXPECT_EQ(shot->NameText().Data()._text, "RiftRescue.RRSC_default_shot.Name");
    const auto cost = shot->ChargeCostText().Data();
    EXPECT_EQ(cost._text, "RiftRescue.Charges.Cost");
    // Stops the test before the pointer is dereferenced below.
    ASSERT_NE(cost._references, nullptr);
    ASSERT_EQ(cost._references->size(), 1U);
    EXPECT_EQ(cost._references->front().Type(), Ruvadi::UI::Framework::TokenTypeEnum::Number);
    EXPECT_EQ(cost._references->front().Key(), "0");
    // A cost of 0 is still shown as a number; the text is not hidden for a free shot.
    EXPECT_TRUE(shot->ChargeCostText().Visible());
}

TEST(ShotButton, StartsWithItsSelectedMarkerHiddenAndShowsItWhenSelected)
{
    Testing::ScreenStage stage;
    std::vector<std::string> pressed;
    const auto shot = MakeShot("RRSC_default_shot", 0, pressed);
    EXPECT_FALSE(shot->ActiveRect().Visible());
    EXPECT_EQ(shot->ActiveRect().Id(), "shot_list.item_0.rect_active");

    shot->SetActive(true);
    EXPECT_TRUE(shot->ActiveRect().Visible());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::UI
