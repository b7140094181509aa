/*
 * Turns a slider's movement into audio along two paths. Value changes go through OnValueChange,
 * which writes the fraction into the parameter action and runs its one-entry list. Pointer events
 * open and close a drag, and within it Update switches between the start and end lists by
 * comparing the slider's value from frame to frame. Start must have found the slider before either
 * path can follow its value.
 */
#include "cinematics/audio/ui/UIAudioSliderActionHandler.h"

#include "cinematics/audio/api/IAudioManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"

namespace Ruvadi::Cinematics::Audio
{

void UIAudioSliderActionHandler::SetActions(std::shared_ptr<const AudioActionList> onDragStart,
                                            std::shared_ptr<const AudioActionList> onDragEnd,
                                            std::shared_ptr<AudioGameParameterActionContext> onValueChange)
{
    SetDragActions(std::move(onDragStart), std::move(onDragEnd));
    SetValueChangeAction(std::move(onValueChange));
}

void UIAudioSliderActionHandler::SetDragActions(std::shared_ptr<const AudioActionList> onDragStart,
                                                std::shared_ptr<const AudioActionList> onDragEnd)
{
    _onDragStartActions = std::move(onDragStart);
    _onDragEndAudioActions = std::move(onDragEnd);
}

void UIAudioSliderActionHandler::SetValueChangeAction(std::shared_ptr<AudioGameParameterActionContext> onValueChange)
{
    _onValueChangeAction = std::move(onValueChange);
}

Engine::GameObject* UIAudioSliderActionHandler::GetActionTarget(const IAudioManager& /*manager*/,
                                                                const AudioActionNode& /*node*/) const
{
    return &Owner();
}

// Passing this gives the manager the handler whose GetActionTarget answers with the owner.
void UIAudioSliderActionHandler::Run(const AudioActionList& list) const
{
    if (auto* manager = Core::Singleton<IAudioManager>::Get()) // none: a run without sound
        manager->ExecuteActions(list, this);
}

void UIAudioSliderActionHandler::Start()
{
    _slider = Owner().GetComponent<Engine::Slider>();
    // The list is built once, here, so the parameter action has to be set before Start for
    // OnValueChange to update and run the same one.
    if (_onValueChangeAction != nullptr)
    {
        _onValueChangeActionList = {};
        _onValueChangeActionList.audioActions.emplace_back(_onValueChangeAction, &Owner());
    }
    if (_slider != nullptr)
        m_valueListener = _slider->OnValueChanged().AddListener([this](float value) { OnValueChange(value); });
}

void UIAudioSliderActionHandler::OnValueChange(float value)
{
    if (_onValueChangeAction == nullptr || _slider == nullptr)
        return;
    const float maximum = _slider->MaxValue();
    // A value of 30 on a maximum of 100 sends 0.3. A maximum of 0 would divide by zero, so the raw
    // value goes through instead.
    _onValueChangeAction->UpdateTargetParameterValue(maximum != 0.0f ? value / maximum : value);
    Run(_onValueChangeActionList);
}

void UIAudioSliderActionHandler::OnPointerDown(Engine::PointerEventData& /*data*/)
{
    // A second press during a drag must not run the start list again.
    if (_isDragging)
        return;
    // Brings the parameter up to date before the start list runs, even if the press itself moved
    // nothing.
    if (_slider != nullptr)
        OnValueChange(_slider->Value());
    StartOnDragAudio();
    _isDragging = true;
}

void UIAudioSliderActionHandler::StartOnDragAudio()
{
    if (_onDragStartActions != nullptr)
        Run(*_onDragStartActions);
    _isPlaying = true;
    // Each start gives the thumb a full delay of rest again.
    _zeroMovementCooldown = 0.0f;
}

void UIAudioSliderActionHandler::OnPointerUp(Engine::PointerEventData& /*data*/)
{
    if (!_isDragging)
        return;
    StopOnDragAudio();
    _isDragging = false;
    _lastSliderValue = std::numeric_limits<float>::lowest(); // the next frame counts as movement
}

void UIAudioSliderActionHandler::OnDisable()
{
    // A drag cut short by disabling ends like a release. OnPointerUp does not read its event, so a
    // blank one will do, and without a drag it returns at once.
    Engine::PointerEventData none{};
    OnPointerUp(none);
}

void UIAudioSliderActionHandler::StopOnDragAudio()
{
    if (_onDragEndAudioActions != nullptr)
        Run(*_onDragEndAudioActions);
    _isPlaying = false;
}

void UIAudioSliderActionHandler::Update()
{
    if (_slider == nullptr)
        return;
    const float value = _slider->Value();
    bool moving = true;
    // An unchanged value still counts as moving until the cooldown reaches the delay. With 0.25 s
    // and frames of 0.1 s, three resting frames raise it from 0 to 0.3 and the fourth reports
    // rest.
    if (_lastSliderValue == value)
    {
        moving = false;
        if (_zeroMovementCooldown < _zeroMovementDelay)
        {
            _zeroMovementCooldown += GetRuntime().DeltaTime();
            moving = true;
        }
    }
    // The lists run only when the playing state flips, not on every frame; movement after a rest
    // starts the audio again under the same press.
    if (_isDragging)
    {
        if (!_isPlaying && moving)
            StartOnDragAudio();
        else if (_isPlaying && !moving)
            StopOnDragAudio();
    }
    _lastSliderValue = value;
}

void UIAudioSliderActionHandler::OnDestroy()
{
    // The listener captures this, so it must leave a slider that outlives the handler.
    if (_slider != nullptr && !_slider->IsDestroyed())
        _slider->OnValueChanged().RemoveListener(m_valueListener);
    _slider = nullptr;
}

std::shared_ptr<Engine::Component> UIAudioSliderActionHandler::Clone() const
{
    // Drag state, the slider and the listener id stay at their defaults; the copy's own Start
    // fills in the last two.
    auto copy = std::make_shared<UIAudioSliderActionHandler>();
    copy->_onDragStartActions = _onDragStartActions;
    copy->_onDragEndAudioActions = _onDragEndAudioActions;
    copy->_onValueChangeAction = _onValueChangeAction; // the shared asset: each slider writes it before its run
    copy->_zeroMovementDelay = _zeroMovementDelay;
    return copy;
}

} // namespace Ruvadi::Cinematics::Audio
