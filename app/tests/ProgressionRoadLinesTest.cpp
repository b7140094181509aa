// The progression's road lines: the first experience after a login (the map without a queue, or the queue), the
// queue's steps and its resolve, the campaign mission flow's starts and answers, and the landing they mark.

#include "roads/progression/ProgressionRoadLines.h"

#include "app/tests/FakeUIManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/entities/MapInputState.h"
#include "progression/experiencequeue/PlayerExperienceQueueManager.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "roads/base/RoadSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using StepEvent = Progression::IExperienceQueueRoadObserver::StepEvent;

// Holds one runtime with the road lines attached and their printed text caught in a vector. The
// tests either call the observer's methods directly through m_lines or let a real queue manager
// drive them, then compare the printed lines and the landing count.
class ProgressionRoadLinesTest : public testing::Test
{
protected:
    // Attach puts the component on an object of the runtime under kObjectName, so the fixture
    // finds it again by that name. SetPrint turns its output into m_printed, where the lines
    // arrive without the log's prefix.
    ProgressionRoadLinesTest()
    {
        ProgressionRoadLines::Attach(m_runtime);
        m_lines = m_runtime.Find(ProgressionRoadLines::kObjectName)->GetComponent<ProgressionRoadLines>();
        m_lines->SetPrint([this](const std::string& line) { m_printed.push_back(line); });
        // The channel is static and outlives a fixture. Without clearing it here and in the
        // destructor, an input state left by one test could satisfy the HasValue check of another.
        Core::StaticCh<Map::Entities::MapInputState>::Clear();
    }
    ~ProgressionRoadLinesTest() override { Core::StaticCh<Map::Entities::MapInputState>::Clear(); }

    // The count lives in the runtime's RoadSteps extension, not in the component. A new runtime
    // for each test therefore starts it afresh.
    [[nodiscard]] int Landings() { return m_runtime.Extension<RoadSteps>().Landings(); }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Owned by the runtime's object; the pointer must not be followed once that object is
    // destroyed.
    ProgressionRoadLines* m_lines = nullptr;
    std::vector<std::string> m_printed;
};

// One component serves as observer of two roads, so both slots must hold the same pointer. After
// the object goes, both must be null, or a later event on either road would call a component that
// no longer exists.
TEST_F(ProgressionRoadLinesTest, AttachedItIsTheObserverOfBothRoadsAndGoneItIsNeither)
{
    EXPECT_EQ(Progression::ExperienceQueueRoad::Observer(), m_lines);
    EXPECT_EQ(Progression::CampaignMissionRoad::Observer(), m_lines);
    m_runtime.Destroy(*m_runtime.Find(ProgressionRoadLines::kObjectName));
    // The slots are read after a tick, which lets the requested destruction run its course.
    m_runtime.Tick();
    EXPECT_EQ(Progression::ExperienceQueueRoad::Observer(), nullptr);
    EXPECT_EQ(Progression::CampaignMissionRoad::Observer(), nullptr);
}

// Here a real queue manager makes the calls, not the test. With no queue to run it opens the map
// itself, and that counts as the landing at once because no server reply is awaited.
TEST_F(ProgressionRoadLinesTest, WithoutAQueueTheFirstRunOpensTheMapKeptInTheHistoryTakingTapsAndLands)
{
    Core::Testing::RecordingSystems systems;
    // Both swaps are declared after the fakes they install, so they are undone first and the
    // singleton slots do not point at destroyed fakes.
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Testing::FakeUIManager ui;
    const auto uiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(ui);
    Progression::ExperienceQueue::PlayerExperienceQueueManager queues;

    queues.FindAndRunFirstExperience();

    EXPECT_EQ(m_printed, (std::vector<std::string>{"FindAndRunFirstExperience: no queue, map opened"}));
    EXPECT_EQ(Landings(), 1);
    ASSERT_TRUE(Core::StaticCh<Map::Entities::MapInputState>::HasValue());
    EXPECT_EQ(Core::StaticCh<Map::Entities::MapInputState>::Get().State(), Map::Entities::InputState::ENABLED);
    // Comparing the whole call list also proves that nothing else was pushed or closed on the way
    // to the map.
    EXPECT_EQ(ui.Calls, (std::vector<Testing::FakeUIManager::Call>{{"push", "map", true}}));
    ASSERT_NE(ui.CurrScreen(), nullptr);
    // The map must carry no trace of a queue: empty contextual data, no queue flag and an empty
    // experience id. Scene load data is still needed, as it asks for the loading screen.
    EXPECT_TRUE(ui.CurrScreen()->ContextualData().empty());
    EXPECT_FALSE(ui.CurrScreen()->IsPlayerExperienceQueue());
    EXPECT_EQ(ui.CurrScreen()->ExperienceId(), "");
    ASSERT_TRUE(ui.CurrScreen()->SceneLoadData().has_value());
    EXPECT_TRUE(ui.CurrScreen()->SceneLoadData()->ShowLoadingScreen);
    EXPECT_FALSE(queues.IsRunningExperience());
}

