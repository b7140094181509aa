/*
 * Keeps the player's inventory as records by kind and key, fed by deltas from the server. The
 * first player record of a start makes InventoryManager request everything, and both that answer
 * and pushed deltas pass through ProcessDelta, which decodes all entries into steps before Apply
 * changes and announces them. Local changes lie on top of the server's record until they are
 * rolled back or the server sends that record again. Each kind's Version rises with every change,
 * which ends open cursors. InventoryDataManager holds its own startup open until the first
 * inventory event arrives.
 */
#include "state/InventoryManager.h"

#include "core/ChListenerResult.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/ClientEntity.msg.h"
#include "protocol/core/StatKeyId.h"
#include "protocol/runtime/MessageText.h"
#include "protocol/runtime/MessageValue.h"
#include "state/api/EvtInventoryDelta.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/StateChannels.h"

#include <algorithm>

namespace Ruvadi::State
{
namespace
{
namespace Inv = Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.inventory_manager", Core::LogLevel::Error);
    return s_log;
}

const Core::LogGroup& DataLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.inventorydata_manager", Core::LogLevel::Error);
    return s_log;
}

// The stat key's own group: a stored stat whose key has no id is reported there with the key's own line.
const Core::LogGroup& StatKeyLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(Protos::Common::kStatKeyLogGroup, Core::LogLevel::Error);
    return s_log;
}

// Logs why key has no id; returns whether it had none. A record filed under no id could never be found again.
bool ReportKeylessStat(const Protos::Common::StatKeyProto& key)
{
    const auto id = Protos::Common::GetIdAsString(key);
    if (id)
        return false;
    StatKeyLog().Error("{0}", id.Message());
    return true;
}

// Returns false for anything but a stat, so the caller goes on to its check for unknown kinds. A
// stat without a key field is tested with an empty key, so the log gives the reason in the same
// way.
bool ReportKeylessStat(const Inv::RuvadiInventoryItemProto& item)
{
    if (item.TypeCase() != Inv::RuvadiInventoryItemProto::TypeOneofCase::PlayerStat)
        return false;
    const auto& stat = item.PlayerStat();
    return ReportKeylessStat(stat.Id.HasValue() ? stat.Id.Get() : Protos::Common::StatKeyProto{});
}

// Hashes the record inside the envelope, and gives 0 when the envelope holds none. Apply stores
// the result beside the server's record and compares it at the next update.
std::size_t HashOf(const Inv::RuvadiInventoryItemProto& item)
{
    const auto record = Inv::OneofItem(item);
    return record ? Protocol::MessageHash(record->Message, *record->Type) : 0;
}

std::string TextOf(const Inv::RuvadiInventoryItemProto& item)
{
    const auto record = Inv::OneofItem(item);
    return record ? Protocol::MessageToText(record->Message, *record->Type) : std::string();
}

// Two envelopes without a record do not count as equal, so Rollback never removes an entry on the
// strength of two empty ones.
bool SameContent(const Inv::RuvadiInventoryItemProto& a, const Inv::RuvadiInventoryItemProto& b)
{
    const auto left = Inv::OneofItem(a);
    const auto right = Inv::OneofItem(b);
    return left && right && left->Type == right->Type &&
           Protocol::MessagesEqual(left->Message, right->Message, *left->Type);
}

// Used where an entry does not parse. Such a failure rejects the whole delta, whereas an entry
// that is merely unknown is skipped.
Core::Result<void> Refused(std::string message)
{
    return Core::Result<void>::Fail(Core::ErrorCode::Corrupt, std::move(message));
}
} // namespace

// The walk over one kind: fails its next step once the kind changed (or the maps went) after it began.
class InventoryManager::Cursor final : public IRecordCursor
{
public:
    // A null store is remembered in m_none, because an empty weak pointer looks the same later as
    // a store that has gone. The first gives an empty walk, the second an error.
    explicit Cursor(const std::shared_ptr<KindStore>& store) : m_store(store), m_none(store == nullptr) { Reset(); }

