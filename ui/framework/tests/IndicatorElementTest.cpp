// The elements of the small indicators: the rift rescue's stability gauge and the button group's selection, each
// announcing its setters once per frame; and the combat enemy record, which no element holds.

#include "engine/GameObject.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/CombatEnemyElementData.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Strings = std::vector<std::string>;

TEST(RiftRescueStabilityElement, ItsSettersAreAnnouncedOncePerFrame)
{
    // Builds the check for a case. It compares both fields each time, so a setter that also
    // touched the other value would fail; a field no setter wrote is expected to be 0.
    const auto gauge = [](float stability, int misses)
    {
        return [stability, misses](const RiftRescueStabilityElementData& seen)
        {
            EXPECT_EQ(seen.Stability, stability);
            EXPECT_EQ(seen.MissesUntilLoss, misses);
        };
    };
    const std::vector<OperationCase<RiftRescueStabilityElement>> cases = {
        {"stability", [](RiftRescueStabilityElement& e) { e.SetStability(0.75f); }, {"deferred"}, gauge(0.75f, 0)},
        {"misses", [](RiftRescueStabilityElement& e) { e.SetMissesUntilLoss(3); }, {"deferred"}, gauge(0, 3)},
        {"both, twice, in one frame",
         [](RiftRescueStabilityElement& e)
         {
             // Four calls in one frame give a single "deferred", and its record holds the last
             // value of each: 0.25 and 2, with no trace of 0.5 and 3.
             e.SetStability(0.5f);
             e.SetMissesUntilLoss(3);
             e.SetStability(0.25f);
             e.SetMissesUntilLoss(2);
         },
         {"deferred"},
         gauge(0.25f, 2)},
    };
    Testing::RunOperations<RiftRescueStabilityElement>(
        [](ElementFixture& f) { return f.Make<RiftRescueStabilityElement>("rift_stability"); }, cases);
}

TEST(ButtonGroupElement, ItsSettersAreAnnouncedOncePerFrame)
{
    // Expects the whole record each time: the selection, the collect request as a flag with its
    // number, and the unregister flag, which none of these operations may raise.
    const auto group = [](int active, std::pair<bool, int> refresh)
    {
        return [active, refresh](const ButtonGroupElementData& seen)
        {
            EXPECT_EQ(seen.ActiveButtonIndex, active);
            EXPECT_EQ(seen.RefreshChildButtonList, refresh);
            EXPECT_FALSE(seen.UnregisterButtonList);
        };
    };
    // The group is built with button 1 active, so the case that only collects expects 1 to remain
    // selected.
    const std::vector<OperationCase<ButtonGroupElement>> cases = {
        {"select", [](ButtonGroupElement& e) { e.SetButton(2); }, {"deferred"}, group(2, {false, 0})},
        {"collect again",
         [](ButtonGroupElement& e) { e.RefreshChildButtonList(4); },
         {"deferred"},
         group(1, {true, 4})},
        {"select and collect in one frame",
         [](ButtonGroupElement& e)
         {
             // The two setters write different fields, so selecting afterwards keeps the request:
             // the one notification carries both 0 and {true, 4}.
             e.RefreshChildButtonList(4);
             e.SetButton(0);
         },
         {"deferred"},
         group(0, {true, 4})},
    };
    Testing::RunOperations<ButtonGroupElement>(
        [](ElementFixture& f) { return f.Make<ButtonGroupElement>("tabs_group", 1); }, cases);
}

TEST(ButtonGroupElement, TheCollectRequestStaysForEveryLaterNotification)
{
    ElementFixture fixture;
    auto tabs = fixture.Make<ButtonGroupElement>("tabs_group", 1);
    auto& probe = fixture.Probe(tabs);
    // Unlike the image elements, this one announces its construction, so the first pass already
    // delivers a notification.
    fixture.Pass();
    ASSERT_EQ(probe.Kinds(), Strings{"deferred"}) << "announced at construction";
    EXPECT_EQ(probe.Notifications[0].Data.ActiveButtonIndex, 1);
    EXPECT_EQ(probe.Notifications[0].Data.RefreshChildButtonList, (std::pair<bool, std::int32_t>{false, 0}));

    tabs->RefreshChildButtonList(3);
    fixture.Pass();
    tabs->SetButton(2);
    fixture.Pass();
    // Construction, the collect request and the selection give one notification each. This is an
    // assertion because index 2 is read next.
    ASSERT_EQ(probe.Kinds(), (Strings{"deferred", "deferred", "deferred"}));
    // Only SetButton ran in this frame, yet its record still carries {true, 3}: being notified
    // again does not mean that a new request was made.
    EXPECT_EQ(probe.Notifications[2].Data.RefreshChildButtonList, (std::pair<bool, std::int32_t>{true, 3}));
}

TEST(CombatEnemyElementData, StartsWithItsIdAndNoEnemyOrPlace)
{
    // Needed only for its runtime, which creates and destroys the spawn object.
    ElementFixture fixture;
    const CombatEnemyElementData empty("enemy_slot_1");
    EXPECT_EQ(empty._elementId, "enemy_slot_1");
    EXPECT_EQ(empty._enemyId, "");
    EXPECT_FALSE(empty._placeToSpawn.IsSet());
    EXPECT_EQ(empty._placeToSpawn.Get(), nullptr);

    // The place is a handle: it reads as gone once its object is destroyed.
    CombatEnemyElementData placed = empty;
    Engine::GameObject& spawn = fixture.Runtime().CreateObject("spawn_point");
    placed._placeToSpawn = &spawn;
    EXPECT_EQ(placed._placeToSpawn.Get(), &spawn);
    // No frame runs before the next check, so the handle must read null directly after Destroy.
    // The spawn reference must not be used from here on.
    fixture.Runtime().Destroy(spawn);
    EXPECT_EQ(placed._placeToSpawn.Get(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Framework
