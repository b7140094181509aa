/*
 * Models playing sounds as voices with a position, a fade and a level, and journals what happens
 * to them; no samples are handled here. Posts, actions and settings check their input, then change
 * state and journal at once. Two frame stages do the rest: AdvanceTime moves m_timeSeconds on at
 * input, and RenderAudio moves voices and fades on and ends them at render. Levels are computed by
 * LevelOf when needed, while LastLevel keeps the one last journaled. The event and bus tables are
 * rebuilt from m_banks when a bank comes or goes.
 */
#include "engine/sound/SoundEngine.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/sound/SoundListener.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

namespace
{

constexpr const char* kGlobal = "global";
constexpr const char* kNoBus = "-";
// Frame times are differences of clock readings; a microsecond of slack keeps their rounding from holding a voice
// or a fade one frame longer than its length.
constexpr double kSlackSeconds = 1e-6;

void Refused(const std::string& what, SoundResult result)
{
    EngineLog::Write(LogType::Warning, "sound engine refused " + what + ": " + std::string(SoundResultName(result)));
}

} // namespace

SoundEngine::SoundEngine(Runtime& runtime) : m_runtime(runtime), m_banks(runtime)
{
    m_banks.SetStateListener([this](const SoundBankReference& bank, SoundBankLoadState state)
                             { OnBankState(bank, state); });
    // The time moves on first in the frame, so what is posted during the frame starts at the frame's time; the mix
    // runs at the render step, after everything the frame posted.
    m_clockStage = runtime.AddFrameStage(FrameStage::Input, "sound engine clock",
                                         [this] { AdvanceTime(m_runtime.UnscaledDeltaSeconds()); });
    m_mixStage = runtime.AddFrameStage(FrameStage::Render, "sound engine mix", [this] { RenderAudio(); });
}

SoundEngine::~SoundEngine()
{
    m_runtime.RemoveFrameStage(m_clockStage);
    m_runtime.RemoveFrameStage(m_mixStage);
}

SoundEngine& SoundEngine::Of(Runtime& runtime)
{
    return runtime.Extension<SoundEngine>();
}

// Only asks for the init bank. IsInitialized turns true when that bank has loaded, and until then
// posts, actions and settings are refused.
void SoundEngine::Initialize()
{
    if (m_started)
        return;
    m_started = true;
    m_banks.LoadInitBank();
}

// Voices go without End entries, while m_names, m_journal and the clock keep their contents. Clear
// does not tell the listener, so RebuildTables has to be called by hand and after it: the tables
// point into the definitions Clear lets go, and run earlier it would only fill them again.
void SoundEngine::Terminate()
{
    m_started = false;
    m_voices.clear();
    m_states.clear();
    m_switches.clear();
    m_parameters.clear();
    m_banks.Clear();
    RebuildTables();
}

bool SoundEngine::IsInitialized() const
{
    return m_started && m_banks.IsInitBankLoaded();
}

void SoundEngine::OnBankState(const SoundBankReference& bank, SoundBankLoadState state)
{
    SoundJournalEntry entry;
    entry.Kind = SoundJournalKind::Bank;
    entry.TimeSeconds = m_timeSeconds;
    entry.Event = bank.Name;
    entry.EventId = bank.Id();
    entry.Object = kGlobal;
    entry.Bus = std::string(SoundBankLoadStateName(state));
    m_journal.Write(std::move(entry));
    if (state == SoundBankLoadState::Unloaded)
    {
        // A bank's voices go with it.
        for (auto& voice : m_voices)
            if (!voice.Ended && voice.BankId == bank.Id())
                EndVoice(voice);
        Compact();
    }
    if (state == SoundBankLoadState::Loaded || state == SoundBankLoadState::Unloaded)
        RebuildTables();
}

