// The map side of a rift rescue: near, the tap and the run's loading announcement start it once, in the order they
// come; too far, the move-closer notice ends the interaction; other encounter kinds leave it silent; a missing
// template is logged; a cancellation clears the active encounter; and nothing left over from an earlier visit (a
// confirmation or a loading announcement) starts a later one.

#include "activities/riftrescue/ui/RiftRescueEntityController.h"

#include "activities/riftrescue/ui/tests/RiftRescueScreensTestKit.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "core/tests/GroupLog.h"
#include "map/api/MapEntityStateEvents.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gmock/gmock.h>

#include <string>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

using Band = Map::MapEntityInteractionState;

class RiftRescueMapStart : public testing::Test
{
protected:
    RiftRescueMapStart()
    {
        Spawn("rift-35", "ENC_rift");
        Spawn("rift-far", "ENC_rift");
        Spawn("combat-40", "ENC_combat");
        Spawn("incident-40", "ENC_incident");
        Spawn("giver-35", "ENC_giver");
        Spawn("lost-35", "ENC_missing");
        Lookups.RiftRescues = {"ENC_rift"};
        Lookups.Combats = {"ENC_combat"};
        Lookups.Incidents = {"ENC_incident"};
        Lookups.Others = {"ENC_giver"};
        Controller = std::make_unique<RiftRescueEntityController>();
    }

    void Spawn(const std::string& id, const std::string& encounter)
    {
        Protos::EncounterSpawnProto spawn;
        spawn.Id = id;
        spawn.RefEncEncounterId = encounter;
        World.Plugin.Stream.Put(id, spawn);
    }
    static void Tap(const std::string& entity, Band band)
    {
        Protos::Gmt::MapEntityThresholdSettings settings;
        settings.MapEntityInteractionState = band;
        Core::StaticCh<Map::EntityInteraction>::Send(
            Map::EntityInteraction(entity, Map::MapEntityKind::EncounterSpawn, settings, {}, false, {}, true));
    }
    static void Loading()
    {
        Core::StaticCh<Combat::Presentation::EvtEncounterStarted>::Send(Combat::Presentation::EvtEncounterStarted{});
    }

    Testing::ScreenStage Stage;
    Map::Entities::Testing::Sources World;
    Map::Screens::Testing::FakeEncounterLookups Lookups;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore LookupsSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Lookups);
    Map::Screens::Testing::StartedEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Encounters);
    std::unique_ptr<RiftRescueEntityController> Controller;
};

TEST_F(RiftRescueMapStart, TheNearTapThenTheLoadingStartsOnceAndClearsBothFlags)
{
    Tap("rift-35", Band::NEAR);
    EXPECT_TRUE(Controller->StartTriggered());
    EXPECT_EQ(Stage.Events.Starts, 0);

    Loading();
    EXPECT_EQ(Stage.Events.Starts, 1);
    EXPECT_FALSE(Controller->StartTriggered());
    EXPECT_FALSE(Controller->ReadyToStart());
    EXPECT_FALSE(Controller->IsTracking());

    Loading(); // a second announcement of the same run starts nothing more
    EXPECT_EQ(Stage.Events.Starts, 1);
    EXPECT_EQ(Stage.Events.Stops, 0);
    EXPECT_TRUE(Stage.Elements.Notices.Shown.empty());
}

TEST_F(RiftRescueMapStart, ATapAgainWhileTheRunLoadsStillStartsItOnce)
{
    Tap("rift-35", Band::NEAR);
    Tap("rift-35", Band::NEAR);
    Core::StaticCh<Map::EvtEntityInteractStateUpdate>::Send(Map::EvtEntityInteractStateUpdate{"rift-35", Band::NEAR});
    Loading();
    Loading();
    EXPECT_EQ(Stage.Events.Starts, 1);
}

TEST_F(RiftRescueMapStart, AnAnnouncementLeftFromAnEarlierVisitDoesNotStartTheNextOne)
{
    // Another run's loading announcement (an incident's, say) while no rift rescue is tapped.
    Loading();
    ASSERT_TRUE(Controller->ReadyToStart());

    // The next visit: its tap comes before its own run's announcement (the tap starts that run), so an
    // announcement already there is an earlier run's and must not start this one before it has loaded.
    Tap("rift-35", Band::NEAR);
    EXPECT_EQ(Stage.Events.Starts, 0);
    Loading();
    EXPECT_EQ(Stage.Events.Starts, 1);
}

