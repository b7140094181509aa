#pragma once
// Where the content system finds one asset: the internal id of the content (a path such as
// "Assets/Art/Hero.prefab", or the address of content registered in code), the provider's data for it, and the
// bytes a download of it brings (0 for content already on the device). A bundle location also carries the bundle
// request options (Data) and its place in the content store or the application's files (InternalId).

#include "engine/AssetBundleRequestOptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{

struct ResourceLocation
{
    std::string InternalId;
    std::string ProviderData;
    std::int64_t DownloadBytes = 0;
    // The bundle options when the location is a bundle; null otherwise.
    std::shared_ptr<const AssetBundleRequestOptions> Data;
};

} // namespace Ruvadi::Engine
