/*
 * Checks the fake's world, a list of serialized records, first in memory and then kept in a file.
 * The in-memory tests build a world from records and probe it by vault count, kind and key.
 * FakeWorldFileTest gives each test a scratch folder and two clocks that the test moves by hand,
 * and opens the file again to see what a run left; the earlier world must be destroyed or flushed
 * before that. FakeWorldDamage adds one shared test body to it, which runs once for each way of
 * spoiling a sound file.
 */
#include "plugin/fakegame/FakeWorld.h"

#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorldFile.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Record = FakeWorld::Record;
using Kind = FakeWorld::Kind;

// The client's clock and the wall clock start 100 billion ms apart, so a time taken from the wrong
// one is far off and shows up in a comparison.
constexpr std::int64_t kClientStartMs = 1'700'000'000'000;
constexpr std::int64_t kWallStartMs = 1'800'000'000'000;

// Gives the record as bytes, the form in which the world takes and returns it. The tests compare
// these bytes directly, so a record the world has rewritten must serialize exactly as one built
// here.
std::string VaultItem(const std::string& id, std::int32_t quantity)
{
    Record record;
    record.MutablePlayerVaultItem().RefViId = id;
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record.ToByteArray();
}

// The end is an absolute time in ms, not a duration, which is why it has to be moved when a world
// is opened on another run's clock.
std::string Cooldown(const std::string& id, std::uint64_t endMs)
{
    Record record;
    record.MutablePoiInteractionStatus().Id = id;
    record.MutablePoiInteractionStatus().LastCooldownEndTimestampMs = endMs;
    return record.ToByteArray();
}

TEST(FakeWorld, TheVaultStartsFromItsRecordsAndNeverGoesBelowZero)
{
    // Calling the Mutable accessor is enough to make this a profile record, even with no field
    // set.
    Record profile;
    profile.MutablePlayerProfile();
    // Three entries go in, of which the last is no record. Its length is given explicitly as 2.
    FakeWorld world({VaultItem("Credits", 5), profile.ToByteArray(), std::string("\xff\xff", 2)});
    EXPECT_EQ(world.Held("Credits"), 5);
    EXPECT_EQ(world.Held("Gems"), 0);
    // 5 - 9 would be -4, and the count stops at 0. The call returns the bytes of the updated
    // record, and that record stays in the world with quantity 0, as the size of 2 below shows.
    const auto record = Record::ParseFrom(world.AddToVault("Credits", -9));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PlayerVaultItem().Quantity, 0);
    EXPECT_EQ(world.Held("Credits"), 0);
    EXPECT_EQ(world.Records().size(), 2u) << "bytes that are no record are passed over";
}

TEST(FakeWorld, ARecordReplacesTheOneOfItsKindAndKeyInItsPlaceAndAKeyRemovesIt)
{
    FakeWorld world({VaultItem("Credits", 5), Cooldown("base-50Prime", 10), VaultItem("Medkit", 1)});
    // Credits is put again after two other records were added, yet keeps the first place; a record
    // that is new goes to the end.
    world.Put(VaultItem("Credits", 7));
    world.Put(Cooldown("Credits", 3)); // the same key text of another kind is another record
    EXPECT_EQ(world.Records(), (std::vector<std::string>{VaultItem("Credits", 7), Cooldown("base-50Prime", 10),
                                                         VaultItem("Medkit", 1), Cooldown("Credits", 3)}));
    Protos::Inventory::RuvadiInventoryKeyProto key;
    // A key is a message of its own that holds the kind and the id without the rest of the record.
    // The first erase finds the record and returns true; the second finds nothing and returns
    // false.
    key.SetVaultItem("Credits");
    EXPECT_TRUE(world.EraseKey(key.ToByteArray()));
    EXPECT_FALSE(world.EraseKey(key.ToByteArray()));
    // A missing vault record counts as 0, just like one with quantity 0.
    EXPECT_EQ(world.Held("Credits"), 0);
    // The cooldown filed under the same text survives, because the kind is part of the key.
    EXPECT_TRUE(world.Find(Kind::PoiInteractionStatus, "Credits"));
}

// Builds a map entity of the sort that belongs to the device and that the world must drop.
std::string DeviceSideEntity(const std::string& id)
{
    Record record;
    record.MutableLocalMapEntity().Id = id;
    return record.ToByteArray();
}

