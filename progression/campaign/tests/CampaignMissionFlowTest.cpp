// The campaign mission flow: each node kind's life with success, a refused status and a transport failure, the
// order of its triggers, the intro cinematic and its activation, the task claim, the reward-collected gate and the
// matching of trigger cinematics. Played through the campaign manager, which owns the flow.

#include "progression/campaign/CampaignMissionFlow.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignMissionRoadObserver.h"
#include "progression/campaign/tests/CampaignWorld.h"
#include "progression/tests/ProgressionTestKit.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/rules/ITriggerListener.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/tests/SceneLoadingUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Campaign
{
namespace
{

namespace Common = Protos::Common;
namespace Rpc = Protos::Rpc;
using Testing::CampaignTemplate;
using Testing::ChaptersTemplate;
using Testing::MissionShape;
using Testing::MissionTemplate;
using TriggerKind = Common::TriggerProto::TriggerTypeOneofCase;
using Testing::NodeKind;

// The triggers fired on the bus, in order, as short names.
class RecordingTriggers final : public State::Rules::ITriggerListener
{
public:
    // Tests compare the whole list where order or absence matters and look at back() where the
    // latest trigger is enough, so each trigger must add exactly one entry.
    std::vector<std::string> Fired;

    // Turns a trigger into one readable line. SetUp registers this listener for the cinematic and
    // campaign kinds alone, so whatever is not a cinematic trigger can be read as a campaign
    // trigger below.
    void TriggerAction(const Common::TriggerProto& trigger) override
    {
        if (trigger.TriggerTypeCase() == TriggerKind::CinematicTrigger)
        {
            // The cutscene id is part of the line so that a node's own cutscene and a mission's
            // intro stay apart, as in "cinematic end cine_Intro" against "cinematic end
            // cine_Open".
            std::string line = "cinematic end ";
            line += trigger.CinematicTrigger().OnCinematicComplete().U3DRefCineId;
            Fired.push_back(std::move(line));
            return;
        }
        const auto& campaign = trigger.CampaignTrigger();
        using Case = Common::CampaignTrigger::CampaignTriggerTypeOneofCase;
        // Each node kind has its own enum inside the oneof, so the case has to be chosen before
        // the value can be named.
        switch (campaign.CampaignTriggerTypeCase())
        {
        case Case::CinematicNodeTrigger:
            Fired.push_back(Protocol::EnumNameOrNumber(campaign.CinematicNodeTrigger()));
            break;
        case Case::EncounterNodeTrigger:
            Fired.push_back(Protocol::EnumNameOrNumber(campaign.EncounterNodeTrigger()));
            break;
        case Case::RewardNodeTrigger:
            Fired.push_back(Protocol::EnumNameOrNumber(campaign.RewardNodeTrigger()));
            break;
        case Case::TaskNodeTrigger:
            Fired.push_back(Protocol::EnumNameOrNumber(campaign.TaskNodeTrigger()));
            break;
        default:
            // A campaign trigger with no known case still leaves an entry, so it breaks an exact
            // list comparison instead of passing unseen.
            Fired.push_back("empty campaign trigger");
            break;
        }
    }
};

// Writes replies and rewards into one list, which lets a test check their order relative to each
// other as well as their content.
class RecordingMissionRoad final : public ICampaignMissionRoadObserver
{
public:
    std::vector<std::string> Lines;

    void OnMissionReply(const CampaignReference&, std::string_view kind, std::string_view method,
                        std::string_view statusOrMessage, bool failed) override
    {
        // A refused or lost reply differs by the suffix: a success reads "Cinematic
        // RESOLVE_CAMPAIGN_MISSION -> SUCCESS", a failure ends in " (failed)".
        Lines.push_back(std::string(kind) + " " + std::string(method) + " -> " + std::string(statusOrMessage) +
                        (failed ? " (failed)" : ""));
    }
    void OnMissionRewards(const CampaignReference&, const std::vector<Rpc::RewardBoxResultsProto>& rewards) override
    {
        // Each box brings its own leading space and the closing bracket brings another, so one box
        // gives "rewards [ StoryIntro ]" and an empty list gives "rewards [ ]".
        std::string boxes;
        for (const auto& box : rewards)
            boxes += " " + box.RefRbRewardBox;
        Lines.push_back("rewards [" + boxes + " ]");
    }
};

// Puts test doubles in place of the trigger manager, the RPC layer, the UI and the encounter
// manager, then plays nodes of one small campaign. Replies are held until a test sends them, so
// the state between a request and its answer can be checked.
class CampaignMissionFlowTest : public Testing::CampaignWorld
{
protected:
    // The trigger, UI and encounter doubles are already swapped in by their member initialisers
    // when this runs. The RPC double is the exception: it is swapped in here, after the base
    // set-up.
    void SetUp() override
    {
        m_triggers.RegisterTriggerAction(TriggerKind::CampaignTrigger, m_fired);
        m_triggers.RegisterTriggerAction(TriggerKind::CinematicTrigger, m_fired);
        CampaignWorld::SetUp();
        m_rpcSwap = Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
        CampaignMissionRoad::SetObserver(&m_road);
        // Keeps the number of rewards per event, so {1} means one event carrying one reward and an
        // empty list means no event at all. The subscription captures the fixture and is therefore
        // held in a member of it.
        m_events.Move(Ruvadi::Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
            [this](const UI::Framework::EvtCacheSimpleReward& e) { m_cachedRewards.push_back(e.Rewards.size()); }));
        // One chapter holds the three playable nodes, and their order gives the indices the tests
        // use: 0 is the cinematic node, 1 the encounter, 2 the task. Each has a single difficulty,
        // so 0 is its valid difficulty index. The first node's IntroCinematic, cine_Open, is a
        // different cutscene from the cine_Intro it plays as a node.
        SetTemplates({CampaignTemplate("CA_Story", "Story"),
                      ChaptersTemplate("Story", {{{"Intro", "Fight", "Errand"}}}),
                      MissionTemplate({.Id = "Intro",
                                       .Kind = NodeKind::Cinematic,
                                       .Parents = {},
                                       .Difficulties = 1,
                                       .Requirement = {},
                                       .EncounterId = {},
                                       .IntroCinematic = "cine_Open"}),
                      MissionTemplate({.Id = "Fight",
                                       .Kind = NodeKind::Encounter,
                                       .Parents = {{"Intro", true}},
                                       .Difficulties = 1,
                                       .Requirement = {},
                                       .EncounterId = "street",
                                       .IntroCinematic = {}}),
                      MissionTemplate({.Id = "Errand",
                                       .Kind = NodeKind::Task,
                                       .Parents = {{"Intro", true}},
                                       .Difficulties = 1,
                                       .Requirement = {},
                                       .EncounterId = {},
                                       .IntroCinematic = {}}),
                      MissionTemplate({.Id = "Kindless",
                                       .Kind = NodeKind::None,
                                       .Parents = {},
                                       .Difficulties = 1,
                                       .Requirement = {},
                                       .EncounterId = {},
                                       .IntroCinematic = {}})});
    }
    // The observer is registered through a static call with the address of a fixture member, so it
    // has to be cleared before that member is destroyed.
    void TearDown() override { CampaignMissionRoad::SetObserver(nullptr); }

    // Starts the node at (Story, 0, mission, difficulty) as the experience queue does.
    void Start(int mission, int difficulty = 0, bool fromQueue = true)
    {
        // The two callbacks count instead of setting flags, so an action that ran twice shows up
        // as 2. With fromQueue false they are still supplied, which lets a test prove that they
        // are not run.
        Ruvadi::Core::StaticCh<EvtCampaignMissionStart>::Send(EvtCampaignMissionStart{
            .CampaignId = "Story",
            .ChapterIdx = 0,
            .MissionIdx = mission,
            .DifficultyIdx = difficulty,
            .AutoPlay = false,
            .IsPlayerExperienceQueue = fromQueue,
            .OnCampaignMissionComplete = [this] { ++m_completed; },
            .OnCampaignMissionFailed = [this] { ++m_failed; },
        });
    }
    // The request argument is the position among the requests sent so far, starting at 0. Without
    // withRewards the Rewards field stays unset, which is a different case from a refused status
    // and is tested apart from it.
    void ReplyComplete(std::size_t request, Protos::StatusCode status, bool withRewards)
    {
        Rpc::CompleteCampaignMissionNodeResponseProto reply;
        reply.ErrorStatus = status;
        if (withRewards)
            reply.Rewards.Mutable().RefRbRewardBox = "StoryIntro";
        m_rpc.Reply(request, reply);
    }
    // Answers the activation request that follows an intro cinematic; it carries a status and no
    // rewards.
    void ReplyActivate(std::size_t request, Protos::StatusCode status)
    {
        Rpc::ActivateCampaignMissionNodeResponseProto reply;
        reply.ErrorStatus = status;
        m_rpc.Reply(request, reply);
    }
    // Asks the manager afresh on each call, so a test sees the state as it is after the latest
    // reply or event.
    [[nodiscard]] const ActiveCampaignData& Active() const { return Campaigns->GetActiveCampaignData(); }

    ::Ruvadi::Core::Testing::LogCapture m_capture;
    // Declared before the swap that refers to it. Members are destroyed in reverse order, so the
    // swap handle goes first, while the manager is still alive; the UI and encounter doubles below
    // follow the same order.
    State::Rules::TriggerManager m_triggers;
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    RecordingTriggers m_fired;
    Progression::Testing::DeferredRpc m_rpc;
    // Stays empty until SetUp assigns it, unlike the other swap handles, which are filled where
    // they are declared.
    Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap;
    UI::Framework::Testing::SceneLoadingUI m_ui;
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(m_ui);
    Progression::Testing::RecordingEncounters m_encounters;
    Ruvadi::Core::Singleton<Combat::Presentation::IEncounterManager>::Restore m_encountersSwap =
        Ruvadi::Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(m_encounters);
    RecordingMissionRoad m_road;
    std::vector<std::size_t> m_cachedRewards;
    Ruvadi::Core::ChList m_events;
    // Counts runs of the completion action passed by Start; m_failed counts the failure action,
    // and some task tests also pass it to their claim.
    int m_completed = 0;
    int m_failed = 0;
};

// --- Cinematic nodes

TEST_F(CampaignMissionFlowTest, ACinematicNodeReportsItselfAfterPlaybackAndTheCutsceneEndFiresBeforeTheReply)
{
    // Playback finishes within this call: the request that follows the cutscene can be read on the
    // next line without any further step.
    Start(0);
    const auto request = m_rpc.Request<Rpc::CompleteCampaignMissionNodeRequestProto>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CampaignId, "Story");
    EXPECT_EQ(request->MissionIdx, 0);
    // The exact list shows that the completed trigger has not fired yet. It waits for the server's
    // answer, as does the completion action.
    EXPECT_EQ(m_fired.Fired,
              (std::vector<std::string>{"TRIGGER_CAMPAIGN_CINEMATIC_NODE_BEGIN", "cinematic end cine_Intro"}));
    EXPECT_EQ(m_completed, 0);

    // The success with rewards sets off the rest in one go: completion action, completed trigger,
    // reward event, map screen and active campaign data.
    ReplyComplete(0, Protos::StatusCode::SUCCESS, true);
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_failed, 0);
    EXPECT_EQ(m_fired.Fired.back(), "TRIGGER_CAMPAIGN_CINEMATIC_NODE_COMPLETED");
    EXPECT_EQ(m_cachedRewards, (std::vector<std::size_t>{1}));
    // The map returns with the quest tracker's missions tab, as the queue's own push.
    ASSERT_EQ(m_ui.Pushed.size(), 1u);
    EXPECT_EQ(m_ui.Pushed[0]->ScreenId(), "map");
    EXPECT_FALSE(m_ui.Pushed[0]->AddToHistory());
    EXPECT_TRUE(m_ui.Pushed[0]->IsPlayerExperienceQueue());
    EXPECT_EQ(m_ui.Pushed[0]->ContextualData().count("questtracker"), 1u);
    EXPECT_EQ(Active().CampaignId, "Story");
    // The reply is reported before its rewards, and the list would fail if the two were swapped.
    EXPECT_EQ(m_road.Lines,
              (std::vector<std::string>{"Cinematic RESOLVE_CAMPAIGN_MISSION -> SUCCESS", "rewards [ StoryIntro ]"}));

    // The rewards collected on the map end the node's life with its reward-collected trigger.
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(m_fired.Fired.back(), "TRIGGER_CAMPAIGN_CINEMATIC_NODE_REWARD_COLLECTED");
    // The gate opens once per node. Taking the count after the first event lets the second one
    // prove that nothing is added, which back() alone could not show, since a repeated trigger
    // would look the same.
    const auto fired = m_fired.Fired.size();
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({}); // rewards of another source
    EXPECT_EQ(m_fired.Fired.size(), fired);
}

