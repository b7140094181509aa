#pragma once
// The sound engine: a headless mixer of our own that plays nothing aloud and keeps a journal of what a player would
// hear. Events posted on objects start voices; voices advance on the unscaled time (the game's time scale does not
// slow sound) and are mixed once a frame at the render step. A voice's level is its event's gain x its bus's gain
// x the bus's scaling parameter x its fade (0 to 1), and 0 while no enabled default listener exists. Looping voices
// play until acted on; others end after their length, or when their object goes. One engine per runtime (a runtime
// extension), up once its initializer has started and the init bank has loaded. Main thread only. docs/Sound.md.
//
//     auto& engine = SoundEngine::Of(runtime);
//     const PlayingId playing = engine.PostEvent(SoundIdFromName("Play_UI_Tap"), &button); // 0: refused
//     engine.ExecuteActionOnEvent(SoundIdFromName("Play_Music_Map"), SoundEventAction::Stop, nullptr, 500,
//                                 TransitionCurve::TransCurve_Linear);
//     engine.SetRTPCValue(SoundIdFromName("Music_Volume"), 0.4f, nullptr);

#include "engine/FrameStage.h"
#include "engine/sound/SoundBankManager.h"
#include "engine/sound/SoundEventAction.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/SoundJournal.h"
#include "engine/sound/SoundResult.h"
#include "engine/sound/TransitionCurve.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;
class Runtime;
class SoundListener;

class SoundEngine
{
public:
    // A playing (or paused) voice as the mix sees it now.
    struct VoiceInfo
    {
        PlayingId Playing = kInvalidPlayingId;
        SoundId EventId = kInvalidSoundId;
        std::string Event;
        std::string Object;
        std::string Bus;
        double Level = 0;           // as heard now, 0 to 1
        double PositionSeconds = 0; // played so far (loops: in total)
        bool Paused = false;
        bool Fading = false;
    };

    explicit SoundEngine(Runtime& runtime);
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;
    ~SoundEngine();

    [[nodiscard]] static SoundEngine& Of(Runtime& runtime);

    // Brings the engine up and asks for the init bank (the initializer's start); a second call does nothing.
    void Initialize();
    // Takes the engine down: voices, states, switches, parameters and banks go, without journal entries.
    void Terminate();
    // Up: Initialize has run and the init bank has loaded.
    [[nodiscard]] bool IsInitialized() const;

    [[nodiscard]] SoundBankManager& Banks() { return m_banks; }
    [[nodiscard]] const SoundBankManager& Banks() const { return m_banks; }
    [[nodiscard]] SoundJournal& Journal() { return m_journal; }
    [[nodiscard]] const SoundJournal& Journal() const { return m_journal; }

    // Starts the event on the object: its playing id, counting from 1; 0 when refused (not initialised, no object
    // or a destroyed one, the event in no loaded bank). Every refusal is logged at Warning.
    [[nodiscard]] PlayingId PostEvent(SoundId eventId, GameObject* object);
    // Acts on the event's voices on the object (every object's when none) with a fade of transitionMs. An event
    // with no voice playing is Success: there was nothing to act on.
    SoundResult ExecuteActionOnEvent(SoundId eventId, SoundEventAction action, GameObject* object,
                                     std::int32_t transitionMs, TransitionCurve curve);
    // A state is global.
    SoundResult SetState(SoundId group, SoundId state);
    // A switch is set on one object.
    SoundResult SetSwitch(SoundId group, SoundId value, GameObject* object);
    // A real-time parameter on the object, or global when none; a global parameter that scales a bus changes the
    // level of every voice on that bus. A value that is not finite is refused (InvalidValue) and the old one stays.
    SoundResult SetRTPCValue(SoundId parameter, float value, GameObject* object, std::int32_t transitionMs = 0,
                             TransitionCurve curve = TransitionCurve::TransCurve_Linear);

    // The same by names: the ids are the names', and the journal shows the names from then on.
    [[nodiscard]] PlayingId PostEvent(std::string_view eventName, GameObject* object);
    SoundResult SetState(std::string_view group, std::string_view state);
    SoundResult SetSwitch(std::string_view group, std::string_view value, GameObject* object);
    SoundResult SetRTPCValue(std::string_view parameter, float value, GameObject* object, std::int32_t transitionMs = 0,
                             TransitionCurve curve = TransitionCurve::TransCurve_Linear);

    [[nodiscard]] std::optional<SoundId> State(SoundId group) const;
    [[nodiscard]] std::optional<SoundId> Switch(SoundId group, const GameObject& object) const;
    // The parameter's value now (part way through a fade); empty when never set on that object (global: none).
    [[nodiscard]] std::optional<double> ParameterValue(SoundId parameter, const GameObject* object) const;

