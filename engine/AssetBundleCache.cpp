/*
 * Keeps bundle files on disk as folder / name / hash and reads them back with their checks. PathOf
 * is the gate for single versions: it gives an empty path when there is no folder or a name is not
 * plain, and its callers take that as a refusal. Store and Load move the bytes through FileStore,
 * and Load then tests the caller's CRC before AssetBundle parses them. Listing applies the same
 * name rule, so its results can be passed back as keys.
 */
#include "engine/AssetBundleCache.h"

#include <algorithm>
#include <system_error>

namespace Ruvadi::Engine
{

bool AssetBundleCache::IsPlainName(std::string_view name)
{
    // "." and ".." consist of allowed characters but would step out of the bundle's own folder, so
    // they are refused by name. Separators fail the test below, which keeps a name to one path
    // element.
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.';
                       });
}

std::filesystem::path AssetBundleCache::PathOf(const CachedAssetBundle& bundle) const
{
    if (m_folder.empty() || !IsPlainName(bundle.name) || !IsPlainName(bundle.hash))
        return {};
    return m_folder / bundle.name / bundle.hash;
}

bool AssetBundleCache::IsVersionCached(const CachedAssetBundle& bundle) const
{
    const auto path = PathOf(bundle);
    std::error_code error;
    // symlink_status does not follow links, so a link lying at the path does not count as a cached
    // version.
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

FileResult AssetBundleCache::Store(const CachedAssetBundle& bundle, std::string_view bytes)
{
    const auto path = PathOf(bundle);
    if (path.empty())
        return {FileStatus::WriteFailed, "bundle " + bundle.name + " is not cached: no data folder or no plain name"};
    // The parent is the folder of the bundle name, which has to be there before the version file
    // can be written.
    if (const auto made = FileStore::CreatePrivateFolder(path.parent_path()); !made.Ok())
        return made;
    return FileStore::Write(path, bytes);
}

AssetBundle::Loaded AssetBundleCache::Load(const CachedAssetBundle& bundle, std::uint32_t crc) const
{
    const auto path = PathOf(bundle);
    if (path.empty())
        return {nullptr, "bundle " + bundle.name + " is not in the cache"};
    auto content = FileStore::Read(path, kMaxBundleBytes);
    if (!content.Result.Ok())
        return {nullptr, content.Result.Message};
    // A crc of 0 skips only this comparison; AssetBundle::Load still checks the file's own
    // trailing checksum.
    if (crc != 0 && AssetBundle::Crc32(content.Bytes) != crc)
        return {nullptr, "cached bundle " + bundle.name + " fails its CRC check"};
    return AssetBundle::Load(bundle.name, content.Bytes);
}

bool AssetBundleCache::ClearCachedVersion(const CachedAssetBundle& bundle)
{
    const auto path = PathOf(bundle);
    std::error_code error;
    // With the error code passed in, remove does not throw on a filesystem error: a missing file
    // and a failed removal both give false.
    return !path.empty() && std::filesystem::remove(path, error);
}

std::vector<std::string> AssetBundleCache::GetCachedVersions(std::string_view bundleName) const
{
    std::vector<std::string> versions;
    if (m_folder.empty() || !IsPlainName(bundleName))
        return versions;
    std::error_code error;
    // The error code forms are used so that a bundle with no folder yet gives an empty list
    // instead of an exception.
    for (std::filesystem::directory_iterator it(m_folder / bundleName, error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // Temporary files of an interrupted write and copies moved aside are not versions.
        if (IsPlainName(name) && name.find(".tmp-") == std::string::npos && it->is_regular_file(error))
            versions.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(versions.begin(), versions.end());
    return versions;
}

int AssetBundleCache::ClearOtherCachedVersions(std::string_view bundleName, std::string_view keepHash)
{
    int removed = 0;
    // The list is complete before the first removal, so deleting does not disturb the directory
    // walk. If keepHash is not among the versions, all of them go.
    for (const auto& version : GetCachedVersions(bundleName))
        if (version != keepHash && ClearCachedVersion({std::string(bundleName), version}))
            ++removed;
    return removed;
}

} // namespace Ruvadi::Engine
