#pragma once
// One sub-reward item of a reward reveal: Play waits interval seconds of game time and then sets the animator's
// "Visibility" true, which starts the item's show animation; that animation ends in OnShowComplete, which reports
// the stored finish callback and holds the item shown. ResetSequence stops the wait, drops the callback and hides
// the item. The reveals set the delay (Setup) and ignore time scales: an item keeps its own pace on a sped-up
// reveal. A destroyed item refuses to play with an error line on the platform log. Main thread only.

#include "engine/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/ITweenSequence.h"

namespace Ruvadi::Engine
{
class Animator;
}

namespace Ruvadi::UI::Controls::Tweens
{

class RewardItemSequence final : public Engine::Component
{
public:
    static constexpr const char* kRefusedPlay = "RewardItemSequence attempted to play sequence on null gameobject";

    void Play(SequenceFinished onSequenceFinished);
    void ResetSequence();
    void OnShowComplete();
    void Setup(float delay) { interval = delay; }
    void SetTimeScale(float /*timeScale*/) {}

    // The refusal line of a destroyed item, for holders that find the item gone.
    static void LogRefusedPlay();

    Engine::Animator* rewardItemAnimator = nullptr;
    int visibilityHash;
    float interval = 0.0f;

    RewardItemSequence();

    [[nodiscard]] bool IsWaiting() const { return m_routine.IsActive(); }

protected:
    void OnDestroy() override { ResetSequence(); }

private:
    void SetVisibility(bool visible);

    SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle m_routine;
};

} // namespace Ruvadi::UI::Controls::Tweens
