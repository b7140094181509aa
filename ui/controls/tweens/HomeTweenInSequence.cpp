#include "ui/controls/tweens/HomeTweenInSequence.h"

#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/HomeDynamicButtonSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

void HomeTweenInSequence::Awake()
{
    (void)SequenceTweens(*this).Init();
}

Engine::SequenceHandle HomeTweenInSequence::GroupFlight(Engine::Transform* group, const Engine::Transform* marker)
{
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    Engine::SequenceHandle flight = tweens.CreateSequence();
    if (group != nullptr && marker != nullptr)
        flight.Append(
            Engine::LocalMove(tweens, *group, marker->Position(), Seconds(rectFlyInDuration)).SetEase(flyInEase));
    else
        flight.AppendInterval(Seconds(rectFlyInDuration));
    return flight;
}

SequenceResult HomeTweenInSequence::Setup()
{
    OnDestroy();
    _tweenInSeq = SequenceTweens(*this).CreateSequence().SetHeld();
    if (dynamicButtonTween != nullptr)
        dynamicButtonTween->Setup();
    _campaignSeq = GroupFlight(campaignGroup, campaignTarget);
    _campaignSeq.AppendCallback(
        [this]
        {
            if (dynamicButtonTween != nullptr)
                dynamicButtonTween->Play();
        });
    _dailyMissionSeq = GroupFlight(missionGroup, missionTarget);
    _heroSeq = GroupFlight(heroGroup, heroTarget);
    _shopSeq = GroupFlight(shopGroup, shopTarget);
    const double stagger = Seconds(timeBetweenFlyIns);
    _tweenInSeq.Append(_campaignSeq)
        .Insert(stagger, _dailyMissionSeq)
        .Insert(2.0 * stagger, _heroSeq)
        .Insert(2.0 * stagger, _shopSeq)
        .AppendCallback(
            [this]
            {
                if (_onSequenceFinished)
                    _onSequenceFinished();
            });
    return SequenceResult::Ok();
}

SequenceResult HomeTweenInSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (!_tweenIn)
    {
        // No fly-in asked for: nothing moves, and nothing is left to wait for.
        if (_onSequenceFinished)
            _onSequenceFinished();
        return SequenceResult::Ok();
    }
    for (const auto& listener : _onSequenceStarted)
    {
        if (listener)
            listener();
    }
    _tweenInSeq.Play();
    return SequenceResult::Ok();
}

SequenceResult HomeTweenInSequence::Reset()
{
    for (Engine::SequenceHandle* sequence : {&_tweenInSeq, &_campaignSeq, &_dailyMissionSeq, &_heroSeq, &_shopSeq})
    {
        if (sequence->IsActive())
            sequence->Rewind();
    }
    if (dynamicButtonTween != nullptr)
        dynamicButtonTween->Reset();
    return SequenceResult::Ok();
}

void HomeTweenInSequence::OnDestroy()
{
    for (Engine::SequenceHandle* sequence : {&_tweenInSeq, &_campaignSeq, &_dailyMissionSeq, &_heroSeq, &_shopSeq})
        KillSequence(*sequence);
}

} // namespace Ruvadi::UI::Controls::Tweens
