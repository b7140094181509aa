/*
 * Carries a volume both ways between the audio manager and a slider. Enabling starts a routine
 * that retries each frame until the manager exists, then sets the slider and attaches a listener
 * that calls SetVolume. The base owns this sequence and the listener's lifetime; the derived
 * handlers choose which volume is read and written.
 */
#include "cinematics/audio/ui/UIBaseAudioVolumeHandler.h"

#include "cinematics/audio/api/IAudioManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

namespace Ruvadi::Cinematics::Audio
{

float UIBaseAudioVolumeHandler::MaxSliderValue() const
{
    const Engine::Slider* slider = _volumeSlider.Get();
    // The fallback of 1 leaves a value unchanged when it is multiplied or divided by it.
    return slider != nullptr ? slider->MaxValue() : 1.0f;
}

void UIBaseAudioVolumeHandler::OnEnable()
{
    if (_volumeSlider.Get() == nullptr) // a copy of a template: the slider of its own object
        _volumeSlider = Engine::MakeWeakRef(Owner().GetComponent<Engine::Slider>());
    StartRoutine([this] { return WaitAndSetValue(); });
}

Engine::RoutineWait UIBaseAudioVolumeHandler::WaitAndSetValue()
{
    if (Core::Singleton<IAudioManager>::Get() == nullptr) // not yet registered: ask again next frame
        return Engine::RoutineWait::NextFrame();
    Engine::Slider* slider = _volumeSlider.Get();
    // Without a slider the routine ends; the next enabling looks for one again.
    if (slider == nullptr)
        return Engine::RoutineWait::Finish();
    // Must come before AddListener, or showing the volume would call SetVolume. A stored 0.25 on a
    // maximum of 40 shows 10.
    slider->SetValue(GetVolume() * MaxSliderValue());
    // Keeps a repeated run from adding a second listener whose id would overwrite the first.
    if (!m_listening)
    {
        m_listener = slider->OnValueChanged().AddListener([this](float value) { SetVolume(value); });
        m_listening = true;
    }
    return Engine::RoutineWait::Finish();
}

void UIBaseAudioVolumeHandler::OnDisable()
{
    if (Engine::Slider* slider = _volumeSlider.Get(); m_listening && slider != nullptr)
        slider->OnValueChanged().RemoveListener(m_listener);
    // Cleared even if the slider is gone, so the next enabling attaches anew.
    m_listening = false;
    Engine::RoutineHost::OnDisable();
}

namespace
{

float FractionOf(float value, float maximum)
{
    // 35 on a maximum of 50 gives 0.7; a maximum of 0 passes the value through undivided.
    return maximum != 0.0f ? value / maximum : value;
}

} // namespace

float UIAudioMusicVolumeHandler::GetVolume() const
{
    const auto* manager = Core::Singleton<IAudioManager>::Get(); // none: reads 0
    return manager != nullptr ? manager->MusicVolume() : 0.0f;
}

void UIAudioMusicVolumeHandler::SetVolume(float newValue)
{
    if (auto* manager = Core::Singleton<IAudioManager>::Get()) // none: nothing stored
        manager->SetMusicVolume(FractionOf(newValue, MaxSliderValue()));
}

std::shared_ptr<Engine::Component> UIAudioMusicVolumeHandler::Clone() const
{
    // The slider is not carried over; OnEnable finds the one on the copy's object.
    return std::make_shared<UIAudioMusicVolumeHandler>();
}

float UIAudioSfxVolumeHandler::GetVolume() const
{
    const auto* manager = Core::Singleton<IAudioManager>::Get(); // none: reads 0
    return manager != nullptr ? manager->SfxsVolume() : 0.0f;
}

void UIAudioSfxVolumeHandler::SetVolume(float newValue)
{
    if (auto* manager = Core::Singleton<IAudioManager>::Get()) // none: nothing stored
        manager->SetSfxsVolume(FractionOf(newValue, MaxSliderValue()));
}

std::shared_ptr<Engine::Component> UIAudioSfxVolumeHandler::Clone() const
{
    return std::make_shared<UIAudioSfxVolumeHandler>();
}

} // namespace Ruvadi::Cinematics::Audio