    [[nodiscard]] std::vector<VoiceInfo> Voices() const;
    [[nodiscard]] std::optional<VoiceInfo> Voice(PlayingId playing) const;
    [[nodiscard]] std::size_t PlayingCount() const { return m_voices.size(); }
    // Voices started since the engine was made.
    [[nodiscard]] std::uint64_t VoicesPlayed() const { return m_voicesPlayed; }
    // The engine's unscaled time in seconds: the frames' real durations summed.
    [[nodiscard]] double TimeSeconds() const { return m_timeSeconds; }
    // The name behind an id, as a loaded bank or a post gave it; the decimal id otherwise.
    [[nodiscard]] std::string NameOf(SoundId id) const;
    // Whether an enabled listener with the default-listener mark exists.
    [[nodiscard]] bool HasHearingListener() const;

    // The frame's two steps, public for the mixer's benchmark: the unscaled time moves on (the frame's input step),
    // then the voices are mixed at that time (the frame's render step).
    void AdvanceTime(double unscaledSeconds);
    void RenderAudio();

    // The listeners tell when they become enabled, disabled or change their mark: levels follow at the next mix.
    void ListenerEnabled(const SoundListener& listener);
    void ListenerDisabled(const SoundListener& listener);
    void ListenersChanged() { m_listenersChanged = true; }

private:
    struct Fade
    {
        bool Active = false;
        double From = 1;
        double To = 1;
        double StartSeconds = 0;
        double DurationSeconds = 0;
        TransitionCurve Curve = TransitionCurve::TransCurve_Linear;
    };
    enum class AfterFade
    {
        Nothing,
        End,
        Pause,
    };
    struct VoiceState
    {
        PlayingId Playing = kInvalidPlayingId;
        SoundId EventId = kInvalidSoundId;
        std::uint64_t ObjectId = 0;
        std::string ObjectName;
        SoundEventDefinition Event;
        SoundId BankId = kInvalidSoundId;
        double EventGain = 1;
        double PositionSeconds = 0;
        double LastMixSeconds = 0;
        bool Paused = false;
        bool Broken = false;       // a loop told to end at the end of its pass
        double BreakAtSeconds = 0; // the position where a broken loop ends
        bool Ended = false;
        double FadeFactor = 1;
        Fade FadeState;
        AfterFade ThenDo = AfterFade::Nothing;
        TransitionCurve LastCurve = TransitionCurve::TransCurve_Linear;
        double LastLevel = 0; // the level last journaled
    };
    struct ParameterState
    {
        double Value = 0;
        Fade FadeState;
        TransitionCurve LastCurve = TransitionCurve::TransCurve_Linear;
    };
    using ParameterKey = std::pair<SoundId, std::uint64_t>; // (parameter, object instance id; 0 for global)

    void OnBankState(const SoundBankReference& bank, SoundBankLoadState state);
    void RebuildTables();
    void EndVoice(VoiceState& voice);
    void Compact();
    void ActOn(VoiceState& voice, SoundEventAction action, std::int32_t transitionMs, TransitionCurve curve);
    void FinishFade(VoiceState& voice);
    [[nodiscard]] bool Affects(const VoiceState& voice, const ParameterKey& key) const;
    [[nodiscard]] const ParameterState* FindParameter(SoundId parameter, std::uint64_t objectId) const;
    [[nodiscard]] double CurrentParameter(const ParameterState& parameter) const;
    [[nodiscard]] double CurrentFade(const Fade& fade) const;
    [[nodiscard]] double BusFactor(const VoiceState& voice) const;
    [[nodiscard]] double LevelOf(const VoiceState& voice) const;
    [[nodiscard]] VoiceInfo InfoOf(const VoiceState& voice) const;
    void JournalVoice(SoundJournalKind kind, VoiceState& voice);
    void StartFade(VoiceState& voice, double to, std::int32_t transitionMs, TransitionCurve curve, AfterFade then);
    [[nodiscard]] static TransitionCurve Resolve(TransitionCurve curve, TransitionCurve& last);
    [[nodiscard]] GameObject* LiveObject(std::uint64_t instanceId) const;
    SoundId Named(std::string_view name);
    // The buses a parameter scales, "Music" or "UI,Combat"; "-" for none.
    [[nodiscard]] std::string ScaledBuses(SoundId parameter) const;
    [[nodiscard]] bool IsLive(const GameObject* object) const;

    Runtime& m_runtime;
    SoundBankManager m_banks;
    SoundJournal m_journal;
    FrameStageId m_clockStage = 0;
    FrameStageId m_mixStage = 0;
    bool m_started = false;
    bool m_listenersChanged = false;
    std::vector<const SoundListener*> m_listeners; // enabled ones
    double m_timeSeconds = 0;
    PlayingId m_nextPlaying = 1;
    std::uint64_t m_voicesPlayed = 0;
    std::vector<VoiceState> m_voices;                                                      // in start order
    std::unordered_map<SoundId, std::pair<const SoundEventDefinition*, SoundId>> m_events; // with the bank's id
    std::unordered_map<SoundId, const SoundBusDefinition*> m_buses;
    std::unordered_map<SoundId, std::string> m_names;
    std::map<SoundId, SoundId> m_states;
    std::map<std::pair<SoundId, std::uint64_t>, SoundId> m_switches;
    std::map<ParameterKey, ParameterState> m_parameters;
};

} // namespace Ruvadi::Engine
