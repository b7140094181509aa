#pragma once
// Binds a settings slider to a volume of the audio manager: when enabled it waits for the manager, shows the stored
// volume as that fraction of the slider's maximum and only then listens, so the shown value is not written back;
// each later change stores value / maximum. The music and effects handlers below. Main thread only.
//
//     auto& music = sliderObject.AddComponent<UIAudioMusicVolumeHandler>();
//     music.SetVolumeSlider(&slider);   // 0.7 stored, maximum 100: shows 70

#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"
#include "engine/ui/Slider.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Cinematics::Audio
{

class UIBaseAudioVolumeHandler : public Engine::RoutineHost
{
public:
    void SetVolumeSlider(Engine::Slider* slider) { _volumeSlider = Engine::MakeWeakRef(slider); }
    [[nodiscard]] Engine::Slider* VolumeSlider() const { return _volumeSlider.Get(); }

    [[nodiscard]] virtual float GetVolume() const = 0;
    // newValue: the slider's value; stored as a fraction of its maximum.
    virtual void SetVolume(float newValue) = 0;
    [[nodiscard]] float Volume() const { return GetVolume(); }
    void SetVolumeValue(float value) { SetVolume(value); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] float MaxSliderValue() const;

private:
    Engine::RoutineWait WaitAndSetValue();

    // Not kept: the slider may be another object's, gone before this handler.
    Engine::WeakRef<Engine::Slider> _volumeSlider;
    std::uint64_t m_listener = 0;
    bool m_listening = false;
};

class UIAudioMusicVolumeHandler final : public UIBaseAudioVolumeHandler
{
public:
    // The manager's music volume; 0 without a manager.
    [[nodiscard]] float GetVolume() const override;
    void SetVolume(float newValue) override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class UIAudioSfxVolumeHandler final : public UIBaseAudioVolumeHandler
{
public:
    // The manager's effects volume; 0 without a manager.
    [[nodiscard]] float GetVolume() const override;
    void SetVolume(float newValue) override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Cinematics::Audio
