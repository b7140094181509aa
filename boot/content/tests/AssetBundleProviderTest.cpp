/*
 * Checks how a single bundle is loaded: from the remote store, from the cache or from a local
 * file, with its retries, time-outs, tracker entries and telemetry. Most tests point a key at a
 * location, start LoadBundleAsync and run frames until the operation is done, then compare its
 * status with the store's request count, the cache and the log. Some drive an AssetBundleResource
 * or the provider directly, where a load must complete without frames or only the path matters. A
 * small server that sends its body in pieces gives exact control over when progress happens.
 */
#include "boot/content/AssetBundleProvider.h"

#include "boot/EvtBundleDownloadTelemetry.h"
#include "boot/content/AssetBundleResource.h"
#include "boot/content/tests/BundleFixture.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/AssetBundleCache.h"
#include "engine/FileStore.h"
#include "engine/IAssetBundleResource.h"
#include "engine/ProvideHandle.h"
#include "engine/TextAsset.h"
#include "engine/WebRequestQueue.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Boot::Content
{
namespace
{

using Plugin::FakeGame::ContentFault;

// Every line of the provider's group is written, so the tests see its retry and time-out lines.
[[maybe_unused]] const Core::LogGroup& s_providerLog =
    Core::LogGroup::Create("addressables.asset_bundle_provider", Core::LogLevel::Trace);
using Operation = Engine::AsyncOperationHandle<Engine::IAssetBundleResource>;

class AssetBundleProviderTest : public Testing::BundleFixture
{
protected:
    void SetUp() override
    {
        BundleFixture::SetUp();
        // The callback writes to this fixture, so the subscription is kept in m_events and has to
        // end before the fixture does.
        m_events = Core::StaticCh<EvtBundleDownloadTelemetry>::Subscribe([this](const EvtBundleDownloadTelemetry& event)
                                                                         { m_sent.push_back(event); });
    }
    void TearDown() override
    {
        // Unsubscribes before the base tears its parts down, so no event sent during that reaches
        // m_sent.
        m_events.Dispose();
        BundleFixture::TearDown();
    }

    // A store bundle under its own name as key, with the options changed as the test needs.
    template <typename Change> void UseStoreBundle(const std::string& bundle, Change change)
    {
        // Changes a copy of the bundle's own options, so a test states only what differs from a
        // normal load.
        auto options = OptionsOf(bundle);
        change(options);
        UseBundles({{bundle, Location(StoreUrl(bundle), options)}});
    }
    void UseStoreBundle(const std::string& bundle)
    {
        UseStoreBundle(bundle, [](Engine::AssetBundleRequestOptions&) {});
    }

    static AssetBundleResource* ResourceOf(const Operation& operation)
    {
        // Null when the operation has no result or its result is another kind of resource.
        return dynamic_cast<AssetBundleResource*>(operation.Result());
    }

    Core::ChList m_events;
    std::vector<EvtBundleDownloadTelemetry> m_sent;
};

constexpr const char* kBundle = "fixture_bundle_01";

TEST_F(AssetBundleProviderTest, FetchesABundleFromTheStoreIntoTheCacheAndTracksItWhileItRuns)
{
    UseStoreBundle(kBundle);
    // Fixes the wall clock, so the begin time in the telemetry can be compared exactly.
    m_clock->SetUnixMillis(1'700'000'000'000);
    auto operation = Content().LoadBundleAsync(kBundle);
    const auto size = static_cast<std::int64_t>(m_web->Content().Bytes(kBundle).size());
    EXPECT_EQ(m_tracker->GetStatus().TotalBytes, size); // in the tracker from the start
    // These frames read the tracker's status as the transfer runs. Telemetry depends on that
    // reading: a later test runs plain frames and gets no event.
    for (int frame = 0; frame < 100 && !operation.IsDone(); ++frame)
        FrameReadingStatus();
    ASSERT_TRUE(operation.IsDone());
    ASSERT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded) << operation.Error();
    Engine::AssetBundle* bundle = ResourceOf(operation)->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 3u);
    EXPECT_TRUE(Content().BundleCache().IsVersionCached({kBundle, "v1"}));
    // The entry leaves the tracker at the end, so the current sums fall back to zero while the
    // session total keeps the size.
    EXPECT_EQ(m_tracker->GetStatus(), DownloadStatus{});
    EXPECT_EQ(m_tracker->GetSessionTotalDownloadedBytes(), size);
    ASSERT_EQ(m_sent.size(), 1u);
    // The event names the bundle by the address it came from, not by its key.
    EXPECT_EQ(m_sent[0].BundleName, StoreUrl(kBundle));
    EXPECT_EQ(m_sent[0].BytesDownloaded, size);
    EXPECT_EQ(m_sent[0].BeginBundleDownloadTimestamp, 1'700'000'000'000);
    operation.Release();
}

