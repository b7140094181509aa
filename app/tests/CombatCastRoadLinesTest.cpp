/*
 * Checks the lines that describe combat casts, first as plain text and then as logged output. The
 * first two tests pass events straight to the static formatting functions; the last sends events
 * over the static channel and reads the log, which covers the component's subscription from
 * AddComponent to Destroy.
 */
#include "roads/combat/CombatCastRoadLines.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::App
{
namespace
{

using Combat::Presentation::ActorRole;
using Combat::Presentation::EvtCombatAbilityCast;
using Combat::Presentation::EvtCombatOutroCast;
using Protos::Gmt::Combat::CCOTaskType;

TEST(CombatCastRoadLine, NamesTheAbilityItsCutsceneAndTheRolesInCastOrder)
{
    // The roles are printed in the order in which the event lists them, each as role=character.
    const EvtCombatAbilityCast cast{.Character = "PlayerAvatar",
                                    .TaskType = CCOTaskType::CCO_TASK_ABILITY_01,
                                    .CutsceneId = "CA_1Handed_3HitCombo",
                                    .Roles = {{ActorRole::User, "PlayerAvatar"}, {ActorRole::Target1, "Grunt"}}};
    EXPECT_EQ(CombatCastRoadLines::AbilityLine(cast),
              "combat ability PlayerAvatar CCO_TASK_ABILITY_01: cutscene CA_1Handed_3HitCombo, roles "
              "[User=PlayerAvatar, Target1=Grunt]");
}

TEST(CombatCastRoadLine, AnOutroWithNobodyButTheUserListsOneRole)
{
    EXPECT_EQ(CombatCastRoadLines::OutroLine({.Cinematic = "cine_Combat_Victory", .Cast = {{ActorRole::User, "Hero"}}}),
              "combat outro cine_Combat_Victory: cast [User=Hero]");
    // An empty cast still prints its brackets.
    EXPECT_EQ(CombatCastRoadLines::CastList({}), "[]");
}

TEST(CombatCastRoadLines, PrintsEachCastWhileTheComponentLives)
{
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Core::Testing::LogCapture log;
    auto& object = runtime.CreateObject("lines");
    object.AddComponent<CombatCastRoadLines>();
    // The channel is not tied to the runtime object, and no tick follows, so the component must
    // log the line during Send.
    Core::StaticCh<EvtCombatOutroCast>::Send(
        {.Cinematic = "cine_Combat_Defeat", .Cast = {{ActorRole::Target2, "Grunt"}}});
    runtime.Destroy(object); // at once outside a frame
    // A subscription left behind by the destroyed component would print this second outro.
    Core::StaticCh<EvtCombatOutroCast>::Send({.Cinematic = "cine_Combat_Victory", .Cast = {}});

    EXPECT_EQ(log.Containing("combat outro cine_Combat_Defeat: cast [Target2=Grunt]").size(), 1u);
    EXPECT_TRUE(log.Containing("cine_Combat_Victory").empty());
}

} // namespace
} // namespace Ruvadi::App
