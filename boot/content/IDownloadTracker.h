#pragma once
// The downloads in progress and their byte sums, for progress displays and telemetry. Downloads add themselves
// when they start and remove themselves when they end. Installed under IDownloadTracker; main thread only.

#include <cstdint>

namespace Ruvadi::Boot::Content
{

class IDownloadItem;

struct DownloadStatus
{
    std::int64_t DownloadedBytes = 0;
    std::int64_t TotalBytes = 0;
    bool operator==(const DownloadStatus&) const = default;
};

class IDownloadTracker
{
public:
    virtual ~IDownloadTracker() = default;
    // The item is borrowed until it is removed.
    virtual void Add(IDownloadItem& item) = 0;
    virtual void Remove(IDownloadItem& item) = 0;
    [[nodiscard]] virtual DownloadStatus GetStatus() const = 0;
    [[nodiscard]] virtual std::int64_t GetSessionTotalDownloadedBytes() const = 0;
};

} // namespace Ruvadi::Boot::Content