// A success without rewards still ends the node for its caller, but the completed trigger, the
// reward event and the reward-collected trigger all depend on rewards being there.
TEST_F(CampaignMissionFlowTest, ACinematicNodeWithoutRewardsReturnsAndCompletesButFiresNoCompletedTrigger)
{
    Start(0);
    ReplyComplete(0, Protos::StatusCode::SUCCESS, false);
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_ui.Pushed.size(), 1u);
    // The cutscene's end is still the latest entry, so neither the completed trigger nor, after
    // the event below, the reward-collected trigger has fired.
    EXPECT_EQ(m_fired.Fired.back(), "cinematic end cine_Intro");
    EXPECT_TRUE(m_cachedRewards.empty());
    EXPECT_EQ(m_road.Lines, (std::vector<std::string>{"Cinematic RESOLVE_CAMPAIGN_MISSION -> SUCCESS", "rewards [ ]"}));
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(m_fired.Fired.back(), "cinematic end cine_Intro");
}

// One way for the completion request to fail. The name becomes part of the test's name, so it must
// be unique and made of characters googletest accepts there.
struct FailedReplyCase
{
    const char* Name;
    // True makes the call itself fail; false delivers an answer with an error status.
    bool Transport;
    // Text that must be found in exactly one captured log entry; it ends in the status name or in
    // the transport's message.
    const char* Line;
};

