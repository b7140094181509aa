#pragma once
// A model-template component of tentacle props: gives the prop an animation component and starts its base idle
// on Default. Main thread only.

#include "animation/playback/AnimationLayerData.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Animation::Playback
{

class SimpleAnimationComponent;

class TentacleAnimationStates final : public Engine::Component
{
public:
    TentacleAnimationStates() = default;
    explicit TentacleAnimationStates(ClipPtr baseIdle) : tentacleBaseIdle(std::move(baseIdle)) {}

    ClipPtr tentacleBaseIdle;

    // Plays the base idle on Default with no fade and the default options; null without a clip or a component.
    ClipDataPtr ApplyAnimation();

protected:
    void Start() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<TentacleAnimationStates>(tentacleBaseIdle);
    }

private:
    SimpleAnimationComponent* m_animComponent = nullptr; // a component of the same object
};

} // namespace Ruvadi::Animation::Playback
