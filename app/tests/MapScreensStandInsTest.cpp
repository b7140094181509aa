// The app's parts of the map screens: the encounter manager's and the newsfeed's stand-ins, and the map screens'
// lines on the road.

#include "app/EncounterManagerStandIn.h"
#include "app/MapScreenRoadLines.h"
#include "app/NewsfeedManagerStandIn.h"
#include "combat/presentation/encounters/EncounterHelperService.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;

class EncounterManagerStandInTest : public testing::Test
{
protected:
    EncounterManagerStandInTest()
    {
        const std::vector<std::pair<const char*, std::function<void(Protos::Gmt::EncounterProto&)>>> encounters = {
            {"fight",
             [](Protos::Gmt::EncounterProto& e)
             {
                 e.SetRefEncoCombat("fight");
             }},
            {"rift",
             [](Protos::Gmt::EncounterProto& e)
             {
                 e.SetRefRrRiftRescue("rift");
             }},
            {"incident",
             [](Protos::Gmt::EncounterProto& e)
             {
                 e.SetRefIncIncident("incident");
             }},
        };
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes(encounters.size());
        for (std::size_t i = 0; i < encounters.size(); ++i)
        {
            envelopes[i].TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::EncounterProto>(encounters[i].first);
            encounters[i].second(envelopes[i].MutableEncounter());
        }
        m_store.SetTemplates(std::move(envelopes));
        m_source.EncounterSource.MutableSpawn().SpawnId = "spawn-300";
        m_source.CRLevel = 4;
    }

    // Starts the encounter and counts what comes back.
    void Start(const std::string& id, bool fromQueue = false)
    {
        m_manager.HandleEncounter(
            id, m_source,
            [this](const Combat::Presentation::EvtEncounterResolved& result) { m_results.push_back(result); },
            fromQueue, [this] { m_finished.push_back(m_results.size()); });
    }

    State::Rules::GmtStore m_store;
    Core::Singleton<State::IGmtManager>::Restore m_templates = Core::Singleton<State::IGmtManager>::Temp(m_store);
    Combat::Presentation::EncounterHelperService m_helper;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_helperSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(m_helper);
    double m_now = 10.0;
    EncounterManagerStandIn m_manager{[this]
                                      {
                                          return m_now;
                                      }};
    State::EncounterSourceWrapper m_source;
    std::vector<Combat::Presentation::EvtEncounterResolved> m_results;
    std::vector<std::size_t> m_finished; // the results seen when each finish action ran
};

