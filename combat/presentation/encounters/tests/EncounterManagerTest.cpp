// The encounter manager: which starts it refuses, how each kind is dispatched, the combat's road from the prepared
// fight through the character select and the start-combat call to the running fight, a start that fails, and the
// end of an encounter with its callbacks.

#include "combat/presentation/encounters/EncounterManager.h"

#include "activities/api/EncounterActivityEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/encounters/EncounterRPCMetadata.h"
#include "combat/presentation/encounters/tests/EncounterTestKit.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt;
using Kind = Gmt::EncounterProto::TypeOneofCase;
using Protos::Rpc::StartCombatRequestProto;
using Protos::Rpc::StartCombatResponseProto;
using State::Testing::Envelope;
using Testing::HeldRpc;
using Testing::RecordingVisuals;
using Testing::RoadLines;
using Testing::StackUIManager;
namespace Rpc = Protos::Rpc;

constexpr const char* kSameOngoing = "Cannot start encounter while the same encounter is ongoing";
constexpr const char* kIdNull = "Cannot start encounter. Encounter Id is null";
constexpr const char* kEncounterNull = "Cannot start encounter. Encounter is null";
constexpr const char* kQueueRunning = "Ignoring encounter while player experience queue is running";

Gmt::RuvadiGMTProto EncounterTemplate(const std::string& id, const std::function<void(Gmt::EncounterProto&)>& fill)
{
    return Envelope(State::IGmtManager::KeyOf<Gmt::EncounterProto>(id),
                    [&](Gmt::RuvadiGMTProto& e) { fill(e.MutableEncounter()); });
}

// One encounter template of each kind, a combat encounter naming "CCOD_Street", one naming no fight, and a rift
// rescue that rewards a faction.
std::vector<Gmt::RuvadiGMTProto> Templates()
{
    std::vector<Gmt::RuvadiGMTProto> templates = {
        EncounterTemplate("fight", [](Gmt::EncounterProto& e) { e.SetRefEncoCombat("street"); }),
        EncounterTemplate("fight2", [](Gmt::EncounterProto& e) { e.SetRefEncoCombat("street"); }),
        EncounterTemplate("nofight", [](Gmt::EncounterProto& e) { e.SetRefEncoCombat("empty"); }),
        EncounterTemplate("rift", [](Gmt::EncounterProto& e) { e.SetRefRrRiftRescue("Docks"); }),
        EncounterTemplate("incident", [](Gmt::EncounterProto& e) { e.SetRefIncIncident("inc"); }),
        EncounterTemplate("away", [](Gmt::EncounterProto& e) { e.SetRefAmAwayMission("away"); }),
        EncounterTemplate("faceoff", [](Gmt::EncounterProto& e) { e.SetRefFoFaceOff("fo"); }),
        EncounterTemplate("quest", [](Gmt::EncounterProto& e) { e.SetRefQgQuestGiver("QG_Anna"); }),
        EncounterTemplate("instant", [](Gmt::EncounterProto& e) { e.SetRefCcodInstantCombat("CCOD_Instant"); }),
        EncounterTemplate("choice", [](Gmt::EncounterProto& e) { e.SetRefHchHeroicChoice("HCH_Bridge"); }),
        Envelope(State::IGmtManager::KeyOf<Gmt::EncounterCombatProto>("street"), [](Gmt::RuvadiGMTProto& e)
                 { e.MutableEncounterCombat().EncounterDetails.Mutable().RefCcodCombatCoreData = "CCOD_Street"; }),
        Envelope(State::IGmtManager::KeyOf<Gmt::EncounterCombatProto>("empty"),
                 [](Gmt::RuvadiGMTProto& e) { e.MutableEncounterCombat().MinCharacters = 1; }),
        Envelope(State::IGmtManager::KeyOf<::Ruvadi::Gmt::RiftRescueProto>("Docks"),
                 [](Gmt::RuvadiGMTProto& e) { e.MutableRiftRescue().SetRefFacFaction("FAC_Guard"); }),
    };
    return templates;
}

Protos::Common::EncounterSource SpawnSource(std::int32_t crLevel = 3)
{
    Protos::Common::EncounterSource source;
    source.MutableSpawn().SpawnId = "spawn-30";
    source.MutableSpawn().CrLevel = crLevel;
    source.MutableSpawn().Rarity = Gmt::RarityType::Rare;
    source.RefCbpCostBoxEntry = "CBP_Spawn";
    return source;
}

