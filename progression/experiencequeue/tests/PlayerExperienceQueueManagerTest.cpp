// The player experience queue: which queue the first run and the triggers start, how steps follow one another
// (skips, trigger waits, the early step and the step that waits for all earlier ones), the resolve and the next
// queue, and every way a step or the resolve can fail without holding the queue for ever.

#include "progression/experiencequeue/PlayerExperienceQueueManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GuiRecorder.h"
#include "map/entities/MapInputState.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/IExperienceQueueRoadObserver.h"
#include "progression/api/TutorialEvents.h"
#include "progression/experiencequeue/PlayerExperienceQueueDbgPanel.h"
#include "progression/tests/ProgressionTestKit.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "standin/TableCampaignManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/tests/SceneLoadingUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::ExperienceQueue
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;
using Step = Gmt::PlayerExperienceStepProto;
using StepEvent = IExperienceQueueRoadObserver::StepEvent;
using ResolveRequest = Rpc::ResolvePlayerExperienceQueueRequestProto;

// The setter for the tutorial reference also decides the step's kind, which the road prints as
// "RefTutoTutorial". Condition, start trigger and the two ordering flags stay at their defaults;
// tests that need them set them on the returned step before it goes into AddQueue.
Step TutorialStep(std::string id)
{
    Step step;
    step.SetRefTutoTutorial(std::move(id));
    return step;
}

// Asking for the mutable prompt is what gives the step its kind. A prompt of type NONE is
// therefore still a GenericPrompt step and fails with a different message than a bare Step(),
// whose kind is None.
Step PromptStep(Gmt::PlayerExperienceStepProto_GenericPromptProto_PromptType type)
{
    Step step;
    step.MutableGenericPrompt().PromptType = type;
    return step;
}

// The type is an enum parameter rather than a fixed set of helpers, so a case can pass a value
// cast from a number that the enum does not name, such as 42.
Step ScreenStep(std::string screenId, Gmt::ScreenTransitionProto_PopupType type)
{
    Step step;
    step.MutableScreenTransition().RefSciScreenId = std::move(screenId);
    step.MutableScreenTransition().PopupType = type;
    return step;
}

// Builds a fresh trigger on each call. The waiting step and the trigger sent later are thus two
// separate objects with the same content, and the manager has to match them by content, not by
// identity.
Protos::Common::TriggerProto ScreenCloseTrigger(std::string screenId)
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableScreenCloseTrigger().RefSciScreenInfoId = std::move(screenId);
    return trigger;
}

// The road's lines as the app prints them, short.
class RecordingRoad final : public IExperienceQueueRoadObserver
{
public:
    // One list for the first run, the steps and the resolves, in the order they were reported, so
    // a single comparison also checks the order between these kinds.
    std::vector<std::string> Lines;

    // An empty name stands for a first run that found no queue and opened the map, and is written
    // as "map". For the name "Onboarding" the line is "first Onboarding".
    void OnFirstExperience(std::string_view queueName) override
    {
        std::string line = queueName.empty() ? "map" : "first ";
        if (!queueName.empty())
            line += queueName;
        Lines.push_back(std::move(line));
    }
    // Queue "Onboarding", index 0 and event Finished give "Onboarding 0 RefTutoTutorial finished".
    // An event that is neither Started nor Finished is written as "skipped", so a new event value
    // would need its own branch here. The views are copied into strings because the lines are read
    // after the call has returned.
    void OnStep(std::string_view queueName, int index, std::string_view caseName, StepEvent event) override
    {
        const char* what = event == StepEvent::Started    ? "started"
                           : event == StepEvent::Finished ? "finished"
                                                          : "skipped";
        Lines.push_back(std::string(queueName) + " " + std::to_string(index) + " " + std::string(caseName) + " " +
                        what);
    }
    // The second argument is the server's status when it answered, or a message. A good reply
    // gives "Onboarding resolved SUCCESS"; a failed one has " (failed)" at the end.
    void OnQueueResolved(std::string_view queueName, std::string_view statusOrMessage, bool failed) override
    {
        Lines.push_back(std::string(queueName) + " resolved " + std::string(statusOrMessage) +
                        (failed ? " (failed)" : ""));
    }
};

class PlayerExperienceQueueTest : public testing::Test
{
protected:
    PlayerExperienceQueueTest()
    {
        // The body runs after all members are constructed, so the road and the event log exist
        // before anything can report to them. The observer is kept as a plain pointer, which the
        // destructor takes back.
        ExperienceQueueRoad::SetObserver(&m_road);
        // Two names that are easy to mix up: m_events holds the subscriptions, m_events_ the words
        // they write. The log is declared first and so outlives the subscriptions that write to
        // it.
        m_events.Move(Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Subscribe(
            [this](const auto&) { m_events_.push_back("started"); }));
        m_events.Move(Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Subscribe(
            [this](const auto&) { m_events_.push_back("finished"); }));
    }
    ~PlayerExperienceQueueTest() override
    {
        // Has to happen in the destructor's body: afterwards m_road is destroyed, and a pointer
        // left in place would dangle for the next test. The map input channel is static as well
        // and would otherwise carry its content over.
        ExperienceQueueRoad::SetObserver(nullptr);
        Core::StaticCh<Map::Entities::MapInputState>::Clear();
    }

