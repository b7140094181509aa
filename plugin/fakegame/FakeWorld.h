#pragma once
// The one model of the player that the fake game server keeps, which every handler family reads and changes: the
// records it serves (the player's inventory in its wire form, one record per kind and key, in the order a whole
// inventory lists them), the server's inventory time, and the server's own records about the player that are no
// inventory record (the player and its code name, store purchase counts, social relations, the POI objects the
// player changed), each in its own wire form under a name. The fixture seeds a new world. Opened on a file of the
// data folder, the world is read at the start and written through the file store (private, atomic, synced) once
// after each answer that changed it, so what the player won, bought and finished is there at the next start. The
// writes are made by a thread of the world's own, so an answer never waits for the disk; the last change is written
// before the world goes. Any thread: it locks, and calls nothing of its callers' while it does.
//
//     auto world = FakeWorld::Open(dataFolder / FakeWorld::kFileName, seed, clientNowMs);
//     {
//         FakeWorld::Batch batch(*world);                      // one write for the whole answer
//         world->AddToVault("Credits", 20);
//         world->Put(changedHero);
//     }

#include "protocol/inventory/RuvadiInventory.msg.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

struct FakeWorldImage;

// What a new world grows from: the fixture's records (serialized RuvadiInventoryItemProto), and the id of the whole
// fixture (FakeWorldFile::FixtureId), which a kept world must carry to be read back.
struct FakeWorldSeed
{
    std::vector<std::string> Records;
    std::string FixtureId;
};

class FakeWorld
{
public:
    using Record = Protos::Inventory::RuvadiInventoryItemProto;
    using Kind = Record::TypeOneofCase;
    // Milliseconds since 1970.
    using NowFn = std::function<std::int64_t()>;

    static constexpr const char* kFileName = "fake-world.bin";
    // The inventory time of a new world.
    static constexpr std::int64_t kFirstInventoryTime = 1000;

    // Groups the changes of one answer into one write: the world is written when the outermost batch of the world
    // ends, if anything changed in it. Changes outside a batch are written at once.
    class Batch
    {
    public:
        explicit Batch(FakeWorld& world);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FakeWorld& m_world;
    };

    // A world in memory only, grown from the records.
    explicit FakeWorld(std::vector<std::string> records = {});
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // The world kept in file: read back when the file holds a sound world of this build's format grown from the
    // seed's fixture, else seeded anew. A file that is damaged, unreadable, not a plain file or of another fixture
    // is set aside (FileStore::MoveAside) with one warning naming it; one of a newer format is left as it is, with
    // an error line, and the run's world is not kept; so is a world whose file cannot be set aside. clientNow is the
    // clock the handlers count the records' times in; wallNow the host's wall clock, by which the time that passed
    // since the file was written passes in the world (the records' times move that much earlier against
    // clientNow). A world seeded here goes to its file with the first write, or at the world's end when nothing
    // changes it. An empty path keeps the world in memory only.
    [[nodiscard]] static std::shared_ptr<FakeWorld> Open(const std::filesystem::path& file, FakeWorldSeed seed,
                                                         NowFn clientNow, NowFn wallNow = {});

    // Every record, serialized, in order.
    [[nodiscard]] std::vector<std::string> Records() const;
    // Whether the world keeps records of the kind. The device-side map entities (LocalMapEntity) are not the
    // player's: the local map poll hands them out anew on each call, placed and timed against its own clock, so a
    // world that kept them would show a later session entities of where the device was, and each poll would replace
    // them. Put, Apply and a read file pass such records over.
    [[nodiscard]] static bool Keeps(Kind kind);
    // The record of the kind filed under key ("true" for the singleton kinds), or none.
    [[nodiscard]] std::optional<Record> Find(Kind kind, std::string_view key) const;
    // The player's profile record (an empty profile when the world holds none).
    [[nodiscard]] Record Profile() const;
    // Every record of the kind, in order.
    [[nodiscard]] std::vector<Record> All(Kind kind) const;
    // Replaces the record of its kind and key, or appends it (a record no key names is always appended); returns
    // its bytes. Bytes that are no record, and records of a kind the world does not keep, are passed over.
    std::string Put(const Record& record);
    void Put(std::string bytes);
    // Removes the record that a serialized RuvadiInventoryKeyProto names; false when none is held.
    bool EraseKey(std::string_view key);
    bool Erase(Kind kind, std::string_view key);
    // The changes of one answer or push, as the client receives them: changed records, then deleted keys.
    void Apply(const std::vector<std::string>& changed, const std::vector<std::string>& deletedKeys);

