#pragma once
// The engine's bundle cache: downloaded bundles kept in the data folder (<data dir>/bundles/<bundle name>/<hash>),
// one file per version, so a version fetched once is never downloaded again. Names and hashes come from the content
// catalog and are outside input: only plain names (letters, digits, "-", "_", ".") are cached; anything else is
// never cached and never opened. Cached files are read through FileStore and checked whole before use; a damaged
// one is the caller's to clear. Main thread only.
//
//     AssetBundleCache cache(dataDir / "bundles");
//     cache.Store({"heroes", "9f2c"}, bytes);
//     auto loaded = cache.Load({"heroes", "9f2c"}, crc);    // the bundle, or why the cached copy is not one

#include "engine/AssetBundle.h"
#include "engine/FileStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

// The cache key: a bundle name and a content hash.
struct CachedAssetBundle
{
    std::string name;
    std::string hash;
    bool operator==(const CachedAssetBundle&) const = default;
};

class AssetBundleCache
{
public:
    // The longest bundle file read from the cache or taken from a download.
    static constexpr std::size_t kMaxBundleBytes = 64 * 1024 * 1024;

    // An empty folder is a cache that holds nothing and keeps nothing (no data folder).
    explicit AssetBundleCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    [[nodiscard]] static bool IsPlainName(std::string_view name);
    [[nodiscard]] const std::filesystem::path& Folder() const { return m_folder; }

    [[nodiscard]] bool IsVersionCached(const CachedAssetBundle& bundle) const;
    // Keeps the bytes as that version (written atomically); refused for names that are not plain.
    [[nodiscard]] FileResult Store(const CachedAssetBundle& bundle, std::string_view bytes);
    // The cached version, checked against crc (unless 0) and its own header and checksum.
    [[nodiscard]] AssetBundle::Loaded Load(const CachedAssetBundle& bundle, std::uint32_t crc) const;
    // Removes that version; false when it was not cached.
    bool ClearCachedVersion(const CachedAssetBundle& bundle);
    // Removes every version of the bundle but keepHash; the number removed.
    int ClearOtherCachedVersions(std::string_view bundleName, std::string_view keepHash);
    [[nodiscard]] std::vector<std::string> GetCachedVersions(std::string_view bundleName) const;

private:
    [[nodiscard]] std::filesystem::path PathOf(const CachedAssetBundle& bundle) const;

    std::filesystem::path m_folder;
};

} // namespace Ruvadi::Engine
