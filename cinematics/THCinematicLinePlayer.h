#pragma once
// Plays one line of a talking-head script: blocks the script's input, shows the line's dialogue box (fading it in
// from alpha 0 over 0.3 s) with the speaker's shown name, shows the speaker's model (sliding in from its side over
// 0.3 s when another speaker had the stage), points the box's tail at the speaker and, 0.3 s after the start,
// completes the line: the gesture once (then back to the idle loop), and input unblocked so the player may tap on.
// The line's tween sequence and its animation hooks belong to the player: Dispose (and Skip) stop them, so a
// disposal within the first 0.3 s never runs the completion against a stage that is gone. Main thread only.
//
//     auto line = lineData.GetPlayer(&scriptPlayer, stage);
//     line->Play();

#include "cinematics/AbstractTHCinematicPlayer.h"
#include "cinematics/AnimationHelper.h"
#include "engine/WeakRef.h"
#include "engine/tween/SequenceHandle.h"

#include <memory>
#include <string>

namespace Ruvadi::Animation::Playback
{
class AnimationClipData;
class SimpleAnimationComponent;
} // namespace Ruvadi::Animation::Playback

namespace Ruvadi::Cinematics
{

class THCinematicLineData;
class THCinematicScriptPlayer;
class THCinematicStage;

class THCinematicLinePlayer final : public AbstractTHCinematicPlayer
{
public:
    static constexpr float ANIM_BLEND_IN_TIME = 0.15f;
    static constexpr float ANIM_BLEND_OUT_TIME = 0.75f;
    static constexpr float CHARACTER_ANIM_IN_TIME = 0.3f;
    static constexpr float DIALOG_ANIM_IN_TIME = 0.3f;

    // Copies the parent's avatar lookups when it has them; scriptPlayer is the parent when it is a script player.
    THCinematicLinePlayer(AbstractTHCinematicPlayer* parent, THCinematicScriptPlayer* scriptPlayer,
                          THCinematicStage& stage, const THCinematicLineData& lineData);
    ~THCinematicLinePlayer() override;

    void Play() override;
    void Skip() override { Stop(); }
    void Dispose() override { Stop(); }
    // The gesture (then the idle loop again) and the end of the input block; the sequence's last step.
    void CompleteLine(Animation::Playback::SimpleAnimationComponent* animator);
    [[nodiscard]] bool IsLineComplete() const { return m_lineComplete; }

    // Plays clip on the default layer with that blend and restarts it from 0 at each end, until another clip
    // replaces it. Nothing without an animator or a clip.
    static void PlayLoopingAnimation(Animation::Playback::SimpleAnimationComponent* animator,
                                     const AnimationClipRef& clip, float blendTime);
    // "PlayerAvatar": the player's codename (or "Player" before there is a player); an id holding "BOT_": the id
    // without it; otherwise the character's hero name, or the id itself when it has none.
    [[nodiscard]] static std::string GetLocalizedSpeakerName(const std::string& speakerId);

private:
    // Kills the sequence and drops the gesture's end hook; the line then does nothing more.
    void Stop();

    THCinematicScriptPlayer* _scriptPlayer = nullptr;
    Engine::WeakRef<THCinematicStage> _stage;
    const THCinematicLineData& _lineData;
    Engine::SequenceHandle m_sequence;
    std::shared_ptr<Animation::Playback::AnimationClipData> m_gesture;
    bool m_stopped = false;
    bool m_lineComplete = false;
};

} // namespace Ruvadi::Cinematics