// The tables hold pointers into definitions that m_banks owns, so they are filled anew and not
// patched. When the first of two banks that define an event goes, the event passes to the second.
// m_names is not cleared here and keeps the first name of an id, so what was unloaded can still be
// named.
void SoundEngine::RebuildTables()
{
    m_events.clear();
    m_buses.clear();
    for (const auto* bank : m_banks.LoadedBanks())
    {
        m_names.try_emplace(bank->Id, bank->Name);
        for (const auto& bus : bank->Buses)
        {
            // A bus or event that an earlier bank defines stays the earlier bank's.
            m_buses.try_emplace(bus.Id, &bus);
            m_names.try_emplace(bus.Id, bus.Name);
            if (!bus.ScaledBy.empty())
                m_names.try_emplace(bus.ScaledById, bus.ScaledBy);
        }
        for (const auto& event : bank->Events)
        {
            m_events.try_emplace(event.Id, &event, bank->Id);
            m_names.try_emplace(event.Id, event.Name);
        }
    }
}

PlayingId SoundEngine::PostEvent(SoundId eventId, GameObject* object)
{
    const std::string what = "the post of event " + NameOf(eventId);
    if (!IsInitialized())
    {
        Refused(what, SoundResult::NotInitialized);
        return kInvalidPlayingId;
    }
    if (!IsLive(object))
    {
        Refused(what, SoundResult::InvalidObject);
        return kInvalidPlayingId;
    }
    const auto found = m_events.find(eventId);
    if (eventId == kInvalidSoundId || found == m_events.end())
    {
        Refused(what + " (in no loaded bank)", SoundResult::IdNotFound);
        return kInvalidPlayingId;
    }
    VoiceState voice;
    voice.Playing = m_nextPlaying++;
    // When the counter wraps it steps over kInvalidPlayingId, so a post that worked does not look
    // like a refused one.
    if (m_nextPlaying == kInvalidPlayingId)
        m_nextPlaying = 1;
    voice.EventId = eventId;
    voice.ObjectId = object->InstanceId();
    voice.ObjectName = object->Name();
    // The definition is copied, so a voice keeps its own length, loop flag and bus name when the
    // tables are rebuilt. The bus itself is looked up by id at each use.
    voice.Event = *found->second.first;
    voice.BankId = found->second.second;
    voice.EventGain = GainFromDb(voice.Event.GainDb);
    // The clock has already moved on when the frame's posts are made, so the mix of the same frame
    // adds 0 s to a new voice.
    voice.LastMixSeconds = m_timeSeconds;
    ++m_voicesPlayed;
    m_voices.push_back(std::move(voice));
    JournalVoice(SoundJournalKind::Start, m_voices.back());
    return m_voices.back().Playing;
}

SoundResult SoundEngine::ExecuteActionOnEvent(SoundId eventId, SoundEventAction action, GameObject* object,
                                              std::int32_t transitionMs, TransitionCurve curve)
{
    const std::string what = "an action on event " + NameOf(eventId);
    // The checks run in a fixed order and the first that fails is the answer; no voice has been
    // changed by then. A null object is valid and means the event's voices on all objects.
    SoundResult result = SoundResult::Success;
    const auto actionValue = static_cast<std::int32_t>(action);
    if (!IsInitialized())
        result = SoundResult::NotInitialized;
    else if (eventId == kInvalidSoundId)
        result = SoundResult::InvalidId;
    else if (actionValue < 0 || actionValue > static_cast<std::int32_t>(SoundEventAction::Release_Envelope))
        result = SoundResult::UnknownAction;
    else if (!IsTransitionCurve(static_cast<std::int32_t>(curve)))
        result = SoundResult::UnknownCurve;
    else if (transitionMs < 0)
        result = SoundResult::InvalidValue;
    else if (object != nullptr && !IsLive(object))
        result = SoundResult::InvalidObject;
    if (result != SoundResult::Success)
    {
        Refused(what, result);
        return result;
    }
    // An event without voices still succeeds when a loaded bank defines it; IdNotFound takes both
    // an unknown event and no voice to act on.
    const bool known = m_events.contains(eventId);
    bool acted = false;
    for (auto& voice : m_voices)
        if (!voice.Ended && voice.EventId == eventId && (object == nullptr || voice.ObjectId == object->InstanceId()))
        {
            acted = true;
            ActOn(voice, action, transitionMs, curve);
        }
    Compact();
    if (!known && !acted)
    {
        Refused(what + " (in no loaded bank)", SoundResult::IdNotFound);
        return SoundResult::IdNotFound;
    }
    return SoundResult::Success;
}