TEST_F(AssetBundleProviderTest, ACachedBundleAddsNoTrackerEntrySendsNoTelemetryAndNeedsNoTransfer)
{
    UseStoreBundle(kBundle);
    // Fills the cache. Its release comes before the second load, which then has to get the bundle
    // from the cache and not from an operation still held.
    auto first = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return first.IsDone(); }));
    first.Release();
    const auto total = m_tracker->GetSessionTotalDownloadedBytes();
    // Drops what the first load sent, so an event found later belongs to the second.
    m_sent.clear();

    auto second = Content().LoadBundleAsync(kBundle);
    // Read before a frame has run: a cached bundle must not enter the tracker even for a moment.
    EXPECT_EQ(m_tracker->GetStatus(), DownloadStatus{});
    for (int frame = 0; frame < 100 && !second.IsDone(); ++frame)
        FrameReadingStatus();
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Status(), Engine::AsyncOperationStatus::Succeeded) << second.Error();
    EXPECT_EQ(m_web->Content().Requests(kBundle), 1);
    EXPECT_EQ(m_tracker->GetSessionTotalDownloadedBytes(), total);
    EXPECT_TRUE(m_sent.empty());
    // A cached version leaves nothing to download, so its computed size is 0 and not the bundle's
    // size.
    EXPECT_EQ(Content().ComputeBundleSize(*Content().Locate(kBundle).front()), 0);
    second.Release();
}

TEST_F(AssetBundleProviderTest, ADownloadWhoseBytesWereNeverReadSendsNoTelemetry)
{
    UseStoreBundle(kBundle);
    // Runs frames without reading the tracker's status, the one difference from the first test,
    // which does get its event.
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(m_sent.empty());
    operation.Release();
}

struct RetryCase
{
    const char* Name;
    std::string Bundle;
    ContentFault Fault;
    // How many requests in a row meet the fault before the store answers properly again.
    int Faults;
    int RetryCount;
    bool Succeeds;
    // Requests the store counted for the bundle, the first attempt included.
    int Requests;
};

