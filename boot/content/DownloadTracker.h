#pragma once
// The system "download_tracker" (IDownloadTracker). A batch runs from the first download entering an empty set
// until the set is empty again; the bytes of the batch's finished downloads stay in both sums until then (_peak),
// so a progress bar never goes back. Only a download that was in the set counts towards the session total, so a
// download removed once per attempt, or never added, is counted at most once per time it ran. Main thread only.

#include "boot/content/IDownloadTracker.h"
#include "core/ISystem.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Boot::Content
{

class DownloadTracker final : public IDownloadTracker, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "download_tracker";

    DownloadTracker();
    // Boot method: installs the tracker under IDownloadTracker.
    static void Create();

    void Add(IDownloadItem& item) override;
    void Remove(IDownloadItem& item) override;
    [[nodiscard]] DownloadStatus GetStatus() const override;
    [[nodiscard]] std::int64_t GetSessionTotalDownloadedBytes() const override { return _sessionTotalBytes; }

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override { _sessionTotalBytes = 0; }

private:
    std::vector<IDownloadItem*> _items; // a set: each item once, in the order added
    std::int64_t _peak = 0;
    std::int64_t _sessionTotalBytes = 0;
};

} // namespace Ruvadi::Boot::Content