    // Stores the queue only; the manager sees it at the next Boot. The id is the template id with
    // its "PEQ_" prefix, while the manager reports the queue without it. The returned reference
    // points into a vector and may dangle after the next AddQueue, so it is used at once, as in
    // AddQueue(...).RefPeqNextExperience = "B".
    Gmt::PlayerExperienceQueueProto& AddQueue(const std::string& templateId, int priority, std::vector<Step> steps,
                                              std::string condition = "")
    {
        Gmt::PlayerExperienceQueueProto queue;
        queue.Priority = priority;
        queue.RefCondStartCondition = std::move(condition);
        queue.Steps = std::move(steps);
        m_queues.emplace_back(templateId, std::move(queue));
        return m_queues.back().second;
    }
    // The templates and the inventory arrive, the system comes up.
    void Boot()
    {
        // Rebuilt from all queues added so far, so a second Boot in the same test hands over the
        // old queues together with the new ones.
        std::vector<Gmt::RuvadiGMTProto> envelopes;
        for (const auto& [id, queue] : m_queues)
            envelopes.push_back(Testing::Envelope(id, queue, &Gmt::RuvadiGMTProto::SetPlayerExperienceQueue));
        m_gmt.SetTemplates(std::move(envelopes));
        // Both arrivals must be announced before Startup, which answers Again until it has seen
        // the two of them. The templates are in the store by then, so whoever reads them on this
        // event finds the new set.
        Core::StaticCh<State::EvtGmtReceived>::Send({});
        Core::StaticCh<State::EvtInventoryReceived>::Send({});
        ASSERT_EQ(m_manager->Startup(0), Core::RepeatCall::Done);
    }
    // The set-up has to come first: a first run before it logs an error and opens the map,
    // whatever queues were added.
    void FirstRun()
    {
        Boot();
        m_manager->FindAndRunFirstExperience();
    }
    // The step's tutorial completes (the n-th tutorial started).
    void CompleteTutorial(std::size_t n)
    {
        // The index counts tutorials started, not steps. If step 0 is a screen and step 1 a
        // tutorial, that tutorial is number 0. Entries stay in the list after completion, so the
        // same one can be completed twice on purpose. A failed ASSERT leaves this helper, not the
        // calling test.
        ASSERT_LT(n, m_tutorials.Starts.size());
        m_tutorials.Starts[n].OnComplete();
    }
    // The call itself succeeds here and the status travels inside the response, so ERR is a
    // refusal by the server. A call that breaks on the way is made with m_rpc.Fail instead.
    void ReplyResolve(std::size_t request, Protos::StatusCode status)
    {
        Rpc::ResolvePlayerExperienceQueueResponseProto reply;
        reply.ErrorStatus = status;
        m_rpc.Reply(request, reply);
    }
    // Ids in the order of their starts, finished ones included. A tutorial started twice appears
    // twice, which is how a restarted queue shows.
    [[nodiscard]] std::vector<std::string> TutorialIds() const
    {
        std::vector<std::string> ids;
        for (const auto& started : m_tutorials.Starts)
            ids.push_back(started.Id);
        return ids;
    }

    Core::Testing::LogCapture m_capture;
    Core::Testing::RecordingSystems m_systems;
    // The pattern for the swaps below: each Restore is declared after its replacement and is
    // therefore destroyed before it. Moving one above its replacement would leave the singleton
    // pointing at a destroyed object for a moment.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    State::Rules::GmtStore m_gmt;
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_gmt);
    // Grants are keyed by the queue's name without the template prefix: a grant of 1 for "A" marks
    // PEQ_A as finished.
    Testing::EntitlementInventory m_inventory;
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    State::Testing::NamedConditions m_conditions;
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(m_conditions);
    // Keeps requests until the test answers them by index, so the time between sending the resolve
    // and its reply can be checked.
    Testing::DeferredRpc m_rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    UI::Framework::Testing::SceneLoadingUI m_ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSwap =
        Core::Singleton<UI::Framework::IUIManager>::Temp(m_ui);
    Testing::RecordingTutorials m_tutorials;
    Core::Singleton<ITutorialManager>::Restore m_tutorialsSwap = Core::Singleton<ITutorialManager>::Temp(m_tutorials);
    Testing::RecordingEncounters m_encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore m_encountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(m_encounters);
    // The table has a single mission, M0 of the campaign Story. Steps that name another mission
    // take the path for missing campaign data.
    App::TableCampaignManager m_campaigns{{{"Story", "M0", 0, 0, 0, true, false, false}}};
    Core::Singleton<ICampaignManager>::Restore m_campaignsSwap = Core::Singleton<ICampaignManager>::Temp(m_campaigns);
    RecordingRoad m_road;
    std::vector<std::string> m_events_;
    Core::ChList m_events;
    std::vector<std::pair<std::string, Gmt::PlayerExperienceQueueProto>> m_queues;
    // Must stay the last member. Its constructor already registers with the system manager, so the
    // swaps above have to be in place, and being last it is also destroyed first, while everything
    // it may reach is still alive.
    std::unique_ptr<PlayerExperienceQueueManager> m_manager = std::make_unique<PlayerExperienceQueueManager>();
};

