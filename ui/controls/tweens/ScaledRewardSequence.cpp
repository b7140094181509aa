/*
 * Runs a reward reveal from one main timeline that triggers smaller ones. SetContextualData stores
 * the star count and the counting lists, and must come before Setup, which turns the count into
 * star objects and a paused _seq. Callbacks in _seq then start each star and its counters by
 * index. Stars and counters run on timelines of their own, so _seq holds only their start times.
 * The callbacks find stars through weak pointers in _starsTweenList, which Reset empties, so Setup
 * must run again before stars can show.
 */
#include "ui/controls/tweens/ScaledRewardSequence.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/RewardStarSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"

#include <algorithm>
#include <cstddef>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

constexpr Engine::Vector3 kZero{0.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

void SetImageAlpha(Engine::Image& image, float alpha)
{
    Engine::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
}

} // namespace

const Core::LogGroup& ScaledRewardSequence::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

SequenceResult ScaledRewardSequence::SetContextualData(const ContextualData& contextualData)
{
    // The reads work on copies, and all three run while the braced list is built, before the loop
    // checks the first result. Members are written only after every check passes, so a bad value
    // leaves the earlier count and lists intact.
    int numStars = _numStarsEarned;
    IntList quantities = _mainRewardQuantityIncrementList;
    FloatPairList progress = _progressBarIncrementsList;
    for (auto read : {ReadContextualValue(contextualData, NUM_STARS_KEY, numStars),
                      ReadContextualValue(contextualData, MAIN_REWARD_QUANTITY_INFO_KEY, quantities),
                      ReadContextualValue(contextualData, PROGRESS_BAR_TWEEN_INFO_KEY, progress)})
    {
        if (!read)
            return read;
    }
    // A negative count earns nothing.
    _numStarsEarned = std::max(numStars, 0);
    _mainRewardQuantityIncrementList = std::move(quantities);
    _progressBarIncrementsList = std::move(progress);
    return SequenceResult::Ok();
}

SequenceResult ScaledRewardSequence::Setup()
{
    ResetMainReward();

    if (_resultTextParent != nullptr)
    {
        _resultTextParent->Owner().SetActive(false);
        // Texts are indexed by count minus one: 3 stars show entry 2. With no stars, or more stars
        // than texts, the text already on the asset stays.
        if (_resultTextAsset != nullptr && _numStarsEarned >= 1 &&
            static_cast<std::size_t>(_numStarsEarned) <= _starResultTexts.size())
            _resultTextAsset->SetText(_starResultTexts[static_cast<std::size_t>(_numStarsEarned - 1)]);
        _resultTextParent->LocalScale = kZero;
    }

    CreateStars();
    // Collected before AppendClosing, which looks at _subRewardTweenList to choose how the
    // timeline ends.
    CollectSubRewards(false);

    KillSequence(_seq);
    _seq = SequenceTweens(*this).CreateSequence().SetHeld();
    if (_numStarsEarned == 0)
    {
        // Nothing earned: the main reward and what follows the stars still appear.
        _seq.AppendInterval(Seconds(_delay));
        AppendMainReward();
    }
    // A star's callback only starts it and takes no time in _seq. With the default 0.3 between
    // stars, star 1 starts 0.3 after star 0 and star 2 at 0.6, while one star's own tweens last
    // 0.6 by default (0.3 image, then 0.3 outline), so neighbours overlap.
    for (int i = 0; i < _numStarsEarned; ++i)
    {
        if (i == 0)
        {
            Log().Trace("Setup tween for initial star at index 0.");
            _seq.AppendInterval(Seconds(_delay));
            AppendMainReward();
            _seq.AppendCallback(
                [this]
                {
                    Log().Trace("appending callback after index: {0}", 0);
                    if (_mainRewardParticles != nullptr && !_mainRewardParticles->IsDestroyed())
                        _mainRewardParticles->Play();
                    // Looked up when the callback fires, not captured at setup: the list is empty
                    // after a Reset or when there was no template. The counters below run either
                    // way.
                    if (auto star = _starsTweenList.empty() ? nullptr : _starsTweenList.front().lock())
                        star->PlayStarTween();
                    PlayQuantityIncrementTweens(0);
                });
        }
        else
        {
            Log().Trace("Setup tween for star index {0}", i);
            _seq.AppendInterval(Seconds(_timeBetweenStars));
            _seq.AppendCallback(
                [this, i]
                {
                    const auto index = static_cast<std::size_t>(i);
                    if (auto star = index < _starsTweenList.size() ? _starsTweenList[index].lock() : nullptr)
                        star->PlayStarTween();
                    PlayQuantityIncrementTweens(i);
                });
        }
    }
    AppendClosing();
    _seq.Pause();
    return SequenceResult::Ok();
}

