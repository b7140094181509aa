/*
 * Holds the player's inventory records and the server's own named records in memory and, when it
 * has a file, keeps them there between runs. Open reads the file or seeds a new world; after that
 * a change under m_lock ends in ChangedLocked, which saves at once or leaves it to the end of the
 * open batch. A save encodes the whole world and hands the bytes to one writer thread under
 * m_writeLock, so callers do not wait for the disk. Methods ending in Locked expect m_lock to be
 * held, or a world that no other thread can reach yet.
 */
#include "plugin/fakegame/FakeWorld.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "plugin/fakegame/FakeWorldFile.h"
#include "plugin/fakegame/FakeWorldTimes.h"
#include "protocol/inventory/InventoryRecordKeys.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Inventory::RuvadiInventoryKeyProto;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.world", Core::LogLevel::Info);
    return s_log;
}

std::int64_t HostNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string WhyUnread(const Engine::FileResult& result)
{
    switch (result.Status)
    {
    case Engine::FileStatus::NotRegular:
        return "not a plain file";
    case Engine::FileStatus::Unreadable:
        return "it cannot be read";
    case Engine::FileStatus::TooLarge:
        return "larger than any world";
    default:
        return result.Message;
    }
}

} // namespace

// Batches are counted, so they may nest and overlap between threads; while one is open, changes
// from any thread only mark the world dirty.
FakeWorld::Batch::Batch(FakeWorld& world) : m_world(world)
{
    std::lock_guard lock(m_world.m_lock);
    ++m_world.m_batchDepth;
}

// The batch that brings the count back to 0 writes one save for everything changed meanwhile, and
// none if nothing did.
FakeWorld::Batch::~Batch()
{
    std::lock_guard lock(m_world.m_lock);
    if (--m_world.m_batchDepth == 0 && m_world.m_dirty)
        m_world.SaveLocked();
}

// Without a file this world lives in memory only, and SaveLocked returns before it starts a
// writer.
FakeWorld::FakeWorld(std::vector<std::string> records) : FakeWorld({}, {}, {}, {})
{
    for (auto& bytes : records)
        if (auto entry = EntryOf(std::move(bytes)))
            PutLocked(std::move(*entry));
}

FakeWorld::FakeWorld(std::filesystem::path file, std::string fixtureId, NowFn clientNow, NowFn wallNow)
    : m_file(std::move(file)), m_fixtureId(std::move(fixtureId)),
      m_clientNow(clientNow ? std::move(clientNow) : NowFn(&HostNowMs)),
      m_wallNow(wallNow ? std::move(wallNow) : NowFn(&HostNowMs))
{
}

// The order matters: the last changes are queued first, then the writer is told to stop. It looks
// for pending bytes before it heeds the stop, so the join returns only after the final write was
// tried.
FakeWorld::~FakeWorld()
{
    {
        std::lock_guard lock(m_lock);
        if (m_dirty)
            SaveLocked();
    }
    {
        std::lock_guard lock(m_writeLock);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_writer.joinable())
        m_writer.join();
}

