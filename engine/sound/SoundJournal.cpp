/*
 * Formats journal entries as text and stores them in a bounded queue. Write counts an entry, makes
 * room, stores it and then tells the listener, so the listener finds it already in the journal.
 */
#include "engine/sound/SoundJournal.h"

#include <cstdio>

namespace Ruvadi::Engine
{

std::string_view SoundJournalKindName(SoundJournalKind kind)
{
    switch (kind)
    {
    case SoundJournalKind::Start:
        return "start";
    case SoundJournalKind::End:
        return "end";
    case SoundJournalKind::Stop:
        return "stop";
    case SoundJournalKind::Pause:
        return "pause";
    case SoundJournalKind::Resume:
        return "resume";
    case SoundJournalKind::Level:
        return "level";
    case SoundJournalKind::State:
        return "state";
    case SoundJournalKind::Switch:
        return "switch";
    case SoundJournalKind::Parameter:
        return "parameter";
    case SoundJournalKind::Bank:
        return "bank";
    }
    return "unknown";
}

std::string SoundJournalEntry::Line() const
{
    char time[32];
    char level[32];
    // Rounds to two decimals (0.256 gives 0.26); snprintf cuts an overlong number to fit the
    // buffer.
    std::snprintf(time, sizeof time, "%.2f", TimeSeconds);
    std::snprintf(level, sizeof level, "%.2f", Level);
    std::string line = "sound ";
    line += time;
    line += "s: ";
    line += SoundJournalKindName(Kind);
    line += ' ';
    line += Event;
    line += " on ";
    line += Object;
    line += " (";
    line += Bus;
    line += ' ';
    line += level;
    line += ')';
    return line;
}

void SoundJournal::Write(SoundJournalEntry entry)
{
    ++m_written;
    // Dropping the oldest first keeps the size within kMaxEntries, while m_written still counts
    // dropped entries.
    if (m_entries.size() == kMaxEntries)
        m_entries.pop_front();
    m_entries.push_back(std::move(entry));
    // The parameter has been moved from, so the listener gets the stored entry.
    if (m_listener)
        m_listener(m_entries.back());
}

} // namespace Ruvadi::Engine
