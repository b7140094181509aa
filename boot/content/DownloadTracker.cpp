/*
 * Keeps the set of running downloads and sums their bytes on request. Items are held as plain
 * pointers that the tracker does not own, so whoever adds one must remove it before it is
 * destroyed.
 */
#include "boot/content/DownloadTracker.h"

#include "boot/content/IDownloadItem.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <algorithm>

namespace Ruvadi::Boot::Content
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.download_tracker", Core::LogLevel::Error);
    return s_log;
}

} // namespace

DownloadTracker::DownloadTracker()
{
    Core::SystemHelper::Register(*this, kSystemName);
}

void DownloadTracker::Create()
{
    Core::Singleton<IDownloadTracker>::Set(std::make_shared<DownloadTracker>());
}

void DownloadTracker::Add(IDownloadItem& item)
{
    Log().Debug("Add {0}", item.DebugName());
    // A second Add of the same item is ignored; otherwise its bytes would be summed twice.
    if (std::find(_items.begin(), _items.end(), &item) == _items.end())
        _items.push_back(&item);
}

void DownloadTracker::Remove(IDownloadItem& item)
{
    Log().Debug("Remove {0}", item.DebugName());
    const auto found = std::find(_items.begin(), _items.end(), &item);
    if (found == _items.end())
        return;
    _items.erase(found);
    const std::int64_t total = item.TotalBytes();
    // Tested after the erase, so the last item out ends the batch and resets the carried bytes.
    // With A of 100 bytes and B of 300, removing A sets _peak to 100; with B at 150 the status is
    // 250 of 400. Removing B sets _peak to 0 and leaves 400 in the session total.
    _peak = _items.empty() ? 0 : _peak + total;
    _sessionTotalBytes += total;
}

DownloadStatus DownloadTracker::GetStatus() const
{
    DownloadStatus status;
    for (const IDownloadItem* item : _items)
    {
        const std::int64_t downloaded = item->DownloadedBytes();
        const std::int64_t total = item->TotalBytes();
        Log().Trace("{0}: {1}/{2}", item->DebugName(), downloaded, total);
        status.DownloadedBytes += downloaded;
        status.TotalBytes += total;
    }
    Log().Trace("total: {0}/{1}", status.DownloadedBytes, status.TotalBytes);
    // Finished items count as fully downloaded, hence the same amount on both sides. The trace
    // above shows the running items alone.
    status.DownloadedBytes += _peak;
    status.TotalBytes += _peak;
    return status;
}

Core::RepeatCall DownloadTracker::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Boot::Content