// A missing file is seeded and a readable one is loaded. A damaged one is moved aside and replaced
// by a seeded world, while one of a newer format is left untouched. The seed's records are moved
// out, so seedWorld can run only once per call. No lock is needed because the world is not shared
// until it is returned.
std::shared_ptr<FakeWorld> FakeWorld::Open(const std::filesystem::path& file, FakeWorldSeed seed, NowFn clientNow,
                                           NowFn wallNow)
{
    std::shared_ptr<FakeWorld> world(
        new FakeWorld(file, std::move(seed.FixtureId), std::move(clientNow), std::move(wallNow)));
    const auto seedWorld = [&]
    {
        for (auto& bytes : seed.Records)
            if (auto entry = EntryOf(std::move(bytes)))
                world->PutLocked(std::move(*entry));
        // A new world is not in its file yet: the first write, or the world's end at the latest, puts it there, so
        // a run that changes nothing still leaves the world it seeded (in place of a damaged one, too).
        world->m_dirty = true;
    };
    if (file.empty())
    {
        seedWorld();
        return world;
    }
    const auto read = Engine::FileStore::Read(file);
    if (read.Result.Status == Engine::FileStatus::Missing)
    {
        seedWorld();
        return world;
    }
    std::string damage;
    if (!read.Result.Ok())
        damage = WhyUnread(read.Result);
    else
    {
        auto decoded = FakeWorldFile::Decode(read.Bytes, world->m_fixtureId);
        switch (decoded.Status)
        {
        case FakeWorldFile::Status::Ok:
        {
            // The time since the file was written passes in the world: against this run's clock, the records'
            // times lie that much earlier than where the last run left them. A wall clock gone back counts as none.
            const auto elapsed = std::max<std::int64_t>(0, world->m_wallNow() - decoded.Image.SavedWallMs);
            // Say the file was saved at client time 10000 and wall time 50000, and it is now 20000
            // and 53000. Then 3000 ms have passed and the shift is 20000 - 3000 - 10000 = 7000. A
            // time of 10500, 500 ms after the save, becomes 17500, which is 2500 ms ago.
            const auto shift = world->m_clientNow() - elapsed - decoded.Image.SavedClientMs;
            world->Load(std::move(decoded.Image), shift);
            return world;
        }
        case FakeWorldFile::Status::Newer:
            Log().Error("the fake world {0} is of {1}: it is left as it is, and this run's world is seeded from the "
                        "fixture and not kept",
                        file.string(), decoded.Why);
            // An empty path turns saving off, so the newer file is not overwritten. It has to be
            // cleared before the first save, since the writer reads m_file without a lock.
            world->m_file.clear();
            seedWorld();
            return world;
        default:
            damage = decoded.Why;
            break;
        }
    }
    const auto moved = Engine::FileStore::MoveAside(file, world->m_wallNow());
    if (moved.Result.Ok())
        Log().Warning("the fake world {0} is damaged ({1}): set aside as {2}; a new world is seeded from the fixture",
                      file.string(), damage, moved.To.filename().string());
    else
    {
        Log().Warning("the fake world {0} is damaged ({1}) and cannot be set aside ({2}): this run's world is seeded "
                      "from the fixture and not kept",
                      file.string(), damage, moved.Result.Message);
        world->m_file.clear();
    }
    seedWorld();
    return world;
}

// Leaves the world clean: a run that changes nothing does not rewrite the file, whose unshifted
// times still fit the clock values saved beside them. A record that does not parse is dropped by
// EntryOf.
void FakeWorld::Load(FakeWorldImage image, std::int64_t shiftMs)
{
    std::lock_guard lock(m_lock);
    m_read = true;
    m_inventoryTime = image.InventoryTime;
    m_serverRecords = std::move(image.ServerRecords);
    for (auto& bytes : image.Records)
    {
        if (shiftMs != 0)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(bytes); record && ShiftClientTimes(*record, shiftMs))
                bytes = record->ToByteArray();
        if (auto entry = EntryOf(std::move(bytes)))
            PutLocked(std::move(*entry));
    }
}

bool FakeWorld::Keeps(Kind kind)
{
    return kind != Kind::LocalMapEntity;
}

// The single gate for records on their way in, whether seeded, loaded or put: bytes that do not
// parse and kinds that are not kept give nullopt, which callers skip silently.
std::optional<FakeWorld::Entry> FakeWorld::EntryOf(std::string bytes)
{
    const auto record = RuvadiInventoryItemProto::ParseFrom(bytes);
    if (!record || !Keeps(record->TypeCase()))
        return std::nullopt;
    return Entry{static_cast<std::int32_t>(record->TypeCase()), Protos::Inventory::ExtractKeyString(*record),
                 std::move(bytes)};
}

// Entries without a key never match, so they cannot be found or replaced. The pointer is good only
// until m_records next changes, as an append may move the entries.
const FakeWorld::Entry* FakeWorld::FindLocked(std::int32_t kind, std::string_view key) const
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(),
                     [&](const Entry& entry) { return entry.Kind == kind && entry.Key && *entry.Key == key; });
    return found != m_records.end() ? &*found : nullptr;
}

// Replaces in place, so a record keeps its position in the order. Returns false when the bytes are
// the same, which spares the caller a save; a record without a key is appended each time.
bool FakeWorld::PutLocked(Entry entry)
{
    if (entry.Key)
        if (auto* held = const_cast<Entry*>(FindLocked(entry.Kind, *entry.Key)))
        {
            if (held->Bytes == entry.Bytes)
                return false;
            held->Bytes = std::move(entry.Bytes);
            return true;
        }
    m_records.push_back(std::move(entry));
    return true;
}

bool FakeWorld::EraseLocked(std::int32_t kind, std::string_view key)
{
    return std::erase_if(m_records,
                         [&](const Entry& entry) { return entry.Kind == kind && entry.Key && *entry.Key == key; }) > 0;
}