// A landing needs two things: the name given by OnFirstExperience and a resolve of that same name.
// The count goes 0 after the start, 0 after "Other", 1 after "Onboarding", and stays 1 when
// "Onboarding" resolves again.
TEST_F(ProgressionRoadLinesTest, TheFirstQueueLandsWhenTheServerAnswersItsResolveNotAsItStarts)
{
    m_lines->OnFirstExperience("Onboarding");
    EXPECT_EQ(Landings(), 0);
    m_lines->OnQueueResolved("Other", "SUCCESS", false);
    EXPECT_EQ(Landings(), 0);
    m_lines->OnQueueResolved("Onboarding", "SUCCESS", false);
    EXPECT_EQ(Landings(), 1);
    m_lines->OnQueueResolved("Onboarding", "SUCCESS", false); // a later run of the same queue is no landing
    EXPECT_EQ(Landings(), 1);
}

// Feeds the observer by hand and compares the full list, so order, wording and the absence of
// extra lines are all fixed. A change to any printed format has to be made here too.
TEST_F(ProgressionRoadLinesTest, PrintsEachStepOfBothRoads)
{
    const Progression::CampaignReference intro("Story", 0, 0, 0);
    // The three numbers are printed with dots after the campaign's name, so this one reads "Story
    // 0.1.1".
    const Progression::CampaignReference fight("Story", 0, 1, 1);
    m_lines->OnFirstExperience("Onboarding");
    m_lines->OnStep("Onboarding", 0, "RefTutoTutorial", StepEvent::Started);
    m_lines->OnStep("Onboarding", 0, "RefTutoTutorial", StepEvent::Finished);
    m_lines->OnStep("Onboarding", 1, "CampaignData", StepEvent::Skipped);
    m_lines->OnMissionReply(intro, "intro", "ACTIVATE_CAMPAIGN_MISSION", "SUCCESS", false);
    m_lines->OnMissionStarted(intro, "Cinematic");
    m_lines->OnMissionReply(intro, "Cinematic", "RESOLVE_CAMPAIGN_MISSION", "ERR", false);
    // The last argument chooses the form of the reply: "ERR" with false prints as the status "->
    // ERR", while "timed out" with true prints as "-> failed: timed out".
    m_lines->OnMissionReply(intro, "Cinematic", "RESOLVE_CAMPAIGN_MISSION", "timed out", true);
    m_lines->OnMissionReply(intro, "Cinematic", "RESOLVE_CAMPAIGN_MISSION", "SUCCESS", false);
    // One box with one vault item prints as "Vault.StoryShard x5", from the item's RefViId and
    // Quantity. The empty list passed next must still print a line, "rewards: none".
    std::vector<Protos::Rpc::RewardBoxResultsProto> boxes(1);
    auto& shard = boxes[0].Reward.emplace_back().Item.Mutable().MutablePlayerVaultItem();
    shard.RefViId = "StoryShard";
    shard.Quantity = 5;
    m_lines->OnMissionRewards(intro, boxes);
    m_lines->OnMissionRewards(intro, {});
    // The enum-like prefix is cut from the level, so "SUCCESSLEVEL_STANDARD" prints as "STANDARD";
    // "none" has no such prefix and stays whole. No activity name is passed in this call, yet the
    // line names "Encounter".
    m_lines->OnMissionResolved(fight, "SUCCESSLEVEL_STANDARD");
    m_lines->OnMissionResolved(fight, "none");
    m_lines->OnQueueResolved("Onboarding", "SUCCESS", false);
    m_lines->OnQueueResolved("Onboarding", "no game RPC client", true);

    EXPECT_EQ(m_printed, (std::vector<std::string>{
                             "FindAndRunFirstExperience: queue Onboarding started",
                             "experience Onboarding step 0 RefTutoTutorial: started",
                             "experience Onboarding step 0 RefTutoTutorial: finished",
                             "experience Onboarding step 1 CampaignData: skipped",
                             "campaign mission Story 0.0.0 intro: ACTIVATE_CAMPAIGN_MISSION -> SUCCESS",
                             "campaign mission Story 0.0.0 Cinematic: started",
                             "campaign mission Story 0.0.0 Cinematic: RESOLVE_CAMPAIGN_MISSION -> ERR",
                             "campaign mission Story 0.0.0 Cinematic: RESOLVE_CAMPAIGN_MISSION -> failed: timed out",
                             "campaign mission Story 0.0.0 Cinematic: RESOLVE_CAMPAIGN_MISSION -> SUCCESS",
                             "rewards: Vault.StoryShard x5",
                             "rewards: none",
                             "campaign mission Story 0.1.1 Encounter: resolved STANDARD",
                             "campaign mission Story 0.1.1 Encounter: resolved none",
                             "experience Onboarding: RESOLVE_PLAYER_EXPERIENCE_QUEUE -> SUCCESS",
                             "experience Onboarding: RESOLVE_PLAYER_EXPERIENCE_QUEUE -> failed: no game RPC client",
                         }));
}

} // namespace
} // namespace Ruvadi::App