TEST_F(EncounterManagerStandInTest, ResolvesASecondLaterWithTheKindTheSourceAndAnEmptySimpleReward)
{
    Core::Testing::LogCapture capture;
    Start("fight");
    EXPECT_EQ(capture.Containing("encounter fight started").size(), 1U);
    EXPECT_EQ(m_manager.ActiveEncounterId(), "fight");
    m_now += EncounterManagerStandIn::kResolveSeconds - 0.01;
    m_manager.Step();
    EXPECT_TRUE(m_results.empty());
    m_now += 0.01;
    m_manager.Step();
    ASSERT_EQ(m_results.size(), 1U);
    const auto& result = m_results[0];
    EXPECT_EQ(result.EncounterType, Kind::RefEncoCombat);
    ASSERT_TRUE(result.EncounterSource.has_value());
    EXPECT_EQ(result.EncounterSource->Spawn().SpawnId, "spawn-300");
    ASSERT_NE(result.EncounterReward, nullptr);
    EXPECT_EQ(result.EncounterReward->DisplayType, UI::Framework::RewardDisplayType::SIMPLE);
    EXPECT_EQ(result.EncounterReward->Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_TRUE(result.EncounterReward->Rewards.empty());
    EXPECT_EQ(m_finished, std::vector<std::size_t>{1}) << "the finish action runs once, after the result";
    m_now += 5;
    m_manager.Step();
    EXPECT_EQ(m_results.size(), 1U) << "resolved once";
}

TEST_F(EncounterManagerStandInTest, RefusesWhatTheEncounterManagerRefuses)
{
    struct Case
    {
        const char* Name;
        const char* Id;
        bool QueueRunning;
        bool FromQueue;
        bool Starts;
    };
    const std::vector<Case> cases = {
        {"an empty id", "", false, false, false},
        {"an unknown id", "nowhere", false, false, false},
        {"a combat while a queue runs", "fight", true, false, false},
        {"a rift rescue while a queue runs", "rift", true, false, false},
        {"the queue's own combat", "fight", true, true, true},
        {"an incident while a queue runs", "incident", true, false, true},
        {"a combat without a queue", "fight", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_manager.ClearActiveEncounter();
        if (c.QueueRunning)
            Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
        else
            Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
        Core::Testing::LogCapture capture;
        Start(c.Id, c.FromQueue);
        EXPECT_EQ(!capture.Containing("started").empty(), c.Starts);
        EXPECT_EQ(m_manager.ActiveEncounterId(), c.Starts ? c.Id : "");
    }
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
}

TEST_F(EncounterManagerStandInTest, TheRunningEncounterIsRefusedUntilCleared)
{
    Start("fight");
    Core::Testing::LogCapture capture;
    Start("fight");
    EXPECT_TRUE(capture.Containing("started").empty());
    EXPECT_EQ(capture.Containing("encounter fight refused: it is running already").size(), 1U);
    m_manager.ClearActiveEncounter();
    m_now += 5;
    m_manager.Step();
    EXPECT_TRUE(m_results.empty()) << "a cleared encounter does not resolve";
    Start("fight");
    EXPECT_EQ(capture.Containing("encounter fight started").size(), 1U);
}

TEST(NewsfeedManagerStandIn, HandsOutEachArticleOnceInOrder)
{
    auto first = std::make_shared<Device::NewsArticle>();
    first->ID = "first";
    auto second = std::make_shared<Device::NewsArticle>();
    second->ID = "second";
    NewsfeedManagerStandIn news({first, nullptr, second});
    for (const char* id : {"first", "second"})
    {
        const auto article = news.GetUnreadInAppMessage();
        ASSERT_NE(article, nullptr) << id;
        EXPECT_EQ(article->ID, id);
    }
    EXPECT_EQ(news.GetUnreadInAppMessage(), nullptr);
    EXPECT_EQ(NewsfeedManagerStandIn().GetUnreadInAppMessage(), nullptr);
}

class MapScreenRoadLinesTest : public Engine::TestRuntime
{
};

TEST_F(MapScreenRoadLinesTest, PrintsTheMapScreensLinesWhileItIsTheObserver)
{
    std::vector<EvtVillainOverviewRoad> overviews;
    Core::ChList subscription = Core::StaticCh<EvtVillainOverviewRoad>::Subscribe(
        [&overviews](const EvtVillainOverviewRoad& overview) { overviews.push_back(overview); });
    auto& object = Runtime->CreateObject("[road-lines]");
    object.AddComponent<MapScreenRoadLines>();
    auto* observer = Map::Screens::MapScreenRoadObserver();
    ASSERT_NE(observer, nullptr);
    Core::Testing::LogCapture capture;
    observer->OnMapScreenButton("map_btn_inbox");
    observer->OnVillainOverviewOpened("spawn-300");
    observer->OnVillainOverviewState("spawn-300", "25", true, false);
    observer->OnVillainOverviewState("spawn-300", "", false, true);
    Core::StaticCh<UI::Framework::EvtShowMapInteractionNotice>::Send(
        {"UI.Map.Map_Controller.move_closer_text", "", UI::Framework::MapInteractionType::MOVE_CLOSER});
    observer->OnVillainOverviewClosed("spawn-300");
    observer->OnCommunication(2);
    const std::vector<std::string> expected = {
        "map screen: map_btn_inbox pressed",
        "villain overview spawn-300 opened",
        "villain overview spawn-300: cost 25, affordable true, go disabled",
        "villain overview spawn-300: cost none, affordable false, go enabled",
        "map notice: MOVE_CLOSER",
        "villain overview spawn-300 closed",
        "communication: 2",
    };
    std::vector<std::string> printed;
    for (const std::string& text : capture.Texts())
        for (const std::string& line : expected)
            if (text.ends_with("[app] " + line))
                printed.push_back(line);
    EXPECT_EQ(printed, expected);
    ASSERT_EQ(overviews.size(), 2U);
    EXPECT_TRUE(overviews[0].Opened);
    EXPECT_FALSE(overviews[1].Opened);
    EXPECT_EQ(overviews[1].SpawnId, "spawn-300");
    Runtime->Destroy(object);
    Frame();
    EXPECT_EQ(Map::Screens::MapScreenRoadObserver(), nullptr);
    subscription.Dispose();
}

// The landing screen and the construction panel report on every refresh; the road prints only what changed, and the
// answers of both calls each time.
TEST_F(MapScreenRoadLinesTest, PrintsTheFactionBaseLinesOnlyWhenWhatTheyShowChanges)
{
    std::vector<EvtPoiAnswerRoad> answers;
    Core::ChList subscription = Core::StaticCh<EvtPoiAnswerRoad>::Subscribe([&answers](const EvtPoiAnswerRoad& answer)
                                                                            { answers.push_back(answer); });
    auto& object = Runtime->CreateObject("[road-lines]");
    object.AddComponent<MapScreenRoadLines>();
    auto* observer = Map::Screens::MapScreenRoadObserver();
    ASSERT_NE(observer, nullptr);
    Core::Testing::LogCapture capture;
    for (int frame = 0; frame < 3; ++frame)
        observer->OnFactionBaseState("base-50", 1000, 1000, "ready");
    observer->OnSupplyDrop("base-50", "SUCCESS");
    observer->OnFactionBaseState("base-50", 1000, 1000, "cooldown 02:00");
    observer->OnFactionBaseState("base-50", 1000, 1000, "cooldown 02:00");
    observer->OnFactionBaseState("base-50", 995, 1000, "cooldown 01:59");
    observer->OnFactionBaseRoomDefeated("base-50", "attacking", 1);
    observer->OnSupplyDrop("base-50", "Timeout");
    observer->OnConstructionState("site-450", 2, 50, 200);
    observer->OnConstructionState("site-450", 2, 50, 200);
    observer->OnContribute("Building supplies", 5, "POI_ATTACK_SUCCESS");
    observer->OnConstructionState("site-450", 2, 55, 200);
    const std::vector<std::string> expected = {
        "faction base base-50: health 1000/1000, supply drop ready",
        "supply drop base-50 -> SUCCESS",
        "faction base base-50: health 1000/1000, supply drop cooldown 02:00",
        "faction base base-50: health 995/1000, supply drop cooldown 01:59",
        "room attacking/1 defeated",
        "supply drop base-50 -> Timeout",
        "construction site-450: level 2, progress 50/200",
        "contribute Building supplies x5 -> POI_ATTACK_SUCCESS",
        "construction site-450: level 2, progress 55/200",
    };
    std::vector<std::string> printed;
    for (const std::string& text : capture.Texts())
        for (const std::string& line : expected)
            if (text.ends_with("[app] " + line))
                printed.push_back(line);
    EXPECT_EQ(printed, expected);
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[0].What, EvtPoiAnswerRoad::Kind::SupplyDrop);
    EXPECT_EQ(answers[1].Status, "Timeout");
    EXPECT_EQ(answers[2].What, EvtPoiAnswerRoad::Kind::Contribution);
    EXPECT_EQ(answers[2].Status, "POI_ATTACK_SUCCESS");
    Runtime->Destroy(object);
    Frame();
    subscription.Dispose();
}

} // namespace
} // namespace Ruvadi::App
