#include "app/RoadTable.h"

#include "app/common/AppOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

bool IsOption(std::string_view name)
{
    const auto table = AppOptions::Table();
    return std::any_of(table.begin(), table.end(),
                       [name](const AppOptions::Option& option) { return option.Name == name; });
}

TEST(RoadTable, EachRoadIsAttachableAndAskedForByAnOptionOfTheCommandLine)
{
    std::set<std::string_view> names;
    std::set<std::string_view> steps;
    for (const auto& road : RoadTable())
    {
        SCOPED_TRACE(std::string(road.Name));
        EXPECT_TRUE(names.insert(road.Name).second) << "two rows for the road";
        EXPECT_TRUE(static_cast<bool>(road.Attach));
        if (!road.Option.empty())
        {
            EXPECT_TRUE(IsOption(road.Option)) << road.Option << " is not an option the command line takes";
        }
        // A road that an option asks for keeps the run going until its work is done.
        if (!road.Option.empty())
        {
            EXPECT_FALSE(road.Step.empty());
        }
        if (!road.Step.empty())
        {
            EXPECT_TRUE(steps.insert(road.Step).second) << "two roads with the step " << road.Step;
        }
    }
}

TEST(RoadTable, TheRoadsOfTheRoadOptionsAreRows)
{
    const auto table = RoadTable();
    for (const std::string_view option :
         {"--fight",        "--quest",          "--support-faq",    "--download-all",
          "--shared-login", "--delete-account", "--switch-reality", "--pool-fight",
          "--qr",           "--dev-panels",     "--test-scene",     "--text",
          "--text-sample",  "--screens",        "--element-demo",   "--ui-binding-demo",
          "--collect-keys", "--deep-link",      "--play-seconds",   "--anim-events-demo",
          "--actor-demo",   "--cinematic",      "--reality-select", "--contact-import"})
        EXPECT_TRUE(
            std::any_of(table.begin(), table.end(), [option](const RoadRow& row) { return row.Option == option; }))
            << option;
}

// The roads attach in this order, which is the order their components run in a frame: one road's lines and steps
// come before another's in a frame, and some hand hooks on (the onboarding after the tutorial lines). Each area
// gives its rows and the table sorts them by their places, so grouping the rows by area leaves the order alone.
TEST(RoadTable, TheRoadsOfEveryAreaAttachInTheOrderOfTheirPlaces)
{
    const std::vector<std::string_view> order = {
        "SupportDeskRoad",
        "PoolRoad",
        "QuestRoad",
        "MissionsRoad",
        "StoreScreensRoad",
        "QuestTrackerRoad",
        "RingMatchRoad",
        "RealityRoad",
        "InboxRoad",
        "TeamUpRoad",
        "FriendsRoad",
        "RealitySelectRoad",
        "FightRoad",
        "CombatStageRoad",
        "CombatFightRoad",
        "CharacterSelectRoad",
        "EncounterRoadLines",
        "ProgressionRoadLines",
        "TutorialRoadLines",
        "OnboardingRoad",
        "EncounterStartRoad",
        "AliasRoad",
        "ProfileRoad",
        "ContactImportRoad",
        "CrossGameRoad",
        "MarketingLinkRoad",
        "UARoad",
        "DeepLinkRoad",
        "StrideLinkRoad",
        "StrideLinkProbeRoad",
        "NotificationsRoad",
        "NewsfeedRoad",
        "QrRoad",
        "PreloginRoad",
        "TelemetryFakeRoad",
        "DownloadAllRoad",
        "DevPanelsRoad",
        "TestSceneRoad",
        "AnimEventsDemoRoad",
        "ActorDemoRoad",
        "SocialCallsRoad",
        "DeleteAccountRoad",
        "TextRoad",
        "TextSampleRoad",
        "KeyPanelRoad",
        "VaultRoad",
        "StoreRoad",
        "StoreLibraryRoad",
        "ToastRoad",
        "RecentreRoad",
        "MapLocationView",
        "SpeedRoadLines",
        "DriveRoad",
        "MapViewRoad",
        "MapTapRoad",
        "FactionBasePushRoad",
        "FactionRoomsRoad",
        "CinematicRoad",
        "MapTransitionRoad",
        "IncidentStartRoad",
        "PlaySecondsRoad",
        "UiBindingDemoRoad",
        "ElementDemoRoad",
        "TutorialSampleRoad",
        "PopupSampleRoad",
        "RewardSampleRoad",
        "ScreensRoad",
        "RosterRoad",
        "CharInfoRoad",
        "CraftRoad",
        "TrainingRoad",
        "CampaignRoad",
        "SoundRoad",
        "RiftRescueRoad",
        "SharedLoginRoad",
    };
    std::vector<std::string_view> attached;
    std::set<int> places;
    for (const auto& road : RoadTable())
    {
        attached.push_back(road.Name);
        // Two rows of one place would attach in the order of their areas: a place says where a road goes.
        EXPECT_TRUE(places.insert(road.Place).second) << road.Name << " shares its place " << road.Place;
    }
    EXPECT_EQ(attached, order);
}

} // namespace
} // namespace Ruvadi::App