void SoundEngine::ActOn(VoiceState& voice, SoundEventAction action, std::int32_t transitionMs, TransitionCurve curve)
{
    // A pause with a transition sets Paused only when its fade is over. Until then this pair shows
    // that the voice is on its way there, which keeps a second Pause from starting the fade again
    // and lets Resume turn it round.
    const bool pausing = voice.FadeState.Active && voice.ThenDo == AfterFade::Pause;
    switch (action)
    {
    case SoundEventAction::Stop:
        JournalVoice(SoundJournalKind::Stop, voice);
        StartFade(voice, 0.0, transitionMs, curve, AfterFade::End);
        return;
    case SoundEventAction::Pause:
        if (voice.Paused || pausing)
            return;
        JournalVoice(SoundJournalKind::Pause, voice);
        StartFade(voice, 0.0, transitionMs, curve, AfterFade::Pause);
        return;
    case SoundEventAction::Resume:
        if (!voice.Paused && !pausing)
            return;
        if (voice.Paused)
        {
            voice.Paused = false;
            // A paused voice stands at factor 0. A resume without transition has to jump to 1
            // before the Resume entry is written, or that entry would show level 0.
            voice.FadeFactor = transitionMs > 0 ? 0.0 : 1.0;
        }
        JournalVoice(SoundJournalKind::Resume, voice);
        StartFade(voice, 1.0, transitionMs, curve, AfterFade::Nothing);
        return;
    case SoundEventAction::Break:
        if (!voice.Event.Loop || voice.Broken)
            return;
        voice.Broken = true;
        // Without a pass length there is no end of a pass to wait for, so the loop ends at once.
        if (voice.Event.LengthMs <= 0)
        {
            EndVoice(voice);
            return;
        }
        {
            const double pass = voice.Event.LengthMs / 1000.0;
            // The end of the pass under way. With a pass of 2 s, position 4.5 gives ceil(2.25) * 2
            // = 6. Exactly at 4 it gives 4, which is not ahead, so one more pass is added and the
            // voice ends at 6; at position 0 it still plays one pass.
            voice.BreakAtSeconds = std::ceil(voice.PositionSeconds / pass) * pass;
            if (voice.BreakAtSeconds <= voice.PositionSeconds)
                voice.BreakAtSeconds += pass;
        }
        return;
    case SoundEventAction::Release_Envelope:
        return;
    }
}

// TransCurve_LastFadeCurve asks for the curve used last on the same voice or parameter, so it is
// never stored in last itself; another curve becomes the new last.
TransitionCurve SoundEngine::Resolve(TransitionCurve curve, TransitionCurve& last)
{
    if (curve == TransitionCurve::TransCurve_LastFadeCurve)
        return last;
    last = curve;
    return curve;
}

// Starts from the factor the voice had at the last mix: a Pause fade that is down to 0.5 when a
// Resume over 200 ms comes rises from 0.5, not from 0. The unfinished fade and the step that was
// to follow it are replaced.
void SoundEngine::StartFade(VoiceState& voice, double to, std::int32_t transitionMs, TransitionCurve curve,
                            AfterFade then)
{
    const TransitionCurve shape = Resolve(curve, voice.LastCurve);
    voice.ThenDo = then;
    if (transitionMs <= 0)
    {
        // At once: the action's own entry stands for the change, except a level reached without one.
        voice.FadeState.Active = false;
        voice.FadeFactor = to;
        voice.ThenDo = AfterFade::Nothing;
        if (then == AfterFade::End)
            EndVoice(voice);
        else if (then == AfterFade::Pause)
            voice.Paused = true;
        else if (LevelOf(voice) != voice.LastLevel)
            JournalVoice(SoundJournalKind::Level, voice);
        return;
    }
    voice.FadeState = {true, voice.FadeFactor, to, m_timeSeconds, transitionMs / 1000.0, shape};
    JournalVoice(SoundJournalKind::Level, voice);
}

// The factor is set to the target itself, since the mix seldom falls exactly on the fade's end.
// ThenDo is taken out and reset first, so a voice that is now paused or ended carries no pending
// step.
void SoundEngine::FinishFade(VoiceState& voice)
{
    voice.FadeState.Active = false;
    voice.FadeFactor = voice.FadeState.To;
    const AfterFade then = voice.ThenDo;
    voice.ThenDo = AfterFade::Nothing;
    JournalVoice(SoundJournalKind::Level, voice);
    if (then == AfterFade::Pause)
        voice.Paused = true;
    else if (then == AfterFade::End)
        EndVoice(voice);
}

