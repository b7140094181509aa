#pragma once
// A model-template component that starts one clip on the Default layer of the model's animation component after a
// delay (at once for a delay of 0 or less). Main thread only.

#include "animation/playback/AnimationLayerData.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Animation::Playback
{

class SimpleAnimationComponent;

class PlayDelayedAnimation final : public Engine::Component
{
public:
    PlayDelayedAnimation() = default;
    PlayDelayedAnimation(ClipPtr clip, float delaySeconds) : clip1(std::move(clip)), timeDelay(delaySeconds) {}

    ClipPtr clip1;
    float timeDelay = 0.0f; // seconds

    // Plays clip1 on Default with no fade and the default options; null without a clip or a component.
    ClipDataPtr ApplyAnimation();
    [[nodiscard]] bool HasStarted() const { return m_hasStarted; }
    [[nodiscard]] SimpleAnimationComponent* AnimComponent() const { return m_animComponent; }

protected:
    void Start() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<PlayDelayedAnimation>(clip1, timeDelay);
    }

private:
    SimpleAnimationComponent* m_animComponent = nullptr; // a component of the same object
    float m_delayTimer = 0.0f;                           // seconds
    bool m_hasStarted = false;
};

} // namespace Ruvadi::Animation::Playback
