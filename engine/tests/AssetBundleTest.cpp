/*
 * Writes bundles in memory and reads them back, damages them byte by byte, stores them in a cache
 * on disk and parses bundle options out of a catalog. TwoAssets supplies the bytes for both the
 * bundle and the cache tests, and Resealed lets damaged bytes past the checksum so that the later
 * checks are reached. Refusals are read from the result, as a null Bundle or an empty list of
 * locators, with the reason in Error. The cache fixture works in a folder of its own and removes
 * it after each test.
 */
#include "engine/AssetBundle.h"

#include "engine/AssetBundleCache.h"
#include "engine/ContentCatalog.h"
#include "engine/TextAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The damage test pokes at fixed offsets that count on "hero", with its four letters, being the
// first asset.
std::string TwoAssets()
{
    return AssetBundle::Write({{"hero", "mesh bytes"}, {"hero_anim", std::string(300, 'x')}});
}

TEST(AssetBundle, ReadsBackTheAssetsItWrote)
{
    auto loaded = AssetBundle::Load("heroes", TwoAssets());
    ASSERT_NE(loaded.Bundle, nullptr) << loaded.Error;
    EXPECT_EQ(loaded.Bundle->Name(), "heroes");
    EXPECT_EQ(loaded.Bundle->GetAllAssetNames(), (std::vector<std::string>{"hero", "hero_anim"}));
    const TextAsset* hero = loaded.Bundle->LoadAsset("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Text(), "mesh bytes");
    EXPECT_EQ(loaded.Bundle->LoadAsset("missing"), nullptr);
    // The Bundle object itself stays usable: it answers with no assets, while the hero pointer is
    // not touched again.
    loaded.Bundle->Unload(true);
    EXPECT_EQ(loaded.Bundle->LoadAsset("hero"), nullptr);
    EXPECT_TRUE(loaded.Bundle->GetAllAssetNames().empty());
}

// Rewrites the trailing checksum so that only the structure is wrong.
std::string Resealed(std::string bytes)
{
    // Drops the old checksum, the last four bytes. The input must have at least that many, as the
    // size is unsigned and would wrap.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = AssetBundle::Crc32(bytes);
    // Appends the lowest byte first: 0x12345678 becomes 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((crc >> shift) & 0xFF);
    return bytes;
}

struct BadBundle
{
    const char* Name;
    std::string Bytes;
    const char* Reason;
};

TEST(AssetBundle, RefusesDamagedOrMalformedBytesWithTheReason)
{
    const std::string good = TwoAssets();
    std::string flipped = good;
    // This byte lies in the first asset's data length, yet the checksum is the reason expected: it
    // is checked before the structure is read.
    flipped[20] ^= 0x01;
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badVersion = good;
    badVersion[4] = 9;
    std::string hugeCount = good;
    // Fills the three low bytes of the asset count, turning 2 into 16777215, far more than the
    // bytes could hold.
    hugeCount[8] = static_cast<char>(0xFF);
    hugeCount[9] = static_cast<char>(0xFF);
    hugeCount[10] = static_cast<char>(0xFF);
    std::string longData = good;
    // Skips the 12-byte header, the 2-byte name length and the 4 letters of "hero"; 3 more reach
    // the highest byte of the data length.
    longData[12 + 2 + 4 + 3] = static_cast<char>(0x7F); // the first asset's length far past the end
    // The extra bytes go in front of the checksum, so they count as content after the last asset.
    std::string trailing = good.substr(0, good.size() - 4) + "zz" + good.substr(good.size() - 4);
    // The first three rows keep their bytes as they are, the others get a fresh checksum. Half of
    // the good bytes is still longer than a header, so the truncated copy fails at the checksum
    // and not at the length.
    const std::vector<BadBundle> cases = {
        {"Empty", "", "shorter than a bundle header"},
        {"Truncated", good.substr(0, good.size() / 2), "checksum"},
        {"FlippedByte", flipped, "checksum"},
        {"BadMagic", Resealed(badMagic), "not a bundle file"},
        {"BadVersion", Resealed(badVersion), "format version"},
        {"HugeCount", Resealed(hugeCount), "more assets"},
        {"LengthPastTheEnd", Resealed(longData), "cut short"},
        {"TrailingBytes", Resealed(trailing), "after the last asset"},
    };
    for (const auto& c : cases)
    {
        const auto loaded = AssetBundle::Load("b", c.Bytes);
        EXPECT_EQ(loaded.Bundle, nullptr) << c.Name;
        EXPECT_NE(loaded.Error.find(c.Reason), std::string::npos) << c.Name << ": " << loaded.Error;
    }
}

class AssetBundleCacheTest : public testing::Test
{
protected:
    ~AssetBundleCacheTest() override
    {
        // The overload with an error code does not throw, which matters in a destructor, where an
        // exception would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Must stay declared before m_cache, which is built from it. The process id keeps test
    // processes running side by side apart.
    std::filesystem::path m_folder =
        std::filesystem::path(testing::TempDir()) / ("bundle-cache-" + std::to_string(::getpid()));
    AssetBundleCache m_cache{m_folder};
};

TEST_F(AssetBundleCacheTest, KeepsVersionsByNameAndHashAndClearsTheOthers)
{
    const std::string bytes = TwoAssets();
    EXPECT_FALSE(m_cache.IsVersionCached({"heroes", "v1"}));
    ASSERT_TRUE(m_cache.Store({"heroes", "v1"}, bytes).Ok());
    ASSERT_TRUE(m_cache.Store({"heroes", "v2"}, bytes).Ok());
    ASSERT_TRUE(m_cache.Store({"heroes", "v3"}, bytes).Ok());
    EXPECT_TRUE(m_cache.IsVersionCached({"heroes", "v1"}));
    EXPECT_NE(m_cache.Load({"heroes", "v2"}, AssetBundle::Crc32(bytes)).Bundle, nullptr);

    // Returns how many were removed: v1 and v3.
    EXPECT_EQ(m_cache.ClearOtherCachedVersions("heroes", "v2"), 2);
    EXPECT_EQ(m_cache.GetCachedVersions("heroes"), (std::vector<std::string>{"v2"}));
    EXPECT_TRUE(m_cache.ClearCachedVersion({"heroes", "v2"}));
    // The version is already gone, so there is nothing to clear.
    EXPECT_FALSE(m_cache.ClearCachedVersion({"heroes", "v2"}));
}

TEST_F(AssetBundleCacheTest, ACachedCopyThatFailsItsCrcOrItsOwnCheckIsNotLoaded)
{
    const std::string bytes = TwoAssets();
    ASSERT_TRUE(m_cache.Store({"heroes", "v1"}, bytes).Ok());
    const auto wrongCrc = m_cache.Load({"heroes", "v1"}, AssetBundle::Crc32(bytes) + 1);
    EXPECT_EQ(wrongCrc.Bundle, nullptr);
    EXPECT_NE(wrongCrc.Error.find("CRC"), std::string::npos);

    std::string damaged = bytes;
    // Hits a letter of the first asset's name without resealing. Store still takes the bytes; it
    // is Load that refuses them.
    damaged[15] ^= 0x10;
    ASSERT_TRUE(m_cache.Store({"heroes", "v2"}, damaged).Ok());
    EXPECT_EQ(m_cache.Load({"heroes", "v2"}, 0).Bundle, nullptr); // CRC 0 checks none; the file's own check fails
}

TEST_F(AssetBundleCacheTest, NamesThatAreNotPlainAreNeverCachedNorOpened)
{
    for (const CachedAssetBundle& key :
         {CachedAssetBundle{"../escape", "v1"}, CachedAssetBundle{"heroes", "../v1"}, CachedAssetBundle{"", "v1"},
          CachedAssetBundle{"a/b", "v1"}, CachedAssetBundle{"..", "v1"}})
    {
        EXPECT_FALSE(m_cache.Store(key, "x").Ok()) << key.name << " " << key.hash;
        EXPECT_FALSE(m_cache.IsVersionCached(key));
        EXPECT_EQ(m_cache.Load(key, 0).Bundle, nullptr);
    }
    // "../escape" joined to the cache folder would land beside it, so this looks there for
    // anything written.
    EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "escape"));
    // A cache without a folder has nowhere to store and must say so.
    EXPECT_FALSE(AssetBundleCache(std::filesystem::path()).Store({"heroes", "v1"}, "x").Ok());
}

