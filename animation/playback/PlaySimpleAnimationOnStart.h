#pragma once
// A model-template component that starts its clips on a layer of the model's animation component when the model
// first runs: one clip alone, several together. Without entries it removes itself. Main thread only.

#include "animation/playback/AnimationLayerData.h"
#include "animation/playback/PlayAnimationData.h"
#include "animation/playback/SimpleAnimationComponentLayer.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class PlaySimpleAnimationOnStart final : public Engine::Component
{
public:
    struct AnimationComponentFields
    {
        ClipPtr _clip;
        PlayAnimationData _playAnimationData;

        [[nodiscard]] const ClipPtr& Clip() const { return _clip; }
        [[nodiscard]] const PlayAnimationData& GetPlayAnimationData() const { return _playAnimationData; }
    };

    PlaySimpleAnimationOnStart() = default;
    PlaySimpleAnimationOnStart(std::vector<AnimationComponentFields> animations, float fadeTime,
                               SimpleAnimationComponentLayer layer)
        : _animationsToUse(std::move(animations)), _fadeTime(fadeTime), _animationLayer(layer)
    {
    }

    std::vector<AnimationComponentFields> _animationsToUse;
    float _fadeTime = 0.0f; // seconds
    SimpleAnimationComponentLayer _animationLayer = SimpleAnimationComponentLayer::Default;

protected:
    void Awake() override;
    void Start() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<PlaySimpleAnimationOnStart>(_animationsToUse, _fadeTime, _animationLayer);
    }
};

} // namespace Ruvadi::Animation::Playback