// --- The choice of the first run

TEST_F(PlayerExperienceQueueTest, RegistersItsSystemAfterItsDependenciesInOrder)
{
    // No Startup is called here: the registration comes from constructing the manager in the
    // fixture. The dependencies are compared as a list, so their order counts as well as their
    // names.
    ASSERT_EQ(m_systems.Systems.count(PlayerExperienceQueueManager::kSystemName), 1u);
    EXPECT_EQ(m_systems.Dependencies[PlayerExperienceQueueManager::kSystemName],
              (std::vector<std::string>{"gmt_manager", "ui_manager", "tutorial_manager", "encounter_manager",
                                        "campaign_manager", "telemetry_manager", "inventorydata_manager"}));
}

TEST_F(PlayerExperienceQueueTest, StaysDownUntilTheTemplatesAndTheInventoryHaveArrived)
{
    // Again asks to be called once more later, so this is the normal answer while data is on its
    // way, not an error. One of the two arrivals is not enough.
    EXPECT_EQ(m_manager->Startup(0), Core::RepeatCall::Again);
    Core::StaticCh<State::EvtGmtReceived>::Send({});
    EXPECT_EQ(m_manager->Startup(0), Core::RepeatCall::Again);
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    EXPECT_EQ(m_manager->Startup(0), Core::RepeatCall::Done);
}

TEST_F(PlayerExperienceQueueTest, WithoutQueueTemplatesTheFirstRunOpensTheMap)
{
    FirstRun();
    EXPECT_EQ(m_road.Lines, (std::vector<std::string>{"map"}));
    ASSERT_EQ(m_ui.Pushed.size(), 1u);
    EXPECT_EQ(m_ui.Pushed[0]->ScreenId(), "map");
    // Here the map is an ordinary screen: it goes into the history and is not marked as part of a
    // queue. A screen opened by a queue step has both flags the other way round.
    EXPECT_TRUE(m_ui.Pushed[0]->AddToHistory());
    EXPECT_FALSE(m_ui.Pushed[0]->IsPlayerExperienceQueue());
    EXPECT_FALSE(m_manager->IsRunningExperience());
    EXPECT_TRUE(m_events_.empty());
}

TEST_F(PlayerExperienceQueueTest, BeforeTheSetUpTheFirstRunSaysSoAndOpensTheMap)
{
    // There was no Boot, so neither templates nor inventory have arrived. The problem is logged
    // once and the map still opens, so the player gets a screen either way.
    m_manager->FindAndRunFirstExperience();
    EXPECT_EQ(m_capture.Containing("Player Experience Queue not set up in time to start game").size(), 1u);
    EXPECT_EQ(m_road.Lines, (std::vector<std::string>{"map"}));
    ASSERT_EQ(m_ui.Pushed.size(), 1u);
}

struct ChoiceCase
{
    // Also becomes the name of the test case, so it must be unique within the suite and made of
    // letters and digits.
    const char* Name;
    std::vector<std::pair<const char*, int>> Queues; // template id, priority
    // Keys are queue names without the template prefix. 0 leaves the queue a candidate, 1 marks it
    // as finished.
    std::vector<std::pair<const char*, int>> Entitlements;
    std::vector<const char*> Conditions; // per queue; "" holds
    const char* Chosen;                  // "" for none
};

class QueueChoice : public PlayerExperienceQueueTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(QueueChoice, TheFirstRunStartsTheReadyQueueOfTheHighestPriority)
{
    const auto& c = GetParam();
    // Conditions are matched to queues by position, and a list shorter than the queues leaves the
    // rest without a condition. The one tutorial is not completed, so the chosen queue is still
    // active when its id is read below.
    for (std::size_t i = 0; i < c.Queues.size(); ++i)
        AddQueue(c.Queues[i].first, c.Queues[i].second, {TutorialStep("T")},
                 i < c.Conditions.size() ? c.Conditions[i] : "");
    for (const auto& [id, value] : c.Entitlements)
        m_inventory.Grant(id, value);
    FirstRun();
    // An empty id means no queue is active, which lets a case that expects no choice use the same
    // comparison.
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, c.Chosen);
    std::string first = "first ";
    first += c.Chosen;
    EXPECT_EQ(m_road.Lines.at(0), std::string(c.Chosen).empty() ? std::string("map") : first);
}