    // The quantity of a vault item the player holds (0 without a record).
    [[nodiscard]] std::int32_t Held(std::string_view itemId) const;
    // Changes the quantity by delta, never below 0 nor past the largest 32-bit count, and answers the changed record
    // as a reply's delta carries it: the item's id and its quantity.
    std::string AddToVault(const std::string& itemId, std::int32_t delta);
    // The record of the item as AddToVault answers it, changing nothing.
    [[nodiscard]] std::string VaultRecord(const std::string& itemId) const;

    // The server's inventory time: the time stamp of the last change it sent.
    [[nodiscard]] std::int64_t InventoryTime() const;
    // Moves the inventory time on by one and answers it.
    std::int64_t NextInventoryTime();

    // A server record by name (its bytes), or none.
    [[nodiscard]] std::optional<std::string> ServerRecord(std::string_view name) const;
    void PutServerRecord(std::string_view name, std::string bytes);
    // Every server record whose name starts with prefix, in order: name and bytes.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> ServerRecords(std::string_view prefix) const;

    // Waits until every change made so far is in the file (at once for a world kept in memory only).
    void Flush();
    // Whether the world is written to a file.
    [[nodiscard]] bool IsKept() const;
    [[nodiscard]] std::filesystem::path File() const;
    // Whether the world was read back from its file (rather than seeded).
    [[nodiscard]] bool WasRead() const;

private:
    struct Entry
    {
        std::int32_t Kind = 0;
        std::optional<std::string> Key; // none: no key names the record
        std::string Bytes;
    };

    FakeWorld(std::filesystem::path file, std::string fixtureId, NowFn clientNow, NowFn wallNow);

    void Load(FakeWorldImage image, std::int64_t shiftMs);
    // None for bytes that are no record or a record of a kind the world does not keep.
    [[nodiscard]] static std::optional<Entry> EntryOf(std::string bytes);
    // Under the lock.
    [[nodiscard]] const Entry* FindLocked(std::int32_t kind, std::string_view key) const;
    // False when the record was held as it is.
    bool PutLocked(Entry entry);
    bool EraseLocked(std::int32_t kind, std::string_view key);
    void ChangedLocked();
    // Hands the world's bytes as they stand to the writer (starting it at the first write).
    void SaveLocked();
    // The writer's thread: writes the last bytes handed to it, until the world goes.
    void WriteLoop();

    mutable std::mutex m_lock;
    std::filesystem::path m_file; // empty: memory only
    std::string m_fixtureId;
    NowFn m_clientNow;
    NowFn m_wallNow;
    bool m_read = false;
    std::vector<Entry> m_records;
    std::vector<std::pair<std::string, std::string>> m_serverRecords;
    std::int64_t m_inventoryTime = kFirstInventoryTime;
    int m_batchDepth = 0;
    bool m_dirty = false;

    // The writer's state, apart from m_lock (taken after it, never before): the disk is never waited for under the
    // world's lock.
    std::mutex m_writeLock;
    std::condition_variable m_wake;    // bytes to write, or the world going
    std::condition_variable m_written; // the writer has caught up
    std::optional<std::string> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_saveFailed = false; // the last write failed: said once, until one succeeds (writer's thread)
    std::thread m_writer;      // last: started at the first write, joined before the rest goes
};

} // namespace Ruvadi::Plugin::FakeGame
