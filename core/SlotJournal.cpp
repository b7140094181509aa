/*
 * Routes each noted slot to the journal that s_recording points at, if there is one, and to a
 * process-wide list. Beside each list, a set of slot addresses keeps out duplicates. Nested
 * recordings form a chain through m_previous, which each handle restores as it ends.
 */
#include "core/SlotJournal.h"

#include "core/Dbg.h"
#include "core/LogGroup.h"

#include <utility>

namespace Ruvadi::Core
{
namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.slot_journal", LogLevel::Error);
    return s_log;
}
} // namespace

// The moved-from handle is left with a null journal, so its destructor does not end the recording.
SlotJournal::Recording::Recording(Recording&& other) noexcept
    : m_journal(std::exchange(other.m_journal, nullptr)), m_previous(other.m_previous)
{
}

SlotJournal::Recording::~Recording()
{
    if (m_journal == nullptr)
        return;
    // Recordings end in the reverse order they began; anything else is a bug of their owner.
    Dbg::Assert(Log(), s_recording == m_journal, "a slot journal stopped recording out of order");
    if (s_recording == m_journal)
        s_recording = m_previous;
}

SlotJournal::~SlotJournal()
{
    Clear();
}

SlotJournal::Recording SlotJournal::Record()
{
    SlotJournal* previous = std::exchange(s_recording, this);
    return Recording(this, previous);
}

void SlotJournal::Clear()
{
    // Taken out first: emptying a slot may dispose a service that fills or empties others.
    auto entries = std::move(m_entries);
    m_entries.clear();
    // Emptied before the callbacks run, so a slot filled during them can be noted afresh if this
    // journal still records.
    m_slots.clear();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->Filled())
        {
            Log().Trace("clear {0}", entry->Name);
            entry->Clear();
        }
}

void SlotJournal::Add(const Entry& entry)
{
    // A refill keeps the slot's first place: filling A, B, A stores A, B, and Clear empties B
    // before A.
    if (m_slots.insert(entry.Slot).second)
        m_entries.push_back(entry);
}

void SlotJournal::Note(const Entry& entry)
{
    if (s_recording != nullptr)
        s_recording->Add(entry);
    // Runs even when no journal records.
    if (s_everFilledSlots.insert(entry.Slot).second)
        s_everFilled.push_back(entry);
}

std::vector<std::string_view> SlotJournal::FilledSlots()
{
    std::vector<std::string_view> names;
    for (const auto& entry : s_everFilled)
        if (entry.Filled())
            names.push_back(entry.Name);
    return names;
}

std::vector<std::string_view> SlotJournal::EverFilledSlots()
{
    std::vector<std::string_view> names;
    names.reserve(s_everFilled.size());
    for (const auto& entry : s_everFilled)
        names.push_back(entry.Name);
    return names;
}

} // namespace Ruvadi::Core
