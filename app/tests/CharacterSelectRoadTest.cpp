// The character-select screen's lines as the app prints them: each hook's line, the checks' line for free and paid
// fights, limits and health, and the observer installed for the road's lifetime.

#include "roads/combat/CharacterSelectRoad.h"

#include "app/common/AppOptions.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Combat::Presentation::ILoadoutRoadObserver;
using Combat::Presentation::LoadoutRoad;

// These cases call ChecksLine on the type itself, so the wording is covered without a runtime or
// an attached road.
TEST(CharacterSelectRoad, TheChecksLineNamesTheCostAndEachResult)
{
    struct Case
    {
        ILoadoutRoadObserver::StartCombatChecks Checks;
        const char* Line;
    };
    // An empty cost list reads as "Free", and several items are joined with a comma and a space.
    // The two failing cases each turn off one check together with the button, so swapping the
    // allies and health flags would show in the text.
    const Case cases[] = {
        {{.CostItems = {}, .AlliesOk = true, .HealthOk = true, .GoEnabled = true},
         "start combat screen: cost Free, allies ok, health ok, go enabled"},
        {{.CostItems = {"10 Credits", "1 Medkit"}, .AlliesOk = true, .HealthOk = true, .GoEnabled = true},
         "start combat screen: cost 10 Credits, 1 Medkit, allies ok, health ok, go enabled"},
        {{.CostItems = {}, .AlliesOk = false, .HealthOk = true, .GoEnabled = false},
         "start combat screen: cost Free, allies over limit, health ok, go disabled"},
        {{.CostItems = {}, .AlliesOk = true, .HealthOk = false, .GoEnabled = false},
         "start combat screen: cost Free, allies ok, health low, go disabled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterSelectRoad::ChecksLine(c.Checks), c.Line);
}

TEST(CharacterSelectRoad, EachHookPrintsItsLineWhileTheRoadLives)
{
    // The test never calls Tick, so Attach alone must install the road and each hook must print
    // within its own call.
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    CharacterSelectRoad::Attach(runtime, AppOptions{});
    auto* road = runtime.Find("[character select]")->GetComponent<CharacterSelectRoad>();
    ASSERT_EQ(LoadoutRoad::Observer(), road);
    std::vector<std::string> printed;
    // The lambda holds printed by reference, and printed is destroyed before runtime at the end of
    // the scope. The explicit Destroy below removes the road while the vector still exists.
    road->SetPrint([&](const std::string& line) { printed.push_back(line); });
    road->OnLoadoutShown({"Mirel", "Vexa"}, true);
    // An empty name keeps its place in the list, which gives "[Vexa, ]", and the false flag
    // changes the word "recommended" to "loadout".
    road->OnLoadoutShown({"Vexa", ""}, false);
    road->OnEnemyOverview(2, 3);
    road->OnDifficulty("EASY");
    road->OnEnemyPreview(true, "Grunt", "1", 2);
    // With false as the first argument the line only says that the preview closed; name, level and
    // bonus count do not appear.
    road->OnEnemyPreview(false, {}, {}, 0);
    road->OnLoadoutSlotConfirmed(1, "Mirel", "SUCCESS");
    road->OnAnimKitPicked("Brawler");
    road->OnAvatarFightingStyle("Street", "Brawler");
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "character select: recommended [Mirel, Vexa]",
                           "character select: loadout [Vexa, ]",
                           "enemy overview: 2 waves, 3 enemies",
                           "difficulty: EASY",
                           "enemy preview: Grunt level 1, 2 faction bonuses",
                           "enemy preview closed",
                           "loadout slot 1 -> Mirel: SUCCESS",
                           "anim kit: Brawler",
                           "combat CCOD_Street: avatar fighting style Brawler",
                       }));
    // Outside a frame Destroy acts at once, so the observer can be checked on the next line
    // without a tick.
    runtime.Destroy(*runtime.Find("[character select]"));
    EXPECT_EQ(LoadoutRoad::Observer(), nullptr);
}

} // namespace
} // namespace Ruvadi::App