// Finished and unready queues drop out first, then the highest priority wins, and on a tie the
// earlier one. With A at 9 but finished and B at 1, B is chosen. In the prefix case PEQ_PEQ_A
// becomes PEQ_A, whose entitlement is 1, so nothing is left; stripping the prefix twice would look
// for "A", miss the entitlement and start the queue.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueChoice,
    testing::Values(ChoiceCase{"EqualPrioritiesTheFirstListed", {{"PEQ_A", 5}, {"PEQ_B", 5}}, {}, {}, "A"},
                    ChoiceCase{"TheHigherPriorityLater", {{"PEQ_A", 5}, {"PEQ_B", 7}}, {}, {}, "B"},
                    ChoiceCase{"PriorityMinusOneNever", {{"PEQ_A", -1}}, {}, {}, ""},
                    ChoiceCase{"PriorityZeroCan", {{"PEQ_A", -1}, {"PEQ_B", 0}}, {}, {}, "B"},
                    ChoiceCase{"EntitlementValueZeroIsStillACandidate", {{"PEQ_A", 1}}, {{"A", 0}}, {}, "A"},
                    ChoiceCase{"EntitlementValueOneIsFinished", {{"PEQ_A", 9}, {"PEQ_B", 1}}, {{"A", 1}}, {}, "B"},
                    ChoiceCase{"AConditionThatFailsIsNotReady", {{"PEQ_A", 9}, {"PEQ_B", 1}}, {}, {"No", "Yes"}, "B"},
                    ChoiceCase{"AConditionWithoutTemplateIsNotReady", {{"PEQ_A", 9}}, {}, {"Missing"}, ""},
                    // Only the leading prefix goes: the queue's name and its entitlement key agree.
                    ChoiceCase{"PrefixOnlyAtTheFront", {{"PEQ_PEQ_A", 3}}, {{"PEQ_A", 1}}, {}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerExperienceQueueTest, AFinishedQueueIsLeftOutAtTheSetUp)
{
    AddQueue("PEQ_A", 1, {TutorialStep("T")});
    AddQueue("PEQ_B", 1, {TutorialStep("T")});
    m_inventory.Grant("A", 1);
    Boot();
    // The list is already filtered after Boot, before any first run. It holds full template ids,
    // unlike the active queue's Id.
    EXPECT_EQ(m_manager->CandidateIds(), (std::vector<std::string>{"PEQ_B"}));
}

// --- Steps

TEST_F(PlayerExperienceQueueTest, StepsRunOneAfterAnotherAndTheQueueIsResolvedWithTheServer)
{
    AddQueue("PEQ_Onboarding", 10, {TutorialStep("Welcome"), TutorialStep("Missions")});
    FirstRun();
    EXPECT_TRUE(m_manager->IsRunningExperience());
    EXPECT_EQ(m_events_, (std::vector<std::string>{"started"}));
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Welcome"}));
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, 0);
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Welcome", "Missions"}));
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, 1);
    // Finishing the first of two steps must not send the resolve; the request belongs to the
    // completion of the last one.
    EXPECT_TRUE(m_rpc.Requests.empty());
    CompleteTutorial(1);
    const auto request = m_rpc.Request<ResolveRequest>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->RefPeqPlayerExperienceQueue, "Onboarding");
    EXPECT_TRUE(m_manager->IsRunningExperience()); // until the server has answered
    ReplyResolve(0, Protos::StatusCode::SUCCESS);
    EXPECT_FALSE(m_manager->IsRunningExperience());
    EXPECT_EQ(m_events_, (std::vector<std::string>{"started", "finished"}));
    // Empty id and step -1 are the idle values, and 0 could not serve for the step because it is
    // the first step's index.
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "");
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, -1);
    EXPECT_EQ(m_road.Lines,
              (std::vector<std::string>{"first Onboarding", "Onboarding 0 RefTutoTutorial started",
                                        "Onboarding 0 RefTutoTutorial finished", "Onboarding 1 RefTutoTutorial started",
                                        "Onboarding 1 RefTutoTutorial finished", "Onboarding resolved SUCCESS"}));
}

// Three steps make a double count visible. If the second call counted, it would complete Two in
// the place of One, start Three and move the step index to 2.
TEST_F(PlayerExperienceQueueTest, ACompletionCalledTwiceCountsOnce)
{
    AddQueue("PEQ_A", 1, {TutorialStep("One"), TutorialStep("Two"), TutorialStep("Three")});
    FirstRun();
    CompleteTutorial(0);
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, 1);
}

// The condition "Yes" lets the first step run, "No" skips the second without starting its
// tutorial. As nothing follows the skipped step, the skip itself has to lead to the resolve, or no
// later completion would. The skip is the last road line because the resolve is reported with the
// reply, which is not given here.
TEST_F(PlayerExperienceQueueTest, ASkippedStepCountsAsCompletedAndTheLastSkipResolves)
{
    auto skipped = TutorialStep("Skipped");
    skipped.RefCondConditionalStart = "No";
    auto held = TutorialStep("Held");
    held.RefCondConditionalStart = "Yes";
    AddQueue("PEQ_A", 1, {held, skipped});
    FirstRun();
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Held"}));
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Held"}));
    EXPECT_TRUE(m_rpc.Request<ResolveRequest>(0));
    EXPECT_EQ(m_road.Lines.back(), "A 1 RefTutoTutorial skipped");
}

TEST_F(PlayerExperienceQueueTest, AStepWithAStartTriggerWaitsForAnEquivalentOneWithoutAskingItsConditionAgain)
{
    auto waiting = TutorialStep("AfterMap");
    waiting.StartTrigger = ScreenCloseTrigger("map");
    waiting.RefCondConditionalStart = "Yes";
    AddQueue("PEQ_A", 1, {waiting});
    FirstRun();
    EXPECT_TRUE(m_tutorials.Starts.empty());
    // Counted after the step has been reached and has begun to wait. The same number at the end
    // shows that the trigger starts the step without a further look at its condition.
    const int evaluations = m_conditions.Evaluations;
    Protos::Common::TriggerProto combat;
    // The call is made for its side effect: it selects the combat kind, and the message stays
    // empty. This trigger differs in kind, the "hub" one only in its screen, and neither may start
    // the step.
    combat.MutableCombatTrigger();
    m_manager->TriggerAction(combat);
    m_manager->TriggerAction(ScreenCloseTrigger("hub"));
    EXPECT_TRUE(m_tutorials.Starts.empty());
    m_manager->TriggerAction(ScreenCloseTrigger("map"));
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"AfterMap"}));
    EXPECT_EQ(m_conditions.Evaluations, evaluations);
}

