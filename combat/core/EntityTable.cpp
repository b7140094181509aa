/*
 * Keeps two views of the same actors in step: the slot list that sets walk order, and per-id
 * arrays that answer small ids without a walk. Add and Remove first ask SlotOf whether the id is
 * present, then update both views. Actors are held by pointer and never deleted here.
 */
#include "combat/core/EntityTable.h"

namespace Ruvadi::Combat::Core
{

int EntityTable::SlotOf(int id) const
{
    if (Indexed(id))
        return static_cast<std::size_t>(id) < m_slotOfId.size() ? m_slotOfId[static_cast<std::size_t>(id)] : -1;
    // The Entry test matters for id -1, which a freed slot also carries.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].Entry != nullptr && m_slots[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

void EntityTable::SetSlotOf(int id, int slot, Actor* actor)
{
    if (!Indexed(id))
        return;
    const auto i = static_cast<std::size_t>(id);
    // Both arrays grow together, up to the id being set: id 5 in an empty table gives six entries.
    if (i >= m_slotOfId.size())
    {
        m_slotOfId.resize(i + 1, -1);
        m_actorOfId.resize(i + 1, nullptr);
    }
    m_slotOfId[i] = slot;
    m_actorOfId[i] = actor;
}

bool EntityTable::Add(int id, Actor& actor)
{
    if (SlotOf(id) >= 0)
        return false;
    if (!m_freeSlots.empty())
    {
        const std::size_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[slot] = Slot{id, &actor};
        SetSlotOf(id, static_cast<int>(slot), &actor);
    }
    else
    {
        m_slots.push_back(Slot{id, &actor});
        SetSlotOf(id, static_cast<int>(m_slots.size() - 1), &actor);
    }
    ++m_count;
    return true;
}

bool EntityTable::Remove(int id)
{
    const int slot = SlotOf(id);
    if (slot < 0)
        return false;
    // Emptied, not erased, so other slots keep their numbers: with ids 7, 8, 9 in slots 0 to 2,
    // removing 8 leaves 9 in slot 2.
    m_slots[static_cast<std::size_t>(slot)] = Slot{};
    SetSlotOf(id, -1, nullptr);
    m_freeSlots.push_back(static_cast<std::size_t>(slot));
    --m_count;
    return true;
}

void EntityTable::Clear()
{
    m_slots.clear();
    m_freeSlots.clear();
    m_slotOfId.clear();
    m_actorOfId.clear();
    m_count = 0;
}

Actor* EntityTable::FindUnindexed(int id) const
{
    const int slot = SlotOf(id);
    return slot < 0 ? nullptr : m_slots[static_cast<std::size_t>(slot)].Entry;
}

std::vector<int> EntityTable::SlotIds() const
{
    std::vector<int> ids;
    ids.reserve(m_slots.size());
    for (const Slot& slot : m_slots)
        ids.push_back(slot.Entry != nullptr ? slot.Id : -1);
    return ids;
}

std::vector<Actor*> EntityTable::Snapshot() const
{
    std::vector<Actor*> actors;
    actors.reserve(m_count);
    ForEach([&](Actor& actor) { actors.push_back(&actor); });
    return actors;
}

} // namespace Ruvadi::Combat::Core
