/*
 * Checks how running downloads add up to a status and a session total, and how the overlay turns
 * that status into text and a box on screen. The tracker is given download items by reference and
 * asks them for their byte counts, so a test moves progress by changing the item between calls.
 * The drawing test installs a tracker as the singleton and runs frames to see what the overlay
 * draws from it.
 */
#include "boot/content/DownloadTracker.h"

#include "boot/content/DownloadOverlay.h"
#include "boot/content/IDownloadItem.h"
#include "boot/content/tests/ContentFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Boot::Content
{
namespace
{

// A download whose progress the test sets through Received; the total is fixed when it is made.
class Download final : public IDownloadItem
{
public:
    Download(std::string name, std::int64_t total) : m_name(std::move(name)), m_total(total) {}
    std::int64_t DownloadedBytes() const override { return Received; }
    std::int64_t TotalBytes() const override { return m_total; }
    std::string DebugName() const override { return m_name; }
    std::int64_t Received = 0;

private:
    std::string m_name;
    std::int64_t m_total;
};

TEST(DownloadTracker, ASingleDownloadCountsWhileItRunsAndThenOnlyInTheSessionTotal)
{
    DownloadTracker tracker;
    Download download("bundle", 1000);
    download.Received = 300;
    tracker.Add(download);
    // Counted twice, the status would be 600 of 2000.
    tracker.Add(download); // a set: once
    EXPECT_EQ(tracker.GetStatus(), (DownloadStatus{300, 1000}));
    tracker.Remove(download);
    EXPECT_EQ(tracker.GetStatus(), (DownloadStatus{0, 0}));
    // Removal adds the item's total size, 1000, although only 300 bytes had been received.
    EXPECT_EQ(tracker.GetSessionTotalDownloadedBytes(), 1000);
}

TEST(DownloadTracker, AFinishedDownloadKeepsCountingUntilItsBatchEnds)
{
    DownloadTracker tracker;
    Download big("big", 600);
    Download small("small", 400);
    big.Received = 100;
    tracker.Add(big);
    tracker.Add(small);
    tracker.Remove(small);
    // `small` never reported a received byte, yet once removed it counts as 400 of 400, so the
    // batch stands at 500 of 1000. Dropping it instead would make the progress jump back to 100 of
    // 600.
    EXPECT_EQ(tracker.GetStatus(), (DownloadStatus{100 + 400, 600 + 400}));
    big.Received = 600;
    tracker.Remove(big);
    // With the last running download gone the batch is over, and the finished sizes are cleared
    // with it.
    EXPECT_EQ(tracker.GetStatus(), (DownloadStatus{0, 0}));
    // A new batch starts from nothing.
    tracker.Add(small);
    EXPECT_EQ(tracker.GetStatus(), (DownloadStatus{0, 400}));
}

TEST(DownloadTracker, OnlyADownloadThatWasInTheSetCountsTowardsTheSessionTotal)
{
    DownloadTracker tracker;
    Download retried("retried", 700);
    Download stranger("stranger", 5000);
    tracker.Remove(stranger); // never added
    tracker.Add(retried);
    tracker.Remove(retried);
    tracker.Remove(retried); // a second removal of the same attempt
    EXPECT_EQ(tracker.GetSessionTotalDownloadedBytes(), 700);
    tracker.Add(retried); // the next attempt runs again
    tracker.Remove(retried);
    // Two attempts of 700 bytes each: adding the same item again makes its next removal count,
    // unlike the repeated removal above.
    EXPECT_EQ(tracker.GetSessionTotalDownloadedBytes(), 1400);
    tracker.Dispose();
    EXPECT_EQ(tracker.GetSessionTotalDownloadedBytes(), 0);
}

struct OverlayCase
{
    const char* Name;
    std::int64_t Downloaded;
    std::int64_t Total;
    const char* Expected;
};

class DownloadOverlayText : public testing::TestWithParam<OverlayCase>
{
};

TEST_P(DownloadOverlayText, ShowsPercentAndKilobytesTruncated)
{
    EXPECT_EQ(DownloadOverlay::Text(GetParam().Downloaded, GetParam().Total), GetParam().Expected);
}

// Values are cut, not rounded. For 2047 of 3071 the share is 66.65 percent, shown as 66%, and
// dividing by 1024 gives 1.99 and 2.99, shown as 1k and 2k. A total of zero or less gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadOverlayText,
                         testing::Values(OverlayCase{"Quarter", 512, 2048, "25% --- 0k of 2k"},
                                         OverlayCase{"Truncates", 2047, 3071, "66% --- 1k of 2k"},
                                         OverlayCase{"Done", 4096, 4096, "100% --- 4k of 4k"},
                                         OverlayCase{"NothingToDownload", 0, 0, ""},
                                         OverlayCase{"NegativeTotal", 5, -1, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

class DownloadOverlayDrawing : public Testing::ContentFixture
{
protected:
    std::shared_ptr<DownloadTracker> m_tracker = std::make_shared<DownloadTracker>();
    // Must follow m_tracker, which its initialiser uses. It hides the base fixture's member of the
    // same name, which goes on keeping the runtime installed.
    Core::Singleton<IDownloadTracker>::Restore m_swap = Core::Singleton<IDownloadTracker>::Temp(m_tracker);
};

TEST_F(DownloadOverlayDrawing, DrawsOneBoxOnlyWhileSomethingDownloads)
{
    Runtime().CreateObject("[overlay]").AddComponent<DownloadOverlay>();
    Frame();
    EXPECT_TRUE(Runtime().Gui().Elements().empty());
    Download download("bundle", 2048);
    download.Received = 512;
    m_tracker->Add(download);
    Frame();
    // Stops before the element is indexed below if nothing was drawn.
    ASSERT_EQ(Runtime().Gui().Elements().size(), 1u);
    EXPECT_EQ(Runtime().Gui().Elements()[0].What, Engine::GuiRecorder::Kind::Box);
    EXPECT_EQ(Runtime().Gui().Elements()[0].Text, "25% --- 0k of 2k");
    m_tracker->Remove(download);
    Frame();
    // The recorder shows the latest frame only, so the box is gone in the first frame after the
    // removal.
    EXPECT_TRUE(Runtime().Gui().Elements().empty());
}

} // namespace
} // namespace Ruvadi::Boot::Content