// Only marks the voice: callers may be looping over m_voices, and erasing here would break their
// loops. Whoever ends voices calls Compact after the loop. A second call does nothing, so a voice
// gets one End entry.
void SoundEngine::EndVoice(VoiceState& voice)
{
    if (voice.Ended)
        return;
    voice.Ended = true;
    JournalVoice(SoundJournalKind::End, voice);
}

void SoundEngine::Compact()
{
    std::erase_if(m_voices, [](const VoiceState& voice) { return voice.Ended; });
}

SoundResult SoundEngine::SetState(SoundId group, SoundId state)
{
    SoundResult result = SoundResult::Success;
    if (!IsInitialized())
        result = SoundResult::NotInitialized;
    else if (group == kInvalidSoundId || state == kInvalidSoundId)
        result = SoundResult::InvalidId;
    if (result != SoundResult::Success)
    {
        Refused("the state " + NameOf(group) + "/" + NameOf(state), result);
        return result;
    }
    m_states[group] = state;
    SoundJournalEntry entry;
    entry.Kind = SoundJournalKind::State;
    entry.TimeSeconds = m_timeSeconds;
    entry.Event = NameOf(group) + "/" + NameOf(state);
    entry.EventId = state;
    entry.Object = kGlobal;
    entry.Bus = kNoBus;
    m_journal.Write(std::move(entry));
    return SoundResult::Success;
}

SoundResult SoundEngine::SetSwitch(SoundId group, SoundId value, GameObject* object)
{
    SoundResult result = SoundResult::Success;
    if (!IsInitialized())
        result = SoundResult::NotInitialized;
    else if (group == kInvalidSoundId || value == kInvalidSoundId)
        result = SoundResult::InvalidId;
    else if (!IsLive(object))
        result = SoundResult::InvalidObject;
    if (result != SoundResult::Success)
    {
        Refused("the switch " + NameOf(group) + "/" + NameOf(value), result);
        return result;
    }
    // Keyed by group and instance id: a switch belongs to one object, and a null object was
    // refused above because there is no global switch.
    m_switches[{group, object->InstanceId()}] = value;
    SoundJournalEntry entry;
    entry.Kind = SoundJournalKind::Switch;
    entry.TimeSeconds = m_timeSeconds;
    entry.Event = NameOf(group) + "/" + NameOf(value);
    entry.EventId = value;
    entry.Object = object->Name();
    entry.Bus = kNoBus;
    m_journal.Write(std::move(entry));
    return SoundResult::Success;
}

