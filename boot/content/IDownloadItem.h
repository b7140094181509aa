#pragma once
// The view of one content download in progress, as the download tracker reads it.

#include <cstdint>
#include <string>

namespace Ruvadi::Boot::Content
{

class IDownloadItem
{
public:
    virtual ~IDownloadItem() = default;
    [[nodiscard]] virtual std::int64_t DownloadedBytes() const = 0;
    [[nodiscard]] virtual std::int64_t TotalBytes() const = 0;
    [[nodiscard]] virtual std::string DebugName() const = 0;
};

} // namespace Ruvadi::Boot::Content
