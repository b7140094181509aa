/*
 * Puts a gate in front of the base handler's lifecycle runs. Each callback asks
 * CanTriggerAudioAction afresh, so a control that registers between two callbacks opens the gate
 * for the later one, but nothing here replays a moment that was refused. Awake also logs a waiting
 * handler whose target cannot serve.
 */
#include "cinematics/audio/ui/UIAudioActionHandler.h"

#include "core/LogGroup.h"
#include "ui/framework/api/IUIControl.h"

#include <string>

namespace Ruvadi::Cinematics::Audio
{

UI::Framework::IUIControl* UIAudioActionHandler::UIController() const
{
    // A cast across from the component to the interface; a null component gives null, so callers
    // need one check for both failures.
    return dynamic_cast<UI::Framework::IUIControl*>(_UIController);
}

bool UIAudioActionHandler::CanTriggerAudioAction() const
{
    // Without the waiting flag the control is not looked at, so it may be null.
    if (!_ignoreEventsBeforeUIIsInitialized)
        return true;
    const auto* control = UIController(); // missing or no control: it never plays
    return control != nullptr && control->IsRegistered();
}

void UIAudioActionHandler::Awake()
{
    if (_ignoreEventsBeforeUIIsInitialized)
    {
        if (_UIController == nullptr)
            Logger().Log(Core::LogLevel::Assert, "Assert failed: " + Owner().Name() +
                                                     " is marked as ignoring events before UI is initialized, but UI "
                                                     "target is null");
        else if (UIController() == nullptr)
            Logger().Log(Core::LogLevel::Assert,
                         "Assert failed: " + Owner().Name() + " targeted UI does not inherit from IUIControl");
    }
    if (CanTriggerAudioAction())
        BasicAudioActionHandler::Awake();
}

void UIAudioActionHandler::Start()
{
    if (CanTriggerAudioAction())
        BasicAudioActionHandler::Start();
}

void UIAudioActionHandler::OnEnable()
{
    if (CanTriggerAudioAction())
        BasicAudioActionHandler::OnEnable();
}

void UIAudioActionHandler::OnDisable()
{
    // Only the list is gated. The host's own OnDisable below must run whatever the gate says, so
    // the call goes straight to RoutineHost.
    if (CanTriggerAudioAction())
        RunAt(AutomaticExecuteCondition::OnDisable);
    Engine::RoutineHost::OnDisable();
}

void UIAudioActionHandler::OnDestroy()
{
    if (CanTriggerAudioAction())
        RunAt(AutomaticExecuteCondition::OnDestroy);
    Engine::RoutineHost::OnDestroy();
}

std::shared_ptr<Engine::Component> UIAudioActionHandler::Clone() const
{
    auto copy = std::make_shared<UIAudioActionHandler>();
    CopyAuthoredTo(*copy);
    // Declared in this class, so it is copied apart from the base's authored data.
    copy->_ignoreEventsBeforeUIIsInitialized = _ignoreEventsBeforeUIIsInitialized;
    return copy;
}

} // namespace Ruvadi::Cinematics::Audio