TEST_F(AssetBundleProviderTest, RetriesRetryableErrorsUpToTheRetryCountAndNothingElse)
{
    // RetryCount adds to the first attempt. With 2 retries, three server errors use up all 3
    // requests and fail, while two errors leave the third request to succeed. With 0 retries a
    // single error is final.
    const std::vector<RetryCase> cases = {
        {"ServerErrorThreeTimes", kBundle, ContentFault::Error, 3, 2, false, 3},
        {"ServerErrorTwice", "fixture_bundle_02", ContentFault::Error, 2, 2, true, 3},
        {"DamagedOnce", "fixture_bundle_03", ContentFault::Damaged, 1, 1, true, 2},
        {"CutShortOnce", "fixture_bundle_04", ContentFault::Partial, 1, 1, true, 2},
        {"NoRetries", "fixture_bundle_05", ContentFault::Error, 1, 0, false, 1},
        {"NotFoundIsNotRetried", "no_such_bundle", ContentFault::None, 0, 2, false, 0},
    };
    for (const auto& c : cases)
    {
        m_web->Content().Script(c.Bundle, std::vector<ContentFault>(static_cast<std::size_t>(c.Faults), c.Fault));
        // The store has no options for a bundle it does not hold, so that row borrows another
        // bundle's and puts its own name in.
        auto options = c.Bundle == "no_such_bundle" ? OptionsOf(kBundle) : OptionsOf(c.Bundle);
        options.BundleName = c.Bundle;
        options.RetryCount = c.RetryCount;
        UseBundles({{c.Bundle, Location(StoreUrl(c.Bundle), options)}});
        // Cleared for each row, so the check after the loop sees the lines of the last row alone.
        m_log.Lines.clear();
        auto operation = Content().LoadBundleAsync(c.Bundle);
        ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); })) << c.Name;
        EXPECT_EQ(operation.Status() == Engine::AsyncOperationStatus::Succeeded, c.Succeeds) << c.Name;
        EXPECT_EQ(m_web->Content().Requests(c.Bundle), c.Requests) << c.Name;
        if (!c.Succeeds)
        {
            // The message names the address whatever the cause was; the cause itself is found in
            // the log.
            EXPECT_EQ(operation.Error(), "Unable to load asset bundle from : " + StoreUrl(c.Bundle)) << c.Name;
        }
        // Failed loads have to leave the tracker too, or their bytes would stay in the sums of the
        // following rows.
        EXPECT_EQ(m_tracker->GetStatus(), DownloadStatus{}) << c.Name;
        operation.Release();
    }
    // The last row asked nothing of the store for a bundle it does not have: one 404, then the failure.
    EXPECT_FALSE(m_log.Containing("ResponseCode : 404").empty());
}

TEST_F(AssetBundleProviderTest, ABodyLongerThanTheBundlesSizeIsRefusedAndNotTriedAgain)
{
    UseStoreBundle(kBundle,
                   [](auto& options)
                   {
                       // One byte less than the real size makes a sound body one byte too long.
                       options.BundleSize -= 1;
                       // Retries are allowed on purpose: a single request then shows that this
                       // error is not a retryable one.
                       options.RetryCount = 2;
                   });
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_EQ(m_web->Content().Requests(kBundle), 1);
    EXPECT_FALSE(Content().BundleCache().IsVersionCached({kBundle, "v1"}));
    operation.Release();
}

TEST_F(AssetBundleProviderTest, ARetriedDownloadCountsItsBytesOnceInTheSession)
{
    m_web->Content().Script(kBundle, {ContentFault::Error, ContentFault::Error});
    UseStoreBundle(kBundle, [](auto& options) { options.RetryCount = 2; });
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    ASSERT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded);
    // Three requests were made, but the session grows by the bundle's size once.
    EXPECT_EQ(m_tracker->GetSessionTotalDownloadedBytes(),
              static_cast<std::int64_t>(m_web->Content().Bytes(kBundle).size()));
    operation.Release();
}

TEST_F(AssetBundleProviderTest, ACorruptCachedVersionIsClearedAndFetchedAgainOnceEvenWithoutRetries)
{
    std::string damaged = m_web->Content().Bytes(kBundle);
    // Flips bits of a single byte and keeps the length, so the damage cannot be noticed from the
    // size.
    damaged[damaged.size() / 3] ^= 0x22;
    // The cache takes the bytes as they are; the damage comes to light when the bundle is loaded.
    ASSERT_TRUE(Content().BundleCache().Store({kBundle, "v1"}, damaged).Ok());
    UseStoreBundle(kBundle, [](auto& options) { options.RetryCount = 0; });
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded) << operation.Error();
    EXPECT_EQ(m_web->Content().Requests(kBundle), 1);
    // The new fetch counts as a retry although RetryCount is 0: replacing a corrupt cached copy is
    // allowed beyond the normal limit.
    EXPECT_EQ(ResourceOf(operation)->Retries(), 1);
    EXPECT_FALSE(m_log.Containing("cleared from the cache and re-downloaded").empty());
    // The good copy replaced the damaged one.
    EXPECT_NE(Content().BundleCache().Load({kBundle, "v1"}, 0).Bundle, nullptr);
    operation.Release();
}

