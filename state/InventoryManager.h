#pragma once
// The player's stored records: one map per record kind, filled by the first whole inventory and kept current by
// the delta of every inventory-changing reply and push (through the game RPC client's two hooks, which this
// manager owns while it runs). Every added, changed and deleted record is announced on its record channel
// (StateChannels). System "inventory_manager" (after "gmt_manager" and "player_manager"); installed as
// Singleton<IInventoryManager>. Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/Result.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/RetryPause.h"
#include "state/api/IInventoryManager.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::State
{

// Completes its start-up only once the first inventory of a start has arrived, so that a system can wait for the
// inventory by depending on "inventorydata_manager". The inventory manager makes and owns it.
class InventoryDataManager final : public Core::ISystem
{
public:
    InventoryDataManager();
    InventoryDataManager(const InventoryDataManager&) = delete;
    InventoryDataManager& operator=(const InventoryDataManager&) = delete;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

private:
    bool m_hasInventoryBeenReceived = false;
    bool m_subscribed = false;
    Core::ChList m_subscriptions;
};

class InventoryManager final : public IInventoryManager, public Core::ISystem
{
public:
    // One held record: as the server last sent it (with its content hash then) and the local versions, newest last.
    struct Entry
    {
        Protos::Inventory::RuvadiInventoryItemProto FromServer;
        std::size_t ServerHashCode = 0;
        std::vector<Protos::Inventory::RuvadiInventoryItemProto> Local;

        [[nodiscard]] const Protos::Inventory::RuvadiInventoryItemProto& Current() const
        {
            return Local.empty() ? FromServer : Local.back();
        }
    };
    // The records of one kind by key, with a count of its changes for the walks open over it. Items keeps the key
    // order for the walks; a hashed index beside it finds a key without comparing it along the tree (the rules
    // ask for records by key many times a frame). Change Items only through the members below.
    struct KindStore
    {
        using Map = std::map<std::string, Entry, std::less<>>;
        Map Items;
        std::unordered_map<std::string_view, Map::iterator> Index;
        std::uint64_t Version = 0;

        KindStore() = default;
        // The index holds places in Items.
        KindStore(const KindStore&) = delete;
        KindStore& operator=(const KindStore&) = delete;

        [[nodiscard]] Entry* Find(std::string_view key) const
        {
            const auto found = Index.find(key);
            return found == Index.end() ? nullptr : &found->second->second;
        }
        Entry& Add(const std::string& key, Entry entry)
        {
            const auto added = Items.emplace(key, std::move(entry)).first;
            Index.emplace(added->first, added);
            return added->second;
        }
        // Takes the entry of key out (which must be held).
        [[nodiscard]] Entry Take(std::string_view key)
        {
            const auto found = Index.find(key);
            const Map::iterator at = found->second;
            Index.erase(found);
            Entry entry = std::move(at->second);
            Items.erase(at);
            return entry;
        }
        void Clear()
        {
            Index.clear();
            Items.clear();
        }
    };

    InventoryManager();
    ~InventoryManager() override;
    InventoryManager(const InventoryManager&) = delete;
    InventoryManager& operator=(const InventoryManager&) = delete;

    static void Create();

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind,
                                                                 std::string_view key) const override;
    [[nodiscard]] std::unique_ptr<IRecordCursor> EnumerateKind(std::int32_t kind) const override;
    [[nodiscard]] Core::Result<std::unique_ptr<IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto> records) override;
    [[nodiscard]] std::int64_t LastTimestamp() const override { return m_lastTimestamp; }

    // Applies one delta: every entry is read and checked first, so a delta with an entry that does not parse
    // changes nothing (records, time stamp, events) and is refused. Entries of a kind this client does not know
    // are skipped with a warning.
    [[nodiscard]] Core::Result<void>
    ProcessDelta(const Corvane::Platform::Internal::Protos::InventoryDeltaProto& delta);

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // Per frame while a failed whole-inventory request waits to be asked again.
    Core::RepeatCall RetryStep(float deltaTime);

private:
    class LocalChanges;
    class Cursor;
    // One checked delta entry.
    struct Step
    {
        std::int32_t Kind = 0;
        std::string Key;
        bool Deletion = false;
        Protos::Inventory::RuvadiInventoryItemProto Item;
    };

    void RequestInventory();
    void OnInventoryFailed(std::string_view why);
    [[nodiscard]] KindStore* Store(std::int32_t kind) const;
    void ClearAll();
    void Apply(Step& step);

    std::array<std::shared_ptr<KindStore>, Protos::Inventory::kInventoryKindSlots> m_items{};
    std::int64_t m_lastTimestamp = 0;
    bool m_requestedThisStart = false;
    // A delta was applied since the start: the time stamp cannot tell, a whole inventory may carry time stamp 0.
    bool m_receivedThisStart = false;
    RetryPause m_retry;
    std::shared_ptr<InventoryManager*> m_self = std::make_shared<InventoryManager*>(this);
    Core::ChList m_ch;
    std::unique_ptr<InventoryDataManager> m_dataManager;
};

} // namespace Ruvadi::State
