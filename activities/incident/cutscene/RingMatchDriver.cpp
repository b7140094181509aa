/*
 * Runs one ring match inside a cutscene: it checks the match's data, ticks the gameplay, and
 * answers each resolved ring with a sound, a clip and a star update. Create is the way in and
 * resolves the accuracy bands; the first DoTick subscribes to the game's events and makes the
 * gameplay, and later ticks advance clips and gameplay once the game is ready. Events and ticks
 * meet in _playTriggered, which a scoring ring sets and Animate uses up. The display and the audio
 * handler are held weakly, so either may go first.
 */
#include "activities/incident/cutscene/RingMatchDriver.h"

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/minigame/RequiredTemplate.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchGameplay.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "cinematics/api/IAttributeList.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/Runtime.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"

#include <any>
#include <cmath>
#include <utility>

namespace Ruvadi::Activities::Incident
{

namespace
{

using Cinematics::IAttributeList;
using Cinematics::Audio::AudioActionContextSequence;
using Cinematics::Audio::SceneReceiverAudioActionHandler;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.ringmatch_driver", Core::LogLevel::Error);
    return s_log;
}

// Ticks arrive in frames of cutscene time, while the gameplay and the clips advance in seconds.
constexpr float kFramesPerSecond = 30.0f;

} // namespace

// Refuses bad input as an error value before a driver exists. The bands are collected in the order
// of the match's ids, and the first one that can't be found ends the creation.
Core::Result<std::unique_ptr<RingMatchDriver>>
RingMatchDriver::Create(std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
                        SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
                        Protos::Gmt::RingMatchDataProto assignedData, std::shared_ptr<const AnimationClips> clips)
{
    if (cutsceneContext == nullptr)
        return Core::Error{Core::ErrorCode::InvalidInput, "no incident context"};
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no bands can be found
    if (templates == nullptr)
        return Core::Error{Core::ErrorCode::NotFound, "no template manager for the accuracy bands"};
    std::vector<Protos::Gmt::AccuracyRangeProto> accuracies;
    accuracies.reserve(assignedData.RefArAccuracyData.size());
    for (const auto& id : assignedData.RefArAccuracyData)
    {
        auto band = RequiredTemplate<Protos::Gmt::AccuracyRangeProto>(*templates, id);
        if (!band)
            return band.Error();
        accuracies.push_back(**band);
    }
    // Needs the resolved bands as well as the match data, so it comes after the loop and before
    // both are moved into the driver.
    if (auto valid = RingMatchGameplay::Validate(assignedData, accuracies); !valid)
        return valid.Error();
    return std::make_unique<RingMatchDriver>(Checked{}, std::move(cutsceneContext), audioHandler, ui,
                                             std::move(assignedData), std::move(accuracies), std::move(clips));
}

// _maxClipDuration is read from the member m_clips, as the parameter has been moved from by then;
// m_clips must therefore stay declared before it.
RingMatchDriver::RingMatchDriver(Checked, std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
                                 SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
                                 Protos::Gmt::RingMatchDataProto assignedData,
                                 std::vector<Protos::Gmt::AccuracyRangeProto> accuracies,
                                 std::shared_ptr<const AnimationClips> clips)
    : _cutsceneContext(std::move(cutsceneContext)), _assignedData(std::move(assignedData)),
      _accuracies(std::move(accuracies)), _ui(Engine::MakeWeakRef(&ui)),
      _audioHandler(Engine::MakeWeakRef(audioHandler)), m_clips(std::move(clips)),
      _maxClipDuration(m_clips != nullptr ? m_clips->_duration : 0)
{
    // Subscribed at construction rather than at the first tick, so a display that reports itself
    // in between is not missed.
    _chList =
        Core::StaticCh<EvtRingMatchUIInstanced>::Subscribe([this](const EvtRingMatchUIInstanced&) { StartGame(); });
}

RingMatchDriver::~RingMatchDriver() = default;