class FailedCinematicReply : public CampaignMissionFlowTest, public testing::WithParamInterface<FailedReplyCase>
{
};

// Both kinds of failure have to end alike: the failure action once, the completion action not at
// all, and one screen pushed so that the player is not left in the cutscene.
TEST_P(FailedCinematicReply, TellsTheCallerReturnsToTheMapAndChangesNoClientState)
{
    Start(0);
    if (GetParam().Transport)
        m_rpc.Fail(0, "down");
    else
        ReplyComplete(0, Protos::StatusCode::ERR, true);
    // The refused reply was built with rewards on purpose, so the checks below show that the
    // status decides and not the presence of a reward box.
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_ui.Pushed.size(), 1u);
    // For a cinematic node the active campaign data is still empty after a failed answer, while a
    // successful one fills it. A task node differs: its data is set as soon as it starts.
    EXPECT_EQ(Active().CampaignId, "");
    EXPECT_EQ(m_capture.Containing(GetParam().Line).size(), 1u);
    EXPECT_EQ(m_fired.Fired.back(), "cinematic end cine_Intro");
    // Seven characters is the length of "rewards", the word with which the observer's reward lines
    // begin; reply lines begin with the node kind.
    for (const auto& line : m_road.Lines)
        EXPECT_NE(line.substr(0, 7), "rewards") << "a refused or lost answer grants nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedCinematicReply,
    testing::Values(FailedReplyCase{"RefusedStatus", false, "CompleteCampaignMissionNodeRequestProto failed ERR"},
                    FailedReplyCase{"TransportFailure", true, "CompleteCampaignMissionNodeRequestProto failed down"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Encounter nodes

TEST_F(CampaignMissionFlowTest, AnEncounterNodeHandsItsCampaignSourceToTheEncounterManagerAndEndsOnItsResolution)
{
    // Starting the node hands everything to the encounter manager at once. The double records the
    // call, and the test then plays the manager's part by invoking the stored callbacks itself.
    Start(1);
    ASSERT_EQ(m_encounters.Starts.size(), 1u);
    // A reference into the recorded list, valid for the whole test because no second encounter is
    // started that could make the vector reallocate.
    const auto& started = m_encounters.Starts[0];
    EXPECT_EQ(started.Id, "street");
    EXPECT_TRUE(started.IsPlayerExperienceQueue);
    // The case is asserted before the campaign fields are read, since they mean something only
    // while the source holds that case.
    ASSERT_EQ(started.Source.SourceTypeCase(), Common::EncounterSource::SourceTypeOneofCase::Campaign);
    EXPECT_EQ(started.Source.Campaign().CampaignId, "Story");
    EXPECT_EQ(started.Source.Campaign().MissionIdx, 1);
    EXPECT_EQ(started.Source.Campaign().CrLevel, 0);
    EXPECT_EQ(started.Source.Campaign().Rarity, Protos::Gmt::RarityType::NoRarity);
    EXPECT_EQ(m_fired.Fired, (std::vector<std::string>{"TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN"}));
    EXPECT_TRUE(m_rpc.Requests.empty()); // the encounter's own requests record it

    // Another encounter's end (not a campaign source) is not this node's.
    Combat::Presentation::EvtEncounterResolved other;
    other.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    // Selecting the spawn case gives a source of another kind. The encounter type is the same as
    // in the real resolution below, so the source alone must make the flow ignore this one.
    other.EncounterSource.emplace().MutableSpawn();
    started.OnComplete(other);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_fired.Fired.size(), 1u);

    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    // The flow recognises its own encounter by the source it handed out, so the resolution returns
    // that same source.
    resolved.EncounterSource = started.Source;
    auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
    reward->Success = Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE; // handled like any other resolution
    // One empty entry is enough: it yields the reward count of 1 checked below and opens the
    // reward-collected gate.
    reward->Rewards.emplace_back();
    resolved.EncounterReward = reward;
    started.OnComplete(resolved);
    EXPECT_EQ(m_fired.Fired.back(), "TRIGGER_CAMPAIGN_ENCOUNTER_NODE_COMPLETED");
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_ui.Pushed.size(), 1u);
    EXPECT_EQ(m_cachedRewards, (std::vector<std::size_t>{1}));
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(m_fired.Fired.back(), "TRIGGER_CAMPAIGN_ENCOUNTER_NODE_REWARD_COLLECTED");
    EXPECT_FALSE(Active().TriggerData.has_value()); // the node's trigger cinematics answer no longer
}

