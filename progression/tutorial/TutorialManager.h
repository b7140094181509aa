#pragma once
// The system "tutorial_manager": decides which tutorial step is shown, shows it through the tutorial screen, decides
// which interaction finishes it, asks the server to record the completion (COMPLETE_TUTORIAL) and chains the next
// step. Steps are offered by the trigger bus (the first indexed step of the trigger's kind whose trigger and
// condition match is queued as a TutorialInterruption) or started directly by the player experience queue. Nothing
// of the progress is kept on the device: the server records completed steps. Log group "tut.tutorial_manager".
// Main thread only.
//
//     TutorialManager::Create();   // the boot row: installs ITutorialManager and registers the system
//     Core::Singleton<ITutorialManager>::Require().StartTutorial("Welcome", onDone);

#include "core/ChList.h"
#include "core/ISystem.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/world/Tutorial2.msg.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/rules/ITriggerListener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos::Rpc
{
class AwardedItemProto;
class CompleteTutorialResultsProto;
} // namespace Ruvadi::Protos::Rpc

namespace Ruvadi::Progression::Tutorial
{

class ITutorialScreen;

class TutorialManager final : public Core::ISystem,
                              public ITutorialManager,
                              public State::Rules::ITriggerListener,
                              public State::IExpressionVariableProvider
{
public:
    using ResolutionCase = Protos::Gmt::Tutorial2Proto::ResolutionCondOneofCase;
    using TriggerKind = Protos::Common::TriggerProto::TriggerTypeOneofCase;

    static constexpr std::string_view kSystemName = "tutorial_manager";
    static constexpr std::array<std::string_view, 2> kDependencies = {"gmt_manager", "ui_manager"};
    static constexpr std::string_view ASSET_ID = "prefab_tutorial";
    static constexpr std::string_view TUTORIAL_CONTROLLER_ID = "Tutorial_Controller";
    static constexpr std::string_view INPUT_BLOCKER_ELEMENT_ID = "Tutorial_Controller.tut_input_blocker_btn";
    static constexpr std::string_view DIALOGUE_NEXT_BTN_ID = "Tutorial_Controller.tut_btn_dialogue_next";

    struct Options
    {
        // Finds the tutorial screen after start-up; empty: the controller "Tutorial_Controller" of the UI manager.
        std::function<ITutorialScreen*()> FindScreen;
        // Instantiates the screen template "prefab_tutorial" once after start-up and answers whether it did; empty:
        // the engine's content instantiates it (when the engine and the template are there).
        std::function<bool()> InstantiateScreen;
    };

    struct RegisterAsSystem
    {
    };

    // A manager that is no system (tests drive Startup themselves).
    explicit TutorialManager(Options options = {});
    // The running game's manager: registers "tutorial_manager" after its dependencies.
    TutorialManager(RegisterAsSystem, Options options = {});
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;
    ~TutorialManager() override;

    // The boot row: makes the system and installs it under ITutorialManager.
    static void Create();

    [[nodiscard]] static const Core::LogGroup& Log();

    // --- The system
    Core::RepeatCall Startup(float deltaTime) override;
    void AfterStartup() override;
    void BeforeShutdown() override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void Dispose() override;

    // --- ITutorialManager
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override;
    void StartTutorial(std::string tutorialId, std::function<void()> onTutorialComplete) override;
    void HideTutorialUI(bool hide) override;
    void TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                             InteractionType uiInteractionType, int listIdx, bool autoRequestTutorialComplete) override;
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override;
    void ClearTutorial() override;
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override;
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override;
    void DevSkipTutorial(std::int32_t checkpoint) override;
    void DevSkipTutorial() override;

    // --- ITriggerListener
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    // --- IExpressionVariableProvider: the manager provides no variables; both throw the expression error.
    [[nodiscard]] double GetDoubleValue(std::string_view variable) const override;
    [[nodiscard]] std::string GetStringValue(std::string_view variable) const override;

