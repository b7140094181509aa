// The special offers' picture download against the fake web side: a leading "http://" fetched as "https://", a
// scheme other than http refused, a 404, an oversized body and a stop before the answer.

#include "economy/storescreens/StoreImageDownload.h"

#include "core/Singleton.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/tests/TestRuntime.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/controls/UIWebSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace Corvane::Store
{
namespace
{

using Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Ruvadi::Plugin::FakeGame::FakeWebServer;

// Downloads store pictures from a fake web server run by the test itself and checks the texture
// handed back, the logged error lines and the requests the server saw. Set-up starts the server,
// makes the client trust its certificate file and puts a scheduler on a game object of the test
// runtime. A download is a routine on that scheduler, so it moves forward only while the test runs
// frames. Download() runs them until the callback answers, while the cancel test drives its frames
// itself because it expects no answer.
class StoreImageDownloadTest : public Ruvadi::Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        m_accounts = Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, *Clock, "key", {});
        auto started = FakeWebServer::Start(m_folder.string(), m_accounts);
        // A failed start ends SetUp here, before the result is dereferenced, and gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        m_trust = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIWebSettings>::Temp(
            std::make_shared<Ruvadi::UI::Framework::UIWebSettings>(m_web->CaFile()));
        m_object = &Runtime->CreateObject("category");
        m_scheduler = &m_object->AddComponent<Corvane::Helper::Scheduler::Scheduler>();
    }
    void TearDown() override
    {
        // The runtime goes first, while the server its downloads talk to is still up. After this
        // line m_object and m_scheduler point at nothing valid.
        Runtime.reset();
        m_web.reset();
        m_accounts.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        TestRuntime::TearDown();
    }

    // Runs one download to its end (or the limit); the outcome's texture, or null; nullopt when it never ended.
    std::optional<std::shared_ptr<Ruvadi::Engine::Texture2D>> Download(const std::string& url)
    {
        // The outer optional separates "no answer yet" from "answered with null", so a failed
        // download also ends the loop.
        std::optional<std::shared_ptr<Ruvadi::Engine::Texture2D>> outcome;
        m_scheduler->Run(m_object,
                         StoreImageDownload::Run(*Runtime, url,
                                                 [&](std::shared_ptr<Ruvadi::Engine::Texture2D> texture)
                                                 { outcome = std::move(texture); }),
                         Corvane::Helper::Scheduler::SchedulerFlags::NONE);
        // The limit is measured in real time because the answer comes from a real server, not from
        // the runtime's clock.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!outcome && std::chrono::steady_clock::now() < limit)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcome;
    }

    std::string Address(const std::string& scheme, const std::string& name) const
    {
        return scheme + "://" + m_web->Host() + "/store/" + name + ".png";
    }

    // The process id keeps test programs running side by side out of each other's folders.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_store_download_" + std::to_string(::getpid()));
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> m_accounts;
    std::unique_ptr<FakeWebServer> m_web;
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIWebSettings>::Restore m_trust;
    Ruvadi::Engine::GameObject* m_object = nullptr;
    Corvane::Helper::Scheduler::Scheduler* m_scheduler = nullptr;
};

TEST_F(StoreImageDownloadTest, AnHttpAddressIsFetchedOverHttps)
{
    const auto outcome = Download(Address("http", "sku_bundle"));
    ASSERT_TRUE(outcome.has_value());
    ASSERT_NE(*outcome, nullptr);
    EXPECT_EQ((*outcome)->Width(), FakeWebServer::kStorePictureSize);
    EXPECT_EQ((*outcome)->Height(), FakeWebServer::kStorePictureSize);
    // The whole list is compared, so a second request would fail the test as well.
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: GET /store/sku_bundle.png -> 200"});
}

TEST_F(StoreImageDownloadTest, FailuresEndWithNoPictureAndALine)
{
    // The two answers are used up in order: "a" gets the 404 and "b" the 2 MiB body, so the order
    // of the addresses below matters.
    m_web->Script(FakeWebServer::kStorePicturePath,
                  {FakeWebAnswer::WithHttpStatus(404), FakeWebAnswer::Oversized(2u * 1024u * 1024u)});
    for (const auto& url : {Address("https", "a"), Address("https", "b"), Address("ftp", "c")})
    {
        SCOPED_TRACE(url);
        const auto outcome = Download(url);
        // A failure must still call back, with null; a callback that never came would leave the
        // outcome empty.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, nullptr);
    }
    EXPECT_EQ(LinesContaining("Error in loading store image: "), 3);
    // The refused scheme never reached the server.
    EXPECT_EQ(m_web->TakeRequestLines().size(), 2u);
}

TEST_F(StoreImageDownloadTest, AStoppedDownloadReleasesItsRequestAndNeverAnswers)
{
    // The stalled answer keeps the request open, so Cancel() meets a download that is still
    // waiting.
    m_web->Script(FakeWebServer::kStorePicturePath, {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    bool answered = false;
    const auto promise =
        m_scheduler->Run(m_object,
                         StoreImageDownload::Run(*Runtime, Address("https", "a"),
                                                 [&](std::shared_ptr<Ruvadi::Engine::Texture2D>) { answered = true; }),
                         Corvane::Helper::Scheduler::SchedulerFlags::NONE);
    for (int i = 0; i < 10; ++i)
        Frame();
    promise->Cancel();
    // These frames give a late callback the chance to show itself before the flag is checked.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(promise->HasFinished());
}

} // namespace
} // namespace Corvane::Store