TEST_F(AssetBundleProviderTest, ADownloadThatCannotBeCachedIsStillUsedAndTheRunSaysWhy)
{
    // A folder where the version's file belongs: the download cannot be kept.
    const auto blocked = Content().BundleCache().Folder() / kBundle / "v1";
    // The inner folder keeps the blocking folder from being empty, so a plain remove cannot clear
    // it out of the way.
    std::filesystem::create_directories(blocked / "inside");
    UseStoreBundle(kBundle);
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded) << operation.Error();
    EXPECT_NE(ResourceOf(operation)->GetAssetBundle(), nullptr);
    EXPECT_FALSE(m_log.Containing(std::string("bundle ") + kBundle + " is not cached").empty());
    // The failed write must not have deleted what stood in its place.
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    operation.Release();
}

TEST_F(AssetBundleProviderTest, ClearsOtherCachedVersionsOnceLoadedWhenAsked)
{
    const std::string bytes = m_web->Content().Bytes(kBundle);
    // An older version with the same content: only the version label tells the two apart.
    ASSERT_TRUE(Content().BundleCache().Store({kBundle, "v0"}, bytes).Ok());
    UseStoreBundle(kBundle, [](auto& options) { options.ClearOtherCachedVersionsWhenLoaded = true; });
    auto operation = Content().LoadBundleAsync(kBundle);
    ASSERT_TRUE(FramesUntil([&] { return operation.IsDone(); }));
    // The version just loaded stays, and v0 is gone.
    EXPECT_EQ(Content().BundleCache().GetCachedVersions(kBundle), (std::vector<std::string>{"v1"}));
    operation.Release();
}

// Aborting takes both a stall longer than Timeout and more than six stalled frames in a row. Here
// the time is reached early and the frame count decides.
TEST_F(AssetBundleProviderTest, AStalledDownloadIsAbortedAtItsSeventhStalledFrameOnceTheTimeOutHasPassed)
{
    m_web->Content().Script(kBundle, {ContentFault::Stall});
    UseStoreBundle(kBundle, [](auto& options) { options.Timeout = 1; });
    auto operation = Content().LoadBundleAsync(kBundle);
    // 0.5 s frames: the time-out has passed after two, but six stalled frames must come first.
    for (int frame = 1; frame <= 6; ++frame)
    {
        Frame(0.5, false);
        EXPECT_FALSE(operation.IsDone()) << "frame " << frame;
    }
    Frame(0.5, false);
    ASSERT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(m_log.Containing("Request timeout").empty());
    // A load that has ended must not stay registered for further updates.
    EXPECT_EQ(Content().UpdateReceivers(), 0u);
    operation.Release();
}

// Guards against a few very long frames ending a download by themselves. After six frames of 10 s
// the stall has lasted 60 s against a limit of 30, yet the load goes on until the seventh.
TEST_F(AssetBundleProviderTest, LongFramesStillWaitForSixStalledFrames)
{
    m_web->Content().Script(kBundle, {ContentFault::Stall});
    UseStoreBundle(kBundle, [](auto& options) { options.Timeout = 30; });
    auto operation = Content().LoadBundleAsync(kBundle);
    for (int frame = 1; frame <= 6; ++frame)
        Frame(10.0, false); // the time-out passed at frame 3
    EXPECT_FALSE(operation.IsDone());
    Frame(10.0, false);
    EXPECT_TRUE(operation.IsDone());
    operation.Release();
}

