/*
 * Checks the bulk downloader that fetches the bundles missing from the cache, against a content
 * store run by the fixture. A downloader first works out sizes over several frames; only then do
 * the tests call UpdateDownload once a frame, until it answers false and nothing is pending. The
 * store's scripted faults make chosen requests stall, fail or arrive damaged, and its request
 * counts show how often a bundle was really asked for.
 */
#include "boot/content/AssetBundleDownloader.h"

#include "boot/content/tests/BundleFixture.h"
#include "engine/AssetBundleCache.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
namespace
{

using Plugin::FakeGame::ContentFault;

class AssetBundleDownloaderTest : public Testing::BundleFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the runtime that the host object is created
        // in.
        BundleFixture::SetUp();
        m_host = &m_runtime->CreateObject("[download]").AddComponent<Engine::RoutineHost>();
    }

    // Every fixture bundle of the store under its own name.
    void UseStore()
    {
        std::vector<std::pair<std::string, Engine::ResourceLocation>> entries;
        for (const auto& name : m_web->Content().BundleNames())
            entries.emplace_back(name, Location(StoreUrl(name), OptionsOf(name)));
        UseBundles(entries);
    }
    [[nodiscard]] std::int64_t StoreBytes() const
    {
        // Summed from the bytes the store really serves, so the downloader's total is checked
        // against the content and not against the catalog options it reads.
        std::int64_t total = 0;
        for (const auto& name : m_web->Content().BundleNames())
            total += static_cast<std::int64_t>(m_web->Content().Bytes(name).size());
        return total;
    }
    void RunUntilSized(AssetBundleDownloader& downloader)
    {
        ASSERT_TRUE(FramesUntil([&] { return downloader.CompletedCalculatingFileSize(); }));
    }
    void Download(AssetBundleDownloader& downloader)
    {
        RunUntilSized(downloader);
        // The condition does the work as well: each check calls UpdateDownload, which keeps the
        // requests going. The bound of 200 turns a download that never ends into a failure.
        ASSERT_TRUE(FramesUntil([&] { return !downloader.UpdateDownload() && downloader.Pending() == 0; }, 200));
    }

    Engine::RoutineHost* m_host = nullptr;
};

TEST_F(AssetBundleDownloaderTest, DownloadsEveryBundleNotCachedAndThenHasNothingLeft)
{
    UseStore();
    {
        // The scope ends this downloader before the second one is made, so the second can learn
        // what is present from the cache alone.
        AssetBundleDownloader downloader(*m_runtime, *m_host);
        Download(downloader);
        EXPECT_EQ(downloader.BundlesToDownload(), Plugin::FakeGame::FakeContentStore::kFixtureBundles);
        EXPECT_EQ(downloader.TotalDownload(), StoreBytes());
        EXPECT_EQ(downloader.CurrentDownload(), downloader.TotalDownload());
        EXPECT_EQ(downloader.FailedBundles(), 0);
    }
    for (const auto& name : m_web->Content().BundleNames())
        EXPECT_TRUE(Content().BundleCache().IsVersionCached({name, "v1"})) << name;

    AssetBundleDownloader again(*m_runtime, *m_host);
    RunUntilSized(again);
    EXPECT_EQ(again.TotalDownload(), 0);
    EXPECT_EQ(again.BundlesToDownload(), 0);
    EXPECT_FALSE(again.UpdateDownload());
    // Still the one request of the first run: the second downloader sized the same bundles at 0
    // and fetched nothing.
    EXPECT_EQ(m_web->Content().Requests("fixture_bundle_00"), 1);
}

TEST_F(AssetBundleDownloaderTest, TwoKeysNamingOneBundleCountItOnce)
{
    const std::string name = "fixture_bundle_02";
    // The two addresses differ while the options are the same, so counting by address would give
    // two bundles and twice the bytes.
    UseBundles({{"first key", Location(StoreUrl(name), OptionsOf(name))},
                {"second key", Location(StoreUrl(name) + "?again", OptionsOf(name))}});
    AssetBundleDownloader downloader(*m_runtime, *m_host);
    RunUntilSized(downloader);
    EXPECT_EQ(downloader.BundlesToDownload(), 1);
    EXPECT_EQ(downloader.TotalDownload(), static_cast<std::int64_t>(m_web->Content().Bytes(name).size()));
}

