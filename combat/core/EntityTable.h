#pragma once
// The runner's table of actors by id, iterated in slot order: a new actor takes the slot most recently freed by a
// removal, else a new slot at the end. Every walk over all actors follows this order, so it is part of the
// fight's rules; it is never a sorted or hashed map. Borrows the actors (the runner keeps them); main thread only.

#include <cstddef>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;

class EntityTable
{
public:
    // An id already in the table is a caller error: the entry is not added.
    bool Add(int id, Actor& actor);
    // False when the id is not in the table.
    bool Remove(int id);
    // Inline for the ids a fight gives (every result's application looks its actors up); others out of line.
    [[nodiscard]] Actor* Find(int id) const
    {
        // One compare and one load for the ids of a fight: a negative id wraps past every size.
        const auto i = static_cast<std::size_t>(static_cast<unsigned>(id));
        if (i < m_actorOfId.size())
            return m_actorOfId[i];
        return Indexed(id) ? nullptr : FindUnindexed(id);
    }
    [[nodiscard]] std::size_t Count() const { return m_count; }
    // Empties the table as a new one is, keeping its storage.
    void Clear();

    // The actors in slot order (a snapshot: safe against removals during the walk).
    [[nodiscard]] std::vector<Actor*> Snapshot() const;
    // The same snapshot into a buffer the caller keeps (cleared first), so a frequent walk allocates nothing.
    // Inline: the runner's character change takes one after every shown result.
    void SnapshotInto(std::vector<Actor*>& actors) const
    {
        actors.resize(m_count);
        std::size_t k = 0;
        for (const Slot& slot : m_slots)
            if (slot.Entry != nullptr)
                actors[k++] = slot.Entry;
    }
    // The snapshot's part from slot firstSlot on (a walk that goes on over a snapshot once it may change the table).
    void SnapshotFromSlot(std::size_t firstSlot, std::vector<Actor*>& actors) const
    {
        actors.clear();
        for (std::size_t i = firstSlot; i < m_slots.size(); ++i)
            if (m_slots[i].Entry != nullptr)
                actors.push_back(m_slots[i].Entry);
    }
    // Slot by slot (a free slot holds none), for walks that read the table live as long as they leave it alone.
    [[nodiscard]] std::size_t SlotCount() const { return m_slots.size(); }
    [[nodiscard]] Actor* EntryAt(std::size_t slot) const { return m_slots[slot].Entry; }
    // The id in each slot, -1 for a free slot.
    [[nodiscard]] std::vector<int> SlotIds() const;

    template <typename F> void ForEach(F&& visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.Entry != nullptr)
                visit(*slot.Entry);
    }

private:
    struct Slot
    {
        int Id = -1;
        Actor* Entry = nullptr;
    };
    [[nodiscard]] int SlotOf(int id) const;
    [[nodiscard]] Actor* FindUnindexed(int id) const;
    // Ids from 0 to below MaxIndexedId (a fight's ids count up from 0) are found through m_slotOfId; others by a
    // walk over the slots.
    static constexpr int MaxIndexedId = 4096;
    [[nodiscard]] static bool Indexed(int id) { return id >= 0 && id < MaxIndexedId; }
    void SetSlotOf(int id, int slot, Actor* actor);

    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_freeSlots; // most recently freed last
    // The slot of each indexed id in the table, -1 for none, and the actor in it (none for none).
    std::vector<int> m_slotOfId;
    std::vector<Actor*> m_actorOfId;
    std::size_t m_count = 0;
};

} // namespace Ruvadi::Combat::Core
