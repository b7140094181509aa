#pragma once
// One earned star of the scaled reward reveal (on the star object template). SetupSequence builds the star's held
// timeline and switches the star off: at its start the image is put at _startingScale and alpha 0, the outline at
// scale 0 and alpha 1, the star switched on, its burst played and the given sound action run; then the image scales
// to 1 while fading in, and after it the outline grows to _starOutlineMaxScale while fading out. The timeline stays
// paused until PlayStarTween. Reset switches the star off and rewinds. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"

#include <functional>

namespace Ruvadi::Engine
{
class Image;
class ParticleSystem;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class RewardStarSequence final : public Engine::Component
{
public:
    void SetupSequence(std::function<void()> audioAction);
    void PlayStarTween();
    void Reset();
    void SetTimeScale(float timeScale);

    Engine::Image* _starImage = nullptr;
    Engine::Image* _starOutline = nullptr;
    Engine::Vector3 _startingScale{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _starOutlineMaxScale{0.0f, 0.0f, 0.0f};
    float _starScaleDuration = 0.3f;
    float _starOutlineDuration = 0.3f;
    Engine::Ease _starImageEase = Engine::Ease::Unset;
    Engine::Ease _starOutlineEase = Engine::Ease::Unset;
    Engine::ParticleSystem* _starVFX = nullptr;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    void OnDestroy() override;

private:
    void ShowStart();

    Engine::SequenceHandle _seq;
};

} // namespace Ruvadi::UI::Controls::Tweens
