#pragma once
// The tutorial steps as the rest of the client sees them: the running step, starting one directly (the player
// experience queue), the gate every interactive element passes its action through, hiding and clearing the
// overlay, and the developer checkpoints. Installed by the tutorial manager ("tutorial_manager",
// progression/tutorial/); callers reach it through the service locator. Main thread only.
//
//     auto& tutorials = Core::Singleton<ITutorialManager>::Require();
//     tutorials.StartTutorial("Welcome", [this] { OnStepFinished(); });   // the queue's tutorial step
//     tutorials.TryTutorialComplete(fullId, action, InteractionType::DEFAULT_INTERACTION, -1, false);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Protos::Gmt
{
// SpecificUIInteraction.InteractionType (protocol/world/Tutorial2.msg.h): DEFAULT_INTERACTION 0, PRESS_AND_HOLD 1.
enum class SpecificUIInteraction_InteractionType : std::int32_t;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Progression
{

class ITutorialManager
{
public:
    using InteractionType = Protos::Gmt::SpecificUIInteraction_InteractionType;

    virtual ~ITutorialManager() = default;

    // The id of the running step; nothing while no step runs.
    [[nodiscard]] virtual std::optional<std::string> CurrentTutorialId() const = 0;
    // Starts a step at once, past trigger selection and the interruption queue. onTutorialComplete (may be empty)
    // runs once, after the server confirmed the step's completion. A step that fails is announced instead by
    // EvtTutorialResolved with Success false for tutorialId, and onTutorialComplete is dropped: an id without a
    // template (nothing becomes current), a refused or failed completion request (the step is cleared).
    virtual void StartTutorial(std::string tutorialId, std::function<void()> onTutorialComplete) = 0;
    // Hides (true) or shows again (false) the tutorial overlay without ending the step, and remembers the flag, so
    // the overlay stays out of the way of a popup; without a tutorial controller it only warns.
    virtual void HideTutorialUI(bool hide) = 0;
    // Reports an interaction with targetId (listIdx -1: no list row). The callback runs at once when the interaction
    // does not finish the running step; when it does, after the server confirmed the completion; never while another
    // completion is in flight or when the completion fails. autoRequestTutorialComplete asks for the completion
    // without testing the step's resolution.
    virtual void TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                                     InteractionType uiInteractionType, int listIdx,
                                     bool autoRequestTutorialComplete) = 0;
    // True while a step is current.
    [[nodiscard]] virtual bool IsTutorialCurrentlyRunning() const = 0;
    // Clears the running step's state and closes the tutorial screen, if one is open.
    virtual void ClearTutorial() = 0;
    // The running step's checkpoint; -1 when none.
    [[nodiscard]] virtual std::int32_t DevGetCurrentCheckpoint() const = 0;
    // The largest checkpoint of the indexed steps; -1 when none.
    [[nodiscard]] virtual std::int32_t DevGetMaxCheckpoint() const = 0;
    // Completes on the server, one request after another, the steps from the running step's checkpoint up to this
    // one (development builds' callers only).
    virtual void DevSkipTutorial(std::int32_t checkpoint) = 0;
    // Completes the running step on the server without an interaction. Its start action is dropped: a caller that
    // started the step ends its own wait.
    virtual void DevSkipTutorial() = 0;
};

} // namespace Ruvadi::Progression
