// The shared screens' parts as the screens of earlier folders get them: a badge rect their views find under the
// controller, a reward row whose show animation lives no longer than the row, and the reward image lookup; and the
// map's hub lit through them by the badge displays, as the boot pairs them.

#include "ui/screens/SharedScreenPartsFactory.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "map/screens/UniversalHubController.h"
#include "state/tests/FakeMessageManager.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/BadgeDisplayManager.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/RewardListItemSubController.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Protos::Inventory::RuvadiInventoryItemProto;

// Makes badges and reward rows through the factory, then looks their elements up in the stage's
// registry by full id, as a view does, and checks the data they hold. A full id is the
// controller's id, the row's id if there is one, and the element's id, joined by dots. The hub
// test goes one step further: it puts the factory and a badge display manager into their
// singletons, builds the real hub controller on them, and drives the badges by messages and a
// screen event. The registry is shared by the steps of a test and cleared after it.
RuvadiInventoryItemProto VaultItem(std::string id, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = std::move(id);
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

// Gives null both when the id is not registered and when the element has another type, so one null
// check in a test covers the two cases.
template <typename E> E* Find(F::Testing::ListingRegistry& registry, const std::string& fullId)
{
    return dynamic_cast<E*>(registry.Lookup(fullId));
}

class SharedScreenPartsFactoryTest : public testing::Test
{
protected:
    // Runs while the stage and the factory still exist, as the members are destroyed only after
    // TearDown.
    void TearDown() override { Stage.Registry.Clear(); }

    Testing::ScreenStage Stage;
    SharedScreenPartsFactory Parts;
};

TEST_F(SharedScreenPartsFactoryTest, BootInstallsTheFactoryForTheEarlierFolders)
{
    // Starts from an empty slot, so the factory found below can only have come from Create. The
    // held object puts the earlier entry back at the end of the test.
    auto restore = Core::Singleton<ISharedScreenParts>::Temp(std::shared_ptr<ISharedScreenParts>());
    SharedScreenPartsFactory::Create();
    EXPECT_NE(dynamic_cast<SharedScreenPartsFactory*>(Core::Singleton<ISharedScreenParts>::Get()), nullptr);
}

TEST_F(SharedScreenPartsFactoryTest, ABadgeIsARectOfTheControllerThatShowsWhileLit)
{
    Stage.Registry.RegisterController("Hub_Controller");
    const auto badge = Parts.MakeRectElementBadge("hub_allies_badge_rect", "Hub_Controller", false);
    ASSERT_NE(badge, nullptr);
    auto* rect = Find<F::RectElement>(Stage.Registry, "Hub_Controller.hub_allies_badge_rect");
    ASSERT_NE(rect, nullptr) << "the view finds the badge by the controller's id and the badge's";
    EXPECT_FALSE(rect->Visible());
    badge->SetBadgeStatus(true);
    EXPECT_TRUE(rect->Visible());
    badge->SetBadgeStatus(false);
    EXPECT_FALSE(rect->Visible());
    // A cast to a reference throws on a wrong type, so this line also requires the badge to be a
    // RectElementBadge.
    EXPECT_EQ(dynamic_cast<RectElementBadge&>(*badge).Id, "hub_allies_badge_rect") << "also its badge id";
}

TEST_F(SharedScreenPartsFactoryTest, ARewardRowShowsItsItemAndPlaysItsShowAnimation)
{
    Stage.Registry.RegisterController("VillainSpawnOverview_Controller");
    auto row =
        Parts.MakeRewardListRow("list_rewards.sub_0", "VillainSpawnOverview_Controller", VaultItem("Shard_HERO_X", 3));
    ASSERT_NE(row.Row, nullptr);
    ASSERT_TRUE(row.PlayShowAnimation);
    EXPECT_EQ(row.Row->Id(), "list_rewards.sub_0");
    // The row's id contains a dot of its own and is used whole, so the image is found at
    // VillainSpawnOverview_Controller.list_rewards.sub_0.img_reward.
    const std::string prefix = "VillainSpawnOverview_Controller.list_rewards.sub_0.";
    auto* image = Find<F::ImageElement>(Stage.Registry, prefix + "img_reward");
    auto* quantity = Find<F::TextElement>(Stage.Registry, prefix + "txt_quantity");
    auto* animator = Find<F::AnimatorElement>(Stage.Registry, prefix + "item_animator");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(quantity, nullptr);
    ASSERT_NE(animator, nullptr);
    // The item is a hero's shard, and the image is the hero's portrait: Shard_HERO_X leads to
    // UI_Portrait_HERO_X.
    EXPECT_EQ(image->Data()._imagePath, "UI_Portrait_HERO_X");
    EXPECT_EQ(quantity->GetData()._text, "3");
    // The animator has no value until the animation is played; making the row must not start it.
    EXPECT_FALSE(animator->GetData()._paramBoolValue.has_value());

    row.PlayShowAnimation();
    const auto shown = animator->GetData();
    EXPECT_EQ(shown._animatorParamHash, Engine::Animator::StringToHash("Visibility"));
    // The value is an optional, and an empty one does not equal true, so this fails as well if
    // nothing was set.
    EXPECT_EQ(shown._paramBoolValue, true);
}

TEST_F(SharedScreenPartsFactoryTest, TheShowAnimationOfARowTheListLetGoDoesNothing)
{
    auto row = Parts.MakeRewardListRow("sub_0", "Quest_Controller", VaultItem("Credits", 5));
    // The copy outlives the row, as a delayed animation can when the list drops its rows. The
    // callable must therefore notice that the row is gone instead of reaching into it.
    const auto play = row.PlayShowAnimation;
    row.Row.reset();
    EXPECT_NO_THROW(play());
}

// A missing item still gives a row and a callable animation, so a caller needs no special case for
// it; the row just has no elements to animate.
TEST_F(SharedScreenPartsFactoryTest, NoItemMakesARowWithoutElements)
{
    auto row = Parts.MakeRewardListRow("sub_0", "Quest_Controller", std::nullopt);
    ASSERT_NE(row.Row, nullptr);
    EXPECT_FALSE(dynamic_cast<RewardListItemSubController&>(*row.Row).HasElements());
    EXPECT_NO_THROW(row.PlayShowAnimation());
}

TEST_F(SharedScreenPartsFactoryTest, AShardRewardShowsItsHerosPortrait)
{
    EXPECT_EQ(Parts.GetRewardImagePath("Shard_HERO_X"), "UI_Portrait_HERO_X");
}

TEST_F(SharedScreenPartsFactoryTest, TheHubsBadgesLightFromThePlayersBadgeMessages)
{
    State::Testing::FakeMessageManager messages;
    messages.AddBadge("m1", "SPAWN", "spawn-300");
    messages.AddBadge("m2", "LEVEL_REWARD_CRAFT", "level_5");
    // Both slots are filled before the hub is made, because the hub gets its badges through them.
    auto partsSlot = Core::Singleton<ISharedScreenParts>::Temp(Parts);
    // The display manager is handed a plain pointer to the messages, which are declared first and
    // so outlive it.
    auto badgesSlot = Core::Singleton<IBadgeDisplayManager>::Temp(std::make_shared<BadgeDisplayManager>(&messages));
    Map::Screens::UniversalHubController hub;
    Stage.Registry.RegisterController(Map::Screens::UniversalHubController::kId); // as the UI manager does
    // A rect that is not registered counts as unlit here.
    const auto rect = [&](const char* id)
    {
        auto* found = Find<F::RectElement>(Stage.Registry, std::string("Hub_Controller.") + id);
        return found != nullptr && found->Visible();
    };
    EXPECT_TRUE(rect("hub_missions_badge_rect")) << "a spawn badge lights the missions";
    EXPECT_TRUE(rect("hub_allies_badge_rect"));
    EXPECT_FALSE(rect("hub_profile_badge_rect")) << "the profile's badge waits for its event";

    // Removing the message does not itself have to change the rect; the badge is judged again when
    // the screen event below arrives.
    messages.Remove("m2");
    // The map is made the current screen before the event is sent, so that the stage and the event
    // agree on what is open.
    Stage.Ui.Current = std::make_shared<F::UIScreenData>("map", F::UIScreenData::ContextMap{}, true, std::nullopt,
                                                         false, std::string());
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"map"});
    EXPECT_FALSE(rect("hub_allies_badge_rect")) << "re-evaluated when the map opens";
    EXPECT_TRUE(rect("hub_missions_badge_rect"));
    // Disposed while the swapped singletons are still in place, since they are restored only when
    // the test's locals go.
    hub.Dispose();
}

} // namespace
} // namespace Ruvadi::UI::Screens