TEST_F(AssetBundleDownloaderTest, KeepsFiftyRequestsInFlightAndTopsThemUpAsTheyEnd)
{
    // 120 bundles of the store, each stalled until the server stops, so none ends by itself.
    std::vector<std::pair<std::string, Engine::ResourceLocation>> entries;
    const std::string bytes = m_web->Content().Bytes("fixture_bundle_00");
    for (int i = 0; i < 120; ++i)
    {
        const std::string name = "bulk_" + std::to_string(i);
        m_web->Content().Put(name, bytes);
        m_web->Content().Script(name, {ContentFault::Stall});
        auto options = OptionsOf(name);
        entries.emplace_back(name, Location(StoreUrl(name), options));
    }
    UseBundles(entries);
    AssetBundleDownloader downloader(*m_runtime, *m_host);
    // 120 keys: the size computation yields after 25, 50, 75 and 100 of them.
    for (int frame = 0; frame < 4; ++frame)
    {
        // Four yields are resumed by four frames, which works out only if the first 25 keys are
        // handled before the first frame. The last 20 keys are done in the fourth frame.
        EXPECT_FALSE(downloader.CompletedCalculatingFileSize()) << frame;
        Frame(0.1, false);
    }
    ASSERT_TRUE(downloader.CompletedCalculatingFileSize());
    EXPECT_TRUE(downloader.UpdateDownload());
    // 120 bundles less the 50 started leave 70 pending. The second update finds no free slot,
    // since the stalled requests hold theirs, and so changes neither number.
    EXPECT_EQ(downloader.InFlight(), 50);
    EXPECT_EQ(downloader.Pending(), 70);
    EXPECT_TRUE(downloader.UpdateDownload());
    EXPECT_EQ(downloader.InFlight(), 50);
    EXPECT_EQ(downloader.Pending(), 70);
    downloader.Dispose();
    EXPECT_EQ(downloader.InFlight(), 0);
}

TEST_F(AssetBundleDownloaderTest, AFailedBundleIsTriedTwiceMoreThenCountedAndItsBytesNeverCountAsDone)
{
    UseStore();
    const std::string failing = "fixture_bundle_05";
    // Three faults use up the first attempt and both retries, each in a different way. The other
    // bundle has only two, so its third request succeeds; both therefore end at 3 requests.
    m_web->Content().Script(failing, {ContentFault::Partial, ContentFault::Error, ContentFault::Damaged});
    const std::string recovering = "fixture_bundle_07";
    m_web->Content().Script(recovering, {ContentFault::Error, ContentFault::Partial});
    AssetBundleDownloader downloader(*m_runtime, *m_host);
    Download(downloader);
    const auto failedBytes = static_cast<std::int64_t>(m_web->Content().Bytes(failing).size());
    EXPECT_EQ(downloader.FailedBundles(), 1);
    EXPECT_EQ(downloader.FailedBytes(), failedBytes);
    // Bytes that arrived in the cut-short attempt must not stay in the sum, or it would exceed
    // what was really obtained.
    EXPECT_EQ(downloader.CurrentDownload(), downloader.TotalDownload() - failedBytes);
    EXPECT_EQ(m_web->Content().Requests(failing), 3);
    EXPECT_EQ(m_web->Content().Requests(recovering), 3);
    EXPECT_FALSE(Content().BundleCache().IsVersionCached({failing, "v1"}));
    EXPECT_TRUE(Content().BundleCache().IsVersionCached({recovering, "v1"}));
}

TEST_F(AssetBundleDownloaderTest, DisposeMidWayStopsEveryRequestInFlight)
{
    UseStore();
    for (const auto& name : m_web->Content().BundleNames())
        m_web->Content().Script(name, {ContentFault::Stall});
    AssetBundleDownloader downloader(*m_runtime, *m_host);
    RunUntilSized(downloader);
    EXPECT_TRUE(downloader.UpdateDownload());
    // The fixture's bundles fit under the limit of fifty, so a single update starts them all.
    EXPECT_EQ(downloader.InFlight(), Plugin::FakeGame::FakeContentStore::kFixtureBundles);
    downloader.Dispose();
    EXPECT_EQ(downloader.InFlight(), 0);
    EXPECT_EQ(downloader.CurrentDownload(), 0);
    // Asked of the runtime and not of the downloader: the transfers themselves must have ended,
    // not just the downloader's record of them.
    EXPECT_EQ(m_runtime->WebRequestsInFlight(), 0);
}

} // namespace
} // namespace Ruvadi::Boot::Content
