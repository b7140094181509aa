/*
 * Builds one star's timeline and drives it through a single handle, _seq. SetupSequence has to run
 * before PlayStarTween, since it creates the timeline that the play call starts. The starting look
 * is applied by ShowStart from inside the timeline, so between setup and play the object simply
 * stays switched off.
 */
#include "ui/controls/tweens/RewardStarSequence.h"

#include "engine/GameObject.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

void SetAlpha(Engine::Image& image, float alpha)
{
    Engine::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
}

} // namespace

void RewardStarSequence::ShowStart()
{
    if (_starImage != nullptr)
    {
        _starImage->Owner().GetTransform().LocalScale = _startingScale;
        SetAlpha(*_starImage, 0.0f);
    }
    if (_starOutline != nullptr)
    {
        _starOutline->Owner().GetTransform().LocalScale = Engine::Vector3{0.0f, 0.0f, 0.0f};
        SetAlpha(*_starOutline, 1.0f);
    }
    Owner().SetActive(true);
}

void RewardStarSequence::SetupSequence(std::function<void()> audioAction)
{
    // A second setup kills the earlier timeline before _seq is overwritten; its callbacks capture
    // this.
    KillSequence(_seq);
    auto& library = SequenceTweens(*this);
    _seq = library.CreateSequence().SetHeld();
    Owner().SetActive(false);
    // Inserted ahead of the burst and sound at the same time 0.0, so the star is active before its
    // particles play.
    _seq.InsertCallback(0.0, [this] { ShowStart(); });
    _seq.InsertCallback(0.0,
                        [this, audioAction = std::move(audioAction)]
                        {
                            if (_starVFX != nullptr && !_starVFX->IsDestroyed())
                                _starVFX->Play();
                            if (audioAction)
                                audioAction();
                        });
    if (_starImage != nullptr)
    {
        const double duration = Seconds(_starScaleDuration);
        _seq.Append(
            Engine::Scale(library, _starImage->Owner().GetTransform(), Engine::Vector3{1.0f, 1.0f, 1.0f}, duration)
                .SetEase(_starImageEase));
        _seq.Join(Engine::GraphicFade(library, *_starImage, 1.0f, duration));
    }
    if (_starOutline != nullptr)
    {
        // Appended, so it starts when the image tween ends: with both durations at 0.3 it runs
        // from 0.3 to 0.6. Without an image it starts at 0.
        const double duration = Seconds(_starOutlineDuration);
        _seq.Append(Engine::Scale(library, _starOutline->Owner().GetTransform(), _starOutlineMaxScale, duration)
                        .SetEase(_starOutlineEase));
        _seq.Join(Engine::GraphicFade(library, *_starOutline, 0.0f, duration));
    }
    _seq.Pause();
}

void RewardStarSequence::PlayStarTween()
{
    _seq.Play();
}

void RewardStarSequence::Reset()
{
    Owner().SetActive(false);
    _seq.Rewind();
}

void RewardStarSequence::SetTimeScale(float timeScale)
{
    if (_seq.IsActive())
        _seq.SetTimeScale(timeScale);
}

void RewardStarSequence::OnDestroy()
{
    // The callbacks hold a raw this, so the timeline must not outlive the component.
    KillSequence(_seq);
}

} // namespace Ruvadi::UI::Controls::Tweens
