// Feeds arbitrary bytes to what the fake game server reads back from the data folder: the world file, decoded, and
// opened as the backend opens it. Never a crash or a read out of bounds; a world that decodes encodes to bytes that
// decode to the same world, and a world opened on damaged bytes is the seed.

#include "engine/EngineLog.h"
#include "fuzz/FuzzSupport.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/FakeWorldFile.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using Ruvadi::Plugin::FakeGame::FakeWorld;
using Ruvadi::Plugin::FakeGame::FakeWorldFile;

// The fixture the seeds of the corpus grew from.
constexpr const char* kFixtureId = "abaef7788928f386";

std::filesystem::path Folder()
{
    return Ruvadi::Fuzz::ScratchFolder("ruvadi_fake_world_fuzz");
}

void RemoveFolder()
{
    Ruvadi::Fuzz::RemoveScratchFolder(Folder());
}

bool SameImage(const Ruvadi::Plugin::FakeGame::FakeWorldImage& a, const Ruvadi::Plugin::FakeGame::FakeWorldImage& b)
{
    return a.SavedClientMs == b.SavedClientMs && a.SavedWallMs == b.SavedWallMs && a.InventoryTime == b.InventoryTime &&
           a.Records == b.Records && a.ServerRecords == b.ServerRecords;
}

} // namespace

// The run's scratch folder goes when the fuzzer exits; the warnings about damaged inputs are not printed.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(RemoveFolder);
    (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
    {
        const auto read = FakeWorldFile::Decode(bytes, kFixtureId);
        if (read.Status != FakeWorldFile::Status::Ok)
            return 0;
        const auto again = FakeWorldFile::Decode(FakeWorldFile::Encode(read.Image, kFixtureId), kFixtureId);
        Ruvadi::Fuzz::Require(again.Status == FakeWorldFile::Status::Ok && SameImage(again.Image, read.Image));
        return 0;
    }
    const std::filesystem::path folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / FakeWorld::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Ruvadi::Plugin::FakeGame::FakeWorld::Record seed;
    seed.MutablePlayerVaultItem().RefViId = "Credits";
    seed.MutablePlayerVaultItem().Quantity = 1;
    const auto world = FakeWorld::Open(
        file, {{seed.ToByteArray()}, kFixtureId}, [] { return 1'700'000'000'000; }, [] { return 1'800'000'000'000; });
    // Whatever the file held, the world holds records only, and one it did not read back is the seed.
    for (const auto& record : world->Records())
        Ruvadi::Fuzz::Require(static_cast<bool>(Ruvadi::Plugin::FakeGame::FakeWorld::Record::ParseFrom(record)));
    if (!world->WasRead())
        Ruvadi::Fuzz::Require(world->Records() == std::vector<std::string>{seed.ToByteArray()});
    return 0;
}
