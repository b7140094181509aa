// Applies arbitrary bytes as an inventory delta to a populated inventory: never a crash, and a delta that is
// refused changes nothing (records and time stamp).
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): ProcessDelta 60/118, Cursor::MoveNext 14/47 and Apply 12/31
// are the delta's reader; the rest of the file is the manager's queries and game hooks (117/591 in all). A function
// whose every line runs shows well under all its edges: UBSan's checks each add a branch to a handler.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/runtime/MessageText.h"
#include "state/InventoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
namespace Inv = Ruvadi::Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;

// Every record of every kind and the time stamp, as text.
std::string Snapshot(const Ruvadi::State::InventoryManager& inventory)
{
    std::string text = std::to_string(inventory.LastTimestamp());
    for (std::int32_t kind = 1; kind < Inv::kInventoryKindSlots; ++kind)
    {
        auto walk = inventory.EnumerateKind(kind);
        for (auto step = walk->MoveNext(); step && *step; step = walk->MoveNext())
            text += Ruvadi::Protocol::MessageToText(walk->Current().Message, *walk->Current().Type);
    }
    return text;
}

Platform::InventoryDeltaProto Population()
{
    Platform::InventoryDeltaProto delta;
    delta.NewTimestamp = 100;
    for (int i = 0; i < 8; ++i)
    {
        Inv::RuvadiInventoryItemProto item;
        item.MutablePlayerEntitlement().RefEnEntitlementId = "EN_" + std::to_string(i);
        item.MutablePlayerEntitlement().Value = i;
        Platform::InventoryItemProto entry;
        entry.SetItem(item.ToByteArray());
        delta.InventoryItem.push_back(entry);
        Inv::RuvadiInventoryItemProto vault;
        vault.MutablePlayerVaultItem().RefViId = "VI_" + std::to_string(i);
        vault.MutablePlayerVaultItem().Quantity = i;
        entry.SetItem(vault.ToByteArray());
        delta.InventoryItem.push_back(entry);
    }
    return delta;
}

struct Harness
{
    Harness()
    {
        systemsSwap = Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);
        inventory = std::make_unique<Ruvadi::State::InventoryManager>();
        (void)inventory->Startup(0);
    }
    Ruvadi::Core::Testing::RecordingSystems systems;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore systemsSwap;
    std::unique_ptr<Ruvadi::State::InventoryManager> inventory;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One manager for the run: it exists once in the client too.
    static Harness harness;
    auto& inventory = *harness.inventory;
    if (!inventory.ProcessDelta(Population()))
        std::abort();
    const auto delta = Platform::InventoryDeltaProto::ParseFrom(std::span(data, size));
    if (!delta)
        return 0;
    const auto before = Snapshot(inventory);
    if (!inventory.ProcessDelta(*delta) && Snapshot(inventory) != before)
        std::abort();
    return 0;
}