void FakeWorld::ChangedLocked()
{
    m_dirty = true;
    if (m_batchDepth == 0)
        SaveLocked();
}

// Copies the state while m_lock is held, so the file gets one consistent world. m_writeLock is
// taken inside m_lock here, so no code may take them the other way round.
void FakeWorld::SaveLocked()
{
    m_dirty = false;
    if (m_file.empty())
        return;
    FakeWorldImage image;
    image.SavedClientMs = m_clientNow();
    image.SavedWallMs = m_wallNow();
    image.InventoryTime = m_inventoryTime;
    image.Records.reserve(m_records.size());
    for (const auto& entry : m_records)
        image.Records.push_back(entry.Bytes);
    image.ServerRecords = m_serverRecords;
    auto bytes = FakeWorldFile::Encode(image, m_fixtureId);
    {
        // A later world replaces bytes the writer has not taken yet: only the last one counts.
        std::lock_guard lock(m_writeLock);
        m_pending = std::move(bytes);
    }
    if (!m_writer.joinable())
        m_writer = std::thread(&FakeWorld::WriteLoop, this);
    m_wake.notify_one();
}

void FakeWorld::WriteLoop()
{
    std::unique_lock lock(m_writeLock);
    for (;;)
    {
        // The predicate is tested before the first wait, so bytes queued before this thread
        // started are not missed.
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending)
            return; // going, and everything is written
        // Taking the bytes and setting m_writing happen under one lock, so Flush never sees an
        // idle moment between them. The lock is then released, and a newer world can be queued
        // during the write.
        const auto bytes = std::exchange(m_pending, std::nullopt);
        m_writing = true;
        lock.unlock();
        // The file is set when the writer starts and never changes after.
        const auto written = Engine::FileStore::Write(m_file, *bytes);
        // Only the first of a row of failures is logged; a successful write arms the message
        // again.
        if (!written.Ok() && !m_saveFailed)
            Log().Error("the fake world was not saved: {0}", written.Message);
        m_saveFailed = !written.Ok();
        lock.lock();
        m_writing = false;
        m_written.notify_all();
    }
}

// Waits for what has been queued, whether its write succeeds or fails. Changes still held back by
// an open batch are not queued and so not waited for.
void FakeWorld::Flush()
{
    std::unique_lock lock(m_writeLock);
    m_written.wait(lock, [this] { return !m_pending && !m_writing; });
}

std::vector<std::string> FakeWorld::Records() const
{
    std::lock_guard lock(m_lock);
    std::vector<std::string> records;
    records.reserve(m_records.size());
    for (const auto& entry : m_records)
        records.push_back(entry.Bytes);
    return records;
}

std::optional<FakeWorld::Record> FakeWorld::Find(Kind kind, std::string_view key) const
{
    std::lock_guard lock(m_lock);
    const auto* entry = FindLocked(static_cast<std::int32_t>(kind), key);
    if (entry == nullptr)
        return std::nullopt;
    auto record = Record::ParseFrom(entry->Bytes);
    return record ? std::optional<Record>(std::move(*record)) : std::nullopt;
}

// The profile is looked up under the fixed key "true". Without one, the caller gets an empty
// profile that is not stored in the world.
FakeWorld::Record FakeWorld::Profile() const
{
    auto profile = Find(Kind::PlayerProfile, "true");
    if (profile)
        return std::move(*profile);
    Record empty;
    empty.MutablePlayerProfile();
    return empty;
}

std::vector<FakeWorld::Record> FakeWorld::All(Kind kind) const
{
    std::lock_guard lock(m_lock);
    std::vector<Record> records;
    for (const auto& entry : m_records)
        if (entry.Kind == static_cast<std::int32_t>(kind))
            if (auto record = Record::ParseFrom(entry.Bytes))
                records.push_back(std::move(*record));
    return records;
}

std::string FakeWorld::Put(const Record& record)
{
    auto bytes = record.ToByteArray();
    Put(bytes);
    return bytes;
}

void FakeWorld::Put(std::string bytes)
{
    auto entry = EntryOf(std::move(bytes));
    if (!entry)
        return;
    std::lock_guard lock(m_lock);
    if (PutLocked(std::move(*entry)))
        ChangedLocked();
}