// A server that sends a bundle a piece at a time, each piece when the test allows it.
class DripServer
{
public:
    // The handler runs on the server's threads while the test thread calls Allow and Stop, so the
    // piece count and the stop flag are touched under the mutex.
    DripServer(const Engine::Loopback::LoopbackCertificate& certificate, std::string body)
        : m_body(std::move(body)),
          m_server(certificate.CertFile(), certificate.KeyFile(),
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       response.set_content_provider(
                           m_body.size(), "application/octet-stream",
                           [this](std::size_t offset, std::size_t, httplib::DataSink& sink)
                           {
                               std::unique_lock lock(m_mutex);
                               // Holds the response open with no data, which the client sees as a
                               // stall, until a piece is allowed or the server stops.
                               m_allowed.wait(lock, [this] { return m_pieces > 0 || m_stopping; });
                               // Answering false cuts the response off. Stopping is checked before
                               // pieces are, so pieces still allowed are not sent.
                               if (m_stopping)
                                   return false;
                               --m_pieces;
                               // At most 100 bytes, and the rest at the end: a body of 250 bytes
                               // goes out as 100, 100 and 50.
                               const std::size_t piece = std::min<std::size_t>(100, m_body.size() - offset);
                               sink.write(m_body.data() + offset, piece);
                               return true;
                           });
                   })
    {
    }
    // Wakes a handler that is still waiting before the members go; otherwise the server could wait
    // for it without end.
    ~DripServer() { Stop(); }
    void Allow(int pieces)
    {
        std::lock_guard lock(m_mutex);
        // Adds to what is still unused, so pieces may be allowed before the handler asks for them.
        m_pieces += pieces;
        m_allowed.notify_all();
    }
    void Stop()
    {
        std::lock_guard lock(m_mutex);
        // Never set back, so calling Stop again from the destructor after a test has done so
        // changes nothing.
        m_stopping = true;
        m_allowed.notify_all();
    }
    [[nodiscard]] std::string Url() const { return "https://" + m_server.HostAndPort() + "/drip.bundle"; }

private:
    std::string m_body;
    std::mutex m_mutex;
    std::condition_variable m_allowed;
    int m_pieces = 0;
    bool m_stopping = false;
    // Declared last, so it starts after the state its handler uses and is destroyed before that
    // state.
    Engine::Loopback::LoopbackServer m_server;
};

TEST_F(AssetBundleProviderTest, ProgressInAnyFrameResetsBothStallCounts)
{
    Engine::Loopback::LoopbackCertificate certificate("bundle_drip");
    // The drip server has a certificate of its own, so the content system needs a handler for it
    // before the load starts.
    Content().SetCertificateHandler(std::make_shared<Engine::CertificateHandler>(certificate.CertFile()));
    const std::string bytes = m_web->Content().Bytes(kBundle);
    DripServer drip(certificate, bytes);
    auto options = OptionsOf(kBundle);
    options.Timeout = 1;
    // The key, the options and the content are the store's; only the address leads to the drip
    // server.
    UseBundles({{kBundle, Location(drip.Url(), options)}});
    auto operation = Content().LoadBundleAsync(kBundle);
    // Five stalled frames take 2.5 s, past the time-out of 1 s but still within the six frames
    // allowed.
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.5, false);
    // A piece arrives: both counts start again.
    const auto before = m_tracker->GetStatus().DownloadedBytes;
    drip.Allow(1);
    // The piece crosses the loopback connection on the transfer's thread: waited for, within a bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without running frames, so the wait adds no stalled frames however slow the connection
    // is.
    while (m_tracker->GetStatus().DownloadedBytes == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_GT(m_tracker->GetStatus().DownloadedBytes, before);
    // This is the frame in which the load sees the new bytes and starts both counts again.
    Frame(0.5, false);
    // Six more stalled frames must pass unharmed. Had the earlier five still counted, the second
    // of these would have been the seventh and ended the load.
    for (int frame = 1; frame <= 6; ++frame)
    {
        Frame(0.5, false);
        EXPECT_FALSE(operation.IsDone()) << "stalled frame " << frame;
    }
    Frame(0.5, false);
    EXPECT_TRUE(operation.IsDone());
    // The handler is waiting for its next piece and is let go here.
    drip.Stop();
    operation.Release();
}

