#pragma once
// Sent by the settings screen's check of pending content downloads; read by the loading bar.

#include <cstdint>

namespace Ruvadi::Core
{

struct EvtAssetDownloading
{
    std::int64_t AssetsDownloaded = 0;
    std::int64_t TotalAssetsToDownload = 0;
};

} // namespace Ruvadi::Core
