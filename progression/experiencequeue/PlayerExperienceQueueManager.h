#pragma once
// The one IPlayerExperienceQueueManager: plays the server's queues of onboarding and story steps. The login's first
// run starts the first ready queue (the highest priority whose start condition holds and that the player has not
// finished) or opens the map; later a trigger of four kinds or the end of the popup sequence may start one. Steps run
// one after another (a step may let the next start before it completes; a step may wait for all earlier ones, or for
// a trigger); once every step has completed the queue is resolved with the server (RESOLVE_PLAYER_EXPERIENCE_QUEUE),
// and a next queue named by the template starts at once. EvtPlayerExperienceQueueStarted and ...Finished bracket a
// queue's run for the interface. System "playerexperiencequeue_manager"; installed as
// Singleton<IPlayerExperienceQueueManager>. Main thread only.
//
// A step whose feature cannot start or fails completes as failed with one Error line, and the queue goes on: the
// server decides on the resolve. A step's completion counts once, and only for the queue run that started it.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "protocol/world/PlayerExperienceQueue.msg.h"
#include "state/api/GmtList.h"
#include "state/rules/ITriggerListener.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Progression::ExperienceQueue
{

class PlayerExperienceQueueManager final : public IPlayerExperienceQueueManager,
                                           public Core::ISystem,
                                           public State::Rules::ITriggerListener
{
public:
    using QueueProto = Protos::Gmt::PlayerExperienceQueueProto;
    using StepProto = Protos::Gmt::PlayerExperienceStepProto;
    using StepKind = StepProto::TypeOneofCase;

    static constexpr std::string_view PLAYER_EXPERIENCE_QUEUE_PREFIX = "PEQ_";
    static constexpr std::string_view SCENE_PREFIX = "scene_";
    static constexpr const char* kSystemName = "playerexperiencequeue_manager";
    static constexpr const char* kLogGroup = "ruvadi.player_experience_queue";

    PlayerExperienceQueueManager();
    PlayerExperienceQueueManager(const PlayerExperienceQueueManager&) = delete;
    PlayerExperienceQueueManager& operator=(const PlayerExperienceQueueManager&) = delete;
    ~PlayerExperienceQueueManager() override;

    // The boot method: installs the manager under IPlayerExperienceQueueManager.
    static void Create();

    // --- IPlayerExperienceQueueManager
    void FindAndRunFirstExperience() override;
    void StartExperience(std::string experience, std::function<void()> onComplete) override;
    [[nodiscard]] bool IsRunningExperience() const override { return !_activePlayerExperience.empty(); }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override;
    void DbgCompleteCurrentStep() override;

    // --- ISystem: up once the templates and the player's inventory have arrived.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // --- ITriggerListener: a waiting step's start trigger, or a check of the queues while none runs.
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    // The queues still to play, by template id, in the template manager's order; empty before the set-up.
    [[nodiscard]] std::vector<std::string> CandidateIds() const;
    // The name the manager works with: the template id without its leading "PEQ_".
    [[nodiscard]] static std::string QueueName(std::string_view templateId);
    // Whether the player's entitlement record of the queue (keyed by the template id without its first four
    // characters) says the queue is finished: present with a Value above 0.
    [[nodiscard]] static bool IsFinished(std::string_view templateId);

private:
    // The completion of one started step: counted once, and only while the run that started it goes on.
    [[nodiscard]] std::function<void()> StepCompletion(int stepIndex);
    void SetUp();
    // The name of the ready queue of the highest priority (the first listed among equals); none when none is ready.
    [[nodiscard]] std::optional<std::string> ChooseReadyQueue() const;
    void OpenMap();
    void StepDue();
    void StartStep();
    void DispatchStep(const StepProto& step, int stepIndex);
    void StartScreenTransition(const StepProto& step, std::function<void()> completion, int stepIndex);
    void StartCampaignMission(const StepProto& step, std::function<void()> completion, int stepIndex);
    // A step that cannot start or whose feature failed: its one Error line, then it completes.
    static void FailStep(const std::function<void()>& completion, const std::string& error);
    // finishedStep: the step whose completion this is, for the road; none for a skipped step.
    void OnStepCompleted(std::uint64_t runId, std::optional<int> finishedStep);
    void Resolve();
    void OnResolved(bool success);
    void RecordStepStart(int stepIndex, std::string_view type, std::string_view stepId,
                         std::string_view extendedId) const;
    static void RecordStartupTelemetry(std::string_view id);
    void RegisterOnTriggerBus();
    void UnregisterFromTriggerBus();
    [[nodiscard]] const StepProto* StepAt(int index) const;
    [[nodiscard]] int StepCount() const;

    // The template set's queues (absent until set up) and the candidates among them, as indices into it.
    std::optional<State::GmtList<QueueProto>> _playerExperienceProtos;
    std::optional<std::vector<std::size_t>> _unfinishedPlayerExperienceQueues;
    std::string _activePlayerExperience;
    // A copy: the template set may be replaced while the queue runs.
    std::optional<QueueProto> _activePlayerExperienceQueueProto;
    int _activePlayerExperienceStep = 0;
    int _stepCompletionsReceived = 0;
    int _stepAllowingProgressionWithoutCompletion = -1;
    bool _currentStepWaitingForTrigger = false;
    std::function<void()> _onExperienceComplete;
    bool _hasFirstRunHappened = false;
    bool _rpcCallWaiting = false;
    bool _gmtReceived = false;
    bool _playerInventoryReceived = false;
    // Counts the queue runs; a step's completion carries the run it belongs to.
    std::uint64_t m_runId = 0;
    // The running tutorial step, whose failure the tutorial manager announces by id.
    struct TutorialWait
    {
        std::string TutorialId;
        std::function<void()> Completion;
        int StepIndex = 0;
    };
    std::optional<TutorialWait> m_tutorialWait;
    bool m_onTriggerBus = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Progression::ExperienceQueue
