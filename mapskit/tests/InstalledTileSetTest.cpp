// The installed tile set (the build setting RUVADI_MAPSKIT_TILES_DIR) as the kit decodes it: every tile parses and
// no feature, layer or tile is dropped, so the tile set and the decoder agree on the layout and its tables.

#include "engine/FileStore.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/TileDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Corvane::Platform::Keelmark
{
namespace
{

TEST(InstalledTileSet, DecodesEveryTileWithNothingDropped)
{
    const std::filesystem::path root = std::filesystem::path(RUVADI_MAPSKIT_TILES_DIR) / "16";
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "no tile set is installed at " << root;
    auto triangulator = CreateGluPolygonTriangulator();
    TileDecoder decoder(*triangulator);
    int tiles = 0;
    int features = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".pbf")
            continue;
        const auto x = static_cast<std::uint32_t>(std::stoul(entry.path().parent_path().filename().string()));
        const auto y = static_cast<std::uint32_t>(std::stoul(entry.path().stem().string()));
        const auto file = Ruvadi::Engine::FileStore::ReadContent(entry.path(), 16u << 20);
        ASSERT_TRUE(file.Result.Ok()) << file.Result.Message;
        const auto decoded = decoder.Decode(
            {16, x, y}, std::span(reinterpret_cast<const std::uint8_t*>(file.Bytes.data()), file.Bytes.size()));
        ASSERT_TRUE(decoded) << entry.path() << ": " << decoded.Error().Message;
        EXPECT_EQ(decoded->DroppedFeatures, 0) << entry.path();
        EXPECT_EQ(decoded->SkippedLayers, 0) << entry.path();
        ++tiles;
        features += static_cast<int>(decoded->Features.size());
    }
    EXPECT_GT(tiles, 0);
    EXPECT_GT(features, 0);
}

} // namespace
} // namespace Corvane::Platform::Keelmark
