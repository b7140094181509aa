#pragma once
// What the three reward reveals share: the speed-up button (shown while a reveal plays; its click speeds the
// reveal up once), the sound lists run through the screen's audio player, the sub-reward items collected from the
// grids under _rewardGridViewContent with their growing delays, and the finish: reported at most once per play,
// when the last item still there has shown (at once when none is left: a destroyed item counts as shown).

#include "cinematics/audio/api/AudioActionList.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
class PlayerAudioActionHandler;
}

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Button;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFillTween;
class RewardItemSequence;

class RewardRevealSequence : public AbstractTweenSequence
{
public:
    // Speeds the playing reveal up to _speedMultiplier, once per play; nothing before Play or after the end.
    void SpeedUpTween();
    void EnableSpeedUpButton(bool enable);
    // Hides the speed-up button, then reports the finish (once per play).
    void OnSequenceFinish();

    Engine::Button* _speedUpButton = nullptr;
    int _speedMultiplier = 1;
    Engine::Transform* _moveGroup = nullptr;
    float _moveGroupYPos = 0.0f;
    float _moveGroupDuration = 0.3f;
    Engine::Ease _moveGroupEase = Engine::Ease::Linear;
    Engine::Transform* _rewardGridViewContent = nullptr;
    float _subRewardBaseDuration = 0.0f;
    float _subRewardDurationOffset = 0.0f;
    Cinematics::Audio::PlayerAudioActionHandler* _audioPlayer = nullptr;
    Cinematics::Audio::AudioActionList _onResultsAudio;
    Cinematics::Audio::AudioActionList _onRewardsAudio;
    Cinematics::Audio::AudioActionList _onProgressBarAudio;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }
    [[nodiscard]] std::vector<RewardItemSequence*> SubRewards() const;
    [[nodiscard]] bool SpedUp() const { return _spedUp; }

protected:
    RewardRevealSequence() = default;
    ~RewardRevealSequence() override;

    // Stores the callback, shows the speed-up button and plays the main sequence.
    SequenceResult PlayReveal(SequenceFinished onSequenceFinished);
    // A new item list from the grids, each item given its delay; hide resets each item as it is collected.
    void CollectSubRewards(bool hide);
    // Plays every collected item; the last one still there reports the finish.
    void PlaySubRewardTweens();
    void ResetSubRewards();
    // The ending of the reveals without stars: fill the bar with its sound, wait, play the rewards' sound, then lift
    // the group and show the sub-rewards, or report the finish at once without any.
    void AppendBarAndSubRewards(ImageFillTween* bar, float timeBetweenTweens);
    void Execute(const Cinematics::Audio::AudioActionList& list);
    // The tweens a speed-up reaches besides the main sequence.
    virtual void ApplyTimeScale(float /*timeScale*/) {}
    // The group that traces each sub-reward it plays; null: none is traced.
    [[nodiscard]] virtual const Core::LogGroup* SubRewardTraceLog() const { return nullptr; }
    void OnDestroy() override;

    std::vector<std::weak_ptr<RewardItemSequence>> _subRewardTweenList;
    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
    bool _spedUp = false;

private:
    void BindSpeedUpButton();
    void UnbindSpeedUpButton();

    bool m_finishReported = false;
    Engine::Button* m_boundButton = nullptr;
    std::uint64_t m_clickListener = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