// No frames are run: the wait alone has to end the load, and the store never will.
TEST_F(AssetBundleProviderTest, WaitingForCompletionIsBoundedByTheTimeOutAndFailsTheLoad)
{
    m_web->Content().Script(kBundle, {ContentFault::Stall});
    UseStoreBundle(kBundle,
                   [](auto& options)
                   {
                       options.Timeout = 1;
                       // Retries are left over, so the count of 0 below shows that giving up the
                       // wait rules them out.
                       options.RetryCount = 3;
                   });
    // As the content system does for a load that must complete at once.
    Operation operation;
    const Engine::ProvideHandle handle(Content(), *Content().Locate(kBundle).front(), operation);
    auto resource = std::make_shared<AssetBundleResource>(*m_runtime);
    resource->Start(handle);
    // True says that the operation has ended, not that it succeeded; the status tells that.
    EXPECT_TRUE(handle.WaitForCompletion());
    ASSERT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_EQ(resource->Retries(), 0); // a wait that gave up is not tried again
    EXPECT_FALSE(m_log.Containing("Request timeout").empty());
    EXPECT_EQ(m_tracker->GetStatus(), DownloadStatus{});
}

TEST_F(AssetBundleProviderTest, WaitingForCompletionOfAFastDownloadGivesTheBundleAtOnce)
{
    UseStoreBundle(kBundle);
    Operation operation;
    const Engine::ProvideHandle handle(Content(), *Content().Locate(kBundle).front(), operation);
    auto resource = std::make_shared<AssetBundleResource>(*m_runtime);
    resource->Start(handle);
    // With no frame run, the transfer, the loading of the bundle and the completion of the
    // operation all happen inside this call.
    EXPECT_TRUE(handle.WaitForCompletion());
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded) << operation.Error();
    EXPECT_NE(resource->GetAssetBundle(), nullptr);
}

struct LoadPathCase
{
    const char* Name;
    std::string InternalId;
    // When false the location carries no request options, which makes its load type None.
    bool HasOptions;
    // Asks for local files to be read through a web request as well.
    bool WebForLocal;
    std::string Platform;
    AssetBundleResource::LoadType Type;
    std::string Path; // empty: the internal id unchanged
};

TEST_F(AssetBundleProviderTest, WorksOutTheLoadTypeAndPathOfALocation)
{
    using Type = AssetBundleResource::LoadType;
    Content().SetRuntimeProperty("Store", [] { return std::string("https://store.example/b"); });
    const std::string local = "bundles/heroes.bundle";
    // A file address needs the full path, so the relative one is resolved in the same working
    // directory the resource uses.
    const std::string full = std::filesystem::absolute(local).string();
    const std::vector<LoadPathCase> cases = {
        {"NoOptions", "https://store.example/b/heroes.bundle", false, false, "Android", Type::None, ""},
        {"Local", local, true, false, "Android", Type::Local, ""},
        {"Web", "https://store.example/b/heroes.bundle", true, false, "Android", Type::Web, ""},
        {"RuntimeProperty", "{Store}/heroes.bundle", true, false, "Android", Type::Web,
         "https://store.example/b/heroes.bundle"},
        {"LocalThroughTheWeb", local, true, true, "Android", Type::Web, "file://" + full},
        {"JarOnAndroid", "jar:file:///app.apk!/heroes.bundle", true, false, "Android", Type::Local, ""},
        {"JarOnAndroidThroughTheWeb", "jar:file:///app.apk!/heroes.bundle", true, true, "Android", Type::Web, ""},
        {"JarElsewhereIsAPath", "jar:heroes.bundle", true, false, "iOS", Type::Local, ""},
    };
    for (const auto& c : cases)
    {
        auto app = App(m_folder);
        app.ContentPlatform = c.Platform;
        // The platform comes with the application data, so each row builds its own runtime, and
        // the Store property has to be set on it again.
        Engine::Runtime runtime(m_clock, app, Engine::DeviceInfo{});
        runtime.Content().SetRuntimeProperty("Store", [] { return std::string("https://store.example/b"); });
        auto options = OptionsOf(kBundle);
        options.UseUnityWebRequestForLocalBundles = c.WebForLocal;
        auto location = Location(c.InternalId, options);
        if (!c.HasOptions)
            location.Data.reset();
        AssetBundleResource resource(runtime);
        std::string path;
        EXPECT_EQ(resource.GetLoadInfo(&location, path), c.Type) << c.Name;
        // For None the path has no meaning and is not compared.
        if (c.Type != Type::None)
        {
            EXPECT_EQ(path, c.Path.empty() ? c.InternalId : c.Path) << c.Name;
        }
    }
    AssetBundleResource resource(*m_runtime);
    std::string path;
    // A null location is answered like one without options.
    EXPECT_EQ(resource.GetLoadInfo(nullptr, path), AssetBundleResource::LoadType::None);
}

