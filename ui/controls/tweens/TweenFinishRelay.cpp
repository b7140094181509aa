#include "ui/controls/tweens/TweenFinishRelay.h"

#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

struct Slot
{
    void* Control = nullptr;
    TweenFinishRelay::Receiver Receiver = nullptr;
    std::uint32_t Generation = 0;
};

// Slots are never given back to the heap: a freed one waits in the free list for the next relay.
struct SlotTable
{
    std::vector<Slot> Slots;
    std::vector<std::uint32_t> Free;
};

SlotTable& Table()
{
    static SlotTable s_table;
    return s_table;
}

} // namespace

TweenFinishRelay::TweenFinishRelay(void* control, Receiver receiver)
{
    SlotTable& table = Table();
    if (table.Free.empty())
    {
        m_slot = static_cast<std::uint32_t>(table.Slots.size());
        table.Slots.emplace_back();
    }
    else
    {
        m_slot = table.Free.back();
        table.Free.pop_back();
    }
    Slot& slot = table.Slots[m_slot];
    slot.Control = control;
    slot.Receiver = receiver;
}

TweenFinishRelay::~TweenFinishRelay()
{
    SlotTable& table = Table();
    Slot& slot = table.Slots[m_slot];
    slot.Control = nullptr;
    slot.Receiver = nullptr;
    ++slot.Generation;
    table.Free.push_back(m_slot);
}

SequenceFinished TweenFinishRelay::Callback() const
{
    return [slot = m_slot, generation = Table().Slots[m_slot].Generation]
    {
        Fire(slot, generation);
    };
}

void TweenFinishRelay::Invalidate()
{
    ++Table().Slots[m_slot].Generation;
}

void TweenFinishRelay::Fire(std::uint32_t slot, std::uint32_t generation)
{
    const SlotTable& table = Table();
    if (slot >= table.Slots.size())
        return;
    // Copies: the receiver may make or end relays, which can move the table.
    const Slot entry = table.Slots[slot];
    if (entry.Generation != generation || entry.Receiver == nullptr)
        return;
    entry.Receiver(entry.Control);
}

} // namespace Ruvadi::UI::Controls::Tweens
