#pragma once
// Bundles over HTTPS for content tests: a runtime whose data folder holds the bundle cache, the fake web side's
// content store on 127.0.0.1 (its certificate trusted through the content system's certificate handler), the
// bundle provider and the download tracker installed, and catalogs made in code. Frames wait for the transfers in
// flight before they run (unless told not to, for a stall), so each test plays the same frames. Test-only.

#include "boot/content/AssetBundleProvider.h"
#include "boot/content/DownloadTracker.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleRequestOptions.h"
#include "engine/CertificateHandler.h"
#include "engine/ManualClock.h"
#include "engine/ResourceLocator.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Boot::Content::Testing
{

class BundleFixture : public testing::Test
{
protected:
    BundleFixture()
        : m_folder(std::filesystem::path(testing::TempDir()) /
                   ("ruvadi-bundles-" + std::to_string(::getpid()) + "-" + std::to_string(++s_fixtures))),
          m_clock(std::make_shared<Engine::ManualClock>()),
          m_runtime(std::make_shared<Engine::Runtime>(m_clock, App(m_folder), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_tracker(std::make_shared<DownloadTracker>()),
          m_trackerSwap(Core::Singleton<IDownloadTracker>::Temp(m_tracker))
    {
    }

    void SetUp() override
    {
        m_accounts = Plugin::FakeGame::FakeAccountStore::Open({}, *m_clock);
        auto started = Plugin::FakeGame::FakeWebServer::Start((m_folder / "web").string(), m_accounts);
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        Content().SetCertificateHandler(std::make_shared<Engine::CertificateHandler>(m_web->CaFile()));
        Content().SetBundleProvider(std::make_shared<AssetBundleProvider>(*m_runtime));
        Content().SetMaxConcurrentWebRequests(3);
    }

    void TearDown() override
    {
        // Requests go before the server they talk to, and the server before its folder.
        m_runtime.reset();
        m_web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static Engine::AppInfo App(const std::filesystem::path& folder)
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        app.PersistentDataPath = folder.string();
        return app;
    }

    [[nodiscard]] std::string StoreUrl(const std::string& bundle) const
    {
        return "https://" + m_web->Host() + "/content/appV_0.12.0/" + bundle + ".bundle";
    }

    // The options of a store bundle as the fixture catalog gives them (versioned by a hash, with its CRC and size).
    [[nodiscard]] Engine::AssetBundleRequestOptions OptionsOf(const std::string& bundle) const
    {
        const std::string bytes = m_web->Content().Bytes(bundle);
        Engine::AssetBundleRequestOptions options;
        options.BundleName = bundle;
        options.Hash = "v1";
        options.Crc = Engine::AssetBundle::Crc32(bytes);
        options.BundleSize = static_cast<std::int64_t>(bytes.size());
        return options;
    }

    // One locator "remote" whose key is the bundle name, at the location given.
    void UseBundles(const std::vector<std::pair<std::string, Engine::ResourceLocation>>& entries)
    {
        auto locator = std::make_shared<Engine::ResourceLocator>("remote");
        for (const auto& [key, location] : entries)
            locator->Add(key, location);
        Content().UseLocators({locator});
    }
    [[nodiscard]] static Engine::ResourceLocation Location(std::string internalId,
                                                           const Engine::AssetBundleRequestOptions& options)
    {
        return Engine::ResourceLocation{std::move(internalId),
                                        {},
                                        options.BundleSize,
                                        std::make_shared<const Engine::AssetBundleRequestOptions>(options)};
    }

    // One frame of the given length; first the transfers in flight end (unless a stall is under test).
    void Frame(double seconds = 0.1, bool waitForTransfers = true)
    {
        if (waitForTransfers)
            (void)m_runtime->WaitForWebRequests(std::chrono::seconds(10));
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    // A frame in which a progress display reads the tracker once the transfers have ended, before the completions.
    void FrameReadingStatus()
    {
        (void)m_runtime->WaitForWebRequests(std::chrono::seconds(10));
        (void)m_tracker->GetStatus();
        m_clock->Advance(0.1);
        m_runtime->Tick();
    }
    template <typename Done> bool FramesUntil(Done done, int maxFrames = 100)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame();
        return done();
    }

    [[nodiscard]] Engine::AssetTable& Content() { return m_runtime->Content(); }

    static inline int s_fixtures = 0;
    Core::Testing::LogCapture m_log;
    std::filesystem::path m_folder;
    std::shared_ptr<Engine::ManualClock> m_clock;
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::shared_ptr<DownloadTracker> m_tracker;
    Core::Singleton<IDownloadTracker>::Restore m_trackerSwap;
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> m_accounts;
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> m_web;
};

} // namespace Ruvadi::Boot::Content::Testing
