#pragma once
// Where the content system finds one asset: the internal id of the content (a path such as
// "Assets/Art/Hero.prefab", or the address of content registered in code), the provider's data for it, and the
// bytes a download of it brings (0 for content already on the device).

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{

struct ResourceLocation
{
    std::string InternalId;
    std::string ProviderData;
    std::int64_t DownloadBytes = 0;
};

} // namespace Ruvadi::Engine