ICombatVisualsManager::CharacterList LineUp()
{
    using State::Rules::GeneralCombatCharacterData;
    return {std::make_shared<GeneralCombatCharacterData>("PlayerAvatar", 5, std::nullopt, "", ""),
            std::make_shared<GeneralCombatCharacterData>("CI_Ally1", 4, std::nullopt, "", ""), nullptr};
}

StartCombatResponseProto StartReply(Protos::StatusCode status)
{
    StartCombatResponseProto reply;
    reply.ErrorStatus = status;
    reply.CombatInstance.Mutable().CombatToken = "token-1";
    reply.CombatInstance.Mutable().SelectedCharacters = {"avatar-guid", "CI_Ally1"};
    return reply;
}

class EncounterManagerTest : public testing::Test
{
protected:
    EncounterManagerTest()
    {
        Stage.SetTemplates(Templates());
        auto fixture = Core::FightDriver::LoadFixture("typical-fight", RUVADI_COMBAT_FIXTURE_DIR);
        EXPECT_TRUE(fixture.HasValue());
        if (fixture)
        {
            Visuals->Record = fixture->Record;
            Visuals->Constants = fixture->Constants;
        }
        EncounterRoad::SetObserver(&Road);
        Manager.Startup(0);
    }
    ~EncounterManagerTest() override { EncounterRoad::SetObserver(nullptr); }

    void Start(const std::string& id, const State::EncounterSourceWrapper& source = {}, bool queue = false)
    {
        Manager.HandleEncounter(
            id, source, [this, id](const EvtEncounterResolved&) { Calls.push_back(std::string("complete ") + id); },
            queue, [this, id] { Calls.push_back(std::string("finished ") + id); });
    }

    // The character-select callback of the last combat started, confirmed with the line-up.
    void Confirm()
    {
        ASSERT_FALSE(Selects.empty());
        Visuals->SetSelectedCharacters(LineUp());
        Selects.back().OnCharactersSelected();
    }

    StartCombatRequestProto LastRequest() const
    {
        EXPECT_FALSE(Rpc.Calls.empty());
        if (Rpc.Calls.empty())
            return {};
        EXPECT_EQ(Rpc.Calls.back().Type, "ruvadi.protos.rpc.StartCombatRequestProto");
        auto parsed = StartCombatRequestProto::ParseFrom(Rpc.Calls.back().Bytes);
        EXPECT_TRUE(parsed.HasValue());
        return parsed ? *parsed : StartCombatRequestProto{};
    }

    // Opened at Trace before the manager first makes the group, so its warnings are published too.
    Ruvadi::Core::Testing::GroupLog Log{"manager.encounter", Ruvadi::Core::LogLevel::Trace};
    Presentation::Testing::PresentationStage Stage;
    HeldRpc Rpc;
    Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    std::shared_ptr<RecordingVisuals> Visuals = std::make_shared<RecordingVisuals>();
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);
    StackUIManager UI;
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore UISwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(UI);
    RoadLines Road;
    std::vector<std::string> Calls;
    std::vector<EvtStartCombatCharacterSelect> Selects;
    std::vector<std::string> Order; // the select event and the screen pushes, as they happen
    Ruvadi::Core::ChList Listening{Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Subscribe(
        [this](const EvtStartCombatCharacterSelect& evt)
        {
            Selects.push_back(evt);
            Order.push_back(std::string("select event, pushed ") + std::to_string(UI.Pushed.size()));
        })};
    EncounterManager Manager{EncounterManager::Options{.CurrentLineUp = []
                                                       {
                                                           return LineUp();
                                                       }}};
};

// --- Refusals and the queue's gate