SoundResult SoundEngine::SetRTPCValue(SoundId parameter, float value, GameObject* object, std::int32_t transitionMs,
                                      TransitionCurve curve)
{
    SoundResult result = SoundResult::Success;
    if (!IsInitialized())
        result = SoundResult::NotInitialized;
    else if (parameter == kInvalidSoundId)
        result = SoundResult::InvalidId;
    else if (!std::isfinite(value) || transitionMs < 0)
        result = SoundResult::InvalidValue;
    else if (!IsTransitionCurve(static_cast<std::int32_t>(curve)))
        result = SoundResult::UnknownCurve;
    else if (object != nullptr && !IsLive(object))
        result = SoundResult::InvalidObject;
    if (result != SoundResult::Success)
    {
        // A NaN or infinite value or a negative time is logged with both numbers, which Refused
        // would not show.
        if (result == SoundResult::InvalidValue)
            EngineLog::Write(LogType::Error, "sound engine refused the parameter " + NameOf(parameter) + ": " +
                                                 std::to_string(value) + " over " + std::to_string(transitionMs) +
                                                 " ms; the old value stays");
        else
            Refused("the parameter " + NameOf(parameter), result);
        return result;
    }
    // Id 0 stands for the global value, here and in FindParameter's callers.
    const ParameterKey key{parameter, object != nullptr ? object->InstanceId() : 0};
    // A parameter first set on an object starts from the global value (a global one from 1, full scale).
    const auto* before = FindParameter(parameter, key.second);
    // from has to be read before m_parameters[key] is changed, as before points at that same
    // entry. A call in the middle of a fade goes on from the value of the moment: with a linear
    // fade from 1 to 0 over 1 s, a new call after 0.25 s starts at 0.75.
    double from = 1.0;
    if (before != nullptr)
        from = CurrentParameter(*before);
    else if (const auto* global = FindParameter(parameter, 0); global != nullptr && key.second != 0)
        from = CurrentParameter(*global);
    auto& state = m_parameters[key];
    const TransitionCurve shape = Resolve(curve, state.LastCurve);
    if (transitionMs == 0)
    {
        state.FadeState.Active = false;
        state.Value = value;
    }
    else
    {
        // Value holds the target from the start. CurrentParameter ignores it while the fade is
        // active, and it is what remains once RenderAudio clears Active.
        state.Value = value;
        state.FadeState = {true, from, static_cast<double>(value), m_timeSeconds, transitionMs / 1000.0, shape};
    }

    SoundJournalEntry entry;
    entry.Kind = SoundJournalKind::Parameter;
    entry.TimeSeconds = m_timeSeconds;
    entry.Event = NameOf(parameter);
    entry.EventId = parameter;
    entry.Object = object != nullptr ? object->Name() : kGlobal;
    entry.Bus = ScaledBuses(parameter);
    // Clamped for the journal only: a value of 1.5 is written as level 1 and value 1.5, and is
    // stored as 1.5.
    entry.Level = std::clamp(static_cast<double>(value), 0.0, 1.0);
    entry.Value = value;
    m_journal.Write(std::move(entry));
    // The voices it scales: a fade's start, or the new level at once.
    for (auto& voice : m_voices)
        if (Affects(voice, key) && (transitionMs > 0 || LevelOf(voice) != voice.LastLevel))
            JournalVoice(SoundJournalKind::Level, voice);
    return SoundResult::Success;
}

std::string SoundEngine::ScaledBuses(SoundId parameter) const
{
    // The pointer test leaves out a definition that lost to an earlier bank's, so a bus is listed
    // once. Two scaled buses come out as "Music,UI".
    std::string names;
    for (const auto* bank : m_banks.LoadedBanks())
        for (const auto& bus : bank->Buses)
            if (bus.ScaledById == parameter && m_buses.contains(bus.Id) && m_buses.at(bus.Id) == &bus)
                names += (names.empty() ? "" : ",") + bus.Name;
    return names.empty() ? kNoBus : names;
}

// Remembers the name even when no bank defines it, so that the journal and refusals can show text
// where NameOf would otherwise give the bare number.
SoundId SoundEngine::Named(std::string_view name)
{
    const SoundId id = SoundIdFromName(name);
    if (!name.empty())
        m_names.try_emplace(id, std::string(name));
    return id;
}

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObject* object)
{
    return PostEvent(Named(eventName), object);
}

SoundResult SoundEngine::SetState(std::string_view group, std::string_view state)
{
    return SetState(Named(group), Named(state));
}

SoundResult SoundEngine::SetSwitch(std::string_view group, std::string_view value, GameObject* object)
{
    return SetSwitch(Named(group), Named(value), object);
}

SoundResult SoundEngine::SetRTPCValue(std::string_view parameter, float value, GameObject* object,
                                      std::int32_t transitionMs, TransitionCurve curve)
{
    return SetRTPCValue(Named(parameter), value, object, transitionMs, curve);
}

const SoundEngine::ParameterState* SoundEngine::FindParameter(SoundId parameter, std::uint64_t objectId) const
{
    const auto found = m_parameters.find({parameter, objectId});
    return found != m_parameters.end() ? &found->second : nullptr;
}

// Tells whether a change of this key reaches the voice, by the rule BusFactor uses to pick a
// value: the object's own first, else the global one. The two must stay in step, or level changes
// would go unjournaled.
bool SoundEngine::Affects(const VoiceState& voice, const ParameterKey& key) const
{
    if (voice.Ended)
        return false;
    const auto bus = m_buses.find(voice.Event.BusId);
    if (bus == m_buses.end() || bus->second->ScaledById != key.first)
        return false;
    if (key.second != 0)
        return voice.ObjectId == key.second;
    // A global value reaches the voices whose object has no value of its own.
    return FindParameter(key.first, voice.ObjectId) == nullptr;
}