// The completion action belongs to the experience queue. A node started from elsewhere resolves
// and returns to the map as usual, but the action stays untouched even though it was supplied.
TEST_F(CampaignMissionFlowTest, ANodeNotFromTheQueueNeverRunsTheQueuesAction)
{
    Start(1, 0, false);
    ASSERT_EQ(m_encounters.Starts.size(), 1u);
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    resolved.EncounterSource = m_encounters.Starts[0].Source;
    m_encounters.Starts[0].OnComplete(resolved);
    EXPECT_EQ(m_completed, 0);
    // Uses at(0), so a missing push fails the test through an exception instead of reading past
    // the end of the list.
    EXPECT_FALSE(m_ui.Pushed.at(0)->IsPlayerExperienceQueue());
}

// A resolution can carry the right source and still mean that no fight took place. StartFailed
// must win over the source match, or the queue would count an unplayed node as done.
TEST_F(CampaignMissionFlowTest, AnEncounterWhoseFightNeverStartedFailsTheNodeAndCompletesNothing)
{
    Start(1);
    ASSERT_EQ(m_encounters.Starts.size(), 1u);
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    resolved.EncounterSource = m_encounters.Starts[0].Source;
    resolved.StartFailed = true;
    m_encounters.Starts[0].OnComplete(resolved);
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(m_completed, 0);
    // The begin trigger fires before the manager reports back, so it remains in the list; what
    // must be absent is the completed trigger.
    EXPECT_EQ(m_fired.Fired, (std::vector<std::string>{"TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN"}));
    EXPECT_EQ(m_ui.Pushed.size(), 1u) << "back to the map";
    EXPECT_TRUE(m_cachedRewards.empty());
}