    // Rebuilds the trigger index from the templates (on every template batch).
    void BuildTutorialMap();
    // Queues the first indexed step of the trigger's kind whose trigger and condition match; answers whether one
    // was queued.
    bool EvaluateTutorialsWithTrigger(const Protos::Common::TriggerProto& triggerProto);
    // Whether the interaction resolves the running step (false when none runs).
    [[nodiscard]] bool ShouldResolveTutorial(std::string_view targetId, InteractionType uiInteractionType,
                                             int listIdx) const;

    // The trigger index: full template ids by the kind of their trigger, each in template-list order.
    [[nodiscard]] const std::vector<std::pair<TriggerKind, std::vector<std::string>>>& TutorialMap() const
    {
        return _tutorialMap;
    }
    [[nodiscard]] bool IsTutorialRequestProcessing() const { return _isTutorialRequestProcessing; }
    [[nodiscard]] ResolutionCase CurrentResolutionType() const { return _currentResolutionType; }

    // The step's name: the id with a leading "TUTO_" removed (only at the front).
    [[nodiscard]] static std::string TrimId(std::string_view tutorialId);
    // The step's template, looked up by the trimmed id; null (with its error line) for an empty or unknown id.
    [[nodiscard]] static const Protos::Gmt::Tutorial2Proto* GetTutorialProto(std::string_view tutorialId);

    // Closes the tutorial screen (its cleanup) and leaves the step state alone: the step stays current, a later
    // resolving interaction still completes it. No screen: nothing.
    void CloseTutorialUI();
    // Traces what a confirmed completion awarded (the reply's inventory delta has already been applied; nothing
    // here uses the items).
    void LogRewards(const std::vector<Protos::Rpc::AwardedItemProto>& items) const;

private:
    void ClearCache();
    void SendCompletion(const std::string& currentId);
    void OnTutorialCompleteSucceeded(std::uint64_t generation, const Protos::Rpc::CompleteTutorialResultsProto& reply);
    void OnTutorialCompleteFailed(std::uint64_t generation, std::string_view message, bool transportFailure);
    // Runs the first next-tutorial action; false when the list holds none.
    bool RunNextTutorialAction(const std::vector<Protos::Gmt::CompletionAction>& actions);
    void SkipTutorial(const std::string& tutorialId);
    // The screen template's copy: loaded once, kept across scenes, its controls registered; released at shut-down.
    void LoadScreenTemplate();
    void ReleaseScreenTemplate();
    [[nodiscard]] ITutorialScreen* Screen() const;
    // The index list of a kind; null when the kind has none.
    [[nodiscard]] const std::vector<std::string>* IndexOf(TriggerKind kind) const;

    Options m_options;
    // Kinds in the order of their first appearance, as the template list gives them.
    std::vector<std::pair<TriggerKind, std::vector<std::string>>> _tutorialMap;
    ITutorialScreen* _tutorialController = nullptr;
    std::function<void()> _onTutorialCompleteCallback;
    std::vector<std::string> _devSkipTutorialsList;
    std::optional<std::string> _currentTutorialId;
    ResolutionCase _currentResolutionType = ResolutionCase::None;
    std::optional<Protos::Gmt::SpecificUIInteraction> _specificUIInteraction;
    std::optional<std::string> _specificMapEntityInteractionId;
    std::int32_t _currentCheckpoint = -1;
    bool _didTutorialChange = false;
    bool _isTutorialRequestProcessing = false;
    std::function<void()> _onTutorialComplete;
    bool m_registeredOnBus = false;
    bool m_started = false;
    Core::ChList m_gmtChannel;
    std::uint64_t m_screenInstance = 0;
    // Dropped at shut-down, so that a load completing later releases what it made.
    std::shared_ptr<int> m_screenToken;
    // Counts the completion requests sent; a reply answers only the request that is still in flight.
    std::uint64_t m_requestGeneration = 0;
    // Held weakly by the replies that outlive a call.
    std::shared_ptr<TutorialManager*> m_self;
};

} // namespace Ruvadi::Progression::Tutorial