    Core::Result<bool> MoveNext() override
    {
        if (m_none)
            return false;
        const auto store = m_store.lock();
        // This check must come before m_at is touched, since a removal may have invalidated the
        // iterator. It also applies to a walk that has already reached its end.
        if (!store || store->Version != m_version)
            return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput,
                                            "the inventory kind changed while it was being enumerated");
        if (!m_begun)
        {
            m_begun = true;
            // The iterator is taken at the first step, not in Reset, so a new cursor stands before
            // the first record as its callers expect from MoveNext.
            m_at = store->Items.begin();
        }
        else if (m_at != store->Items.end())
            ++m_at;
        // At the end m_at is not advanced any further, so repeated calls keep returning false.
        if (m_at == store->Items.end())
            return false;
        m_current = *Inv::OneofItem(m_at->second.Current());
        return true;
    }
    Protocol::MessageRef Current() const override { return m_current; }
    // Takes over the kind's present version, so a cursor that failed because of a change can walk
    // again from the start. If the store is gone the next step still fails.
    void Reset() override
    {
        m_begun = false;
        m_current = {};
        if (const auto store = m_store.lock())
            m_version = store->Version;
    }

private:
    std::weak_ptr<KindStore> m_store;
    bool m_none = false; // a kind number that names no kind: nothing to walk
    std::uint64_t m_version = 0;
    bool m_begun = false;
    std::map<std::string, Entry, std::less<>>::const_iterator m_at;
    Protocol::MessageRef m_current;
};

// Handle for a group of local changes. It holds the manager weakly and finds entries by kind and
// key, so it may outlive both the manager and the entries.
class InventoryManager::LocalChanges final : public IInventoryLocalChanges
{
public:
    // One added record with the place it went to. The copy in Entry is what Rollback looks for
    // among the local values.
    struct Track
    {
        std::int32_t Type = 0;
        std::string Key;
        Inv::RuvadiInventoryItemProto Entry;
    };
    LocalChanges(std::weak_ptr<InventoryManager*> owner, std::vector<Track> track)
        : m_owner(std::move(owner)), m_track(std::move(track))
    {
    }
    // Undoes only what is still there. A missing store, a deleted entry or a value already cleared
    // by a server update is passed over, so a second call does no harm to entries without an equal
    // local value. The search goes by content, since positions shift as other changes come and go;
    // each tracked record removes at most one match.
    void Rollback() override
    {
        const auto owner = m_owner.lock();
        if (!owner)
            return;
        for (const auto& track : m_track)
        {
            auto* store = (*owner)->Store(track.Type);
            if (store == nullptr)
                continue;
            auto* entry = store->Find(track.Key);
            if (entry == nullptr)
                continue;
            auto& local = entry->Local;
            const auto same =
                std::find_if(local.begin(), local.end(),
                             [&](const Inv::RuvadiInventoryItemProto& v) { return SameContent(v, track.Entry); });
            if (same != local.end())
            {
                local.erase(same);
                // Raised because removing a local value can change what the entry shows, so open
                // walks over this kind must stop.
                ++store->Version;
            }
        }
    }

private:
    std::weak_ptr<InventoryManager*> m_owner;
    std::vector<Track> m_track;
};

// Owns the data manager, which registers itself as a separate system and waits for the first
// inventory, while this manager's own startup finishes at once.
InventoryManager::InventoryManager()
{
    Core::SystemHelper::Register(*this, "inventory_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "player_manager");
    m_dataManager = std::make_unique<InventoryDataManager>();
}

// Dispose detaches the callbacks from the RPC client and the frame loop, both of which may outlive
// this object.
InventoryManager::~InventoryManager()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&InventoryManager::RetryStep>(*this));
    Dispose();
}

void InventoryManager::Create()
{
    Core::Singleton<IInventoryManager>::Set(std::make_shared<InventoryManager>());
}

// Kind 0 means an envelope with no record set, so valid kinds run from 1 to kInventoryKindSlots -
// 1. The result is also null for a valid kind before Startup and after Dispose, when the slots are
// empty.
InventoryManager::KindStore* InventoryManager::Store(std::int32_t kind) const
{
    if (kind <= 0 || kind >= Inv::kInventoryKindSlots)
        return nullptr;
    return m_items[static_cast<std::size_t>(kind)].get();
}

// An unknown kind, an inventory that is not started and a key that is not held all give the same
// empty result.
std::optional<Protocol::MessageRef> InventoryManager::FindRecord(std::int32_t kind, std::string_view key) const
{
    const auto* store = Store(kind);
    if (store == nullptr)
        return std::nullopt;
    const auto* entry = store->Find(key);
    if (entry == nullptr)
        return std::nullopt;
    return Inv::OneofItem(entry->Current());
}