TEST_F(CampaignMissionFlowTest, AnEncounterStartTheManagerRefusesFailsTheNode)
{
    Start(1);
    ASSERT_EQ(m_encounters.Starts.size(), 1u);
    // Asserted before the call because invoking an empty callback would end the test with an
    // exception instead of a clear message.
    ASSERT_TRUE(m_encounters.Starts[0].OnRefused) << "the flow gives the manager a refusal path";
    m_encounters.Starts[0].OnRefused("queue holds it back");
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_ui.Pushed.size(), 1u) << "back to the map";
    // A late end of the refused fight changes nothing more.
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    resolved.EncounterSource = m_encounters.Starts[0].Source;
    // The source matches and StartFailed is not set, so without the earlier refusal this would
    // complete the node. The node has to remember that it is over, or the caller would hear both a
    // failure and a success.
    m_encounters.Starts[0].OnComplete(resolved);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_failed, 1);
}

// A start that cannot lead to play. The two cases fail at different depths, which is why the
// return to the map is part of the expectation.
struct UnplayableCase
{
    const char* Name;
    int Mission;
    int Difficulty;
    bool ReturnsToMap;
};

class UnplayableNode : public CampaignMissionFlowTest, public testing::WithParamInterface<UnplayableCase>
{
};

// The failure must be reported within the start call itself, with no encounter begun and no
// request sent, since no later answer would arrive to report it.
TEST_P(UnplayableNode, TellsItsCallerOfTheFailure)
{
    Start(GetParam().Mission, GetParam().Difficulty);
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_ui.Pushed.size(), GetParam().ReturnsToMap ? 1u : 0u);
    EXPECT_TRUE(m_encounters.Starts.empty());
    EXPECT_TRUE(m_rpc.Requests.empty());
}