// Steps A (early), B, C (waits for all earlier steps): C starts only once A and B have both completed.
class EarlyStep : public PlayerExperienceQueueTest, public testing::WithParamInterface<bool>
{
};

TEST_P(EarlyStep, TheStepWaitingForAllEarlierOnesStartsOnlyAfterBoth)
{
    auto a = TutorialStep("A");
    a.AllowProgressBeforeCompletion = true;
    auto c = TutorialStep("C");
    c.EnsureAllPreviousComplete = true;
    AddQueue("PEQ_Q", 1, {a, TutorialStep("B"), c});
    FirstRun();
    // A is flagged to let the queue move on before it is complete, so B starts beside it. C is
    // held back, although it directly follows B.
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"A", "B"}));
    const bool aFirst = GetParam();
    // Start 0 is A and start 1 is B. With B first, the step right before C is done but A is not,
    // so a check of the previous step alone would start C too soon. With A first, B is the one
    // still missing.
    CompleteTutorial(aFirst ? 0 : 1);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"A", "B"}));
    CompleteTutorial(aFirst ? 1 : 0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(m_rpc.Requests.empty());
    CompleteTutorial(2);
    EXPECT_TRUE(m_rpc.Request<ResolveRequest>(0));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, EarlyStep, testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("AFirst") : std::string("BFirst"); });

// The early flag lets the queue go past a step that still runs. On the last step there is nothing
// to go on to, and the resolve must not go out in its place: no request may exist until Last is
// completed.
TEST_F(PlayerExperienceQueueTest, TheLastStepFlaggedEarlyStartsNothingFurtherAndResolvesOnItsCompletion)
{
    auto last = TutorialStep("Last");
    last.AllowProgressBeforeCompletion = true;
    AddQueue("PEQ_A", 1, {TutorialStep("First"), last});
    FirstRun();
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"First", "Last"}));
    EXPECT_TRUE(m_rpc.Requests.empty());
    CompleteTutorial(1);
    EXPECT_TRUE(m_rpc.Request<ResolveRequest>(0));
}

TEST_F(PlayerExperienceQueueTest, AStepThatCompletesInsideItsOwnStartMovesTheQueueOnOnce)
{
    // A screen whose load completes at once, flagged early: its completion runs inside its start.
    auto screen = ScreenStep("map", Gmt::ScreenTransitionProto_PopupType::NONE);
    screen.AllowProgressBeforeCompletion = true;
    AddQueue("PEQ_A", 1, {screen, TutorialStep("Next"), TutorialStep("Last")});
    // Set before the first run, because the screen is pushed and loaded inside it. The step then
    // has two reasons to move the queue on, its completion and its early flag. Were both counted,
    // Last would start together with Next.
    m_ui.LoadOnPush = true;
    FirstRun();
    ASSERT_EQ(m_ui.Pushed.size(), 1u);
    EXPECT_TRUE(m_ui.Pushed[0]->IsPlayerExperienceQueue());
    EXPECT_EQ(m_ui.Pushed[0]->ExperienceId(), "A");
    EXPECT_FALSE(m_ui.Pushed[0]->AddToHistory());
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Next"}));
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Next", "Last"}));
    CompleteTutorial(1);
    EXPECT_TRUE(m_rpc.Request<ResolveRequest>(0));
}

TEST_F(PlayerExperienceQueueTest, ACampaignMissionStepSendsTheMissionStartOfTheQueue)
{
    Step step;
    step.MutableCampaignData().RefCaCampaign = "Story";
    step.MutableCampaignData().RefCamCampaignMission = "M0";
    AddQueue("PEQ_A", 1, {step});
    std::vector<EvtCampaignMissionStart> starts;
    // The handler copies the event, so its completion callback can be called after the send has
    // returned. The list is declared before the subscription and so outlives it.
    const auto subscription = Core::StaticCh<EvtCampaignMissionStart>::Subscribe([&](const EvtCampaignMissionStart& e)
                                                                                 { starts.push_back(e); });
    FirstRun();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].CampaignId, "Story");
    EXPECT_EQ(starts[0].DifficultyIdx, 0);
    EXPECT_TRUE(starts[0].IsPlayerExperienceQueue);
    EXPECT_FALSE(starts[0].AutoPlay);
    ASSERT_TRUE(starts[0].OnCampaignMissionComplete);
    // Stands for the end of the mission. It is the queue's single step, so the callback leads
    // straight to the resolve.
    starts[0].OnCampaignMissionComplete();
    EXPECT_TRUE(m_rpc.Request<ResolveRequest>(0));
}

// --- Steps that cannot start or fail: one Error line, and the queue goes on.

