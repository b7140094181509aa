#pragma once
// Doubles for the rift rescue manager's and runner's tests: content whose lists record their addresses and load
// when the test says (or fail), pools that count what was made and deleted, an interruption queue that keeps what
// was queued, and the templates of one rift rescue ("RR_Wardens" with its gameplay, environments and shot
// configuration). Test-only; main thread.

#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"
#include "state/api/IInventoryLocalChanges.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRecordCursor.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/IInterruption.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::Testing
{

// How the lists of RecordingContent end their load.
enum class LoadEnd
{
    Pending, // the test calls Finish
    Succeed, // at once, inside Load
    Fail,    // at once, with an error text
};

class RecordingContent final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(RecordingContent& content) : m_content(content) {}
        void AddAsset(const Boot::Content::AssetReference&) override {}
        void AddAsset(std::string_view address) override { Addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperationHandle<int> load;
            m_load = load;
            if (m_content.End == LoadEnd::Succeed)
                Finish(true);
            else if (m_content.End == LoadEnd::Fail)
                Finish(false);
            return load;
        }
        void Unload() override
        {
            ++Unloads;
            m_loaded = false;
        }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(Addresses.size()); }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return !m_load.IsDone(); }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference&) override { return nullptr; }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            const auto found = m_content.Assets.find(std::string(address));
            return m_loaded && found != m_content.Assets.end() ? found->second : nullptr;
        }
        void Dispose() override { m_loaded = false; }
        void Finish(bool succeeded)
        {
            static int s_done = 0;
            m_loaded = succeeded;
            m_load.Complete(succeeded ? &s_done : nullptr, succeeded ? std::string() : "missing bundle");
        }

        std::vector<std::string> Addresses;
        int Unloads = 0;

    private:
        RecordingContent& m_content;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        auto list = std::make_shared<List>(*this);
        Lists.push_back(list);
        return list;
    }
    [[nodiscard]] List& Last() const { return *Lists.back(); }

    LoadEnd End = LoadEnd::Succeed;
    std::map<std::string, Engine::Object*> Assets; // borrowed: the test's objects
    std::vector<std::shared_ptr<List>> Lists;
};

// Pool types by the template's pool type id; counts what was created and deleted.
class CountingPools final : public Boot::Services::IPoolingManager
{
public:
    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject& poolObject, std::int32_t count) override
    {
        Live[poolObject.PoolTypeId()] = count;
        ++Created;
    }
    void CreatePoolType(std::string_view, std::int32_t) override {}
    void DeletePoolType(Boot::Services::PoolObject& poolObject) override
    {
        Live.erase(poolObject.PoolTypeId());
        ++Deleted;
    }
    void DeletePoolType(std::string_view) override {}
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view, float) override { return nullptr; }
    void ReturnPooledObject(Boot::Services::PoolObject&) override {}
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject& poolObject) const override
    {
        return Live.contains(poolObject.PoolTypeId());
    }
    [[nodiscard]] bool ContainsPoolType(std::string_view id) const override { return Live.contains(std::string(id)); }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view) override { return false; }
    void ExpandPoolSize(Boot::Services::PoolObject&, std::int32_t) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject&) override {}

    std::map<std::string, std::int32_t> Live; // pool type id -> copies
    int Created = 0;
    int Deleted = 0;
};

// Keeps what is queued; plays nothing.
class QueuedInterruptions final : public State::Rules::IInterruptManager
{
public:
    void AddInterruption(std::shared_ptr<State::Rules::IInterruption> interruption) override
    {
        Queued.push_back(std::move(interruption));
    }
    void ProcessTriggerInterruptions(const Protos::Common::TriggerProto*) override {}
    [[nodiscard]] int GetPendingInterruptionCount() const override { return static_cast<int>(Queued.size()); }
    void ForceEndCurrentInterruption(std::string_view) override {}

    std::vector<std::shared_ptr<State::Rules::IInterruption>> Queued;
};

// The player's rift rescue shot items, in order; no other records.
class ShotInventory final : public State::IInventoryManager
{
public:
    std::vector<Protos::Inventory::RiftRescueShotItemProto> Shots;

    void Add(std::string config, std::int32_t tier)
    {
        auto& shot = Shots.emplace_back();
        shot.RefRrscShotConfig = std::move(config);
        shot.Tier = tier;
    }
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t, std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t kind) const override
    {
        const bool shots = kind == Protos::Inventory::Type2Enum<Protos::Inventory::RiftRescueShotItemProto>();
        return std::make_unique<Cursor>(shots ? &Shots : nullptr);
    }
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                                  "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }

private:
    class Cursor final : public State::IRecordCursor
    {
    public:
        explicit Cursor(const std::vector<Protos::Inventory::RiftRescueShotItemProto>* shots) : m_shots(shots) {}
        [[nodiscard]] Core::Result<bool> MoveNext() override
        {
            return m_shots != nullptr && ++m_next <= m_shots->size();
        }
        [[nodiscard]] Protocol::MessageRef Current() const override { return Protocol::RefTo((*m_shots)[m_next - 1]); }
        void Reset() override { m_next = 0; }

    private:
        const std::vector<Protos::Inventory::RiftRescueShotItemProto>* m_shots;
        std::size_t m_next = 0;
    };
};

// The templates of one rift rescue: "RR_Wardens" (gameplay "RRG_Test", a faction reward, and the cinematic triggers
// given), "RiftRescueConfigValues" with a Common and a Rare environment (asset maps of two entries each) unless
// withoutConfig, and the shot configuration "RRSC_Spread" of three tiers.
std::vector<Protos::Gmt::RuvadiGMTProto> RiftRescueTemplates(bool withoutConfig = false);

} // namespace Ruvadi::Activities::RiftRescue::Testing
