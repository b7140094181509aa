#include "ui/framework/elements/ButtonElement.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::UI::Framework
{

std::string ToString(InteractionType type)
{
    switch (type)
    {
    case InteractionType::Click:
        return "Click";
    case InteractionType::FingerDown:
        return "FingerDown";
    case InteractionType::FingerUp:
        return "FingerUp";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

const Core::LogGroup& ButtonElement::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.element.button", Core::LogLevel::Error);
    return s_log;
}

ButtonElement::ButtonElement(ElementKey key, std::string id, std::string controllerId, std::string text,
                             std::string imagePath, std::function<void()> actionClick,
                             TextReferenceList textReferenceList)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    _data = ButtonElementData(_id, std::move(text), std::move(imagePath), std::move(actionClick),
                              std::move(textReferenceList), {});
}

void ButtonElement::OnInteraction(std::string uiControlId, InteractionType interactionType)
{
    if (Log().IsEnabled(Core::LogLevel::Trace))
    {
        // Only a diagnostic: without an engine (a tool, a test) the frame reads 0.
        const auto* runtime = Core::Singleton<Engine::Runtime>::Get();
        Log().Trace("Interaction on Button Element with id {0} and interaction type {1} at frame {2}", _id,
                    interactionType, runtime != nullptr ? runtime->FrameCount() : std::int64_t{0});
    }
    switch (interactionType)
    {
    case InteractionType::Click:
    {
        // The tutorial manager may keep the continuation until the server confirms the step, so it keeps the
        // element too; the click runs the callback that was set when the player clicked.
        auto self = std::static_pointer_cast<ButtonElement>(shared_from_this());
        TutorialGate(uiControlId, -1, [self, action = _data._actionClick] { self->Run(action); });
        return;
    }
    case InteractionType::FingerDown:
        Run(_data._actionFingerDown);
        return;
    case InteractionType::FingerUp:
        Run(_data._actionFingerUp);
        return;
    }
    // A kind this client does not know: the triggers alone.
    Run(nullptr);
}

void ButtonElement::Run(std::function<void()> action)
{
    if (_enableUIInteractionTrigger)
        RunInteraction(action);
    else if (action)
        action();
}

} // namespace Ruvadi::UI::Framework
