#include "app/RoadTable.h"

#include "app/CommandLine.h"
#include "app/SampleTable.h"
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
    const auto table = CommandLine::Options();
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
        "DebugCombatRoad",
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
        "SettingsDownloadRoad",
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
        "GpsLostRoad",
        "MapViewRoad",
        "WalkToRoad",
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

// No option is left over: each is a general one, or asks for roads or samples (the Option of their rows), or names
// the one road or sample whose work it changes. The options of a road area ask for or change that area's roads (or
// a sample); the samples' options, samples.
TEST(RoadTable, EveryOptionIsGeneralOrNamesARoadOrASampleOfItsGroup)
{
    const auto areas = RoadAreas();
    const auto samples = SampleTable();
    // The area of a road row; empty for a name that is none.
    const auto areaOf = [&areas](std::string_view road) -> std::string_view
    {
        for (const auto& area : areas)
            for (const auto& row : area.Roads)
                if (row.Name == road)
                    return area.Name;
        return {};
    };
    const auto isSample = [&samples](std::string_view name)
    {
        return std::any_of(samples.begin(), samples.end(), [name](const SampleRow& row) { return row.Name == name; });
    };
    for (const auto& group : CommandLine::Groups())
        for (const auto& option : group.Options)
        {
            SCOPED_TRACE(std::string(group.Heading) + " " + std::string(option.Name));
            std::vector<std::string_view> roads;
            for (const auto& area : areas)
                for (const auto& road : area.Roads)
                    if (road.Option == option.Name)
                        roads.push_back(road.Name);
            const bool asksForASample = std::any_of(
                samples.begin(), samples.end(), [&option](const SampleRow& row) { return row.Option == option.Name; });
            if (group.Heading == "general")
            {
                EXPECT_TRUE(option.Modifies.empty()) << "a general option changes no one road";
                continue;
            }
            const bool asks = !roads.empty() || asksForASample;
            EXPECT_NE(asks, !option.Modifies.empty()) << "an option either asks for its rows or changes one";
            if (!option.Modifies.empty())
            {
                if (isSample(option.Modifies))
                    continue;
                ASSERT_FALSE(areaOf(option.Modifies).empty()) << option.Modifies << " is no road or sample";
                roads.push_back(option.Modifies);
            }
            if (group.Heading == "samples")
            {
                EXPECT_TRUE(roads.empty()) << "a sample's option names a road";
                continue;
            }
            for (const auto road : roads)
                EXPECT_EQ(areaOf(road), group.Heading) << road << " is another area's road";
        }
}

} // namespace
} // namespace Ruvadi::App