TEST(FakeWorld, KeepsNoDeviceSideMapEntity)
{
    // Records reach a world in three ways, and each is tried: at construction, through Put and
    // through Apply. In the Apply the vault item beside the entity must still be taken, so one
    // dropped record does not spoil the batch.
    FakeWorld world({VaultItem("Credits", 5), DeviceSideEntity("local-seeded")});
    world.Put(DeviceSideEntity("local-poi"));
    world.Apply({DeviceSideEntity("local-spawn"), VaultItem("Medkit", 1)}, {});
    EXPECT_EQ(world.Records(), (std::vector<std::string>{VaultItem("Credits", 5), VaultItem("Medkit", 1)}));
    // The choice is made kind by kind. A name that begins with Local does not decide it, as the
    // next line shows.
    EXPECT_FALSE(FakeWorld::Keeps(Kind::LocalMapEntity));
    EXPECT_TRUE(FakeWorld::Keeps(Kind::LocalUpgradeLastSpawned)) << "the player's own record of the upgrades";
}

TEST(FakeWorld, AWorldGrownFromTheFixtureHoldsEveryOneOfItsRecordsInOrder)
{
    // One record per kind and key: were two fixture records filed under one key, the whole inventory would shrink.
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data) << data.Error().Message;
    FakeWorld world(data->InventoryItems);
    // Compares bytes and order, not just the number of records.
    EXPECT_EQ(world.Records(), data->InventoryItems);
}

// A world kept in a scratch folder, on clocks the test moves.
class FakeWorldFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fake-world-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
        // pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // Every file system call here takes an error code, so a leftover that cannot be removed does
    // not throw out of the clean-up.
    void TearDown() override
    {
        // A folder set aside is made owner-only without search rights; give them back so it can go.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

    [[nodiscard]] std::filesystem::path File() const { return m_folder / FakeWorld::kFileName; }
    // Each call stands for the start of a run and hands over the seed as it is at that moment, so
    // a test can change m_seed first. The clocks are read through this at each use: moving
    // m_clientMs or m_wallMs also affects a world that is already open, and the world must not
    // outlive the fixture. The fixture's tag has to match the one in the file for the file to be
    // read.
    [[nodiscard]] std::shared_ptr<FakeWorld> Open(std::string fixture = "00000000000000aa")
    {
        return FakeWorld::Open(
            File(), {m_seed, std::move(fixture)}, [this] { return m_clientMs; }, [this] { return m_wallMs; });
    }
    // Finds whatever was moved out of the way, be it a file, folder, link or FIFO, by the world's
    // file name followed by ".damaged-".
    [[nodiscard]] std::vector<std::filesystem::path> SetAside() const
    {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            if (entry.path().filename().string().starts_with(std::string(FakeWorld::kFileName) + ".damaged-"))
                copies.push_back(entry.path());
        return copies;
    }
    [[nodiscard]] std::string Bytes() const { return Engine::FileStore::Read(File()).Bytes; }

    std::filesystem::path m_folder;
    // The order matters: the tests compare Records() with this list as a whole.
    std::vector<std::string> m_seed{VaultItem("Credits", 100), VaultItem("Medkit", 2)};
    std::int64_t m_clientMs = kClientStartMs;
    std::int64_t m_wallMs = kWallStartMs;
};