struct FailingStepCase
{
    const char* Name;
    // A function instead of a finished step, so the step is built while its test runs and not when
    // the parameters are registered.
    std::function<Step()> Make;
    // Part of the expected log line. The test wants exactly one match, so a failure that is logged
    // twice breaks it too.
    const char* Error;
};

class FailingStep : public PlayerExperienceQueueTest, public testing::WithParamInterface<FailingStepCase>
{
};

TEST_P(FailingStep, CompletesAsFailedWithOneErrorAndTheQueueGoesOn)
{
    // The tutorial behind the failing step is the proof that the queue goes on: it can start only
    // once the failed step counts as completed.
    AddQueue("PEQ_A", 1, {GetParam().Make(), TutorialStep("After")});
    FirstRun();
    // Finishes the load of a screen that the step may have pushed, so the same checks fit cases
    // that open a screen and cases that stop before that.
    m_ui.LoadAll();
    EXPECT_EQ(m_capture.Containing(GetParam().Error).size(), 1u) << GetParam().Error;
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"After"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingStep,
    testing::Values(
        FailingStepCase{"KindNone", [] { return Step(); }, "Type of player experience queue None not found"},
        FailingStepCase{"PromptNone",
                        [] { return PromptStep(Gmt::PlayerExperienceStepProto_GenericPromptProto_PromptType::NONE); },
                        "Generic Prompt type NONE not handled"},
        FailingStepCase{"UnknownPopupType",
                        [] { return ScreenStep("hub", static_cast<Gmt::ScreenTransitionProto_PopupType>(42)); },
                        "Screen popup type 42 not handled"},
        FailingStepCase{"Consumable",
                        [] { return ScreenStep("store", Gmt::ScreenTransitionProto_PopupType::CONSUMABLE); },
                        "Screen popup type CONSUMABLE ends its step as store opens"},
        FailingStepCase{"MissingCampaignData",
                        []
                        {
                            // The campaign exists but the mission does not, so the lookup by the
                            // pair of both finds nothing.
                            Step step;
                            step.MutableCampaignData().RefCaCampaign = "Story";
                            step.MutableCampaignData().RefCamCampaignMission = "Nowhere";
                            return step;
                        },
                        "Could not find campaign data from campaign and mission"},
        FailingStepCase{"MissingIntroMissionTemplate",
                        []
                        {
                            // Story and M0 are found in the campaign table, so this step gets past
                            // the lookup. The intro cinematic also needs the mission's template,
                            // and the store holds queue templates only.
                            Step step;
                            step.MutableCampaignData().RefCaCampaign = "Story";
                            step.MutableCampaignData().RefCamCampaignMission = "M0";
                            step.MutableCampaignData().IsIntroCine = true;
                            return step;
                        },
                        "Campaign mission proto was invalid"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerExperienceQueueTest, ATutorialStepWhoseTutorialFailsCompletesAndTheQueueGoesOn)
{
    AddQueue("PEQ_A", 1, {TutorialStep("Unknown"), TutorialStep("After")});
    FirstRun();
    // Failures are broadcast for all tutorials, so the step has to compare the id. The one for
    // "Other" must leave the queue where it is.
    Core::StaticCh<EvtTutorialResolved>::Send({.Success = false, .Id = "Other"});
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Unknown"}));
    Core::StaticCh<EvtTutorialResolved>::Send({.Success = false, .Id = "Unknown"});
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Unknown", "After"}));
    // The tutorial's own completion arriving late counts no second time.
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"Unknown", "After"}));
    // Had the late completion counted, it would have finished After, the last step, and sent the
    // resolve.
    EXPECT_TRUE(m_rpc.Requests.empty());
}

// A fight has two ways to end its step: the completion callback and the refusal callback. The
// first fight takes the one, the second the other, and both must lead to the next step.
TEST_F(PlayerExperienceQueueTest, AnEncounterStepEndsOnTheFightsEndOrOnItsRefusalAndTheQueueGoesOn)
{
    Step fight;
    fight.SetRefEncEncounter("street");
    Step refused;
    refused.SetRefEncEncounter("held_back");
    AddQueue("PEQ_A", 1, {fight, refused, TutorialStep("After")});
    FirstRun();
    ASSERT_EQ(m_encounters.Starts.size(), 1u);
    EXPECT_EQ(m_encounters.Starts[0].Id, "street");
    EXPECT_TRUE(m_encounters.Starts[0].IsPlayerExperienceQueue);
    EXPECT_EQ(m_encounters.Starts[0].Source.PlayerExperienceQueue().PlayerExperienceQueueId, "A");
    m_encounters.Starts[0].OnComplete(Combat::Presentation::EvtEncounterResolved{});
    ASSERT_EQ(m_encounters.Starts.size(), 2u);
    ASSERT_TRUE(m_encounters.Starts[1].OnRefused) << "the queue gives the manager a refusal path";
    m_encounters.Starts[1].OnRefused("an encounter is running");
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"After"})) << "a refused encounter does not hold the queue";
    // After is step 2, so each of the two encounters moved the queue on by exactly one.
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, 2);
}

// With no step there is no completion that could bring the queue to its end, so the request has to
// go out during the start itself. Otherwise the queue would stay active for ever.
TEST_F(PlayerExperienceQueueTest, AQueueWithoutStepsIsResolvedAtOnce)
{
    AddQueue("PEQ_Empty", 1, {});
    FirstRun();
    const auto request = m_rpc.Request<ResolveRequest>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->RefPeqPlayerExperienceQueue, "Empty");
}

