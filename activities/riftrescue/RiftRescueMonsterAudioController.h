#pragma once
// The monster's voice: its appear sound at the start, a taunt after every miss, a hit or (when the hit leaves no
// health) a death sound after every hit, the survive sound when the rift is lost, and idle sounds between them, each
// scheduled a cooldown plus an idle wait after the last sound (both drawn from their [x, y] ranges in seconds from
// the runtime's random source). The death and the survive sounds end its part: the component disables itself and
// idles no more. Each sound runs its audio action list through the audio layer and is logged at Info
// ("{operation}: {game time}").
//
// An engine component on the monster's asset. Main thread only.
//
//     audio._tauntAction = taunt;  // content
//     audio._idleTriggerTime = {4, 6};

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/Vector2.h"

#include <string_view>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueMonsterAudioController final : public Cinematics::Audio::PlayerAudioActionHandler
{
public:
    // "riftrescue.monster.audio", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    void PlayAppearSfx();
    void PlayIdleSfx();
    void PlayHitSfx();
    void PlayTauntSfx();
    void PlayDieSfx();
    void PlaySurviveSfx();
    // The next idle sound is scheduled afresh at the next frame.
    void ResetIdleTime() { _nextIdleTime = 0.0F; }
    // A draw within [range.x, range.y].
    [[nodiscard]] float GetRandom(Engine::Vector2 range);
    // The configuration list and the appear sound (what the start does).
    void HandleOnRiftRescueRunning();

    // The game time of the next idle sound; 0 while not scheduled.
    [[nodiscard]] float NextIdleTime() const { return _nextIdleTime; }

    Cinematics::Audio::AudioActionList _configAction;
    Cinematics::Audio::AudioActionList _appearAction;
    Cinematics::Audio::AudioActionList _idleAction;
    Cinematics::Audio::AudioActionList _hitAction;
    Cinematics::Audio::AudioActionList _tauntAction;
    Cinematics::Audio::AudioActionList _dieAction;
    Cinematics::Audio::AudioActionList _surviveAction;
    Engine::Vector2 _idleTriggerTime{4.0F, 6.0F};
    Engine::Vector2 _reactionCooldownTime{1.0F, 2.0F};

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs the list, logs the operation, and either reschedules the idle sounds or ends them.
    void Play(const Cinematics::Audio::AudioActionList& list, std::string_view operation, bool last);

    Core::ChList _chList;
    float _nextIdleTime = 0.0F;
};

} // namespace Ruvadi::Activities::RiftRescue