// Repeats the range check of Store because the cursor needs the shared pointer to watch the store
// weakly, not the raw pointer. A kind out of range gives a cursor whose walk is empty, never a
// null pointer.
std::unique_ptr<IRecordCursor> InventoryManager::EnumerateKind(std::int32_t kind) const
{
    if (kind <= 0 || kind >= Inv::kInventoryKindSlots)
        return std::make_unique<Cursor>(nullptr);
    return std::make_unique<Cursor>(m_items[static_cast<std::size_t>(kind)]);
}

Core::Result<std::unique_ptr<IInventoryLocalChanges>>
InventoryManager::LocalChangeRecords(std::vector<Inv::RuvadiInventoryItemProto> records)
{
    using Out = Core::Result<std::unique_ptr<IInventoryLocalChanges>>;
    std::vector<LocalChanges::Track> track;
    track.reserve(records.size());
    // Every record must name a held entry before any changes, so a bad one leaves the rest untouched too.
    for (auto& record : records)
    {
        const auto kind = static_cast<std::int32_t>(record.TypeCase());
        const auto key = Inv::ExtractKeyString(record);
        const auto* store = Store(kind);
        if (!key || store == nullptr || store->Find(*key) == nullptr)
            return Out::Fail(Core::ErrorCode::NotFound,
                             Core::Format("no inventory entry {0}:{1} to change locally", kind, key.value_or("")));
        // Kind and key were read before this point because the record is moved into the track
        // here.
        track.push_back({kind, *key, std::move(record)});
    }
    for (const auto& change : track)
    {
        auto* store = Store(change.Type);
        // The entry gets a copy, as the track keeps its own for the comparison in Rollback. The
        // lookup cannot miss, since the first pass found every key and nothing has been removed
        // since.
        store->Find(change.Key)->Local.push_back(change.Entry);
        ++store->Version;
    }
    return Out(std::unique_ptr<IInventoryLocalChanges>(std::make_unique<LocalChanges>(m_self, std::move(track))));
}

// Empties all kinds before a whole inventory is applied. Deletions are announced while the records
// are still in their map, unlike in Apply, where the record is taken out first. Kinds that hold
// nothing are passed over and keep their version.
void InventoryManager::ClearAll()
{
    Log().Trace("Clear all");
    for (std::int32_t kind = 1; kind < Inv::kInventoryKindSlots; ++kind)
    {
        auto* store = Store(kind);
        if (store == nullptr || store->Items.empty())
            continue;
        for (const auto& [key, entry] : store->Items)
            StateChannels::SendDeleted(*Inv::OneofItem(entry.Current()));
        store->Clear();
        ++store->Version;
    }
}

// Carries out one checked step. ProcessDelta must have made sure that the kind has a store and
// that the key is known, because neither is tested again here.
void InventoryManager::Apply(Step& step)
{
    auto* store = Store(step.Kind);
    if (step.Deletion)
    {
        Log().Trace("Remove {0}:{1}", step.Kind, step.Key);
        // Deleting a key that is not held changes nothing and is not announced, so listeners do
        // not hear of a record they never saw.
        if (store->Find(step.Key) == nullptr)
            return;
        // The record leaves the map before its deletion is announced, but the announcement carries it.
        const Entry gone = store->Take(step.Key);
        ++store->Version;
        StateChannels::SendDeleted(*Inv::OneofItem(gone.Current()));
        return;
    }
    Entry* held = store->Find(step.Key);
    if (held != nullptr)
    {
        auto& entry = *held;
        Log().Trace("Update {0}:{1} {2}", step.Kind, step.Key, TextOf(step.Item));
        // Compares the held server record with the hash taken when it was stored. A difference
        // means the record was altered in place, although local changes belong in Local. It is
        // only logged, and the update goes on. The test has to come before the next assignment,
        // which replaces the evidence.
        if (HashOf(entry.FromServer) != entry.ServerHashCode)
            Log().Error("{0}\n{1}\n{2}\n{3}", "Server", TextOf(step.Item), "Client", TextOf(entry.FromServer));
        entry.FromServer = std::move(step.Item);
        entry.ServerHashCode = HashOf(entry.FromServer);
        // The server's record is now the truth for this key, so all local values on it are
        // dropped. A later Rollback finds no match and leaves the entry alone.
        entry.Local.clear();
    }
    else
    {
        Log().Trace("Add {0}:{1} {2}", step.Kind, step.Key, TextOf(step.Item));
        Entry entry;
        entry.FromServer = std::move(step.Item);
        entry.ServerHashCode = HashOf(entry.FromServer);
        held = &store->Add(step.Key, std::move(entry));
    }
    ++store->Version;
    StateChannels::SendRecord(*Inv::OneofItem(held->FromServer));
}