// Setup happens once, on the first tick, whether or not the display is ready. When Finished is
// returned the subscriptions have been disposed of, and the driver reacts to no further event.
MiniGameState RingMatchDriver::DoTick(IAttributeList& attributes, float frame)
{
    if (!_actionStarted)
    {
        _actionStarted = true;
        // Both subscriptions are in place before the gameplay is created, so nothing it sends can
        // be missed.
        _chList.Move(Core::StaticCh<Activities::Events::EvtMiniGameEnd>::Subscribe(
            [this](const Activities::Events::EvtMiniGameEnd& evt)
            {
                DestroyUI();
                using SegmentId = Protos::Gmt::SegmentPointRange::Types::SegmentId;
                // NONE is passed on as -1; any other segment goes through as its own number.
                NextSegment(evt.NextSegment == SegmentId::NONE ? -1 : static_cast<int>(evt.NextSegment));
            }));
        _chList.Move(Core::StaticCh<EvtResolveRingMatchSuccessType>::Subscribe(
            [this](const EvtResolveRingMatchSuccessType& evt)
            {
                PlayAccuracyAudio(evt);
                PrepareAnimationType(evt);
                SendMiniGameStarsUpdate();
            }));
        _cutsceneContext->BeginMiniGame();
        auto gameplay = RingMatchGameplay::Create(_assignedData, _accuracies);
        if (!gameplay)
        {
            // Create checks what Create of the driver checked; kept as a value all the same.
            Log().Error("ring match refused: {0}", gameplay.Error().Message);
            DestroyUI();
            _chList.Dispose();
            return MiniGameState::Finished;
        }
        _gameplay = std::move(*gameplay);
    }
    // Waiting leaves _lastFrames alone, so the time before the game is ready never counts as play
    // time.
    if (!_readyToStart)
        return MiniGameState::Running;
    // The first tick of play has no predecessor and advances by 0; after that, frame 109 followed
    // by 112 gives 0.1 s.
    _secondsDelta = _lastFrames > 0.0f ? (frame - _lastFrames) / kFramesPerSecond : 0.0f;
    _lastFrames = frame;
    // Runs before the gameplay, so a ring that is resolved during OnTick shows in the clips from
    // the next tick on.
    Animate(attributes, _secondsDelta);
    const MiniGameState state = _gameplay->OnTick(_secondsDelta);
    if (state == MiniGameState::Finished)
    {
        // Has to follow Animate, which may have put a clip in the current slot in this same tick;
        // this moves it out again.
        FinishAnimations(attributes);
        _chList.Dispose();
    }
    return state;
}

// Writes the time before advancing it, so a clip starts at exactly 0. A clip that was finished or
// has run its length starts over, which is what repeats the idle clip.
void RingMatchDriver::IncidentGameplayAnimationInstance::Play(IAttributeList& attributes, float seconds)
{
    if (IsFinished || HasRunItsLength())
    {
        IsFinished = false;
        _currentDuration = 0.0f;
    }
    attributes.Set(Cinematics::Attribute::Animation, std::any(_clip));
    attributes.Set(Cinematics::Attribute::AnimationTime, _currentDuration);
    _currentDuration += seconds;
}

bool RingMatchDriver::IncidentGameplayAnimationInstance::HasRunItsLength() const
{
    // The time is a sum of frame times in single precision: a hair short of the length counts as the length.
    constexpr float kSlackSeconds = 0.0005f;
    // For a length of 2 s, a sum of 1.9996 already counts as run; without the slack the clip would
    // go on for one more tick.
    return _currentDuration + kSlackSeconds >= _maxDuration;
}

// Moves the clip to the previous slot and rewinds it. Without the rewind HasRunItsLength would
// stay true, and the next scoring ring would not play the success clip.
void RingMatchDriver::IncidentGameplayAnimationInstance::Finish(IAttributeList& attributes)
{
    attributes.Set(Cinematics::Attribute::PreviousAnimation, std::any(_clip));
    attributes.Set(Cinematics::Attribute::Animation, std::any(Cinematics::AnimationClipRef()));
    _currentDuration = 0.0f;
    IsFinished = true;
}

