#pragma once
// What an owner put in the service locator: every slot filled (Singleton<T>::Set) and every channel value stored
// (StaticCh<T>::Set) while the journal records, in the order they were first filled. Clearing the journal empties
// exactly those, newest first, so the owner of the services keeps no list of clears by hand: whatever was installed
// while it recorded goes when it clears, and a second run in the same process starts from empty slots.
// Journals nest: a journal that starts recording while another records takes the records until it stops.
// Main thread only, like the locator.
//
//     SlotJournal journal;
//     {
//         const auto recording = journal.Record();
//         PlayerManager::Create();          // Singleton<IPlayerManager>::Set(...) is recorded
//     }
//     journal.Clear();                      // Singleton<IPlayerManager> is empty again

#include <string_view>
#include <unordered_set>
#include <vector>

namespace Ruvadi::Core
{

class SlotJournal
{
public:
    // One slot or channel value. The functions are the slot's own static members, so an entry stays valid for the
    // whole process.
    struct Entry
    {
        std::string_view Name; // the interface's or message's type name
        const void* Slot;      // identifies the slot: its storage
        void (*Clear)();       // empties it (and disposes what it held, as the slot's Clear does)
        bool (*Filled)();      // whether it holds something now
    };

    // While alive, what is filled goes into this journal (the innermost one that records). Move-only.
    class [[nodiscard]] Recording
    {
    public:
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        Recording(Recording&& other) noexcept;
        Recording& operator=(Recording&&) = delete;
        ~Recording();

    private:
        friend class SlotJournal;
        Recording(SlotJournal* journal, SlotJournal* previous) : m_journal(journal), m_previous(previous) {}
        SlotJournal* m_journal;
        SlotJournal* m_previous;
    };

    SlotJournal() = default;
    // Clears what is still recorded.
    ~SlotJournal();
    SlotJournal(const SlotJournal&) = delete;
    SlotJournal& operator=(const SlotJournal&) = delete;

    [[nodiscard]] Recording Record();
    // Empties every recorded slot, newest first, and forgets them. A slot that was emptied since is left alone.
    void Clear();
    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_entries; }

    // Called by the locator and the channels each time they are filled: recorded in the journal that records now
    // (once per slot), and in the process's list of slots ever filled.
    static void Note(const Entry& entry);
    // The slots and channel values of the whole process that hold something now, by name: what a run left behind.
    [[nodiscard]] static std::vector<std::string_view> FilledSlots();
    // Every slot and channel value the process has filled so far, held or not, by name, in the order first filled.
    [[nodiscard]] static std::vector<std::string_view> EverFilledSlots();

private:
    void Add(const Entry& entry);

    std::vector<Entry> m_entries;
    std::unordered_set<const void*> m_slots;
    // The journal that records now, and every slot the process ever filled: the locator's own bookkeeping.
    static inline SlotJournal* s_recording = nullptr;
    static inline std::vector<Entry> s_everFilled;
    static inline std::unordered_set<const void*> s_everFilledSlots; // the slots of s_everFilled, for Note
};

} // namespace Ruvadi::Core
