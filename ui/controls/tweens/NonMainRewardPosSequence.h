#pragma once
// Rearranges the reward panel for rewards without a main reward: the result line, the reward list and the star
// list jump to the places their markers hold at Setup, then the rays and the reward plate are switched on and the
// finish is reported. Reset rewinds, puts the three back where Setup found them and switches the three objects off.

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class NonMainRewardPosSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override { return SequenceResult::Ok(); }
    SequenceResult Reset() override;

    Engine::Transform* _scaledResultTextParent = nullptr;
    Engine::Transform* _rewardList = nullptr;
    Engine::Transform* _starList = nullptr;
    Engine::Transform* _resultTextSecondaryPos = nullptr;
    Engine::Transform* _rewardListSecondaryPos = nullptr;
    Engine::Transform* _starListSecondaryPos = nullptr;
    Engine::GameObject* _raysVFXSimple = nullptr;
    Engine::GameObject* _raysVFXScaled = nullptr;
    Engine::GameObject* _rewardTextPlate = nullptr;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    void OnDestroy() override;

private:
    void SwitchObjects(bool on);

    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
    Engine::Vector3 _resultTextOrigPos;
    Engine::Vector3 _rewardListOrigPos;
    Engine::Vector3 _starListOrigPos;
};

// Slides the rift rescue shots panel to the world position its target marker has at Setup, then reports the
// finish. It takes no per-play values and cannot be stopped (both fail as not implemented); a second play without
// a reset moves nothing, its timeline being complete.
class RiftRescueShotsPanelSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override
    {
        return NotImplemented("SetContextualData");
    }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override { return NotImplemented("Stop"); }
    SequenceResult Reset() override;

    Engine::GameObject* _tweenObj = nullptr;
    Engine::GameObject* _tweenTarget = nullptr;
    float _duration = 0.0f;
    Engine::Ease _ease = Engine::Ease::Unset;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _sequence; }

protected:
    void OnDestroy() override;

private:
    Engine::SequenceHandle _sequence;
    SequenceFinished _onComplete;
};

} // namespace Ruvadi::UI::Controls::Tweens