// Decodes every entry first and changes state only afterwards, so a delta refused at its last
// entry leaves the records, the timestamp and the first-delta flag as they were. Entries of
// unknown kinds are skipped with a warning and the rest still apply.
Core::Result<void> InventoryManager::ProcessDelta(const Platform::InventoryDeltaProto& delta)
{
    Log().Trace("Received inventory delta, ots={0}, nts={1}, count={2}", delta.OriginalTimestamp, delta.NewTimestamp,
                delta.InventoryItem.size());
    // All slots are filled together in Startup and emptied together in Dispose, so looking at kind
    // 1 is enough to tell whether the inventory is started.
    if (Store(1) == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "the inventory is not started");

    std::vector<Step> steps;
    steps.reserve(delta.InventoryItem.size());
    for (std::size_t i = 0; i < delta.InventoryItem.size(); ++i)
    {
        const auto& entry = delta.InventoryItem[i];
        Step step;
        using Case = Platform::InventoryItemProto::InventoryItemOneofCase;
        if (entry.InventoryItemCase() == Case::DeletedItemKey)
        {
            auto key = Inv::RuvadiInventoryKeyProto::ParseFrom(entry.DeletedItemKey());
            if (!key)
                return Refused(Core::Format("entry {0} of the delta: the deleted key does not parse: {1}", i,
                                            Protocol::DescribeParseError(key.Error())));
            step.Kind = static_cast<std::int32_t>(key->TypeCase());
            const auto text = Inv::AsKeyString(*key);
            // A stat without an id gets its own message, so this test must come before the general
            // one, which would report it as an unknown kind.
            if (key->TypeCase() == Inv::RuvadiInventoryKeyProto::TypeOneofCase::Stat && !text &&
                ReportKeylessStat(key->Stat()))
            {
                Log().Warning("entry {0} of the delta deletes a stat whose key has no id; skipped", i);
                continue;
            }
            if (Store(step.Kind) == nullptr || !text)
            {
                Log().Warning("entry {0} of the delta deletes a key of a kind this client does not know ({1}); skipped",
                              i, step.Kind);
                continue;
            }
            step.Key = *text;
            step.Deletion = true;
        }
        else if (entry.InventoryItemCase() == Case::Item)
        {
            auto item = Inv::RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (!item)
                return Refused(Core::Format("entry {0} of the delta: the record does not parse: {1}", i,
                                            Protocol::DescribeParseError(item.Error())));
            // Kind and key are taken while the item is still whole; it is moved into the step only
            // after both checks have passed.
            step.Kind = static_cast<std::int32_t>(item->TypeCase());
            const auto key = Inv::ExtractKeyString(*item);
            if (!key && ReportKeylessStat(*item))
            {
                Log().Warning("entry {0} of the delta holds a stat whose key has no id; skipped", i);
                continue;
            }
            if (Store(step.Kind) == nullptr || !key)
            {
                Log().Warning("entry {0} of the delta holds a record of a kind this client does not know ({1}); "
                              "skipped",
                              i, step.Kind);
                continue;
            }
            step.Key = *key;
            step.Item = std::move(*item);
        }
        else
        {
            Log().Warning("entry {0} of the delta holds neither a record nor a key; skipped", i);
            continue;
        }
        steps.push_back(std::move(step));
    }

    // Flag and timestamp are set before any record is announced, so a listener that asks during
    // the loop already sees the new state.
    const bool first = !m_receivedThisStart;
    m_receivedThisStart = true;
    m_lastTimestamp = delta.NewTimestamp;
    // An original timestamp of 0 marks a delta that builds on nothing, a whole inventory. With
    // records A and B held and a delta of B and C, A and B are announced as deleted, then B and C
    // as added. Clearing waits until here so that a refused delta cannot empty the inventory.
    if (delta.OriginalTimestamp == 0)
        ClearAll();
    for (auto& step : steps)
        Apply(step);
    // The summary events follow the records, so their listeners find the delta fully applied. The
    // count covers only the entries that were not skipped.
    Core::StaticCh<EvtInventoryDelta>::Send(
        EvtInventoryDelta{delta.OriginalTimestamp, delta.NewTimestamp, steps.size(), first});
    if (first)
        Core::StaticCh<EvtInventoryReceived>::Send(EvtInventoryReceived{});
    // Tests the entries as received, so a delta whose entries were all skipped still counts as an
    // update, while an empty one does not.
    if (!delta.InventoryItem.empty())
        Core::StaticCh<EvtInventoryUpdated>::Send(EvtInventoryUpdated{});
    return Core::Result<void>::Ok();
}

