#pragma once
// The reward reveals without stars. The simple one scales the main reward in, then the result line, fills the bar
// and plays its sounds; the heroic one (after a heroic-choice encounter) first lifts the overview panel and swaps
// the headline, category and likes for their resolved forms, then fills the bar. Both then lift the group and show
// the sub-rewards one after another (the finish when the last has shown), or report the finish at once without
// sub-rewards. Stop runs every remaining step at once.

#include "ui/controls/tweens/RewardRevealSequence.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFillTween;

class SimpleRewardSequence final : public RewardRevealSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override
    {
        return PlayReveal(std::move(onSequenceFinished));
    }
    SequenceResult Stop() override;
    // Resets each item and removes its sequence component: the next setup expects new items.
    SequenceResult Reset() override;

    Engine::Transform* _resultTextParent = nullptr;
    Engine::Transform* _mainReward = nullptr;
    float _resultTextDuration = 0.6f;
    float _mainRewardScaleDuration = 0.6f;
    float _timeBetweenTweens = 0.3f;
    ImageFillTween* _progressBarFillTween = nullptr;

protected:
    void ApplyTimeScale(float timeScale) override;
    void OnDestroy() override;
};

class HeroicEncRewardSequence final : public RewardRevealSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override
    {
        return PlayReveal(std::move(onSequenceFinished));
    }
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Transform* _panelParent = nullptr;
    Engine::Transform* _rewardParent = nullptr;
    Engine::GameObject* _category = nullptr;
    Engine::GameObject* _categoryResolved = nullptr;
    Engine::GameObject* _headline = nullptr;
    Engine::GameObject* _headlineResolved = nullptr;
    Engine::GameObject* _likesCount = nullptr;
    Engine::GameObject* _likesCountResolved = nullptr;
    float _heroicResolutionDelayDuration = 0.6f;
    float _timeBetweenTweens = 0.3f;
    float _heroicResolutionEndYPos = 420.0f;
    float _rewardListYPos = -250.0f;
    ImageFillTween* _progressBarFillTween = nullptr;

protected:
    void ApplyTimeScale(float timeScale) override;
    void OnDestroy() override;

private:
    void ShowResolved(bool resolved);
};

} // namespace Ruvadi::UI::Controls::Tweens
