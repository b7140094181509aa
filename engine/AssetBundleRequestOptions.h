#pragma once
// The bundle request options of a bundle location: what the content catalog says about fetching one bundle (its
// version hash, CRC, time-out, redirects, retries, size and flags). A location whose data is not bundle options is
// not a bundle. Plain value.

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{

struct AssetBundleRequestOptions
{
    std::string Hash;               // content hash; empty when the bundle is not cached by version
    std::uint32_t Crc = 0;          // CRC-32 of the whole file; 0 checks none
    std::int32_t Timeout = 0;       // seconds without progress before a download is abandoned; 0: none
    std::int32_t RedirectLimit = 0; // 0 or below: the engine's default (no redirects)
    std::int32_t RetryCount = 0;
    std::string BundleName;
    std::int32_t AssetLoadMode = 0; // 1: load all packed assets and dependencies
    std::int64_t BundleSize = 0;    // bytes of the file
    bool UseCrcForCachedBundle = false;
    bool UseUnityWebRequestForLocalBundles = false;
    bool ClearOtherCachedVersionsWhenLoaded = false;

    bool operator==(const AssetBundleRequestOptions&) const = default;
};

} // namespace Ruvadi::Engine