TEST_F(RiftRescueMapStart, TheFarTapDeclinesTheRunItStartsAtOnceAndWhenItAnnouncesItself)
{
    Tap("rift-far", Band::FAR);
    EXPECT_THAT(Stage.Events.Declined, testing::ElementsAre("rift-far"));

    Loading(); // the run this tap started: declined again, not made ready
    EXPECT_THAT(Stage.Events.Declined, testing::ElementsAre("rift-far", "rift-far"));
    EXPECT_FALSE(Controller->ReadyToStart());

    Loading(); // a later announcement is another run's
    EXPECT_EQ(Stage.Events.Declined.size(), 2U);
    EXPECT_TRUE(Controller->ReadyToStart());

    // The near rift rescue tapped next starts once its own run announces itself.
    Tap("rift-35", Band::NEAR);
    Loading();
    EXPECT_EQ(Stage.Events.Starts, 1);
    EXPECT_EQ(Stage.Events.Declined.size(), 2U);
}

TEST_F(RiftRescueMapStart, ANewVisitForgetsADeclineWhoseRunNeverAnnouncedItself)
{
    Tap("rift-far", Band::FAR); // the encounter manager refused to start its run: no announcement follows
    Tap("rift-35", Band::NEAR);
    Loading();
    EXPECT_EQ(Stage.Events.Starts, 1);
    EXPECT_EQ(Stage.Events.Declined.size(), 1U);
}

TEST_F(RiftRescueMapStart, TooFarShowsTheMoveCloserNoticeAndEndsTheInteraction)
{
    Tap("rift-35", Band::FAR);

    ASSERT_EQ(Stage.Elements.Notices.Shown.size(), 1U);
    EXPECT_EQ(Stage.Elements.Notices.Shown[0].Header, "UI.Map.Map_Controller.move_closer_text");
    EXPECT_EQ(Stage.Elements.Notices.Shown[0].Body, "");
    EXPECT_EQ(Stage.Elements.Notices.Shown[0].Type, Ruvadi::UI::Framework::MapInteractionType::MOVE_CLOSER);
    EXPECT_EQ(Stage.Events.Stops, 1);
    EXPECT_FALSE(Controller->IsTracking());
    Loading();
    EXPECT_EQ(Stage.Events.Starts, 0);
}

TEST_F(RiftRescueMapStart, ACancelledRunClearsTheEncounterAndBothFlags)
{
    Tap("rift-35", Band::NEAR);
    Core::StaticCh<Activities::EvtRiftRescueCancelled>::Send(Activities::EvtRiftRescueCancelled{});
    EXPECT_EQ(Encounters.Clears, 1);
    EXPECT_EQ(Stage.Events.Stops, 1);
    EXPECT_FALSE(Controller->StartTriggered());

    Loading(); // a later run's announcement finds no confirmation
    EXPECT_EQ(Stage.Events.Starts, 0);
}

struct SilentCase
{
    const char* Name;
    const char* Entity;
};

class OtherEncounters : public RiftRescueMapStart, public testing::WithParamInterface<SilentCase>
{
};

TEST_P(OtherEncounters, LeaveTheRiftRescueSilent)
{
    Tap(GetParam().Entity, Band::NEAR);
    Loading();
    Tap(GetParam().Entity, Band::FAR);
    EXPECT_EQ(Stage.Events.Starts, 0);
    EXPECT_EQ(Stage.Events.Stops, 0);
    EXPECT_TRUE(Stage.Elements.Notices.Shown.empty());
    EXPECT_FALSE(Controller->IsTracking());
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherEncounters,
                         testing::Values(SilentCase{"Combat", "combat-40"}, SilentCase{"Incident", "incident-40"},
                                         SilentCase{"QuestGiver", "giver-35"},
                                         SilentCase{"SpawnTheMapDoesNotHold", "nowhere-10"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RiftRescueMapStart, AMissingEncounterTemplateIsLoggedAndNothingIsSent)
{
    Core::Testing::GroupLog log("ui.rift_rescue_entity_controller");
    Tap("lost-35", Band::NEAR);
    Loading();
    EXPECT_EQ(log.Containing("Could not find encounter with id ENC_missing").size(), 1U);
    EXPECT_EQ(Stage.Events.Starts, 0);
    EXPECT_EQ(Stage.Events.Stops, 0);
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::UI