std::optional<SoundId> SoundEngine::State(SoundId group) const
{
    const auto found = m_states.find(group);
    return found != m_states.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<SoundId> SoundEngine::Switch(SoundId group, const GameObject& object) const
{
    const auto found = m_switches.find({group, object.InstanceId()});
    return found != m_switches.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<double> SoundEngine::ParameterValue(SoundId parameter, const GameObject* object) const
{
    // An object without a value of its own gives nullopt here, not the global value that its
    // voices are scaled by.
    const auto* state = FindParameter(parameter, object != nullptr ? object->InstanceId() : 0);
    return state != nullptr ? std::optional(CurrentParameter(*state)) : std::nullopt;
}

double SoundEngine::CurrentFade(const Fade& fade) const
{
    if (!fade.Active)
        return fade.To;
    // x is the share of the duration gone by: a fade begun at 10 s over 2 s has x = 0.5 at 11 s,
    // which puts a linear one from 1 to 0 at 0.5.
    const double x = fade.DurationSeconds > 0 ? (m_timeSeconds - fade.StartSeconds) / fade.DurationSeconds : 1.0;
    return fade.From + (fade.To - fade.From) * TransitionFraction(fade.Curve, x);
}

double SoundEngine::CurrentParameter(const ParameterState& parameter) const
{
    return parameter.FadeState.Active ? CurrentFade(parameter.FadeState) : parameter.Value;
}

double SoundEngine::BusFactor(const VoiceState& voice) const
{
    const auto bus = m_buses.find(voice.Event.BusId);
    if (bus == m_buses.end())
        return 1.0; // a bus no loaded bank defines: 0 dB, not scaled
    double factor = GainFromDb(bus->second->GainDb);
    if (bus->second->ScaledById != kInvalidSoundId)
    {
        // An own value replaces the global one; they are not multiplied. A bus at -20 dB with a
        // parameter of 0.5 gives 0.1 * 0.5 = 0.05. Negative values count as 0, and a parameter
        // that was never set leaves the gain as it is.
        const auto* own = FindParameter(bus->second->ScaledById, voice.ObjectId);
        const auto* scaling = own != nullptr ? own : FindParameter(bus->second->ScaledById, 0);
        if (scaling != nullptr)
            factor *= std::max(0.0, CurrentParameter(*scaling));
    }
    return factor;
}

double SoundEngine::LevelOf(const VoiceState& voice) const
{
    // Without a hearing listener voices are silent but keep moving in time, so they come back at
    // the position they have reached by then.
    if (!HasHearingListener())
        return 0.0;
    if (voice.Paused)
        return 0.0;
    // A parameter above 1 may lift a quiet voice, but the product stops at full scale: 0.5 * 3
    // gives 1.
    return std::clamp(voice.EventGain * BusFactor(voice) * voice.FadeFactor, 0.0, 1.0);
}

// Voice entries are written here and leave their level in LastLevel, which other methods compare
// with LevelOf to find changes not yet journaled. An End is written as 0, whatever the voice was
// at.
void SoundEngine::JournalVoice(SoundJournalKind kind, VoiceState& voice)
{
    const double level = kind == SoundJournalKind::End ? 0.0 : LevelOf(voice);
    voice.LastLevel = level;
    SoundJournalEntry entry;
    entry.Kind = kind;
    entry.TimeSeconds = m_timeSeconds;
    entry.Event = voice.Event.Name;
    entry.EventId = voice.EventId;
    entry.Playing = voice.Playing;
    entry.Object = voice.ObjectName;
    entry.Bus = voice.Event.Bus;
    entry.Level = level;
    m_journal.Write(std::move(entry));
}

SoundEngine::VoiceInfo SoundEngine::InfoOf(const VoiceState& voice) const
{
    return {voice.Playing,  voice.EventId,         voice.Event.Name, voice.ObjectName,      voice.Event.Bus,
            LevelOf(voice), voice.PositionSeconds, voice.Paused,     voice.FadeState.Active};
}

std::vector<SoundEngine::VoiceInfo> SoundEngine::Voices() const
{
    std::vector<VoiceInfo> voices;
    voices.reserve(m_voices.size());
    for (const auto& voice : m_voices)
        voices.push_back(InfoOf(voice));
    return voices;
}

std::optional<SoundEngine::VoiceInfo> SoundEngine::Voice(PlayingId playing) const
{
    for (const auto& voice : m_voices)
        if (voice.Playing == playing)
            return InfoOf(voice);
    return std::nullopt;
}

std::string SoundEngine::NameOf(SoundId id) const
{
    const auto found = m_names.find(id);
    return found != m_names.end() ? found->second : std::to_string(id);
}

bool SoundEngine::HasHearingListener() const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [](const SoundListener* listener) { return listener->IsHearing(); });
}