TEST_F(AssetBundleProviderTest, ALocalBundleIsReadFromTheApplicationsFilesAndAMissingOneFails)
{
    const std::filesystem::path file = m_folder / "app-bundles" / (std::string(kBundle) + ".bundle");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::FileStore::Write(file, m_web->Content().Bytes(kBundle)).Ok());
    auto options = OptionsOf(kBundle);
    // Both keys carry the same options, so the file's presence alone decides between success and
    // failure.
    UseBundles({{"present", Location(file.string(), options)},
                {"missing", Location((m_folder / "nothing.bundle").string(), options)}});
    auto present = Content().LoadBundleAsync("present");
    auto missing = Content().LoadBundleAsync("missing");
    ASSERT_TRUE(FramesUntil([&] { return present.IsDone() && missing.IsDone(); }));
    EXPECT_EQ(present.Status(), Engine::AsyncOperationStatus::Succeeded) << present.Error();
    EXPECT_EQ(missing.Error(),
              "Invalid path in AssetBundleProvider: '" + (m_folder / "nothing.bundle").string() + "'.");
    // The store does hold this bundle, yet a local path must neither ask it first nor fall back to
    // it when the file is missing.
    EXPECT_EQ(m_web->Content().Requests(kBundle), 0);
    present.Release();
    missing.Release();
}

TEST_F(AssetBundleProviderTest, ReleasingWithoutABundleOnlyWarns)
{
    UseStoreBundle(kBundle);
    AssetBundleProvider provider(*m_runtime);
    // Called directly with a null resource, as after a load that failed: one warning is logged and
    // nothing is released.
    provider.Release(Content().Locate(kBundle).front(), nullptr);
    EXPECT_EQ(m_log
                  .Containing("Releasing null asset bundle from location " + StoreUrl(kBundle) +
                              ".  This is an indication that the bundle failed to load.")
                  .size(),
              1u);
}

TEST_F(AssetBundleProviderTest, WebRequestsGoThroughTheQueueAtMostThreeAtATime)
{
    std::vector<std::pair<std::string, Engine::ResourceLocation>> entries;
    for (int i = 0; i < 6; ++i)
    {
        const std::string name = "fixture_bundle_0" + std::to_string(i);
        entries.emplace_back(name, Location(StoreUrl(name), OptionsOf(name)));
    }
    UseBundles(entries);
    std::vector<Operation> operations;
    for (const auto& [name, location] : entries)
        operations.push_back(Content().LoadBundleAsync(name));
    // Counted before a frame has run, so none can have finished: of six requests three run and
    // three wait.
    EXPECT_EQ(Content().WebRequests().Running(), 3u);
    EXPECT_EQ(Content().WebRequests().Waiting(), 3u);
    // The waiting three can start only as running ones end, so all six finishing shows that the
    // queue moves on.
    ASSERT_TRUE(FramesUntil(
        [&] { return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return op.IsDone(); }); }));
    for (const auto& operation : operations)
    {
        EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded);
        operation.Release();
    }
    // Each finished request gave its place back; one that did not would lower the limit for later
    // loads.
    EXPECT_EQ(Content().WebRequests().Running(), 0u);
}

} // namespace
} // namespace Ruvadi::Boot::Content