TEST_F(PlayerExperienceQueueTest, AQueueWithoutTemplateStartsNothingAndSendsNoEvent)
{
    // Comes up without any queue, so the name asked for below cannot be found. The lookup has to
    // fail before the started event, since no finished event would follow it.
    Boot();
    m_manager->StartExperience("Nowhere", {});
    EXPECT_FALSE(m_manager->IsRunningExperience());
    EXPECT_TRUE(m_events_.empty());
    EXPECT_EQ(m_capture.Containing("No PlayerExperienceQueueProto entry named 'Nowhere' found").size(), 1u);
}

// --- The resolve and the next queue

TEST_F(PlayerExperienceQueueTest, AResolvedQueueStartsItsNextOneWhateverItsConditionAndFinishedState)
{
    // The next queue is named without the template prefix. B is ruled out for a normal choice
    // twice over, by its failing condition and by its entitlement of 1, so its start can come only
    // from being named here.
    AddQueue("PEQ_A", 5, {TutorialStep("One")}).RefPeqNextExperience = "B";
    AddQueue("PEQ_B", 1, {TutorialStep("Two")}, "No");
    m_inventory.Grant("B", 1);
    FirstRun();
    CompleteTutorial(0);
    ReplyResolve(0, Protos::StatusCode::SUCCESS);
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "B");
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "Two"}));
    // The finished event of A comes before the started event of B, so listeners never see two
    // queues open at once.
    EXPECT_EQ(m_events_, (std::vector<std::string>{"started", "finished", "started"}));
}

TEST_F(PlayerExperienceQueueTest, AQueueOfNegativePriorityRunsWhenAnotherQueueNamesItAsNext)
{
    // Listed first but with priority -1, so the first run passes over it and takes Lead with
    // priority 0. Being named as next does not look at the priority.
    AddQueue("PEQ_Follow", -1, {TutorialStep("Two")});
    AddQueue("PEQ_Lead", 0, {TutorialStep("One")}).RefPeqNextExperience = "Follow";
    FirstRun();
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "Lead");
    CompleteTutorial(0);
    ReplyResolve(0, Protos::StatusCode::SUCCESS);

    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "Follow");
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "Two"}));
}

struct ResolveFailureCase
{
    const char* Name;
    bool Transport; // a failed call; else a refused status
};

class ResolveFailure : public PlayerExperienceQueueTest, public testing::WithParamInterface<ResolveFailureCase>
{
};

TEST_P(ResolveFailure, EndsTheQueueOnTheClientAndOffersItAgainOnlyAfterTheNextSetUp)
{
    AddQueue("PEQ_A", 5, {TutorialStep("One")}).RefPeqNextExperience = "B";
    AddQueue("PEQ_B", 1, {TutorialStep("Two")});
    FirstRun();
    CompleteTutorial(0);
    // Both branches end in the same checks: a reply that refuses and a call that fails are treated
    // alike on the client.
    if (GetParam().Transport)
        m_rpc.Fail(0, "down");
    else
        ReplyResolve(0, Protos::StatusCode::ERR);
    EXPECT_EQ(m_events_, (std::vector<std::string>{"started", "finished"}));
    EXPECT_FALSE(m_manager->IsRunningExperience());
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One"})); // no next queue after a failure
    // A trigger of the four kinds now starts another ready queue, not the one the server has not recorded.
    m_manager->TriggerAction(ScreenCloseTrigger("map"));
    // A has priority 5 and no entitlement that marks it finished, so a plain choice would take it
    // again and could repeat the same failure without end. It is left out for now, and B with
    // priority 1 starts, as a normal candidate and not as A's next queue.
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "B");
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveFailure,
                         testing::Values(ResolveFailureCase{"RefusedStatus", false},
                                         ResolveFailureCase{"TransportFailure", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerExperienceQueueTest, ARequestThatCannotBeSentFailsTheResolveTheSameWay)
{
    // Must be set before the last step completes, since that is when the request is sent. The
    // failure then comes back at once, so the queue has already ended when CompleteTutorial
    // returns and no reply is needed.
    m_rpc.RefuseToSend = true;
    AddQueue("PEQ_A", 5, {TutorialStep("One")});
    FirstRun();
    CompleteTutorial(0);
    EXPECT_FALSE(m_manager->IsRunningExperience());
    EXPECT_EQ(m_events_, (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(m_capture.Containing("Resolve Player Experience Queue RPC Result: refused").size(), 1u);
}

// --- Triggers and popups while no queue runs

TEST_F(PlayerExperienceQueueTest, WhileNoQueueRunsAScreenCloseTriggerChecksTheQueuesButACombatTriggerDoesNot)
{
    Boot();
    m_manager->FindAndRunFirstExperience(); // no queue yet: the map
    // Added after the first run, which is the only way here to have a ready queue while none runs.
    // The second Boot delivers it but does not start it; that is left to the triggers below.
    AddQueue("PEQ_Later", 1, {TutorialStep("Later")});
    Boot();
    Protos::Common::TriggerProto combat;
    combat.MutableCombatTrigger();
    m_manager->TriggerAction(combat);
    EXPECT_FALSE(m_manager->IsRunningExperience());
    m_manager->TriggerAction(ScreenCloseTrigger("map"));
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "Later");
}

TEST_F(PlayerExperienceQueueTest, TriggersAndPopupsBeforeTheFirstRunStartNothing)
{
    AddQueue("PEQ_A", 1, {TutorialStep("One")});
    // Boot without the first run. The queue is ready, and the trigger and the end of the popups
    // would each start it later on, but until the first run has made its choice they must not get
    // ahead of it.
    Boot();
    m_manager->TriggerAction(ScreenCloseTrigger("map"));
    Core::StaticCh<UI::Framework::EvtPopupsComplete>::Send({});
    EXPECT_FALSE(m_manager->IsRunningExperience());
}

TEST_F(PlayerExperienceQueueTest, TheEndOfThePopupsStartsAReadyQueueOnceTheFirstRunHappened)
{
    Boot();
    m_manager->FindAndRunFirstExperience();
    // Same set-up as for the triggers: the first run has happened with no queue to start, and the
    // queue becomes known afterwards.
    AddQueue("PEQ_A", 1, {TutorialStep("One")});
    Boot();
    Core::StaticCh<UI::Framework::EvtPopupsComplete>::Send({});
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Id, "A");
}

// --- The developer completion and the system's end

TEST_F(PlayerExperienceQueueTest, TheDeveloperCompletionOfATutorialStepSkipsTheTutorialAndMovesOn)
{
    AddQueue("PEQ_A", 1,
             {TutorialStep("One"), PromptStep(Gmt::PlayerExperienceStepProto_GenericPromptProto_PromptType::NONE),
              TutorialStep("Three")});
    FirstRun();
    m_manager->DbgCompleteCurrentStep();
    // The developer completion also ends the tutorial itself, once, so it does not stay open while
    // the queue moves on. The prompt of type NONE then fails and completes by itself, which takes
    // the step index from 0 to 2.
    EXPECT_EQ(m_tutorials.DevSkips, 1);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "Three"}));
    EXPECT_EQ(m_manager->GetActivePlayerExperienceQueue().Step, 2);
}

