/*
 * Runs the common part of a reward reveal: a main sequence that ends by starting the sub-reward
 * items, a button that speeds it up, and a finish reported once. CollectSubRewards has to run
 * before AppendBarAndSubRewards, which looks at the item list while building, and _seq has to be
 * built before PlayReveal, which just starts it. The finish travels from the last live item's
 * callback to OnSequenceFinish, or goes there directly when there are no items.
 */
#include "ui/controls/tweens/RewardRevealSequence.h"

#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

RewardRevealSequence::~RewardRevealSequence() = default;

void RewardRevealSequence::AppendBarAndSubRewards(ImageFillTween* bar, float timeBetweenTweens)
{
    _seq.AppendCallback(
        [this, bar]
        {
            // Checked when the callback fires, since the bar may be destroyed after the sequence
            // is built. The sound plays either way, and the fill's own end is not waited for: the
            // interval below sets the pace.
            if (bar != nullptr && !bar->IsDestroyed())
                (void)bar->Play(nullptr);
            Execute(_onProgressBarAudio);
        });
    _seq.AppendInterval(Seconds(timeBetweenTweens));
    _seq.AppendCallback([this] { Execute(_onRewardsAudio); });
    // Decided at build time: items collected later would not be played by this sequence.
    if (_subRewardTweenList.empty())
    {
        _seq.AppendCallback([this] { OnSequenceFinish(); });
        return;
    }
    // Without a group to lift, the items start right after the rewards' sound.
    if (_moveGroup != nullptr)
        _seq.Append(Engine::LocalMoveAxis(SequenceTweens(*this), *_moveGroup, Engine::Axis::Y, _moveGroupYPos,
                                          Seconds(_moveGroupDuration))
                        .SetEase(_moveGroupEase));
    _seq.AppendCallback([this] { PlaySubRewardTweens(); });
}

void RewardRevealSequence::SpeedUpTween()
{
    // Nothing in this class clears _spedUp, PlayReveal included, so a derived reveal has to clear
    // it before a replay can be sped up again.
    if (_spedUp || !_seq.IsActive() || !_seq.IsPlaying())
        return;
    _spedUp = true;
    const auto timeScale = static_cast<float>(_speedMultiplier);
    _seq.SetTimeScale(timeScale);
    ApplyTimeScale(timeScale);
}

void RewardRevealSequence::EnableSpeedUpButton(bool enable)
{
    if (_speedUpButton != nullptr && !_speedUpButton->IsDestroyed())
        _speedUpButton->Owner().SetActive(enable);
}

void RewardRevealSequence::OnSequenceFinish()
{
    EnableSpeedUpButton(false);
    if (m_finishReported)
        return;
    // Set before the callback, so that a finish raised from inside it is not reported twice and a
    // PlayReveal from inside it keeps its cleared flag.
    m_finishReported = true;
    if (_onSequenceFinished)
        _onSequenceFinished();
}

SequenceResult RewardRevealSequence::PlayReveal(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    m_finishReported = false;
    BindSpeedUpButton();
    EnableSpeedUpButton(true);
    // With no active sequence the callback is stored and the button shown, but nothing starts.
    if (_seq.IsActive())
        _seq.Play();
    return SequenceResult::Ok();
}

void RewardRevealSequence::CollectSubRewards(bool hide)
{
    _subRewardTweenList.clear();
    if (_rewardGridViewContent == nullptr)
        return;
    // Counts items across all grids and starts at 1. With a base of 0.5 s and an offset of 0.25 s,
    // the first item waits 0.75 s and the second 1 s, even if it is in the next grid. Grids
    // without content and children without an item use up no number.
    int ordinal = 1;
    for (const Engine::Transform* grid : _rewardGridViewContent->Children())
    {
        const auto* scroll = grid->Owner().GetComponent<Engine::ScrollRect>();
        const Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
        if (content == nullptr)
            continue;
        for (const Engine::Transform* child : content->Owner().GetTransform().Children())
        {
            auto item = child->Owner().GetComponentShared<RewardItemSequence>();
            if (item == nullptr)
                continue;
            item->Setup(_subRewardBaseDuration + _subRewardDurationOffset * static_cast<float>(ordinal));
            ++ordinal;
            if (hide)
                item->ResetSequence();
            _subRewardTweenList.push_back(item);
        }
    }
}

void RewardRevealSequence::PlaySubRewardTweens()
{
    // The last item still there reports the finish; with none left it is reported now.
    std::shared_ptr<RewardItemSequence> last;
    // Searched from the back: with three items of which the third is destroyed, the second one
    // carries the finish.
    for (auto it = _subRewardTweenList.rbegin(); it != _subRewardTweenList.rend() && last == nullptr; ++it)
    {
        auto item = it->lock();
        if (item != nullptr && !item->IsDestroyed())
            last = std::move(item);
    }
    // Copied: a finish reported from an item may reset this reveal and its list.
    const auto items = _subRewardTweenList;
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        if (const Core::LogGroup* log = SubRewardTraceLog())
            log->Trace("Playing subreward tween for index: {0}", index);
        auto item = items[index].lock();
        if (item == nullptr || item->IsDestroyed())
        {
            RewardItemSequence::LogRefusedPlay();
            continue;
        }
        // Only this item gets a callback; giving one to the others would end the reveal at the
        // first item shown.
        if (item == last)
            item->Play([this] { OnSequenceFinish(); });
        else
            item->Play(nullptr);
    }
    if (last == nullptr)
        OnSequenceFinish();
}

void RewardRevealSequence::ResetSubRewards()
{
    // Stops the waits still pending and hides the items; the ones already gone are skipped.
    for (const auto& weak : _subRewardTweenList)
        if (auto item = weak.lock(); item != nullptr && !item->IsDestroyed())
            item->ResetSequence();
    _subRewardTweenList.clear();
}

std::vector<RewardItemSequence*> RewardRevealSequence::SubRewards() const
{
    std::vector<RewardItemSequence*> items;
    // An item that is gone stays in the result as null, so indexes match the collected list.
    for (const auto& weak : _subRewardTweenList)
        items.push_back(weak.lock().get());
    return items;
}

void RewardRevealSequence::Execute(const Cinematics::Audio::AudioActionList& list)
{
    if (_audioPlayer != nullptr && !_audioPlayer->IsDestroyed())
        _audioPlayer->Execute(list);
}

void RewardRevealSequence::BindSpeedUpButton()
{
    // Keeps a replay from adding a second listener to the same button. A changed button moves the
    // listener over, and a null one just removes it.
    if (m_boundButton == _speedUpButton)
        return;
    UnbindSpeedUpButton();
    if (_speedUpButton == nullptr)
        return;
    m_boundButton = _speedUpButton;
    m_clickListener = m_boundButton->OnClick().AddListener([this] { SpeedUpTween(); });
}

void RewardRevealSequence::UnbindSpeedUpButton()
{
    if (m_boundButton != nullptr && !m_boundButton->IsDestroyed())
        m_boundButton->OnClick().RemoveListener(m_clickListener);
    m_boundButton = nullptr;
}

void RewardRevealSequence::OnDestroy()
{
    // The click listener and the sequence's callbacks capture this object, so both have to go
    // before it does.
    UnbindSpeedUpButton();
    _onSequenceFinished = nullptr;
    KillSequence(_seq);
}

} // namespace Ruvadi::UI::Controls::Tweens