void RingMatchDriver::PrepareAnimationType(const EvtResolveRingMatchSuccessType& evt)
{
    // A miss leaves the flag as it is, so it doesn't cut off a success clip that is running. A
    // further score during that clip doesn't restart it either.
    if (evt.Accuracy.SuccessType != Protos::Gmt::SuccessType::Miss)
        _playTriggered = true;
}

// Chooses one clip per tick: the success clip while it is triggered and has time left, otherwise
// the idle clip. Either may be absent.
void RingMatchDriver::Animate(IAttributeList& attributes, float seconds)
{
    if (m_clips == nullptr)
        return;
    // A clip that was still loading when the game started is taken up once it is there.
    if (!_idleAnimation && m_clips->_defaultAnimation != nullptr)
        _idleAnimation.emplace(m_clips->_defaultAnimation, kIdleMaxSeconds);
    if (!_triggeredAnimation && m_clips->_successAnimation != nullptr)
    {
        // A set duration of 3 plays for 3 s; with 0, a clip of 1.4 s is rounded up to 2 s.
        const float length = _maxClipDuration > 0 ? static_cast<float>(_maxClipDuration)
                                                  : std::ceil(m_clips->_successAnimation->Length());
        _triggeredAnimation.emplace(m_clips->_successAnimation, length);
    }
    if (_playTriggered && _triggeredAnimation)
    {
        if (!_triggeredAnimation->HasRunItsLength())
        {
            // Finish empties the current slot, so it must come before the success clip's Play
            // fills it. The IsFinished test makes this happen once, not on each tick of the
            // success clip.
            if (_idleAnimation && !_idleAnimation->IsFinished)
                _idleAnimation->Finish(attributes);
            _triggeredAnimation->Play(attributes, seconds);
            return;
        }
        // Its length is over: the idle clip takes over in this same tick.
        _triggeredAnimation->Finish(attributes);
    }
    // Also cleared when there is no success clip yet, so one that arrives later isn't played for
    // an old ring.
    _playTriggered = false;
    if (_idleAnimation)
        _idleAnimation->Play(attributes, seconds);
}

void RingMatchDriver::FinishAnimations(IAttributeList& attributes)
{
    // Both write the same slots and the idle clip comes last, so if neither is finished, the idle
    // clip is the one left as the previous animation.
    for (auto* animation : {&_triggeredAnimation, &_idleAnimation})
        if (*animation && !(*animation)->IsFinished)
            (*animation)->Finish(attributes);
    _playTriggered = false;
}

void RingMatchDriver::DestroyUI()
{
    // Does nothing once the display is gone, so the end event and a refused game can both call it.
    if (RingMatchUI* ui = _ui.Get())
        ui->DestroySelf();
}

void RingMatchDriver::PlayAccuracyAudio(const EvtResolveRingMatchSuccessType& evt)
{
    // A band without a sound address is silent, with no warning.
    const std::string& address = evt.Accuracy.U3DRefAudioSeq;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no sounds without an engine
    if (address.empty() || runtime == nullptr)
        return;
    auto load = runtime->Content().LoadAsync<AudioActionContextSequence>(address);
    // The load can outlast both the event and the driver: the address is captured by value for the
    // log line, and m_life is checked before the audio handler is reached through this.
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life),
         address](const Engine::AsyncOperationHandle<AudioActionContextSequence>& done)
        {
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Log().Warning("band sound {0} did not load: {1}", address, done.Error());
                done.Release();
                return;
            }
            if (!life.expired())
                if (SceneReceiverAudioActionHandler* handler = _audioHandler.Get())
                    handler->Execute(done.Result()->actions(), nullptr);
            // The load is released on each path, also when the driver has gone and nothing was
            // played.
            done.Release();
        });
}

void RingMatchDriver::SendMiniGameStarsUpdate() const
{
    // Sent for misses as well as scores, with the stars as the incident context calculates them at
    // this moment.
    Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Send({_cutsceneContext->GetCurrentStarCalculation(), false});
}

} // namespace Ruvadi::Activities::Incident
