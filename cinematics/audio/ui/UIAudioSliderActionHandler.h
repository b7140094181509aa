#pragma once
// A slider's audio: the drag-start list while the thumb moves under a held pointer, the drag-end list when the
// pointer lets go or the thumb rests for the zero-movement delay, and a parameter action run on every value change
// with the value as a fraction of the slider's maximum. Needs a slider on its own object. Main thread only.
//
//     auto& sound = sliderObject.AddComponent<UIAudioSliderActionHandler>();
//     sound.SetActions(dragStart, dragEnd, volumeParameter);

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/IAudioActionHandler.h"
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace Ruvadi::Engine
{
class Slider;
}

namespace Ruvadi::Cinematics::Audio
{

class UIAudioSliderActionHandler final : public Engine::Component,
                                         public IAudioActionHandler,
                                         public Engine::IPointerDownHandler,
                                         public Engine::IPointerUpHandler
{
public:
    static constexpr float kDefaultZeroMovementDelay = 0.25f;

    // Any may be none: that part plays nothing.
    void SetActions(std::shared_ptr<const AudioActionList> onDragStart,
                    std::shared_ptr<const AudioActionList> onDragEnd,
                    std::shared_ptr<AudioGameParameterActionContext> onValueChange);
    // The two drag lists, and the parameter action alone, as a screen document authors them one field at a time.
    void SetDragActions(std::shared_ptr<const AudioActionList> onDragStart,
                        std::shared_ptr<const AudioActionList> onDragEnd);
    void SetValueChangeAction(std::shared_ptr<AudioGameParameterActionContext> onValueChange);
    void SetZeroMovementDelay(float seconds) { _zeroMovementDelay = seconds; }

    // No list of its own, no automatic moment; every entry acts on its own object.
    [[nodiscard]] AutomaticExecuteCondition ExecutionCondition() const override
    {
        return AutomaticExecuteCondition::None;
    }
    [[nodiscard]] const AudioActionList& AudioActions() const override { return m_none; }
    void ExecuteActions() override {}
    [[nodiscard]] Engine::GameObject* GetActionTarget(const IAudioManager& manager,
                                                      const AudioActionNode& node) const override;

    void OnValueChange(float value);
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void StartOnDragAudio();
    void StopOnDragAudio();

    [[nodiscard]] bool IsDragging() const { return _isDragging; }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void Run(const AudioActionList& list) const;

    std::shared_ptr<const AudioActionList> _onDragStartActions;
    std::shared_ptr<const AudioActionList> _onDragEndAudioActions;
    std::shared_ptr<AudioGameParameterActionContext> _onValueChangeAction;
    float _zeroMovementDelay = kDefaultZeroMovementDelay;
    Engine::Slider* _slider = nullptr;
    float _zeroMovementCooldown = 0.0f;
    bool _isDragging = false;
    bool _isPlaying = false;
    float _lastSliderValue = 0.0f;
    AudioActionList _onValueChangeActionList;
    std::uint64_t m_valueListener = 0;
    AudioActionList m_none;
};

} // namespace Ruvadi::Cinematics::Audio
