/*
 * Draws the download progress box, asking the tracker for fresh sums on every GUI pass and keeping
 * no state itself.
 */
#include "boot/content/DownloadOverlay.h"

#include "boot/content/IDownloadTracker.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Content
{

std::string DownloadOverlay::Text(std::int64_t downloadedBytes, std::int64_t totalBytes)
{
    // Also keeps the division below from dividing by zero. Divisions round down: 1536 of 4096
    // bytes reads "37% --- 1k of 4k".
    if (totalBytes < 1)
        return {};
    return Core::Format("{0}% --- {1}k of {2}k", downloadedBytes * 100 / totalBytes, downloadedBytes / 1024,
                        totalBytes / 1024);
}

void DownloadOverlay::OnGUI()
{
    const auto* tracker = Core::Singleton<IDownloadTracker>::Get(); // Get: a tool run has no tracker
    if (tracker == nullptr)
        return;
    const auto status = tracker->GetStatus();
    const std::string text = Text(status.DownloadedBytes, status.TotalBytes);
    if (text.empty())
        return;
    GetRuntime().Gui().Box(Engine::Rect(0.0f, 0.0f, 200.0f, 25.0f), text);
}

} // namespace Ruvadi::Boot::Content