// The text is put in unquoted, so a case can pass any JSON value, even a bare 3. The rest of the
// catalog stays the same and valid, which leaves the bundle options as the cause of a refusal.
std::string CatalogWithBundle(const std::string& bundle)
{
    return R"({"version": 1, "locators": [{"id": "remote", "entries": [{"key": "heroes", "locations": [)"
           R"({"internalId": "https://store/heroes.bundle", "size": 10, "bundle": )" +
           bundle + "}]}]}]}";
}

TEST(ContentCatalogBundles, ReadsTheBundleOptionsOfALocation)
{
    // The crc of 4000000000 is too large for a signed 32-bit int but fits an unsigned one.
    const auto parsed = ContentCatalog::Parse(CatalogWithBundle(
        R"({"bundleName": "heroes", "hash": "9f2c", "crc": 4000000000, "timeout": 5, "redirectLimit": 2,)"
        R"( "retryCount": 3, "assetLoadMode": 1, "bundleSize": 1234, "useCrcForCachedBundle": true,)"
        R"( "useWebRequestForLocalBundles": true, "clearOtherCachedVersionsWhenLoaded": true})"));
    ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
    const auto& locations = parsed.Locators.front()->Locate("heroes");
    ASSERT_EQ(locations.size(), 1u);
    ASSERT_NE(locations[0]->Data, nullptr);
    // Filled by position in the struct's order, which is not that of the JSON: the hash comes
    // first and the name sixth.
    const AssetBundleRequestOptions expected{"9f2c", 4000000000u, 5, 2, 3, "heroes", 1, 1234, true, true, true};
    EXPECT_EQ(*locations[0]->Data, expected);
}

// 4294967296 is one more than the largest 32-bit crc, and -1 must not wrap round into a valid one.
// A name or hash with a folder in it is refused here, before it could reach the cache.
TEST(ContentCatalogBundles, RefusesBundleOptionsThatAreNotSound)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"NotAnObject", "3"},
        {"NoName", R"({"hash": "v1"})"},
        {"NameWithFolders", R"({"bundleName": "../heroes"})"},
        {"HashWithFolders", R"({"bundleName": "heroes", "hash": "a/b"})"},
        {"CrcNegative", R"({"bundleName": "heroes", "crc": -1})"},
        {"CrcTooLarge", R"({"bundleName": "heroes", "crc": 4294967296})"},
        {"NegativeTimeout", R"({"bundleName": "heroes", "timeout": -1})"},
        {"NegativeSize", R"({"bundleName": "heroes", "bundleSize": -5})"},
        {"FlagNotBoolean", R"({"bundleName": "heroes", "useCrcForCachedBundle": 1})"},
    };
    for (const auto& [name, bundle] : cases)
    {
        const auto parsed = ContentCatalog::Parse(CatalogWithBundle(bundle));
        EXPECT_FALSE(parsed.Error.empty()) << name;
        // One bad location refuses the whole catalog; no part of it is handed out.
        EXPECT_TRUE(parsed.Locators.empty()) << name;
    }
}

} // namespace
} // namespace Ruvadi::Engine
