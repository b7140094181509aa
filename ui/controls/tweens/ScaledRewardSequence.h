#pragma once
// The reward reveal that grows star by star: after _delay the main reward appears (plate, border, shard bar, name,
// portrait, quantity), then each earned star lands in turn (_timeBetweenStars apart), each one counting the bar and
// the quantity on; then the result line scales in and the group lifts to make room for the sub-rewards, which appear
// after their own delays. The finish comes when the last sub-reward has shown, or right after the result line when
// there are none. With no star earned the main reward, the result line and the sub-rewards still appear, as after
// a last star. Setup destroys the star objects of the setup before it. Per-play values: "num_stars" (a map without
// it keeps the count), "main_reward_quantity_tween_info" (the amount before any star, then what each star adds) and
// "progress_bar_tween_info" (the bar's fill before and after each star); a null list clears it.

#include "engine/Vector3.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/RewardRevealSequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class CanvasGroup;
class Image;
class ObjectTemplate;
class ParticleSystem;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFillTween;
class RewardStarSequence;
class TextIntIncrementTween;

class ScaledRewardSequence final : public RewardRevealSequence
{
public:
    static constexpr std::string_view kLogGroup = "ui.reward_scaled_tween";
    static constexpr std::string_view NUM_STARS_KEY = ContextKeys::NUM_STARS_KEY;
    static constexpr std::string_view PROGRESS_BAR_TWEEN_INFO_KEY = ContextKeys::PROGRESS_BAR_TWEEN_INFO_KEY;
    static constexpr std::string_view MAIN_REWARD_QUANTITY_INFO_KEY = ContextKeys::MAIN_REWARD_QUANTITY_INFO_KEY;
    static const Core::LogGroup& Log();

    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override
    {
        return PlayReveal(std::move(onSequenceFinished));
    }
    SequenceResult Stop() override { return SequenceResult::Ok(); }
    SequenceResult Reset() override;

    float _delay = 0.0f;
    Engine::Image* _mainRewardPlate = nullptr;
    float _mainRewardPlateDuration = 0.0f;
    Engine::Ease _mainRewardPlateEase = Engine::Ease::Linear;
    Engine::Transform* _diamondBorder = nullptr;
    float _diamondBorderDuration = 0.0f;
    Engine::Ease _diamondBorderEase = Engine::Ease::Linear;
    Engine::CanvasGroup* _progressBarPlate = nullptr;
    Engine::Vector3 _progressBarStartPos;
    Engine::Vector3 _progressBarEndPos;
    float _progressBarDuration = 0.0f;
    Engine::Ease _progressBarEase = Engine::Ease::Linear;
    Engine::CanvasGroup* _rewardNameParent = nullptr;
    Engine::Vector3 _rewardNameParentStartPos;
    Engine::Vector3 _rewardNameParentEndPos;
    float _rewardNameParentDuration = 0.0f;
    Engine::Ease _rewardNameParentEase = Engine::Ease::Linear;
    Engine::Image* _mainRewardPortrait = nullptr;
    Engine::Ease _mainRewardPortraitEase = Engine::Ease::Linear;
    float _mainRewardPortraitDuration = 0.0f;
    Engine::CanvasGroup* _mainRewardQuantity = nullptr;
    float _mainRewardQuantityDuration = 0.0f;
    Engine::Transform* _starContent = nullptr;
    std::shared_ptr<Engine::ObjectTemplate> _starPrefab;
    float _timeBetweenStars = 0.3f;
    float _moveGroupWaitDuration = 0.0f;
    Engine::Transform* _resultTextParent = nullptr;
    Engine::Text* _resultTextAsset = nullptr;
    float _waitBeforeShowingResultText = 0.0f;
    float _resultTextDuration = 0.6f;
    Engine::Ease _resultTextEase = Engine::Ease::Linear;
    std::vector<std::string> _starResultTexts;
    Engine::ParticleSystem* _mainRewardParticles = nullptr;
    ImageFillTween* _mainRewardProgressBarTween = nullptr;
    TextIntIncrementTween* _mainRewardProgressTextTween = nullptr;
    TextIntIncrementTween* _mainRewardQuantityIncrementTween = nullptr;
    std::vector<Cinematics::Audio::AudioActionList> _onShowStarAudio;

    ScaledRewardSequence() { _moveGroupDuration = 0.0f; }

    [[nodiscard]] int NumStarsEarned() const { return _numStarsEarned; }
    [[nodiscard]] std::vector<RewardStarSequence*> Stars() const;

protected:
    void ApplyTimeScale(float timeScale) override;
    [[nodiscard]] const Core::LogGroup* SubRewardTraceLog() const override { return &Log(); }
    void OnDestroy() override;

private:
    void ResetMainReward();
    void CreateStars();
    void DestroyStars();
    void AppendMainReward();
    void AppendClosing();
    void PlayQuantityIncrementTweens(int index);

    std::vector<std::weak_ptr<RewardStarSequence>> _starsTweenList;
    // Stars forgotten by a reset, still under _starContent until the next setup or the end.
    std::vector<std::weak_ptr<RewardStarSequence>> m_resetStars;
    IntList _mainRewardQuantityIncrementList;
    FloatPairList _progressBarIncrementsList;
    int _numStarsEarned = 0;
    int _rewardIncrementStartQty = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