TEST_F(PlayerExperienceQueueTest, TheDebugPanelShowsTheRunningQueueAndCompletesItsStep)
{
    // The panel is given only the recorder and finds the manager through the singleton, so it has
    // to be installed for as long as the panel is drawn.
    const auto installed = Core::Singleton<IPlayerExperienceQueueManager>::Temp(*m_manager);
    Engine::GuiRecorder gui;
    PlayerExperienceQueueDbgPanel panel(gui);
    // Each call draws the panel once and returns the texts of that pass. It is therefore not a
    // plain read: a press that is waiting takes effect in it.
    const auto labels = [&]
    {
        gui.BeginPass();
        panel.Draw();
        std::vector<std::string> texts;
        for (const auto& element : gui.Elements())
            texts.push_back(element.Text);
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"No current player experience queue running"}));
    AddQueue("PEQ_A", 1, {TutorialStep("One"), TutorialStep("Two")});
    FirstRun();
    // Label and value are recorded as one text with nothing between them: the queue "A" and the
    // step 0 end up directly behind their labels.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Current Player Experience QueueA", "Current Player Experience Step0",
                                                  "Complete current step"}));
    // The press is only noted here and reaches the panel in the next pass, so the draw below is
    // needed although its texts are dropped.
    gui.PressNext("Complete current step");
    (void)labels();
    EXPECT_EQ(m_tutorials.DevSkips, 1);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(PlayerExperienceQueueTest, TheDeveloperCompletionRefusesOtherKinds)
{
    auto waiting = PromptStep(Gmt::PlayerExperienceStepProto_GenericPromptProto_PromptType::ALIAS_NAMING);
    // This trigger is not sent in the test, so the step stays current and waiting while the
    // developer completion is tried on it. The refusal is by kind: one log line, and no tutorial
    // is skipped.
    waiting.StartTrigger = ScreenCloseTrigger("never");
    AddQueue("PEQ_A", 1, {waiting});
    FirstRun();
    m_manager->DbgCompleteCurrentStep();
    EXPECT_EQ(m_capture.Containing("Cannot auto complete player experience step of type GenericPrompt").size(), 1u);
    EXPECT_EQ(m_tutorials.DevSkips, 0);
}

TEST_F(PlayerExperienceQueueTest, AfterShutdownACompletionOfTheOldRunCountsNothing)
{
    AddQueue("PEQ_A", 1, {TutorialStep("One"), TutorialStep("Two")});
    FirstRun();
    ASSERT_EQ(m_manager->Shutdown(0), Core::RepeatCall::Done);
    EXPECT_FALSE(m_manager->IsRunningExperience());
    // The callback of the stopped run is still held by the recorded start and can still be called.
    // It must not start Two, nor touch the state of a later run.
    CompleteTutorial(0);
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One"}));
    // The next login sets up again and starts from the first step.
    FirstRun();
    EXPECT_EQ(TutorialIds(), (std::vector<std::string>{"One", "One"}));
}

} // namespace
} // namespace Ruvadi::Progression::ExperienceQueue
