// The player experience queue on the trigger bus, which hears every kind: 1,000 triggers against the bus with no
// listener, while a step of a running queue runs (its early exit), and while no queue runs with 20 candidate queues
// whose start conditions are evaluated for each screen-close trigger (none holds, so nothing starts).

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "progression/experiencequeue/PlayerExperienceQueueManager.h"
#include "progression/tests/ProgressionTestKit.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GmtStore.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/tests/SceneLoadingUI.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Testing = Progression::Testing;

constexpr int kTriggers = 1000;
constexpr int kQueues = 20;

// Decides what World builds: NoListener makes no manager at all, StepRunning gives one queue a
// start condition that holds, and ChoiceWithConditions gives none of them one.
enum class Setting
{
    NoListener,
    StepRunning,
    ChoiceWithConditions,
};

// Built once before the timed loop, so making the trigger is not part of the cost per activation.
Protos::Common::TriggerProto ScreenClose()
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableScreenCloseTrigger().RefSciScreenInfoId = "map";
    return trigger;
}

// The locator's services of the queue, its templates and the bus.
struct World
{
    explicit World(Setting setting)
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
        for (int i = 0; i < kQueues; ++i)
        {
            Protos::Gmt::PlayerExperienceQueueProto queue;
            queue.Priority = i;
            // The running setting's queue is ready and starts at the first run; the others never hold.
            queue.RefCondStartCondition = setting == Setting::StepRunning && i == 0 ? "Yes" : "No";
            // Each queue gets a single tutorial step, so the started queue has something to be in
            // the middle of while the triggers arrive.
            queue.Steps.emplace_back().SetRefTutoTutorial("Step");
            std::string id = "PEQ_Queue";
            id += std::to_string(i);
            envelopes.push_back(
                Testing::Envelope(id, std::move(queue), &Protos::Gmt::RuvadiGMTProto::SetPlayerExperienceQueue));
        }
        // The templates are in place before the manager exists, since its first search for a queue
        // needs them. They are set for NoListener too, which then returns with Manager null.
        Gmt.SetTemplates(std::move(envelopes));
        if (setting == Setting::NoListener)
            return;
        Manager = std::make_unique<Progression::ExperienceQueue::PlayerExperienceQueueManager>();
        Core::StaticCh<State::EvtGmtReceived>::Send({});
        Core::StaticCh<State::EvtInventoryReceived>::Send({});
        (void)Manager->Startup(0);
        // With StepRunning, queue 0 starts here. With ChoiceWithConditions none does, so the timed
        // triggers meet a manager that is still looking for a queue.
        Manager->FindAndRunFirstExperience();
    }
    // The destructor's body runs before any member is destroyed, so the manager shuts down while
    // all the swapped-in services are still registered. The null check covers NoListener.
    ~World()
    {
        if (Manager)
            (void)Manager->Shutdown(0);
    }

    // Each service is declared just before the Restore that registers it. Members are destroyed in
    // reverse, so a registration ends before its service does; keep the pairs in this order.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Rules::GmtStore Gmt;
    Core::Singleton<State::IGmtManager>::Restore GmtSwap = Core::Singleton<State::IGmtManager>::Temp(Gmt);
    Testing::EntitlementInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    State::Testing::NamedConditions Conditions;
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    Testing::RecordingTutorials Tutorials;
    Core::Singleton<Progression::ITutorialManager>::Restore TutorialsSwap =
        Core::Singleton<Progression::ITutorialManager>::Temp(Tutorials);
    UI::Framework::Testing::SceneLoadingUI Ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);
    State::Rules::TriggerManager Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    // Declared last so that it is destroyed first, before the trigger bus and the other services.
    std::unique_ptr<Progression::ExperienceQueue::PlayerExperienceQueueManager> Manager;
};

void TriggersOnTheBus(benchmark::State& state, Setting setting)
{
    World world(setting);
    // Without this check a queue that failed to start would be timed as if its step were running.
    // The null test comes first because it guards the call after it.
    if (setting == Setting::StepRunning && (world.Manager == nullptr || !world.Manager->IsRunningExperience()))
    {
        state.SkipWithError("the queue did not start");
        return;
    }
    const auto trigger = ScreenClose();
    // One iteration is a thousand activations, so a reported time in microseconds reads directly
    // as nanoseconds per trigger: 50 us means 50 ns each.
    for (auto _ : state)
        for (int i = 0; i < kTriggers; ++i)
            world.Triggers.ActivateTrigger(trigger);
    state.SetItemsProcessed(state.iterations() * kTriggers);
    benchmark::DoNotOptimize(world.Conditions.Evaluations);
}

BENCHMARK_CAPTURE(TriggersOnTheBus, NoListener, Setting::NoListener)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TriggersOnTheBus, StepRunning, Setting::StepRunning)->Unit(benchmark::kMicrosecond);
// The 20 in this name is plain text, so it has to be changed by hand together with kQueues.
BENCHMARK_CAPTURE(TriggersOnTheBus, ChoiceOf20WithConditions, Setting::ChoiceWithConditions)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