void ScaledRewardSequence::ResetMainReward()
{
    // The tweens in AppendMainReward name only end values, so the positions, scales and alphas set
    // here are what they begin from. Each reference is optional and checked on its own.
    if (_progressBarPlate != nullptr)
    {
        _progressBarPlate->Owner().GetTransform().LocalPosition = _progressBarStartPos;
        _progressBarPlate->Owner().GetTransform().LocalScale = kZero;
        _progressBarPlate->SetAlpha(0.0f);
    }
    if (_rewardNameParent != nullptr)
    {
        _rewardNameParent->Owner().GetTransform().LocalPosition = _rewardNameParentStartPos;
        _rewardNameParent->Owner().GetTransform().LocalScale = kZero;
        _rewardNameParent->SetAlpha(0.0f);
    }
    // AppendClosing moves this group along Y; zeroing it undoes the lift of an earlier reveal.
    if (_moveGroup != nullptr)
        _moveGroup->LocalPosition = kZero;
    if (_mainRewardPlate != nullptr)
        _mainRewardPlate->Owner().GetTransform().LocalScale = kZero;
    if (_diamondBorder != nullptr)
        _diamondBorder->LocalScale = kZero;
    if (_mainRewardPortrait != nullptr)
    {
        _mainRewardPortrait->Owner().GetTransform().LocalScale = kZero;
        SetImageAlpha(*_mainRewardPortrait, 0.0f);
    }
    if (_mainRewardQuantity != nullptr)
        _mainRewardQuantity->SetAlpha(0.0f);
}

void ScaledRewardSequence::DestroyStars()
{
    // Two lists, because Reset moves its stars from the first to the second; clearing only the
    // first would leave those objects under _starContent.
    for (auto* list : {&_starsTweenList, &m_resetStars})
    {
        for (const auto& weak : *list)
            if (auto star = weak.lock(); star != nullptr && !star->IsDestroyed())
                GetRuntime().Destroy(star->Owner());
        list->clear();
    }
}

void ScaledRewardSequence::CreateStars()
{
    // The stars of the setup before this one go: a replayed reveal shows only its own.
    DestroyStars();
    // Without a template or a parent no star is made, yet Setup still builds _numStarsEarned
    // steps, so the counters advance.
    if (_starPrefab == nullptr || _starContent == nullptr)
        return;
    for (int i = 0; i < _numStarsEarned; ++i)
    {
        Engine::GameObject& made = _starPrefab->Instantiate(GetRuntime(), _starContent);
        made.GetTransform().LocalPosition = kZero;
        made.GetTransform().LocalRotation = Engine::Quaternion::Identity();
        auto star = made.GetComponentShared<RewardStarSequence>();
        if (star == nullptr)
            continue;
        std::function<void()> audio;
        if (!_onShowStarAudio.empty())
        {
            // The last entry serves all further stars: with 2 entries and 4 stars the picks are 0,
            // 1, 1, 1.
            const std::size_t entry = std::min(static_cast<std::size_t>(i), _onShowStarAudio.size() - 1);
            audio = [this, entry]
            {
                // Tested again when the sound is due, since _onShowStarAudio is public and may
                // have shrunk after setup.
                if (entry < _onShowStarAudio.size())
                    Execute(_onShowStarAudio[entry]);
            };
        }
        star->SetupSequence(std::move(audio));
        _starsTweenList.push_back(star);
    }
}

