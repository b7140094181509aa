#pragma once
// The sound engine's journal: one entry for everything a listener would notice (a voice starting, ending, stopped,
// paused, resumed, a level change at a fade's start and end or from a parameter, a state, a switch, a parameter
// and a bank change), with the engine's unscaled time. Tests read it; the app prints each entry as it is written
// (SetWriteListener). The last kMaxEntries entries are kept. Main thread only.

#include "engine/sound/SoundIds.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

enum class SoundJournalKind
{
    Start,
    End,
    Stop,
    Pause,
    Resume,
    Level,
    State,
    Switch,
    Parameter,
    Bank,
};

// "start", "end", "stop", "pause", "resume", "level", "state", "switch", "parameter", "bank".
[[nodiscard]] std::string_view SoundJournalKindName(SoundJournalKind kind);

struct SoundJournalEntry
{
    SoundJournalKind Kind = SoundJournalKind::Start;
    double TimeSeconds = 0; // the engine's unscaled time
    // The event of a voice entry; the parameter of a parameter entry; "group/value" of a state or switch entry
    // (names where a loaded bank or a call by name gave them, else decimal ids); the bank of a bank entry.
    std::string Event;
    SoundId EventId = kInvalidSoundId; // the event's, parameter's, state's or switch's (the value's) or bank's id
    PlayingId Playing = kInvalidPlayingId;
    std::string Object; // the object's name; "global" for what has none
    // A voice's bus; the buses a parameter scales ("UI,Combat"); a bank entry's new state ("loaded", "unloaded",
    // "load failed", ...); "-" for a state or switch, and for a parameter that scales no bus.
    std::string Bus;
    double Level = 0; // a voice's level, 0 to 1; a parameter's value clamped to 0..1
    double Value = 0; // a parameter's value as set (unclamped)

    // "sound 1.25s: start Play_Music_Map on SoundEngineInitializer (Music 1.00)".
    [[nodiscard]] std::string Line() const;
};

class SoundJournal
{
public:
    static constexpr std::size_t kMaxEntries = 20000;
    using WriteListener = std::function<void(const SoundJournalEntry&)>;

    void Write(SoundJournalEntry entry);
    [[nodiscard]] const std::deque<SoundJournalEntry>& Entries() const { return m_entries; }
    // Entries written so far, those no longer kept included.
    [[nodiscard]] std::uint64_t Written() const { return m_written; }
    void Clear() { m_entries.clear(); }
    // Called with each entry as it is written; an empty listener stops the calls. The listener must not call the
    // engine: entries are written in the middle of its work.
    void SetWriteListener(WriteListener listener) { m_listener = std::move(listener); }

private:
    std::deque<SoundJournalEntry> m_entries;
    std::uint64_t m_written = 0;
    WriteListener m_listener;
};

} // namespace Ruvadi::Engine
