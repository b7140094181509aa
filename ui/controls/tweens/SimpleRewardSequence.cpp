/*
 * Builds two reward reveals as held, paused timelines that share one pattern. Setup kills the
 * earlier timeline, puts the objects in their start state, collects the sub-rewards and appends
 * the steps, ending with the bar and the sub-rewards. Play goes through PlayReveal, and Stop
 * completes whatever is still active. The two differ in cleanup: the simple reveal destroys its
 * items on Reset, the heroic one in OnDestroy.
 */
#include "ui/controls/tweens/SimpleRewardSequence.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

constexpr Engine::Vector3 kZero{0.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

void ScaleFill(ImageFillTween* fill, float timeScale)
{
    if (fill != nullptr && !fill->IsDestroyed())
        fill->SetTimeScale(timeScale);
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

} // namespace

SequenceResult SimpleRewardSequence::Setup()
{
    auto& library = SequenceTweens(*this);
    // The earlier timeline goes before its handle is overwritten; afterwards nothing here could
    // reach it, and it could still move the same transforms.
    KillSequence(_seq);
    _seq = library.CreateSequence().SetHeld();
    // These start values are set during Setup, not as timeline steps, so the reward and the result
    // line are already scaled to nothing while the timeline waits for its play.
    if (_mainReward != nullptr)
        _mainReward->LocalScale = kZero;
    if (_resultTextParent != nullptr)
        _resultTextParent->LocalScale = kZero;
    if (_moveGroup != nullptr)
        _moveGroup->LocalPosition = kZero;
    CollectSubRewards(true);

    _seq.AppendCallback([this] { Execute(_onResultsAudio); });
    if (_mainReward != nullptr)
        _seq.Append(Engine::Scale(library, *_mainReward, kOne, Seconds(_mainRewardScaleDuration)));
    // The pause is appended even when a transform is unset, as only that transform's own step is
    // left out. With both set and the default times, the steps before the bar take 0.6 + 0.3 + 0.6
    // = 1.5 s.
    _seq.AppendInterval(Seconds(_timeBetweenTweens));
    if (_resultTextParent != nullptr)
        _seq.Append(Engine::Scale(library, *_resultTextParent, kOne, Seconds(_resultTextDuration)));
    AppendBarAndSubRewards(_progressBarFillTween, _timeBetweenTweens);
    _seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult SimpleRewardSequence::Stop()
{
    if (_seq.IsActive())
        _seq.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult SimpleRewardSequence::Reset()
{
    _spedUp = false;
    for (const auto& weak : _subRewardTweenList)
    {
        // The list holds weak references, so an item that went away elsewhere is skipped.
        // ResetSequence has to come before Destroy, while the item is still there to be reset.
        if (auto item = weak.lock(); item != nullptr && !item->IsDestroyed())
        {
            item->ResetSequence();
            GetRuntime().Destroy(*item);
        }
    }
    _subRewardTweenList.clear();
    return SequenceResult::Ok();
}

void SimpleRewardSequence::ApplyTimeScale(float timeScale)
{
    ScaleFill(_progressBarFillTween, timeScale);
}

// Reset runs before the base class's cleanup, so the items are removed while this list still
// refers to them. Its result can be dropped because Reset has no failing path.
void SimpleRewardSequence::OnDestroy()
{
    (void)Reset();
    RewardRevealSequence::OnDestroy();
}

SequenceResult HeroicEncRewardSequence::Setup()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_seq);
    _seq = library.CreateSequence().SetHeld();
    ShowResolved(false);
    // Zero-length first steps: the panel and the list snap to their start places when the play begins.
    if (_rewardParent != nullptr)
        _seq.Append(Engine::LocalMoveAxis(library, *_rewardParent, Engine::Axis::Y, _rewardListYPos, 0.0));
    if (_panelParent != nullptr)
        _seq.Append(Engine::LocalMoveAxis(library, *_panelParent, Engine::Axis::Y, 0.0f, 0.0));
    CollectSubRewards(true);

    _seq.AppendCallback([this] { Execute(_onResultsAudio); });
    _seq.AppendInterval(0.5);
    // Without a panel an interval of the same length stands in for the lift, so the swap to the
    // resolved forms comes at 0.5 + 0.6 = 1.1 s by default in both cases.
    if (_panelParent != nullptr)
        _seq.Append(Engine::LocalMoveAxis(library, *_panelParent, Engine::Axis::Y, _heroicResolutionEndYPos,
                                          Seconds(_heroicResolutionDelayDuration)));
    else
        _seq.AppendInterval(Seconds(_heroicResolutionDelayDuration));
    _seq.AppendCallback([this] { ShowResolved(true); });
    AppendBarAndSubRewards(_progressBarFillTween, _timeBetweenTweens);
    _seq.Pause();
    return SequenceResult::Ok();
}

void HeroicEncRewardSequence::ShowResolved(bool resolved)
{
    // Both halves of a pair are set in the same call, so exactly one form is switched on when both
    // objects are given.
    SetActive(_category, !resolved);
    SetActive(_categoryResolved, resolved);
    SetActive(_headline, !resolved);
    SetActive(_headlineResolved, resolved);
    SetActive(_likesCount, !resolved);
    SetActive(_likesCountResolved, resolved);
}

SequenceResult HeroicEncRewardSequence::Stop()
{
    if (_seq.IsActive())
        _seq.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult HeroicEncRewardSequence::Reset()
{
    _spedUp = false;
    ResetSubRewards();
    return SequenceResult::Ok();
}

void HeroicEncRewardSequence::ApplyTimeScale(float timeScale)
{
    ScaleFill(_progressBarFillTween, timeScale);
}

void HeroicEncRewardSequence::OnDestroy()
{
    // The base class's cleanup comes first here; items that still exist after it are then
    // destroyed, and the list is emptied.
    RewardRevealSequence::OnDestroy();
    for (const auto& weak : _subRewardTweenList)
        if (auto item = weak.lock(); item != nullptr && !item->IsDestroyed())
            GetRuntime().Destroy(*item);
    _subRewardTweenList.clear();
}

} // namespace Ruvadi::UI::Controls::Tweens