void ScaledRewardSequence::AppendMainReward()
{
    auto& library = SequenceTweens(*this);
    // The plate leads; everything else joins it and starts with it.
    if (_mainRewardPlate != nullptr)
    {
        const double duration = Seconds(_mainRewardPlateDuration);
        _seq.Append(Engine::Scale(library, _mainRewardPlate->Owner().GetTransform(), kOne, duration)
                        .SetEase(_mainRewardPlateEase));
        _seq.Join(Engine::GraphicFade(library, *_mainRewardPlate, 1.0f, duration));
    }
    else
    {
        // Gives the joins below a step to start with. Without it they would attach to the _delay
        // interval before, and the border, bar and the rest would appear during the delay.
        _seq.AppendInterval(0.0);
    }
    if (_diamondBorder != nullptr)
        _seq.Join(
            Engine::Scale(library, *_diamondBorder, kOne, Seconds(_diamondBorderDuration)).SetEase(_diamondBorderEase));
    if (_progressBarPlate != nullptr)
    {
        const double duration = Seconds(_progressBarDuration);
        _seq.Join(Engine::LocalMove(library, _progressBarPlate->Owner().GetTransform(), _progressBarEndPos, duration)
                      .SetEase(_progressBarEase));
        _seq.Join(Engine::CanvasGroupFade(library, *_progressBarPlate, 1.0f, duration));
    }
    if (_rewardNameParent != nullptr)
    {
        const double duration = Seconds(_rewardNameParentDuration);
        _seq.Join(
            Engine::LocalMove(library, _rewardNameParent->Owner().GetTransform(), _rewardNameParentEndPos, duration)
                .SetEase(_rewardNameParentEase));
        _seq.Join(Engine::CanvasGroupFade(library, *_rewardNameParent, 1.0f, duration));
    }
    if (_mainRewardPortrait != nullptr)
    {
        const double duration = Seconds(_mainRewardPortraitDuration);
        _seq.Join(Engine::Scale(library, _mainRewardPortrait->Owner().GetTransform(), kOne, duration)
                      .SetEase(_mainRewardPortraitEase));
        _seq.Join(Engine::GraphicFade(library, *_mainRewardPortrait, 1.0f, duration));
    }
    if (_mainRewardQuantity != nullptr)
        _seq.Join(Engine::CanvasGroupFade(library, *_mainRewardQuantity, 1.0f, Seconds(_mainRewardQuantityDuration)));
}

void ScaledRewardSequence::AppendClosing()
{
    auto& library = SequenceTweens(*this);
    // After stars, this wait counts from the last star's start, not from the end of its tweens,
    // which lie outside _seq. A wait of 0 lets the result line scale in while that star is still
    // growing.
    _seq.AppendInterval(Seconds(_waitBeforeShowingResultText));
    if (_resultTextParent != nullptr)
    {
        // Setup switched the line off; it comes back as it scales in.
        _seq.AppendCallback(
            [this]
            {
                if (_resultTextParent != nullptr)
                    _resultTextParent->Owner().SetActive(true);
            });
        _seq.Append(
            Engine::Scale(library, *_resultTextParent, kOne, Seconds(_resultTextDuration)).SetEase(_resultTextEase));
        Log().Trace("Appended result text tween");
    }
    if (_subRewardTweenList.empty())
    {
        _seq.AppendCallback([this] { OnSequenceFinish(); });
        Log().Trace("Appended OnSequenceFinish");
        return;
    }
    _seq.AppendInterval(Seconds(_moveGroupWaitDuration));
    if (_moveGroup != nullptr)
        _seq.Append(
            Engine::LocalMoveAxis(library, *_moveGroup, Engine::Axis::Y, _moveGroupYPos, Seconds(_moveGroupDuration))
                .SetEase(_moveGroupEase));
    // Hooked to the end of the whole timeline, so the sub-rewards wait for the lift, or just for
    // the interval when there is no _moveGroup. On this path OnSequenceFinish is not appended.
    _seq.OnStepComplete([this] { PlaySubRewardTweens(); });
    Log().Trace("Appended subreward tweens");
}