// Gives every slot a new store, installs the delta callbacks and waits for the player record. It
// finishes in one call even though no inventory is there yet.
Core::RepeatCall InventoryManager::Startup(float /*deltaTime*/)
{
    for (auto& store : m_items)
        store = std::make_shared<KindStore>();
    m_requestedThisStart = false;
    m_receivedThisStart = false;
    m_retry.Reset();
    if (auto* rpc = Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Get()) // Get: no client, no pushed deltas
    {
        // The RPC client may outlive this manager, so its callbacks hold only a weak pointer and
        // answer with a failure, or with timestamp 0, once the manager is gone.
        const std::weak_ptr<InventoryManager*> self = m_self;
        rpc->SetInventoryUpdate(
            [self](const Platform::InventoryDeltaProto& delta)
            {
                const auto manager = self.lock();
                if (!manager)
                    return Core::Result<void>::Fail(Core::ErrorCode::Internal, "the inventory manager is gone");
                auto applied = (*manager)->ProcessDelta(delta);
                // The refusal goes back to the caller: a reply whose delta was refused runs its failure path.
                if (!applied)
                    Log().Error("inventory delta {0} -> {1} refused, nothing changed: {2}", delta.OriginalTimestamp,
                                delta.NewTimestamp, applied.Error().Message);
                return applied;
            });
        rpc->SetInventoryUpdateTime(
            [self]
            {
                const auto manager = self.lock();
                return manager ? (*manager)->m_lastTimestamp : std::int64_t{0};
            });
    }
    else
        Log().Error("no game RPC client: the inventory hears no replies");
    // Drops a subscription from an earlier start, so that one player record is not handled by two
    // listeners.
    m_ch.Dispose();
    m_ch = Core::StaticCh<Protos::ClientPlayerProto>::Subscribe(
        [this](const Protos::ClientPlayerProto&)
        {
            // The first record of a start asks for the whole inventory; the record set again once every system
            // is up brings no second request.
            if (m_requestedThisStart)
                return;
            // Set before the request goes out, so a failure does not make the next player record
            // ask as well; repeating is left to RetryStep.
            m_requestedThisStart = true;
            RequestInventory();
        });
    return Core::RepeatCall::Done;
}

// Sends the request for everything. No client, a refused send, a reply without success, an
// inventory that is refused and a transport failure all lead to OnInventoryFailed, so each of them
// is followed by another attempt.
void InventoryManager::RequestInventory()
{
    auto* rpc =
        Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Get(); // Get: no client fails the request, retried
    if (rpc == nullptr)
    {
        OnInventoryFailed("no game RPC client");
        return;
    }
    Log().Trace("Requested initial inventory");
    const std::weak_ptr<InventoryManager*> self = m_self;
    const auto sent = rpc->Send<Platform::GetInventoryResponseProto>(
        Platform::GetInventoryProto{},
        [self](const Platform::GetInventoryResponseProto& response)
        {
            const auto manager = self.lock();
            if (!manager)
                return;
            if (!response.Success)
            {
                Log().Error("GetInventory failed");
                (*manager)->OnInventoryFailed("the server did not succeed");
                return;
            }
            (*manager)->m_retry.Reset();
            // The delta in the reply takes the same path as a pushed one, so the first inventory
            // and later changes obey the same rules.
            if (const auto applied = (*manager)->ProcessDelta(response.InventoryDelta.Get()); !applied)
            {
                Log().Error("the whole inventory was refused: {0}", applied.Error().Message);
                (*manager)->OnInventoryFailed("the inventory did not parse");
            }
        },
        [self](const Ruvadi::Platform::Network::RpcException& failure)
        {
            if (const auto manager = self.lock())
                (*manager)->OnInventoryFailed(failure.what());
        });
    if (!sent)
        OnInventoryFailed(sent.Error().Message);
}

