#pragma once
// The home screen's fly-in: the campaign, mission, hero and shop button groups fly to their markers (each group's
// local position to its marker's world position) over rectFlyInDuration, timeBetweenFlyIns apart (hero and shop
// together); when the campaign group has arrived the hero showcase starts looping. With the defaults: campaign 0 to
// 0.5 s, mission 0.5 to 1.0 s, hero and shop 1.0 to 1.5 s, finish at 1.5 s. Only a play with "tween_in" true flies
// in (and raises _onSequenceStarted); without it nothing moves and the finish is reported at Play. Reset rewinds
// the five timelines and resets the showcase; the end of the component kills them.

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <functional>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class HomeDynamicButtonSequence;

class HomeTweenInSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override
    {
        return ReadContextualValue(contextualData, ContextKeys::TWEEN_IN_KEY, _tweenIn);
    }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override { return SequenceResult::Ok(); }
    SequenceResult Reset() override;

    Engine::Transform* campaignGroup = nullptr;
    Engine::Transform* missionGroup = nullptr;
    Engine::Transform* heroGroup = nullptr;
    Engine::Transform* shopGroup = nullptr;
    Engine::Transform* campaignTarget = nullptr;
    Engine::Transform* missionTarget = nullptr;
    Engine::Transform* heroTarget = nullptr;
    Engine::Transform* shopTarget = nullptr;
    float rectFlyInDuration = 0.5f;
    float timeBetweenFlyIns = 0.5f;
    Engine::Ease flyInEase = Engine::Ease::Linear;
    HomeDynamicButtonSequence* dynamicButtonTween = nullptr;
    // The editor's listeners of the start of a fly-in.
    std::vector<std::function<void()>> _onSequenceStarted;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _tweenInSeq; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::SequenceHandle GroupFlight(Engine::Transform* group, const Engine::Transform* marker);

    bool _tweenIn = false;
    SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle _tweenInSeq;
    Engine::SequenceHandle _campaignSeq;
    Engine::SequenceHandle _dailyMissionSeq;
    Engine::SequenceHandle _heroSeq;
    Engine::SequenceHandle _shopSeq;
};

} // namespace Ruvadi::UI::Controls::Tweens
