// The checked-in tile set is exactly what the generator writes: regenerated into a scratch folder and compared
// file by file, byte for byte.

#include "mapskit/tilegen/TileSetGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

namespace fs = std::filesystem;

// Owns one folder for the length of a test. Removal sits in the destructor so it also happens when
// an ASSERT leaves the test body early.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device entropy;
        // Two random numbers in the name keep test processes that run side by side from sharing a
        // folder.
        m_path = fs::temp_directory_path() /
                 ("ruvadi-tilegen-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        fs::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor, and a folder that can't be removed doesn't fail the test.
        fs::remove_all(m_path, ignored);
    }
    [[nodiscard]] const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Maps each regular file's path, relative to root and with forward slashes on every platform, to
// its bytes. A root that is missing or is not a folder gives an empty map.
std::map<std::string, std::string> ReadTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    if (!fs::is_directory(root, error))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file())
            continue;
        // Binary mode stops newline translation, which would hide or invent byte differences on
        // some platforms.
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(TileSet, RegeneratesByteForByteIntoTheCheckedInSet)
{
    ScratchFolder scratch;
    const auto written = WriteTileSet(scratch.Path(), TileSetSettings{});
    ASSERT_TRUE(written) << written.Error().Message;

    const auto fresh = ReadTree(scratch.Path());
    const auto checkedIn = ReadTree(RUVADI_CHECKED_IN_TILES_DIR);
    // With nothing generated, the first loop below would pass without comparing a single file.
    ASSERT_FALSE(fresh.empty());
    // The checks in both loops are non-fatal, so one run lists every path that differs. Comparing
    // inside EXPECT_TRUE keeps raw tile bytes out of the failure text.
    for (const auto& [path, bytes] : fresh)
    {
        const auto it = checkedIn.find(path);
        if (it == checkedIn.end())
            ADD_FAILURE() << path << " is missing from the checked-in set";
        else
            EXPECT_TRUE(it->second == bytes) << path << " differs from the generator's output";
    }
    // The loop above can't see files that exist only in the checked-in set, so the comparison is
    // repeated from the other side.
    for (const auto& [path, bytes] : checkedIn)
        EXPECT_TRUE(fresh.contains(path)) << path << " is checked in but no longer generated";
}

TEST(TileSet, CoversTheFixsNeighbourhoodInUnderTwoMegabytes)
{
    const auto tiles = GenerateTileSet(TileSetSettings{});
    std::size_t bytes = 0;
    bool hasFixTile = false;
    for (const auto& tile : tiles)
    {
        bytes += tile.Bytes.size();
        EXPECT_FALSE(tile.Bytes.empty()) << TilePath(tile.Address);
        // The fix (51.5074, -0.1278) lies in tile 16/32744/21792.
        hasFixTile = hasFixTile || (tile.Address == TileAddress{16, 32744, 21792});
    }
    EXPECT_TRUE(hasFixTile);
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

TEST(TileSet, WritingIntoAFileInsteadOfAFolderFailsWithItsName)
{
    ScratchFolder scratch;
    const fs::path blocker = scratch.Path() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the regular file is on disk
    // before the generator is pointed at it.
    std::ofstream(blocker) << "x";

    const auto written = WriteTileSet(blocker, TileSetSettings{});

    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().Code, Core::ErrorCode::Io);
    EXPECT_NE(written.Error().Message.find("not-a-folder"), std::string::npos) << written.Error().Message;
}

} // namespace
} // namespace Ruvadi::MapsKit::TileGen