// Advances up to three independent counters for one star; each is skipped if missing or destroyed.
// Their results are discarded, so a counter that fails does not stop the reveal.
void ScaledRewardSequence::PlayQuantityIncrementTweens(int index)
{
    const auto entry = static_cast<std::size_t>(index);
    if (_mainRewardProgressBarTween != nullptr && !_mainRewardProgressBarTween->IsDestroyed())
    {
        // Past the end of the list the bar still plays, just without new from and to values.
        if (entry < _progressBarIncrementsList.size())
        {
            const auto [from, to] = _progressBarIncrementsList[entry];
            (void)_mainRewardProgressBarTween->SetContextualData(
                {{std::string(ContextKeys::FILL_FROM_KEY), from}, {std::string(ContextKeys::FILL_TO_KEY), to}});
        }
        (void)_mainRewardProgressBarTween->Play(nullptr);
        Execute(_onProgressBarAudio);
        Log().Trace("Played main reward progress bar tween at index: {0}", index);
    }
    if (_mainRewardProgressTextTween != nullptr && !_mainRewardProgressTextTween->IsDestroyed())
    {
        (void)_mainRewardProgressTextTween->Play(nullptr);
        Log().Trace("Played main reward progress bar text tween at index: {0}", index);
    }
    if (_mainRewardQuantityIncrementTween != nullptr && !_mainRewardQuantityIncrementTween->IsDestroyed())
    {
        if (entry < _mainRewardQuantityIncrementList.size())
        {
            // With {10, 5, 7}, star 0 counts from 10 by 5 and star 1 from 15 by 7; a third star
            // would start at 22 and add 0. The running total is right only if indexes arrive once
            // each, in order from 0, with the total at 0 beforehand.
            _rewardIncrementStartQty += _mainRewardQuantityIncrementList[entry];
            const std::int32_t by =
                entry + 1 < _mainRewardQuantityIncrementList.size() ? _mainRewardQuantityIncrementList[entry + 1] : 0;
            (void)_mainRewardQuantityIncrementTween->SetContextualData(
                {{std::string(ContextKeys::INCREMENT_START_VALUE_KEY), std::int32_t{_rewardIncrementStartQty}},
                 {std::string(ContextKeys::INCREMENT_BY_VALUE_KEY), by}});
        }
        (void)_mainRewardQuantityIncrementTween->Play([this] { Execute(_onResultsAudio); });
        Log().Trace("Played main reward quantity increment tween at index: {0}", index);
    }
}

SequenceResult ScaledRewardSequence::Reset()
{
    // The total accumulates across stars in PlayQuantityIncrementTweens, so it has to return to 0
    // before the next reveal.
    _rewardIncrementStartQty = 0;
    _spedUp = false;
    for (const auto& weak : _starsTweenList)
        if (auto star = weak.lock(); star != nullptr && !star->IsDestroyed())
            star->Reset();
    // Forgotten here, the star objects stay switched off until the next setup replaces them.
    m_resetStars.insert(m_resetStars.end(), _starsTweenList.begin(), _starsTweenList.end());
    // Cleared only after the copy into m_resetStars, or DestroyStars could no longer reach these
    // objects. Until the next Setup the star callbacks find an empty list.
    _starsTweenList.clear();
    ResetSubRewards();
    return SequenceResult::Ok();
}

void ScaledRewardSequence::ApplyTimeScale(float timeScale)
{
    // A speed change on _seq alone would not reach these timelines. Stars still waiting for their
    // turn get the new scale too.
    if (_mainRewardProgressBarTween != nullptr && !_mainRewardProgressBarTween->IsDestroyed())
        _mainRewardProgressBarTween->SetTimeScale(timeScale);
    if (_mainRewardProgressTextTween != nullptr && !_mainRewardProgressTextTween->IsDestroyed())
        _mainRewardProgressTextTween->SetTimeScale(timeScale);
    if (_mainRewardQuantityIncrementTween != nullptr && !_mainRewardQuantityIncrementTween->IsDestroyed())
        _mainRewardQuantityIncrementTween->SetTimeScale(timeScale);
    for (const auto& weak : _starsTweenList)
        if (auto star = weak.lock(); star != nullptr && !star->IsDestroyed())
            star->SetTimeScale(timeScale);
}

std::vector<RewardStarSequence*> ScaledRewardSequence::Stars() const
{
    std::vector<RewardStarSequence*> stars;
    // A star that has gone leaves a null entry, so positions still match the list and callers have
    // to test each pointer. The pointers do not keep the stars alive.
    for (const auto& weak : _starsTweenList)
        stars.push_back(weak.lock().get());
    return stars;
}

void ScaledRewardSequence::OnDestroy()
{
    RewardRevealSequence::OnDestroy();
    DestroyStars();
    for (const auto& weak : _subRewardTweenList)
        if (auto item = weak.lock(); item != nullptr && !item->IsDestroyed())
            GetRuntime().Destroy(*item);
    _subRewardTweenList.clear();
}

} // namespace Ruvadi::UI::Controls::Tweens