// Mission 7 lies outside the chapter's indices 0 to 2, so no node is found and no screen is
// pushed. Mission 1 exists but has one difficulty, so index 1 finds no encounter, and that node
// does return to the map.
INSTANTIATE_TEST_SUITE_P(Cases, UnplayableNode,
                         testing::Values(UnplayableCase{"NoTemplateAtTheIndices", 7, 0, false},
                                         UnplayableCase{"NoEncounterAtTheDifficulty", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Task nodes and the reward-collected gate

TEST_F(CampaignMissionFlowTest, ATaskNodeStartsNothingAndItsClaimHandsOnTheRewardsAndCompletesTheQueuesNode)
{
    // Starting a task node makes it the active mission and sends nothing; the request comes with
    // the claim.
    Start(2);
    EXPECT_TRUE(m_rpc.Requests.empty());
    EXPECT_EQ(Active().MissionIdx, 2);
    std::vector<std::size_t> claimed;
    // The claim has its own callbacks, separate from those given at the start. One successful
    // reply therefore has two effects: the claim receives its rewards, and the completion action
    // passed to Start runs.
    Campaigns->ResolveTaskNode(
        "Story", 0, 2, 0,
        [&](const std::vector<Rpc::RewardBoxResultsProto>& rewards) { claimed.push_back(rewards.size()); },
        [this] { ++m_failed; });
    ReplyComplete(0, Protos::StatusCode::SUCCESS, true);
    EXPECT_EQ(claimed, (std::vector<std::size_t>{1}));
    EXPECT_EQ(m_completed, 1);
    // Rewards collected outside the map are ignored without using up the gate, so the same event
    // fires the trigger once the feature is the map again.
    m_ui.Feature = State::FeatureState::Combat;
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({}); // off the map: nothing
    EXPECT_TRUE(m_fired.Fired.empty());
    m_ui.Feature = State::FeatureState::Map;
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(m_fired.Fired, (std::vector<std::string>{"TRIGGER_CAMPAIGN_TASK_NODE_REWARD_COLLECTED"}));
}

// No node is started first, so the single failure counted here can come from nothing but the
// claim's own callback.
TEST_F(CampaignMissionFlowTest, ARefusedClaimRunsTheFailureAction)
{
    bool succeeded = false;
    Campaigns->ResolveTaskNode(
        "Story", 0, 2, 0, [&](const auto&) { succeeded = true; }, [this] { ++m_failed; });
    ReplyComplete(0, Protos::StatusCode::ERR, false);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(m_failed, 1);
}

// The gate opens when a claim is answered with rewards, not when the node starts. Otherwise
// rewards collected from another source would fire the trigger of a task that is still unclaimed.
TEST_F(CampaignMissionFlowTest, RewardsCollectedWithoutANodeOfTheirOwnFireNothing)
{
    Start(2); // a node started, never claimed
    Ruvadi::Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_TRUE(m_fired.Fired.empty());
}

// --- The intro cinematic

TEST_F(CampaignMissionFlowTest, TheFirstViewingOfTheIntroActivatesTheMissionAfterPlayback)
{
    // Local counters, since the intro takes its own callbacks and does not use those of a started
    // node. They are captured by reference, so the reply has to be sent before the test returns.
    int succeeded = 0;
    int failed = 0;
    const auto* intro = Campaigns->GetCampaignMissionData("Story", 0, 0);
    ASSERT_NE(intro, nullptr);
    Campaigns->WatchMissionIntroCinematic(
        "Story", 0, 0, 0, *intro, [&] { ++succeeded; }, [&] { ++failed; }, true, true);
    const auto request = m_rpc.Request<Rpc::ActivateCampaignMissionNodeRequestProto>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CampaignId, "Story");
    // The mission's IntroCinematic is played, not the node's own cutscene, and no node trigger
    // accompanies it.
    EXPECT_EQ(m_fired.Fired, (std::vector<std::string>{"cinematic end cine_Open"}));
    EXPECT_EQ(m_ui.Pushed.size(), 1u);
    // The screen has already been pushed while success still waits for the activation reply.
    EXPECT_EQ(succeeded, 0);
    ReplyActivate(0, Protos::StatusCode::SUCCESS);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m_road.Lines, (std::vector<std::string>{"intro ACTIVATE_CAMPAIGN_MISSION -> SUCCESS"}));
}

// First a viewing whose activation is refused, then one with both trailing flags false, run in the
// same test so that the request count covers the two together.
TEST_F(CampaignMissionFlowTest, ARefusedActivationRunsTheFailureActionAndAReplayRequestsNothing)
{
    int succeeded = 0;
    int failed = 0;
    const auto* intro = Campaigns->GetCampaignMissionData("Story", 0, 0);
    ASSERT_NE(intro, nullptr);
    Campaigns->WatchMissionIntroCinematic(
        "Story", 0, 0, 0, *intro, [&] { ++succeeded; }, [&] { ++failed; }, true, true);
    ReplyActivate(0, Protos::StatusCode::ERR);
    EXPECT_EQ(failed, 1);
    Campaigns->WatchMissionIntroCinematic(
        "Story", 0, 0, 0, *intro, [&] { ++succeeded; }, [&] { ++failed; }, false, false);
    // The list keeps answered requests, so a size of 1 is the first viewing's request and shows
    // that the second sent none. The unchanged counters show that it ran neither callback.
    EXPECT_EQ(m_rpc.Requests.size(), 1u);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
}

// The encounter node's template has an empty IntroCinematic. The failure action runs inside the
// call, and no activation is requested for a cutscene that could not be shown.
TEST_F(CampaignMissionFlowTest, AnIntroWithoutCutsceneFailsAtOnce)
{
    int failed = 0;
    const auto* fight = Campaigns->GetCampaignMissionData("Story", 0, 1);
    ASSERT_NE(fight, nullptr);
    Campaigns->WatchMissionIntroCinematic(
        "Story", 0, 1, 0, *fight, {}, [&] { ++failed; }, true, true);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(m_rpc.Requests.empty());
}

// --- Rules

Common::TriggerProto ScreenOpen(const char* screen)
{
    Common::TriggerProto trigger;
    // Writing through the mutable accessor also selects the oneof case, so the trigger's kind and
    // its field are set together.
    trigger.MutableScreenOpenTrigger().RefSciScreenInfoId = screen;
    return trigger;
}

Common::TriggerProto RiftRescue(Common::TriggerSourceType source, Common::RiftRescueTrigger_RiftRescueTriggerType type)
{
    Common::TriggerProto trigger;
    // The first call selects the rift rescue case and the second goes on filling the same message,
    // so both fields hold in the finished trigger.
    trigger.MutableRiftRescueTrigger().RrSourceType = source;
    trigger.MutableRiftRescueTrigger().RrTriggerType = type;
    return trigger;
}

Common::TriggerProto Task(Common::TaskNodeTriggerType value)
{
    Common::TriggerProto trigger;
    trigger.MutableCampaignTrigger().SetTaskNodeTrigger(value);
    return trigger;
}

Common::TriggerProto Encounter(Common::EncounterNodeTriggerType value)
{
    Common::TriggerProto trigger;
    trigger.MutableCampaignTrigger().SetEncounterNodeTrigger(value);
    return trigger;
}

// A pair of triggers, the one a cinematic waits for and the one that arrived, with the expected
// verdict.
struct MatchCase
{
    const char* Name;
    Common::TriggerProto Awaited;
    Common::TriggerProto Fired;
    bool Matches;
};

// Needs no campaign world: the matching is a static function whose result is checked from its two
// arguments alone.
class TriggerCinematicMatch : public testing::TestWithParam<MatchCase>
{
};

TEST_P(TriggerCinematicMatch, MatchesByKindAndItsOwnFields)
{
    EXPECT_EQ(CampaignMissionFlow::TriggerCinematicMatches(GetParam().Awaited, GetParam().Fired), GetParam().Matches);
}

using RrType = Common::RiftRescueTrigger_RiftRescueTriggerType;
using Source = Common::TriggerSourceType;
// Several of the negative cases change one thing at a time: another screen id, another source with
// the same rescue type, another value within the encounter case. The remaining two cross kinds,
// where a task value must not match an encounter value, nor a screen trigger a campaign one,
// whatever the values inside are.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerCinematicMatch,
    testing::Values(
        MatchCase{"SameScreen", ScreenOpen("map"), ScreenOpen("map"), true},
        MatchCase{"OtherScreen", ScreenOpen("map"), ScreenOpen("hub"), false},
        MatchCase{"SameRiftRescue", RiftRescue(Source::TRIGGER_SOURCE_CAMPAIGN, RrType::TRIGGER_RIFT_RESCUE_SUCCESS),
                  RiftRescue(Source::TRIGGER_SOURCE_CAMPAIGN, RrType::TRIGGER_RIFT_RESCUE_SUCCESS), true},
        MatchCase{"RiftRescueOtherSource",
                  RiftRescue(Source::TRIGGER_SOURCE_CAMPAIGN, RrType::TRIGGER_RIFT_RESCUE_SUCCESS),
                  RiftRescue(Source::TRIGGER_SOURCE_SPAWN, RrType::TRIGGER_RIFT_RESCUE_SUCCESS), false},
        MatchCase{"SameTaskValue", Task(Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_SELECTED),
                  Task(Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_SELECTED), true},
        MatchCase{"EncounterCompletedIsNotBegin",
                  Encounter(Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_COMPLETED),
                  Encounter(Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN), false},
        MatchCase{"SameValueOtherCase", Task(Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_REWARD_COLLECTED),
                  Encounter(Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN), false},
        MatchCase{"ScreenOpenIsNotCampaign", ScreenOpen("map"),
                  Task(Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_SELECTED), false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A missing reference and a reference with no environment set give the same empty result, so a
// caller has one case to handle instead of two.
TEST(CampaignMissionFlowRules, TheEnvironmentLosesEveryScenePrefix)
{
    Protos::Gmt::CinematicExperience ref;
    EXPECT_EQ(CampaignMissionFlow::EnvironmentOf(nullptr), std::nullopt);
    EXPECT_EQ(CampaignMissionFlow::EnvironmentOf(&ref), std::nullopt);
    ref.U3DRefEnvironment = "scene_Street";
    EXPECT_EQ(CampaignMissionFlow::EnvironmentOf(&ref), "Street");
    // The prefix is removed wherever it occurs, not just at the front: "scene_" + "Old_" +
    // "scene_" + "Town" leaves "Old_Town". Stripping the leading one alone would give
    // "Old_scene_Town".
    ref.U3DRefEnvironment = "scene_Old_scene_Town";
    EXPECT_EQ(CampaignMissionFlow::EnvironmentOf(&ref), "Old_Town");
}

} // namespace
} // namespace Ruvadi::Progression::Campaign
