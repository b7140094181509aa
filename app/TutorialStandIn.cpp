/*
 * Stands in for a tutorial manager by recording gate, clear and hide calls in m_calls and running
 * no step. The flag m_resolvingStep decides whether a gate's callback runs or is dropped.
 */
#include "app/TutorialStandIn.h"

#include "core/Singleton.h"

#include <memory>
#include <utility>

namespace Ruvadi::App
{

void TutorialStandIn::Create()
{
    Core::Singleton<Progression::ITutorialManager>::Set(std::make_shared<TutorialStandIn>());
}

std::optional<std::string> TutorialStandIn::CurrentTutorialId() const
{
    return std::nullopt;
}

void TutorialStandIn::TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                                          InteractionType /*uiInteractionType*/, int listIdx,
                                          bool autoRequestTutorialComplete)
{
    // Recorded before the early return and before the callback, so a dropped interaction is still
    // listed and calls made from inside the callback come after this one. The target is copied
    // into a string because a view may not outlive the call.
    m_calls.push_back(Call{.Operation = "TryTutorialComplete",
                           .TargetId = std::string(targetId),
                           .ListIdx = listIdx,
                           .AutoRequest = autoRequestTutorialComplete,
                           .HadCallback = static_cast<bool>(callback)});
    // While a step is being resolved the interaction is dropped; otherwise no step waits for any interaction, and
    // the continuation runs now.
    if (m_resolvingStep)
        return;
    // Runs synchronously, before this method returns; calling an empty std::function would throw.
    if (callback)
        callback();
}

void TutorialStandIn::ClearTutorial()
{
    m_calls.push_back(Call{.Operation = "ClearTutorial", .TargetId = {}});
}

void TutorialStandIn::HideTutorialUI(bool hide)
{
    // TutorialUIHidden returns this latest value, while m_calls keeps each request, repeats
    // included.
    m_hidden = hide;
    m_calls.push_back(Call{.Operation = "HideTutorialUI",
                           .TargetId = {},
                           .ListIdx = -1,
                           .AutoRequest = false,
                           .HadCallback = false,
                           .Hide = hide});
}

} // namespace Ruvadi::App
