/*
 * Turns the run's shot and completion events into monster sounds and fills the quiet between them
 * with idle ones. Start subscribes and then plays the appear sound; every sound goes through Play,
 * which either clears the idle schedule or, for a last sound, disables the component. Update is
 * the one place that sets a new idle time, so a reaction pushes the next idle sound back.
 */
#include "activities/riftrescue/RiftRescueMonsterAudioController.h"

#include "activities/api/RiftRescueEvents.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <string>

namespace Ruvadi::Activities::RiftRescue
{

const Core::LogGroup& RiftRescueMonsterAudioController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.monster.audio", Core::LogLevel::Error);
    return s_log;
}

void RiftRescueMonsterAudioController::Start()
{
    PlayerAudioActionHandler::Start();
    _chList = Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Subscribe(
        [this](const Activities::EvtRiftRescueShotMissed&) { PlayTauntSfx(); });
    // Move adds to the same list, so a single Dispose ends the three subscriptions.
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Subscribe(
        [this](const Activities::EvtRiftRescueShotHitTarget& hit)
        {
            // Health is what the hit left: 1 still gives the hit sound, 0 the death.
            if (hit.Health < 1)
                PlayDieSfx();
            else
                PlayHitSfx();
        }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayComplete& complete)
        {
            // A won game has already played the death with its last hit.
            if (complete.ResultScore == 0)
                PlaySurviveSfx();
        }));
    // Comes after the subscriptions, and leaves the idle time at 0 for the first Update to
    // schedule.
    HandleOnRiftRescueRunning();
}

void RiftRescueMonsterAudioController::HandleOnRiftRescueRunning()
{
    Execute(_configAction);
    PlayAppearSfx();
}

void RiftRescueMonsterAudioController::OnDestroy()
{
    // The handlers capture this, so they must be gone before the component is.
    _chList.Dispose();
    PlayerAudioActionHandler::OnDestroy();
}

void RiftRescueMonsterAudioController::Update()
{
    const auto now = static_cast<float>(GetRuntime().GameTime());
    // Zero marks "not scheduled"; this frame only draws the time.
    if (_nextIdleTime == 0.0F)
    {
        // At time 10 with draws of 1.5 and 5 the next idle sound is due at 16.5; the default
        // ranges give 5 to 8 seconds of quiet.
        _nextIdleTime = now + GetRandom(_reactionCooldownTime) + GetRandom(_idleTriggerTime);
        return;
    }
    if (now >= _nextIdleTime)
        PlayIdleSfx();
}

float RiftRescueMonsterAudioController::GetRandom(Engine::Vector2 range)
{
    return GetRuntime().Extension<Engine::RandomSource>().Range(range.x, range.y);
}

void RiftRescueMonsterAudioController::Play(const Cinematics::Audio::AudioActionList& list, std::string_view operation,
                                            bool last)
{
    // An event can still reach a component already marked destroyed; it must not play or
    // reschedule.
    if (IsDestroyed())
        return;
    Execute(list);
    Log().Info("{0}: {1}", std::string(operation), GetRuntime().GameTime());
    if (last)
        SetEnabled(false); // no idle sound after the monster's end
    else
        ResetIdleTime();
}

void RiftRescueMonsterAudioController::PlayAppearSfx()
{
    Play(_appearAction, "PlayAppearSfx", false);
}

void RiftRescueMonsterAudioController::PlayIdleSfx()
{
    Play(_idleAction, "PlayIdleSfx", false);
}

void RiftRescueMonsterAudioController::PlayHitSfx()
{
    Play(_hitAction, "PlayHitSfx", false);
}

void RiftRescueMonsterAudioController::PlayTauntSfx()
{
    Play(_tauntAction, "PlayTauntSfx", false);
}

void RiftRescueMonsterAudioController::PlayDieSfx()
{
    Play(_dieAction, "PlayDieSfx", true);
}

void RiftRescueMonsterAudioController::PlaySurviveSfx()
{
    Play(_surviveAction, "PlaySurviveSfx", true);
}

} // namespace Ruvadi::Activities::RiftRescue
