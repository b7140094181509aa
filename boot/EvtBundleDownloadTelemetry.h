#pragma once
// Sent by a content bundle download that received bytes, when it finishes; the client telemetry records it.

#include <cstdint>
#include <string>

namespace Ruvadi::Boot
{

struct EvtBundleDownloadTelemetry
{
    std::string BundleName;
    std::int64_t BytesDownloaded = 0;
    std::int64_t BeginBundleDownloadTimestamp = 0;  // Unix milliseconds
    std::int64_t FinishBundleDownloadTimestamp = 0; // Unix milliseconds, when the event was made
};

} // namespace Ruvadi::Boot