TEST_F(FakeWorldFileTest, WhatOneRunChangesIsThereAtTheNextStart)
{
    {
        // The inner block is one run. Leaving it destroys the world, after which the file must
        // hold all three changes.
        auto world = Open();
        EXPECT_FALSE(world->WasRead());
        world->AddToVault("Credits", 20);
        // Server records are kept under a name, apart from the inventory: this one does not appear
        // in Records() below.
        world->PutServerRecord("player", "kept-bytes");
        world->NextInventoryTime();
    }
    // The file is for its owner alone, read and write, which is mode 0600. Masking with perms::all
    // leaves out the special bits above the nine permission bits.
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto again = Open();
    EXPECT_TRUE(again->WasRead());
    // 100 from the seed and 20 added make 120, and Credits is still in first place.
    EXPECT_EQ(again->Records(), (std::vector<std::string>{VaultItem("Credits", 120), VaultItem("Medkit", 2)}));
    EXPECT_EQ(again->ServerRecord("player"), "kept-bytes");
    // One step came from NextInventoryTime; changing the vault and storing a server record did not
    // move the time.
    EXPECT_EQ(again->InventoryTime(), FakeWorld::kFirstInventoryTime + 1);
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(FakeWorldFileTest, ASeededWorldIsInItsFileAfterARunThatChangedNothing)
{
    // Dropping the sole pointer at once makes a run that opens the world and ends without a
    // change. The seeded world must be written all the same.
    Open().reset();
    auto again = Open();
    EXPECT_TRUE(again->WasRead());
    EXPECT_EQ(again->Records(), m_seed);
    // Ended before the file is overwritten, so that no open world is left that could write over
    // the damage.
    again.reset();
    // A damaged world set aside by a run that changes nothing leaves the new one in its place.
    ASSERT_TRUE(Engine::FileStore::Write(File(), "not a world").Ok());
    // The run that sets the damaged file aside changes nothing either, yet the next Open must find
    // a world it can read.
    Open().reset();
    EXPECT_EQ(SetAside().size(), 1u);
    EXPECT_TRUE(Open()->WasRead());
}

TEST_F(FakeWorldFileTest, AWorldFileOfDeviceSideMapEntitiesReadsWithoutThem)
{
    // What a build that kept the local map poll's records left in the folder.
    FakeWorldImage image;
    // Saved at the same times the next Open will see, so no time has passed and the records need
    // no shift.
    image.SavedClientMs = m_clientMs;
    image.SavedWallMs = m_wallMs;
    image.InventoryTime = FakeWorld::kFirstInventoryTime;
    // The entity stands between two records that are kept, so the test also shows that leaving it
    // out does not disturb their order.
    image.Records = {VaultItem("Credits", 100), DeviceSideEntity("local-poi"), VaultItem("Medkit", 2)};
    ASSERT_TRUE(Engine::FileStore::Write(File(), FakeWorldFile::Encode(image, "00000000000000aa")).Ok());
    auto world = Open();
    // Dropping a record counts as a normal read: the world comes from the file and is not seeded
    // anew.
    EXPECT_TRUE(world->WasRead());
    EXPECT_EQ(world->Records(), m_seed);
}

TEST_F(FakeWorldFileTest, ABatchWritesItsChangesOnceItEndsAndAChangeOutsideOneAtOnce)
{
    auto world = Open();
    {
        // While the batch lives, changes collect in memory. Even an explicit Flush does not write
        // them, so a half-finished answer cannot reach the file.
        FakeWorld::Batch batch(*world);
        world->AddToVault("Credits", 1);
        world->AddToVault("Medkit", 1);
        world->Flush();
        // This check relies on the folder starting empty: a new world has no file until its first
        // write.
        EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written while the answer is under way";
    }
    // The batch has ended with the block. The flush comes before the file is looked at, because
    // the world is still open and its destructor has not run.
    world->Flush();
    ASSERT_TRUE(std::filesystem::exists(File()));
    // Read through a second world while the first is open, so the value comes from the file: 2 in
    // the seed plus 1.
    EXPECT_EQ(Open()->Held("Medkit"), 3);
    // Made without a batch, so a flush is enough to have it in the file: 3 - 3 = 0.
    world->AddToVault("Medkit", -3);
    world->Flush();
    EXPECT_EQ(Open()->Held("Medkit"), 0);
}

TEST_F(FakeWorldFileTest, TheTimeBetweenTwoRunsPassesInTheRecordsTimes)
{
    // Replaces the default seed before the first Open. The cooldown ends 120 s after the client's
    // clock starts.
    m_seed = {Cooldown("base-50Prime", kClientStartMs + 120'000), VaultItem("Credits", 1)};
    {
        auto world = Open();
        // The clock must move before the change, since the write that follows the change records
        // the time reached. The wall clock stands still during the run, so the 50 s added later
        // are exactly the time since the write.
        m_clientMs += 30'000; // the run lasted 30 s on the client's clock, then changed something
        world->AddToVault("Credits", 1);
    }
    // The next run's clock starts where every run starts; 50 s passed on the wall clock since the write.
    m_clientMs = kClientStartMs;
    m_wallMs += 50'000;
    // In numbers: the end lies at start + 120,000 ms and the file was saved at start + 30,000,
    // leaving 90,000. The 50,000 between the runs bring that to 40,000, counted from the new run's
    // start.
    const auto record = Open()->Find(Kind::PoiInteractionStatus, "base-50Prime");
    ASSERT_TRUE(record);
    // 120 s of cooldown, 30 s gone in the run and 50 s between the runs: 40 s are left at the start.
    EXPECT_EQ(record->PoiInteractionStatus().LastCooldownEndTimestampMs,
              static_cast<std::uint64_t>(kClientStartMs + 40'000));
}

TEST_F(FakeWorldFileTest, ANewerFormatIsRefusedAndLeftAsItIs)
{
    // The fixture tag is the one Open expects, so the format number is what the refusal is about.
    const std::string newer = "ruvadi-fake-world 9 00000000000000aa 3 whatever\nabc";
    ASSERT_TRUE(Engine::FileStore::Write(File(), newer).Ok());
    Core::Testing::LogCapture capture;
    auto world = Open();
    // The world is usable and grown from the seed, but it is not tied to the file.
    EXPECT_FALSE(world->IsKept());
    EXPECT_EQ(world->Records(), m_seed);
    // A change followed by the end of the run would normally write the file. Here the bytes must
    // come out unchanged, so a newer build can still read its own world.
    world->AddToVault("Credits", 5);
    world.reset();
    EXPECT_EQ(Bytes(), newer);
    EXPECT_EQ(capture.Containing("format 9, newer than the 1 this build reads").size(), 1u);
    // Unlike a damaged file, a newer one stays under its own name.
    EXPECT_TRUE(SetAside().empty());
}

// One way the world's file is damaged: what the folder holds in its place before the start.
struct Damage
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* Name;
    // Called when the sound world is already in its file and no world is open. It gets that path
    // and the file's bytes, and leaves something unusable at the path.
    std::function<void(const std::filesystem::path& file, const std::string& sound)> Make;
};

// Joins the scratch folder and clocks of the file tests with GetParam, which hands the test body
// its Damage.
class FakeWorldDamage : public FakeWorldFileTest, public testing::WithParamInterface<Damage>
{
};

TEST_P(FakeWorldDamage, IsSetAsideWithOneWarningAndANewWorldIsSeededAndKept)
{
    {
        auto world = Open();
        // Makes the sound world differ from the seed, with Credits at 101 instead of 100. If the
        // damaged file were read after all, the comparison with m_seed below would fail.
        world->AddToVault("Credits", 1);
    }
    const auto sound = Bytes();
    ASSERT_FALSE(sound.empty());
    GetParam().Make(File(), sound);
    // Starts after the first world is gone, so the one warning counted below belongs to the open
    // of the damaged file.
    Core::Testing::LogCapture capture;
    // A FIFO must not block the start: the open runs apart, and the test gives it a few seconds.
    auto opening = std::async(std::launch::async, [this] { return Open(); });
    ASSERT_EQ(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the open hung";
    auto world = opening.get();
    EXPECT_EQ(world->Records(), m_seed) << "a new world grows from the fixture";
    EXPECT_EQ(SetAside().size(), 1u);
    // Searched by the full path, so the message must tell the user which file was meant; the next
    // check wants the new name in the same message.
    const auto warnings = capture.Containing("the fake world " + File().string());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("set aside as " + std::string(FakeWorld::kFileName) + ".damaged-"),
              std::string::npos)
        << warnings.front();
    EXPECT_TRUE(world->IsKept());
    // The new world must also be written: 2 Medkits in the seed plus 1 are read back as 3 from the
    // original path.
    world->AddToVault("Medkit", 1);
    world.reset();
    EXPECT_EQ(Open()->Held("Medkit"), 3) << "the new world is written where the damaged one was";
}

// Removes what is there and creates a new file, instead of writing into the old one. A missing
// file is no error for remove, which the Link case relies on for its target. The stream is a
// temporary, so the bytes are flushed and the file closed when the statement ends.
void Rewrite(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each entry pairs a name with the function that does the damage. The cases that edit the bytes
// take them by value, since the original is passed as const.
INSTANTIATE_TEST_SUITE_P(Cases, FakeWorldDamage,
                         testing::Values(Damage{"Cut",
                                                [](const auto& file, const auto& sound)
                                                {
                                                    // Keeps the first half of the bytes, as a write that
                                                    // broke off would.
                                                    Rewrite(file, sound.substr(0, sound.size() / 2));
                                                }},
                                         Damage{"CutAfterTheHeader",
                                                [](const auto& file, const auto& sound)
                                                {
                                                    // The position of the line break plus one is a
                                                    // length that includes the break, so the header is
                                                    // whole and everything after it is gone.
                                                    Rewrite(file, sound.substr(0, sound.find('\n') + 1));
                                                }},
                                         Damage{"Flipped",
                                                [](const auto& file, std::string sound)
                                                {
                                                    // Inverts the middle third and keeps the size: in a
                                                    // file of 90 bytes, those at index 30 to 59. XOR
                                                    // with 0xFF changes every byte it touches.
                                                    for (auto i = sound.size() / 3; i < 2 * sound.size() / 3; ++i)
                                                        sound[i] = static_cast<char>(sound[i] ^ 0xFF);
                                                    Rewrite(file, sound);
                                                }},
                                         Damage{"Empty",
                                                [](const auto& file, const auto&)
                                                {
                                                    // An empty file is damage, while a missing one is
                                                    // just the first start and sets nothing aside.
                                                    Rewrite(file, "");
                                                }},
                                         Damage{"NotAWorld",
                                                [](const auto& file, const auto&)
                                                {
                                                    // Readable text that ends in a line break but is not
                                                    // the world's format.
                                                    Rewrite(file, "{\"format\": 1}\n");
                                                }},
                                         Damage{"OtherFixture",
                                                [](const auto& file, std::string sound)
                                                {
                                                    // Both tags are 16 characters long, so nothing else
                                                    // in the file moves. A world grown from other
                                                    // fixture data does not fit this one and is replaced
                                                    // like a damaged file.
                                                    sound.replace(sound.find("00000000000000aa"), 16,
                                                                  "00000000000000bb");
                                                    Rewrite(file, sound);
                                                }},
                                         Damage{"Folder",
                                                [](const auto& file, const auto&)
                                                {
                                                    // The file has to go first, since a folder cannot be
                                                    // created over it.
                                                    std::filesystem::remove(file);
                                                    std::filesystem::create_directory(file);
                                                    // With something inside, the folder cannot be
                                                    // disposed of by a plain remove, which works on
                                                    // empty folders alone.
                                                    std::ofstream(file / "inside")
                                                        << "a file inside a folder where a file belongs";
                                                }},
                                         Damage{"Fifo",
                                                [](const auto& file, const auto&)
                                                {
                                                    // mkfifo fails if the path exists. Nothing ever
                                                    // opens the FIFO for writing, so an ordinary
                                                    // blocking open for reading would wait without end.
                                                    std::filesystem::remove(file);
                                                    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                                }},
                                         Damage{"Huge",
                                                [](const auto& file, const auto&)
                                                {
                                                    // Grows the file to twice the limit by appending
                                                    // zero bytes. The sound content stays at the front,
                                                    // so a reader that looked at the beginning alone
                                                    // would not notice.
                                                    std::filesystem::resize_file(file,
                                                                                 2 * Engine::FileStore::kMaxFileBytes);
                                                }},
                                         Damage{"Link",
                                                [](const auto& file, const auto& sound)
                                                {
                                                    // A link, even to a sound world, is not followed: the world is the
                                                    // data folder's own file.
                                                    const auto target = file.parent_path() / "elsewhere";
                                                    // The target is a world that could be read. If the
                                                    // link were followed, Credits would be 101 and the
                                                    // comparison with the seed would fail.
                                                    Rewrite(target, sound);
                                                    std::filesystem::remove(file);
                                                    std::filesystem::create_symlink(target, file);
                                                }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeWorldFileTest, AnUnreadableWorldIsSetAsideAndANewOneSeeded)
{
    // Root passes over permission bits, so the file would be read normally and the test would have
    // nothing to check.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000";
    {
        auto world = Open();
        world->AddToVault("Credits", 1);
    }
    // Done after the first world is destroyed, so its last write is already in the file.
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    Core::Testing::LogCapture capture;
    auto world = Open();
    EXPECT_EQ(world->Records(), m_seed);
    // Renaming a file needs rights on its folder, not on the file itself, so one that cannot be
    // read can still be moved aside.
    EXPECT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(capture.Containing("the fake world " + File().string()).size(), 1u);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