void SoundEngine::ListenerEnabled(const SoundListener& listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
    // Only noted here; RenderAudio compares the levels once, so several listener changes in a
    // frame cost one pass over the voices.
    m_listenersChanged = true;
}

void SoundEngine::ListenerDisabled(const SoundListener& listener)
{
    // m_listeners holds bare pointers that HasHearingListener reads, so a listener must be taken
    // out here before it is destroyed.
    std::erase(m_listeners, &listener);
    m_listenersChanged = true;
}

bool SoundEngine::IsLive(const GameObject* object) const
{
    // Addresses first: a pointer to an object that went is never read.
    return object != nullptr && m_runtime.Owns(object) && !object->IsDestroyed();
}

GameObject* SoundEngine::LiveObject(std::uint64_t instanceId) const
{
    GameObject* object = m_runtime.FindByInstanceId(instanceId);
    return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

void SoundEngine::AdvanceTime(double unscaledSeconds)
{
    // The clock only moves forward: a negative, NaN or infinite frame time would upset the
    // positions and fades measured against it, so it is passed over.
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0)
        m_timeSeconds += unscaledSeconds;
}

void SoundEngine::RenderAudio()
{
    if (m_listenersChanged)
    {
        m_listenersChanged = false;
        for (auto& voice : m_voices)
            if (LevelOf(voice) != voice.LastLevel)
                JournalVoice(SoundJournalKind::Level, voice);
    }
    for (auto& voice : m_voices)
    {
        if (voice.Ended)
            continue;
        // The voice keeps the object's id and name and not its address, so a destroyed object is
        // noticed here and the End entry can still name it.
        if (LiveObject(voice.ObjectId) == nullptr)
        {
            EndVoice(voice);
            continue;
        }
        const double elapsed = std::max(0.0, m_timeSeconds - voice.LastMixSeconds);
        // Moves on for paused voices too; otherwise the whole pause would be added to the position
        // at the first mix after a Resume.
        voice.LastMixSeconds = m_timeSeconds;
        if (!voice.Paused)
            voice.PositionSeconds += elapsed;
        if (voice.FadeState.Active)
        {
            voice.FadeFactor = CurrentFade(voice.FadeState);
            if (m_timeSeconds + kSlackSeconds >= voice.FadeState.StartSeconds + voice.FadeState.DurationSeconds)
            {
                FinishFade(voice);
                if (voice.Ended)
                    continue;
            }
        }
        // A one-shot ends at its length, a loop only once Break has set BreakAtSeconds. A 250 ms
        // event that rounding leaves at 0.2499999 s still ends in this mix, since the slack lifts
        // it to 0.2500009.
        const bool over = voice.Event.Loop
                              ? voice.Broken && voice.PositionSeconds + kSlackSeconds >= voice.BreakAtSeconds
                              : voice.PositionSeconds + kSlackSeconds >= voice.Event.LengthMs / 1000.0;
        if (over)
            EndVoice(voice);
    }
    // Parameter fades that are over: the levels they reach.
    for (auto& [key, parameter] : m_parameters)
    {
        if (!parameter.FadeState.Active ||
            m_timeSeconds + kSlackSeconds < parameter.FadeState.StartSeconds + parameter.FadeState.DurationSeconds)
            continue;
        // Cleared before the entries are written, so that LevelOf reads Value, the exact target,
        // and not the curve past its end. It also makes this happen once per fade.
        parameter.FadeState.Active = false;
        for (auto& voice : m_voices)
            if (Affects(voice, key))
                JournalVoice(SoundJournalKind::Level, voice);
    }
    Compact();
}

} // namespace Ruvadi::Engine