struct RefusalCase
{
    const char* Name;
    std::vector<const char*> Ids; // started in turn, outside a queue
    std::string ExpectedActive;
    std::vector<std::string> ExpectedRoad;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EncounterManagerRefusals : public EncounterManagerTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(EncounterManagerRefusals, RefusesWithTheTextAndKeepsTheActiveEncounter)
{
    for (const char* id : GetParam().Ids)
        Start(id);
    EXPECT_EQ(Manager.ActiveEncounterId(), GetParam().ExpectedActive);
    EXPECT_EQ(Road.Lines, GetParam().ExpectedRoad);
    // Only a start that was not refused prepares a fight.
    EXPECT_EQ(Visuals->PreparedFights.size(), GetParam().ExpectedActive == "fight" ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncounterManagerRefusals,
    testing::Values(RefusalCase{"SameIdTwice",
                                {"fight", "fight"},
                                "fight",
                                {"fight started RefEncoCombat", std::string("fight refused: ") + kSameOngoing}},
                    RefusalCase{"EmptyId", {""}, "", {std::string(" refused: ") + kIdNull}},
                    RefusalCase{"UnknownId", {"nowhere"}, "", {std::string("nowhere refused: ") + kEncounterNull}},
                    RefusalCase{"UnknownIdLeavesTheActiveOne",
                                {"incident", "nowhere"},
                                "incident",
                                {"incident started RefIncIncident", std::string("nowhere refused: ") + kEncounterNull}},
                    RefusalCase{"AnotherIdReplaces",
                                {"incident", "fight"},
                                "fight",
                                {"incident started RefIncIncident", "fight started RefEncoCombat"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A starter with a refusal path hears each refusal the road hears, with the same text, and nothing else.
TEST_P(EncounterManagerRefusals, TellsEachRefusalToTheStartersRefusalPath)
{
    std::vector<std::string> refused;
    for (const char* id : GetParam().Ids)
        Manager.StartEncounter(
            id, {}, [&refused](const EvtEncounterResolved&) { refused.push_back("complete"); },
            [&refused, id](const std::string& why) { refused.push_back(std::string(id) + " refused: " + why); }, false,
            {});
    std::vector<std::string> expected;
    for (const auto& line : GetParam().ExpectedRoad)
        if (line.find(" refused: ") != std::string::npos)
            expected.push_back(line);
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(Manager.ActiveEncounterId(), GetParam().ExpectedActive);
}

TEST_F(EncounterManagerTest, RefusalsAreLoggedWithThePartsTexts)
{
    Start("fight");
    Start("fight");
    Start("");
    EXPECT_EQ(Log.Containing(kSameOngoing).size(), 1U);
    EXPECT_EQ(Log.Containing(kIdNull).size(), 1U);
}

struct QueueCase
{
    const char* Id;
    Kind ExpectedKind;
    bool HeldBack;
};

void PrintTo(const QueueCase& c, std::ostream* os)
{
    *os << c.Id;
}

class EncounterManagerQueueGate : public EncounterManagerTest, public testing::WithParamInterface<QueueCase>
{
};

TEST_P(EncounterManagerQueueGate, HoldsBackTheQueuesKindsUnlessTheQueueStartsThem)
{
    Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    ASSERT_TRUE(Manager.IsRunningPlayerExperienceQueue());
    Start(GetParam().Id, {}, false);
    ASSERT_EQ(Manager.ActiveEncounter() == nullptr, GetParam().HeldBack);
    if (GetParam().HeldBack)
    {
        EXPECT_EQ(Road.Lines, std::vector<std::string>{std::string(GetParam().Id) + " refused: " + kQueueRunning});
    }

    // The queue's own start goes ahead.
    Manager.ClearActiveEncounter();
    Start(GetParam().Id, {}, true);
    ASSERT_NE(Manager.ActiveEncounter(), nullptr);
    EXPECT_EQ(Manager.ActiveEncounter()->TypeCase(), GetParam().ExpectedKind);

    // After the queue's finish nothing is held back.
    Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
    EXPECT_FALSE(Manager.IsRunningPlayerExperienceQueue());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EncounterManagerQueueGate,
                         testing::Values(QueueCase{"fight", Kind::RefEncoCombat, true},
                                         QueueCase{"rift", Kind::RefRrRiftRescue, true},
                                         QueueCase{"incident", Kind::RefIncIncident, false},
                                         QueueCase{"away", Kind::RefAmAwayMission, false},
                                         QueueCase{"faceoff", Kind::RefFoFaceOff, false},
                                         QueueCase{"quest", Kind::RefQgQuestGiver, true},
                                         QueueCase{"instant", Kind::RefCcodInstantCombat, true},
                                         QueueCase{"choice", Kind::RefHchHeroicChoice, true}),
                         [](const auto& info) { return std::string(info.param.Id); });

// --- Kinds handed on

TEST_F(EncounterManagerTest, IncidentsAwayMissionsAndFaceOffsAreRecordedAndStartNothing)
{
    for (const char* id : {"incident", "away", "faceoff"})
    {
        Start(id, State::EncounterSourceWrapper(SpawnSource(), 0));
        EXPECT_EQ(Manager.ActiveEncounterId(), id);
        ASSERT_NE(Manager.EncounterSource(), nullptr);
        EXPECT_EQ(Manager.EncounterSource()->Spawn().SpawnId, "spawn-30");
    }
    EXPECT_TRUE(Visuals->PreparedFights.empty());
    EXPECT_TRUE(UI.Pushed.empty());
    EXPECT_TRUE(Rpc.Calls.empty());
    // A wrapper without a source names its empty source: only no encounter names none.
    Start("incident", {});
    ASSERT_NE(Manager.ActiveEncounter(), nullptr);
    ASSERT_NE(Manager.EncounterSource(), nullptr);
    EXPECT_EQ(*Manager.EncounterSource(), Protos::Common::EncounterSource{});
    Manager.ClearActiveEncounter();
    EXPECT_EQ(Manager.EncounterSource(), nullptr);
}

TEST_F(EncounterManagerTest, AQuestGiverAndAHeroicChoiceGoToTheirActivities)
{
    std::vector<Activities::EvtTriggerQuestGiver> quests;
    std::vector<Activities::EvtTriggerHeroicChoice> choices;
    auto listening = Ruvadi::Core::StaticCh<Activities::EvtTriggerQuestGiver>::Subscribe(
        [&](const Activities::EvtTriggerQuestGiver& evt) { quests.push_back(evt); });
    listening.Move(Ruvadi::Core::StaticCh<Activities::EvtTriggerHeroicChoice>::Subscribe(
        [&](const Activities::EvtTriggerHeroicChoice& evt) { choices.push_back(evt); }));

    Start("quest", State::EncounterSourceWrapper(SpawnSource(), 0), true);
    Start("choice", State::EncounterSourceWrapper(SpawnSource(), 0));

    ASSERT_EQ(quests.size(), 1U);
    EXPECT_EQ(quests[0].QuestGiverId, "QG_Anna");
    EXPECT_EQ(quests[0].EncounterId, "quest");
    EXPECT_EQ(quests[0].EncounterSource.Spawn().SpawnId, "spawn-30");
    EXPECT_TRUE(quests[0].IsPlayerExperienceQueue);
    EXPECT_FALSE(quests[0].OnFinished);
    ASSERT_EQ(choices.size(), 1U);
    EXPECT_EQ(choices[0].Id, "choice");
    EXPECT_EQ(choices[0].EncounterSource.Spawn().SpawnId, "spawn-30");
}

struct RiftCase
{
    const char* Name;
    std::function<void(Protos::Common::EncounterSource&)> Source;
    int SpawnEvents;
    int CampaignEvents;
    std::int32_t CrLevel;
};

void PrintTo(const RiftCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EncounterManagerRiftRescue : public EncounterManagerTest, public testing::WithParamInterface<RiftCase>
{
};

TEST_P(EncounterManagerRiftRescue, SendsTheEventOfTheSourceOrNothing)
{
    std::vector<Activities::RiftRescueInitValues> spawn;
    std::vector<Activities::RiftRescueInitValues> campaign;
    auto listening = Ruvadi::Core::StaticCh<Activities::EvtRiftRescueSpawnSelected>::Subscribe(
        [&](const Activities::EvtRiftRescueSpawnSelected& evt) { spawn.push_back(evt.InitValues); });
    listening.Move(Ruvadi::Core::StaticCh<Activities::EvtRiftRescueCampaignSelected>::Subscribe(
        [&](const Activities::EvtRiftRescueCampaignSelected& evt) { campaign.push_back(evt.InitValues); }));

    Protos::Common::EncounterSource source;
    GetParam().Source(source);
    Start("rift", State::EncounterSourceWrapper(source, 0));

    EXPECT_EQ(Manager.ActiveEncounterId(), "rift");
    ASSERT_EQ(static_cast<int>(spawn.size()), GetParam().SpawnEvents);
    ASSERT_EQ(static_cast<int>(campaign.size()), GetParam().CampaignEvents);
    for (const auto& values : spawn.empty() ? campaign : spawn)
    {
        EXPECT_EQ(values.RefRrRiftRescueDataProto, "Docks");
        EXPECT_EQ(values.CRLevel, GetParam().CrLevel);
        EXPECT_EQ(values.Rarity, Gmt::RarityType::Rare);
        EXPECT_TRUE(values.DataProto.has_value());
        EXPECT_EQ(values.RefFacFaction, "FAC_Guard");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, EncounterManagerRiftRescue,
    testing::Values(
        RiftCase{"Spawn", [](Protos::Common::EncounterSource& s) { s = SpawnSource(4); }, 1, 0, 4},
        RiftCase{"Campaign",
                 [](Protos::Common::EncounterSource& s)
                 {
                     s.MutableCampaign().CrLevel = 6;
                     s.MutableCampaign().Rarity = Gmt::RarityType::Rare;
                 },
                 0, 1, 6},
        RiftCase{"Daily", [](Protos::Common::EncounterSource& s) { s.MutableDaily().SlotId = "d"; }, 0, 0, 0},
        RiftCase{"FactionBase", [](Protos::Common::EncounterSource& s) { s.MutableFactionBase(); }, 0, 0, 0},
        RiftCase{"LandingScreen",
                 [](Protos::Common::EncounterSource& s) { s.MutableLandingScreen().LandingScreenGmtId = "l"; }, 0, 0,
                 0},
        RiftCase{"Queue",
                 [](Protos::Common::EncounterSource& s)
                 { s.MutablePlayerExperienceQueue().PlayerExperienceQueueId = "q"; },
                 0, 0, 0},
        RiftCase{"NoSource", [](Protos::Common::EncounterSource&) {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- The combat road

TEST_F(EncounterManagerTest, ACombatIsPreparedThenWaitsOnTheCharacterSelect)
{
    auto gameMode = std::shared_ptr<IVisualsGameMode>();
    const CombatEncounterSourceWrapper wrapper(SpawnSource(), 2, gameMode);
    Start("fight", wrapper);

    ASSERT_EQ(Visuals->PreparedFights.size(), 1U);
    EXPECT_EQ(Visuals->PreparedFights[0].CombatCoreProtoId, "CCOD_Street");
    EXPECT_EQ(Visuals->PreparedFights[0].CRLevel, 2);
    EXPECT_TRUE(Visuals->PreparedFights[0].HadWrapper);
    // The select event reaches its listeners before the screen is pushed.
    EXPECT_EQ(Order, std::vector<std::string>{"select event, pushed 0"});
    ASSERT_EQ(UI.Pushed, std::vector<std::string>{"combatcharacterselect"});
    const auto& screen = *UI.Stack.back();
    EXPECT_TRUE(screen.AddToHistory());
    EXPECT_TRUE(screen.ContextualData().empty());
    ASSERT_TRUE(screen.SceneLoadData().has_value());
    EXPECT_TRUE(screen.SceneLoadData()->SceneNames.empty());
    EXPECT_TRUE(screen.SceneLoadData()->ShowLoadingScreen);
    EXPECT_FALSE(screen.SceneLoadData()->AssetList);
    // The scene's load completes with the loaded event.
    int loaded = 0;
    auto listening = Ruvadi::Core::StaticCh<EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [&](const EvtCombatCharacterSelectSceneLoaded&) { ++loaded; });
    UI.Stack.back()->SceneLoadData()->OnLoaded.RunAll(EncounterManager::Log(), "the character select");
    EXPECT_EQ(loaded, 1);
    // Nothing is asked of the server before the line-up is confirmed.
    EXPECT_TRUE(Rpc.Calls.empty());
}

TEST_F(EncounterManagerTest, TheGameModeOfACombatWrapperReachesTheFight)
{
    struct Mode final : IVisualsGameMode
    {
        int PlayerLevel() const override { return 1; }
        void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto&) override {}
        void OnCombatResolution(bool) override {}
    };
    const auto mode = std::make_shared<Mode>();
    Start("fight", CombatEncounterSourceWrapper(SpawnSource(), 0, mode));
    ASSERT_EQ(Visuals->PreparedFights.size(), 1U);
    EXPECT_EQ(Visuals->PreparedFights[0].GameMode, mode);
    // A plain wrapper means no game mode.
    Start("fight2", State::EncounterSourceWrapper(SpawnSource(), 0));
    ASSERT_EQ(Visuals->PreparedFights.size(), 2U);
    EXPECT_EQ(Visuals->PreparedFights[1].GameMode, nullptr);
}

TEST_F(EncounterManagerTest, TheConfirmedLineUpIsSentAndTheAcceptedFightStarts)
{
    Start("fight", State::EncounterSourceWrapper(SpawnSource(), 0));
    Confirm();

    const auto request = LastRequest();
    ASSERT_EQ(request.MetadataCase(), StartCombatRequestProto::MetadataOneofCase::EncounterData);
    EXPECT_EQ(request.EncounterData().EncounterId, "fight");
    EXPECT_EQ(request.EncounterData().Source.Get(), SpawnSource());
    EXPECT_TRUE(request.CombatToken.empty());
    ASSERT_TRUE(request.CombatInstance);
    EXPECT_TRUE(request.CombatInstance->CombatToken.empty());
    EXPECT_EQ(request.CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "CI_Ally1", ""}));
    EXPECT_EQ(request.CombatInstance->CombatData.Get(), *Visuals->Record);
    EXPECT_TRUE(Visuals->StartedFights.empty());

    Rpc.Reply(StartReply(Protos::StatusCode::SUCCESS));
    ASSERT_EQ(Visuals->StartedFights.size(), 1U);
    EXPECT_EQ(Visuals->StartedFights[0].CombatProtoId, std::nullopt);
    const auto reporter = std::dynamic_pointer_cast<EncounterRPCMetadata>(Visuals->StartedFights[0].Reporter);
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->EncounterType(), Kind::RefEncoCombat);
    EXPECT_EQ(reporter->Request().CombatToken, "token-1");
    EXPECT_EQ(reporter->Request().EncounterData().EncounterId, "fight");
    EXPECT_EQ(reporter->Request().RefCbpCostBoxEntry, "CBP_Spawn");
    // The encounter stays active while the fight runs.
    EXPECT_EQ(Manager.ActiveEncounterId(), "fight");
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"fight started RefEncoCombat", "start fight -> SUCCESS"}));
}

TEST_F(EncounterManagerTest, AnInstantCombatSendsTheWholeLineUpWithoutTheCharacterSelect)
{
    Start("instant", State::EncounterSourceWrapper(SpawnSource(), 0));

    EXPECT_TRUE(UI.Pushed.empty());
    EXPECT_TRUE(Selects.empty());
    ASSERT_EQ(Visuals->PreparedFights.size(), 1U);
    EXPECT_EQ(Visuals->PreparedFights[0].CombatCoreProtoId, "CCOD_Instant");
    ASSERT_EQ(Visuals->Selections.size(), 1U);
    EXPECT_EQ(Visuals->Selections[0].size(), 3U);
    const auto request = LastRequest();
    EXPECT_EQ(request.CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "CI_Ally1", ""}));

    Rpc.Reply(StartReply(Protos::StatusCode::SUCCESS));
    ASSERT_EQ(Visuals->StartedFights.size(), 1U);
    const auto reporter = std::dynamic_pointer_cast<EncounterRPCMetadata>(Visuals->StartedFights[0].Reporter);
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->EncounterType(), Kind::RefCcodInstantCombat);
}

TEST_F(EncounterManagerTest, ACombatWithoutItsFightStaysActiveWithNothingShown)
{
    Start("nofight");
    EXPECT_EQ(Log.Containing("Cannot start combat. Combat Encounter is null").size(), 1U);
    EXPECT_EQ(Manager.ActiveEncounterId(), "nofight");
    EXPECT_TRUE(Visuals->PreparedFights.empty());
    EXPECT_TRUE(UI.Pushed.empty());
    // Refused again until something clears it; another id replaces it.
    Start("nofight");
    EXPECT_EQ(Log.Containing(kSameOngoing).size(), 1U);
    Start("fight");
    EXPECT_EQ(Manager.ActiveEncounterId(), "fight");
}

// --- A start that fails

struct FailedStartCase
{
    const char* Name;
    const char* EncounterId;
    std::function<void(EncounterManagerTest&, HeldRpc&, RecordingVisuals&)> Before; // before the line-up is sent
    std::function<void(HeldRpc&)> Answer;                                           // the server's answer, if asked
    const char* LogLine;
    const char* RoadLine;
    int Pops;
    Kind ExpectedKind;
};

void PrintTo(const FailedStartCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EncounterManagerFailedStart : public EncounterManagerTest, public testing::WithParamInterface<FailedStartCase>
{
};

TEST_P(EncounterManagerFailedStart, DropsTheFightClosesTheSelectAndEndsTheEncounterWithoutReward)
{
    const auto& c = GetParam();
    UI.Push(std::make_shared<UI::Framework::UIScreenData>("map", UI::Framework::UIScreenData::ContextMap{}, true,
                                                          std::nullopt, false, ""));
    std::vector<EvtEncounterResolved> ends;
    auto listening = Ruvadi::Core::StaticCh<EvtEncounterResolved>::Subscribe([&](const EvtEncounterResolved& evt)
                                                                             { ends.push_back(evt); });
    c.Before(*this, Rpc, *Visuals);
    Start(c.EncounterId, State::EncounterSourceWrapper(SpawnSource(), 0));
    if (!Selects.empty())
        Confirm();
    if (c.Answer)
        c.Answer(Rpc);

    EXPECT_EQ(Log.Containing(c.LogLine).size(), 1U) << c.LogLine;
    ASSERT_GE(Road.Lines.size(), 2U);
    EXPECT_EQ(Road.Lines[Road.Lines.size() - 2], c.RoadLine);
    EXPECT_EQ(Road.Lines.back(), std::string(c.EncounterId) + " resolved");
    EXPECT_EQ(Visuals->Exits, 1);
    EXPECT_TRUE(Visuals->StartedFights.empty());
    EXPECT_EQ(UI.Pops, c.Pops);
    ASSERT_FALSE(UI.Stack.empty());
    EXPECT_EQ(UI.Stack.back()->ScreenId(), "map");
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
    EXPECT_EQ(Manager.ActiveEncounterId(), "");
    // The map and the starter hear the end once: the kind and the source, no reward, and that no fight ran.
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_EQ(ends[0].EncounterType, c.ExpectedKind);
    EXPECT_EQ(ends[0].EncounterReward, nullptr);
    EXPECT_TRUE(ends[0].StartFailed) << "a fight that never ran is no loss";
    ASSERT_TRUE(ends[0].EncounterSource.has_value());
    EXPECT_EQ(*ends[0].EncounterSource, SpawnSource());
    EXPECT_EQ(Calls, std::vector<std::string>{std::string("complete ") + c.EncounterId});
    // Its subscriptions went with it: a later resolution calls nobody back.
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    EXPECT_EQ(Calls.size(), 1U);

    // The same encounter can be started again.
    Rpc.RefuseToSend = false;
    Start(c.EncounterId, State::EncounterSourceWrapper(SpawnSource(), 0));
    EXPECT_EQ(Manager.ActiveEncounterId(), c.EncounterId);
}

std::vector<FailedStartCase> FailedStarts()
{
    return {FailedStartCase{"RefusedStatus", "fight", [](auto&, auto&, auto&) {},
                            [](HeldRpc& rpc) { rpc.Reply(StartReply(Protos::StatusCode::ERR)); },
                            "Failed to start combat encounter due to unsuccessful response status: ERR",
                            "start fight -> ERR", 1, Kind::RefEncoCombat},
            FailedStartCase{"TransportFailure", "fight", [](auto&, auto&, auto&) {},
                            [](HeldRpc& rpc) { rpc.Fail("socket closed"); },
                            "Failed to start combat encounter. socket closed", "start fight failed: socket closed", 1,
                            Kind::RefEncoCombat},
            FailedStartCase{"NotSent",
                            "fight",
                            [](auto&, HeldRpc& rpc, auto&) { rpc.RefuseToSend = true; },
                            {},
                            "Failed to start combat encounter. no plug-in",
                            "start fight failed: no plug-in",
                            1,
                            Kind::RefEncoCombat},
            FailedStartCase{"RefusedRecord",
                            "fight",
                            [](auto&, auto&, RecordingVisuals& visuals)
                            { visuals.Record = Protos::Gmt::Combat::CombatCoreDataProto{}; },
                            {},
                            "Failed to start combat encounter. fight record refused: team A has no wave",
                            "start fight failed: fight record refused: team A has no wave",
                            1,
                            Kind::RefEncoCombat},
            FailedStartCase{"InstantCombatRefused", "instant", [](auto&, auto&, auto&) {},
                            [](HeldRpc& rpc) { rpc.Reply(StartReply(Protos::StatusCode::ERR)); },
                            "Failed to start combat encounter due to unsuccessful response status: ERR",
                            "start instant -> ERR", 0, Kind::RefCcodInstantCombat}};
}

INSTANTIATE_TEST_SUITE_P(Cases, EncounterManagerFailedStart, testing::ValuesIn(FailedStarts()),
                         [](const auto& info) { return std::string(info.param.Name); });

class EncounterManagerRefusedStart : public EncounterManagerTest, public testing::WithParamInterface<FailedStartCase>
{
};

// The same failed starts, for a starter that gave a refusal path: it hears why, once, in place of an end as if the
// encounter had run; the map still hears the end on the channel, and the encounter is forgotten.
TEST_P(EncounterManagerRefusedStart, TellsTheStarterWhyInPlaceOfAnEnd)
{
    const auto& c = GetParam();
    std::vector<EvtEncounterResolved> ends;
    auto listening = Ruvadi::Core::StaticCh<EvtEncounterResolved>::Subscribe([&](const EvtEncounterResolved& evt)
                                                                             { ends.push_back(evt); });
    c.Before(*this, Rpc, *Visuals);
    Manager.StartEncounter(
        c.EncounterId, State::EncounterSourceWrapper(SpawnSource(), 0),
        [this](const EvtEncounterResolved&) { Calls.push_back("complete"); },
        [this](const std::string& why) { Calls.push_back("refused: " + why); }, false, {});
    if (!Selects.empty())
        Confirm();
    if (c.Answer)
        c.Answer(Rpc);

    EXPECT_EQ(Calls, std::vector<std::string>{std::string("refused: ") + c.LogLine});
    EXPECT_EQ(ends.size(), 1U);
    EXPECT_EQ(Manager.ActiveEncounterId(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, EncounterManagerRefusedStart, testing::ValuesIn(FailedStarts()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EncounterManagerTest, AFailedStartOfTheQueueLetsTheQueueGoOn)
{
    Start("instant", {}, true);
    Rpc.Reply(StartReply(Protos::StatusCode::ERR));
    EXPECT_EQ(Calls, (std::vector<std::string>{"complete instant", "finished instant"}));
}

TEST_F(EncounterManagerTest, ARefusedRecordIsNeverSent)
{
    Visuals->Record = Protos::Gmt::Combat::CombatCoreDataProto{};
    Start("instant");
    EXPECT_TRUE(Rpc.Calls.empty());
}

TEST_F(EncounterManagerTest, LateAnswersOfAReplacedEncounterDoNothing)
{
    Start("fight");
    const auto firstSelect = Selects.back();
    Confirm();
    // The player leaves and starts another fight before the first reply comes.
    Visuals->ExitCharacterSelect();
    Start("fight2");
    Rpc.Calls.front().Reader(StartReply(Protos::StatusCode::SUCCESS).ToByteArray());
    EXPECT_TRUE(Visuals->StartedFights.empty());
    firstSelect.OnCharactersSelected();
    EXPECT_EQ(Rpc.Calls.size(), 1U);
    EXPECT_EQ(Manager.ActiveEncounterId(), "fight2");
}

// --- The end of an encounter

TEST_F(EncounterManagerTest, AResolutionCallsTheStarterThenTheQueueThenForgetsTheEncounter)
{
    bool activeDuringCallback = false;
    Manager.HandleEncounter(
        "incident", {},
        [&](const EvtEncounterResolved& evt)
        {
            Calls.push_back(std::string("complete ") + Protocol::EnumNameOrNumber(evt.EncounterType));
            activeDuringCallback = Manager.ActiveEncounter() != nullptr;
        },
        true, [&] { Calls.push_back("finished"); });
    EvtEncounterResolved resolved;
    resolved.EncounterType = Kind::RefIncIncident;
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send(resolved);

    EXPECT_EQ(Calls, (std::vector<std::string>{"complete RefIncIncident", "finished"}));
    EXPECT_TRUE(activeDuringCallback);
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
    EXPECT_EQ(Road.Lines.back(), "incident resolved");
    // Nothing is left listening.
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send(resolved);
    EXPECT_EQ(Calls.size(), 2U);
}

TEST_F(EncounterManagerTest, TheFinishCallbackRunsOnlyForQueueEncounters)
{
    Start("incident", {}, false);
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    EXPECT_EQ(Calls, std::vector<std::string>{"complete incident"});
}

TEST_F(EncounterManagerTest, AReplacedEncountersCallbackIsNeverCalled)
{
    Start("incident");
    Start("away");
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    EXPECT_EQ(Calls, std::vector<std::string>{"complete away"});
}

TEST_F(EncounterManagerTest, ACallbackThatStartsTheNextEncounterKeepsIt)
{
    Manager.HandleEncounter("incident", {}, [&](const EvtEncounterResolved&) { Start("away"); }, false, {});
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    EXPECT_EQ(Manager.ActiveEncounterId(), "away");
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    EXPECT_EQ(Calls, std::vector<std::string>{"complete away"});
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
}

TEST_F(EncounterManagerTest, LeavingTheCharacterSelectClearsTheEncounter)
{
    Start("fight");
    Visuals->ExitCharacterSelect();
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
    EXPECT_EQ(Manager.EncounterSource(), nullptr);
    Start("fight");
    EXPECT_EQ(Manager.ActiveEncounterId(), "fight");
}

TEST_F(EncounterManagerTest, ShutdownForgetsEverythingAndStopsListening)
{
    Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    Start("incident", {}, true);
    Manager.BeforeShutdown();
    EXPECT_EQ(Manager.Shutdown(0), Ruvadi::Core::RepeatCall::Done);
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
    EXPECT_FALSE(Manager.IsRunningPlayerExperienceQueue());
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send({});
    Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    EXPECT_TRUE(Calls.empty());
    EXPECT_FALSE(Manager.IsRunningPlayerExperienceQueue());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