bool FakeWorld::EraseKey(std::string_view key)
{
    const auto parsed = RuvadiInventoryKeyProto::ParseFrom(key);
    const auto text = parsed ? Protos::Inventory::AsKeyString(*parsed) : std::nullopt;
    if (!text)
        return false;
    // A key names the record of the member of the same number in the item union.
    return Erase(static_cast<Kind>(static_cast<std::int32_t>(parsed->TypeCase())), *text);
}

bool FakeWorld::Erase(Kind kind, std::string_view key)
{
    std::lock_guard lock(m_lock);
    if (!EraseLocked(static_cast<std::int32_t>(kind), key))
        return false;
    ChangedLocked();
    return true;
}

// Deletions come last, so a record that is both changed and deleted ends up gone. The batch makes
// this one save but does not hold the lock throughout, so another thread can read a state in
// between.
void FakeWorld::Apply(const std::vector<std::string>& changed, const std::vector<std::string>& deletedKeys)
{
    Batch batch(*this);
    for (const auto& bytes : changed)
        Put(bytes);
    for (const auto& key : deletedKeys)
        EraseKey(key);
}

std::int32_t FakeWorld::Held(std::string_view itemId) const
{
    const auto held = Find(Kind::PlayerVaultItem, itemId);
    return held ? held->PlayerVaultItem().Quantity : 0;
}

// Reading and writing under one lock keeps concurrent additions from losing each other. The sum is
// clamped from 64 bits: 2 held with a delta of -5 is stored as 0. The record stays at quantity 0
// rather than being erased, so the reply can tell the client about it.
std::string FakeWorld::AddToVault(const std::string& itemId, std::int32_t delta)
{
    std::lock_guard lock(m_lock);
    const auto* held = FindLocked(static_cast<std::int32_t>(Kind::PlayerVaultItem), itemId);
    std::int64_t next = delta;
    if (held != nullptr)
        if (const auto record = Record::ParseFrom(held->Bytes))
            next += record->PlayerVaultItem().Quantity;
    Record item;
    auto& stack = item.MutablePlayerVaultItem();
    stack.RefViId = itemId;
    stack.Quantity =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max()));
    auto bytes = item.ToByteArray();
    if (PutLocked(Entry{static_cast<std::int32_t>(Kind::PlayerVaultItem), itemId, bytes}))
        ChangedLocked();
    return bytes;
}

std::string FakeWorld::VaultRecord(const std::string& itemId) const
{
    Record item;
    auto& stack = item.MutablePlayerVaultItem();
    stack.RefViId = itemId;
    stack.Quantity = Held(itemId);
    return item.ToByteArray();
}

std::int64_t FakeWorld::InventoryTime() const
{
    std::lock_guard lock(m_lock);
    return m_inventoryTime;
}

// The counter is saved with the world and restored by Load, so a kept world goes on counting from
// its saved value.
std::int64_t FakeWorld::NextInventoryTime()
{
    std::lock_guard lock(m_lock);
    ++m_inventoryTime;
    ChangedLocked();
    return m_inventoryTime;
}

std::optional<std::string> FakeWorld::ServerRecord(std::string_view name) const
{
    std::lock_guard lock(m_lock);
    for (const auto& [held, bytes] : m_serverRecords)
        if (held == name)
            return bytes;
    return std::nullopt;
}

void FakeWorld::PutServerRecord(std::string_view name, std::string bytes)
{
    std::lock_guard lock(m_lock);
    const auto held = std::find_if(m_serverRecords.begin(), m_serverRecords.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (held != m_serverRecords.end())
    {
        // Identical bytes cause no save, as with the inventory records.
        if (held->second == bytes)
            return;
        held->second = std::move(bytes);
    }
    else
        m_serverRecords.emplace_back(std::string(name), std::move(bytes));
    ChangedLocked();
}

std::vector<std::pair<std::string, std::string>> FakeWorld::ServerRecords(std::string_view prefix) const
{
    std::lock_guard lock(m_lock);
    std::vector<std::pair<std::string, std::string>> records;
    for (const auto& entry : m_serverRecords)
        if (std::string_view(entry.first).starts_with(prefix))
            records.push_back(entry);
    return records;
}

// False for a world made from records alone, and also when Open gave up the file because it was
// newer or could not be set aside.
bool FakeWorld::IsKept() const
{
    std::lock_guard lock(m_lock);
    return !m_file.empty();
}

std::filesystem::path FakeWorld::File() const
{
    std::lock_guard lock(m_lock);
    return m_file;
}

bool FakeWorld::WasRead() const
{
    std::lock_guard lock(m_lock);
    return m_read;
}

} // namespace Ruvadi::Plugin::FakeGame
