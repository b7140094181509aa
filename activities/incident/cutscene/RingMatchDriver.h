#pragma once
// Drives one ring match inside an incident cutscene: made by the mini-game action when the display has arrived,
// with the ring-match template and its bands (fetched in template order; a template the rules refuse, or a band
// the templates lack, makes no driver: an error value). Its first tick makes the rules, which configure the
// display; until the display reports ready it holds the action; then each tick passes the cutscene time since the
// previous ready tick (frames / 30; 0 on the first and after a segment restart) to the rules. Each scored ring
// plays its band's sound sequence on the cutscene's audio handler and announces the interim stars; the game's end
// destroys the display. A ring match always ends with no next segment. Main thread only.
//
// The game's actor may play two clips while the game runs (AnimationClips, the mini-game action's): the idle clip
// until a ring scores a band that is not a Miss, then the success clip for its length (the idle one finished first),
// then the idle clip again. Playing writes the clip to Animation and its elapsed time to AnimationTime; finishing
// moves it to PreviousAnimation and clears Animation. The game's end finishes the clip that plays.
//
//     auto driver = RingMatchDriver::Create(context, handler, display, template, clips);
//     if (!driver) { log(driver.Error().Message); display.DestroySelf(); }

#include "activities/incident/cutscene/AbstractMiniGameDriver.h"
#include "cinematics/AnimationHelper.h"
#include "core/ChList.h"
#include "core/Result.h"
#include "engine/WeakRef.h"
#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/world/Ringmatch.msg.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Cinematics
{
class IAttributeList;
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Cinematics::Audio
{
class SceneReceiverAudioActionHandler;
} // namespace Ruvadi::Cinematics::Audio

namespace Ruvadi::Activities::Incident
{

class IncidentCutsceneInstanceContext;
class RingMatchGameplay;
class RingMatchUI;
struct EvtResolveRingMatchSuccessType;

class RingMatchDriver final : public AbstractMiniGameDriver
{
public:
    // The clips of the game's actor. Filled by whoever loads them; a clip may still be missing when the driver
    // starts and is taken up at the first ready tick that finds it.
    struct AnimationClips
    {
        Cinematics::AnimationClipRef _defaultAnimation; // the idle clip
        Cinematics::AnimationClipRef _successAnimation; // after a ring that scored
        int _duration = 0; // whole seconds the success clip plays; 0 or less: its own length, rounded up
    };

    // The longest the idle clip plays before it starts over, in seconds.
    static constexpr float kIdleMaxSeconds = 99.0f;

    // One clip played on the game's actor, for at most its duration.
    class IncidentGameplayAnimationInstance
    {
    public:
        IncidentGameplayAnimationInstance(Cinematics::AnimationClipRef clip, float maxDuration)
            : _clip(std::move(clip)), _maxDuration(maxDuration)
        {
        }
        // Set once it has been finished; a later Play starts it over.
        bool IsFinished = false;
        // Writes the clip and its elapsed time, then advances the time by seconds; a clip that has run its
        // duration (or was finished) starts over first.
        void Play(Cinematics::IAttributeList& attributes, float seconds);
        [[nodiscard]] bool HasRunItsLength() const;
        // Moves the clip to the previous slot, clears the current one and starts the time over.
        void Finish(Cinematics::IAttributeList& attributes);
        [[nodiscard]] const Cinematics::AnimationClipRef& Clip() const { return _clip; }

    private:
        Cinematics::AnimationClipRef _clip;
        float _maxDuration;
        float _currentDuration = 0.0f;
    };

    // The driver of a ring match with its bands, or why the template makes no game. clips: none, no animation.
    [[nodiscard]] static Core::Result<std::unique_ptr<RingMatchDriver>>
    Create(std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
           Cinematics::Audio::SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
           Protos::Gmt::RingMatchDataProto assignedData, std::shared_ptr<const AnimationClips> clips = nullptr);

    struct Checked
    {
    };
    RingMatchDriver(Checked, std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
                    Cinematics::Audio::SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
                    Protos::Gmt::RingMatchDataProto assignedData,
                    std::vector<Protos::Gmt::AccuracyRangeProto> accuracies,
                    std::shared_ptr<const AnimationClips> clips);
    ~RingMatchDriver() override;

    MiniGameState DoTick(Cinematics::IAttributeList& attributes, float frame) override;

    [[nodiscard]] bool ReadyToStart() const { return _readyToStart; }
    [[nodiscard]] float SecondsDelta() const { return _secondsDelta; }
    // Null before the first tick.
    [[nodiscard]] const RingMatchGameplay* Gameplay() const { return _gameplay.get(); }
    // The success clip waits to play (or plays).
    [[nodiscard]] bool SuccessAnimationPending() const { return _playTriggered; }

private:
    void StartGame() { _readyToStart = true; }
    void DestroyUI();
    void PlayAccuracyAudio(const EvtResolveRingMatchSuccessType& evt);
    // A ring that scored a band other than Miss marks the success clip for playing.
    void PrepareAnimationType(const EvtResolveRingMatchSuccessType& evt);
    void SendMiniGameStarsUpdate() const;
    // The ready tick's animation: the success clip while marked, else the idle clip.
    void Animate(Cinematics::IAttributeList& attributes, float seconds);
    void FinishAnimations(Cinematics::IAttributeList& attributes);

    std::shared_ptr<IncidentCutsceneInstanceContext> _cutsceneContext;
    Protos::Gmt::RingMatchDataProto _assignedData;
    std::vector<Protos::Gmt::AccuracyRangeProto> _accuracies;
    Engine::WeakRef<RingMatchUI> _ui;
    std::unique_ptr<RingMatchGameplay> _gameplay;
    Engine::WeakRef<Cinematics::Audio::SceneReceiverAudioActionHandler> _audioHandler;
    bool _readyToStart = false;
    bool _actionStarted = false;
    float _lastFrames = 0.0f;
    float _secondsDelta = 0.0f;
    std::shared_ptr<const AnimationClips> m_clips;
    int _maxClipDuration = 0;
    std::optional<IncidentGameplayAnimationInstance> _idleAnimation;
    std::optional<IncidentGameplayAnimationInstance> _triggeredAnimation;
    bool _playTriggered = false;
    Core::ChList _chList;
    // Ends the sound loads still on their way when the driver goes.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Activities::Incident