// Arms the pause and puts RetryStep into the frame loop, which counts it down. Startup is over by
// then, so nothing else would repeat the request.
void InventoryManager::OnInventoryFailed(std::string_view why)
{
    const auto pause = m_retry.Arm();
    Log().Error("whole inventory not received ({0}); asking again in {1} s", why, pause);
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: no frame loop, no retry
        updates->Add(Core::UpdateFunc::Of<&InventoryManager::RetryStep>(*this));
}

// Counts the pause down frame by frame and sends the request again when it has run out. If the
// pause was reset in the meantime, the step ends without asking.
Core::RepeatCall InventoryManager::RetryStep(float deltaTime)
{
    if (!m_retry.Armed())
        return Core::RepeatCall::Done;
    if (!m_retry.Tick(deltaTime))
        return Core::RepeatCall::Again;
    RequestInventory();
    return Core::RepeatCall::Done;
}

// Stops listening for player records, so none arriving during the shutdown can start a request.
// The stores stay readable until Dispose.
void InventoryManager::BeforeShutdown()
{
    m_ch.Dispose();
}

Core::RepeatCall InventoryManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Detaches first and empties the stores last, so no delta from the RPC client arrives for stores
// that are gone. It may run twice, as the destructor calls it after a shutdown too, which is why
// empty slots are expected below.
void InventoryManager::Dispose()
{
    if (auto* rpc = Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Get()) // Get: nothing to detach from
    {
        rpc->SetInventoryUpdate({});
        rpc->SetInventoryUpdateTime({});
    }
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&InventoryManager::RetryStep>(*this));
    m_retry.Reset();
    // With no records held, the timestamp of the last delta no longer describes anything, so it
    // goes back to 0.
    m_lastTimestamp = 0;
    m_requestedThisStart = false;
    m_receivedThisStart = false;
    m_ch.Dispose();
    for (auto& store : m_items)
    {
        if (store)
            ++store->Version; // open walks fail their next step
        store.reset();
    }
}

InventoryDataManager::InventoryDataManager()
{
    Core::SystemHelper::Register(*this, "inventorydata_manager");
}

// Called again and again until an inventory event has set the flag. The subscriptions are made
// once, on the first call, and given up on both ways out. An inventory that is empty still ends
// the wait, since EvtInventoryReceived is sent for the first delta whatever it holds.
Core::RepeatCall InventoryDataManager::Startup(float /*deltaTime*/)
{
    if (!m_subscribed)
    {
        m_subscribed = true;
        m_subscriptions.Move(Core::StaticCh<EvtInventoryReceived>::Subscribe([this](const EvtInventoryReceived&)
                                                                             { m_hasInventoryBeenReceived = true; }));
        m_subscriptions.Move(Core::StaticCh<EvtInventoryUpdated>::Subscribe(
            [this](const EvtInventoryUpdated&)
            {
                m_hasInventoryBeenReceived = true;
                // One event is enough to end the wait, so this listener removes itself after it.
                return Core::ChListenerResult::RemoveListener;
            }));
    }
    if (!m_hasInventoryBeenReceived)
    {
        // No inventory is coming any more once the systems stop (a session that never started or ended first).
        if (!Core::SystemHelper::StopRequested())
            return Core::RepeatCall::Again;
        DataLog().Debug("the stop ends the wait for the first inventory");
        m_subscriptions.Dispose();
        // Cleared together with the subscriptions, so a later start subscribes anew.
        m_subscribed = false;
        return Core::RepeatCall::Done;
    }
    DataLog().Debug("first inventory received");
    m_subscriptions.Dispose();
    m_subscribed = false;
    return Core::RepeatCall::Done;
}

Core::RepeatCall InventoryDataManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Ends only the listening; whether an inventory was received is remembered until Dispose.
void InventoryDataManager::BeforeShutdown()
{
    m_subscriptions.Dispose();
    m_subscribed = false;
}

void InventoryDataManager::Dispose()
{
    // Forgotten here so that the next start waits for an inventory of its own.
    m_hasInventoryBeenReceived = false;
    m_subscriptions.Dispose();
    m_subscribed = false;
}

} // namespace Ruvadi::State
