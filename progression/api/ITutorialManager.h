#pragma once
// The tutorial steps as the interface sees them: the running step's id, clearing it when a screen push ends it, and
// the gate every interactive element passes its action through. Installed by the tutorial manager (the app installs
// a stand-in with no tutorial until it exists); callers reach it through the service locator. Main thread only.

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
    // Reports an interaction with targetId (listIdx -1: no list row). The callback runs at once when the interaction
    // does not finish the running step; when it does, after the server confirmed the completion; never while another
    // completion is in flight or when the completion fails. autoRequestTutorialComplete asks for the completion
    // without testing the step's resolution.
    virtual void TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                                     InteractionType uiInteractionType, int listIdx,
                                     bool autoRequestTutorialComplete) = 0;
    // Clears the running step's state and closes the tutorial screen, if one is open.
    virtual void ClearTutorial() = 0;
    // Hides (true) or shows again (false) the tutorial overlay's root and remembers the flag, so the overlay stays
    // out of the way of a popup; without a tutorial controller it only warns.
    virtual void HideTutorialUI(bool hide) = 0;
};

} // namespace Ruvadi::Progression
