// Picture downloads through their handle against the fake web side's portrait route: the outcomes a requester
// sees, the settings' cap and time-out, the refusals that request nothing, and the handle that ends its download.

#include "ui/framework/controls/TextureDownload.h"

#include "core/tests/LogCapture.h"
#include "engine/Component.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/TextureRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/tests/FakeWebPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Engine::TextureRequestResult;
using Plugin::FakeGame::FakeWebAnswer;
using Plugin::FakeGame::FakeWebServer;

// What a completion saw.
struct Seen
{
    // A Seen that nobody fills in keeps InProgress, a result that none of these tests expects, so
    // a forgotten assignment shows up as a mismatch.
    TextureRequestResult Result = TextureRequestResult::InProgress;
    long ResponseCode = 0;
    std::string Error;
    // Zero stands for "no texture came"; the failure cases read the width for that.
    int Width = 0;
    int Height = 0;
};

class TextureDownloadTest : public testing::Test
{
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(m_pictures.Start()); }

    // Starts a download that notes its outcome in m_seen.
    std::unique_ptr<TextureDownload> Start(const std::string& url)
    {
        // The completion captures the fixture and runs later, while the test drives the runtime.
        // The caller has to keep the returned handle until then, because dropping it ends the
        // download.
        auto started = UIControlHelper::DownloadTexture(url,
                                                        [this](const Engine::TextureRequest& done)
                                                        {
                                                            Seen seen;
                                                            seen.Result = done.Result();
                                                            seen.ResponseCode = done.ResponseCode();
                                                            seen.Error = done.Error();
                                                            // A failed request has no texture to measure, so the
                                                            // sizes stay at zero.
                                                            if (done.Texture() != nullptr)
                                                            {
                                                                seen.Width = done.Texture()->Width();
                                                                seen.Height = done.Texture()->Height();
                                                            }
                                                            m_seen.push_back(seen);
                                                        });
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function must
        // return a handle. The message is read only when the start was refused.
        EXPECT_TRUE(started) << (started ? "" : started.Error().Message);
        // A refused start gives a null handle. No completion is noted then either, so a test that
        // asserts the size of m_seen stops before it uses the handle.
        return started ? std::move(*started) : nullptr;
    }

    // The order of these members matters: the runtime is built from the clock and the fake web
    // side from the runtime, and destruction runs the other way round.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Testing::FakeWebPictures m_pictures{m_runtime};
    std::vector<Seen> m_seen;
    Core::Testing::LogCapture m_log;
};

TEST_F(TextureDownloadTest, APortraitArrivesAsATextureOfItsSize)
{
    const auto download = Start(m_pictures.PortraitUrl("ab/cd/ef/abcdef"));
    ASSERT_TRUE(m_pictures.RunDownloads());
    // Checked with ASSERT because the lines below index the first entry and dereference the
    // handle.
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].Result, TextureRequestResult::Success);
    EXPECT_EQ(m_seen[0].Width, FakeWebServer::kPortraitSize);
    EXPECT_EQ(m_seen[0].Height, FakeWebServer::kPortraitSize);
    EXPECT_TRUE(download->IsDone());
    // The whole list is compared, so a second request for the same picture would fail here. The id
    // "ab/cd/ef/abcdef" becomes the path with "/portraits/" before it and ".png" after it.
    EXPECT_EQ(m_pictures.Web().TakeRequestLines(),
              std::vector<std::string>{"fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"});
}

struct Failure
{
    const char* Name = "";
    // Without a value the test leaves the portrait route unscripted.
    std::optional<FakeWebAnswer> Script;
    // 8 * 1024 * 1024 is 8388608, the same number the rows write as 8u << 20u and the default-cap
    // row expects in its error text.
    std::size_t MaxBytes = 8u * 1024u * 1024u;
    long TimeoutSeconds = 30;
    TextureRequestResult Result = TextureRequestResult::InProgress;
    long ResponseCode = 0;
    // A piece of the expected error text, not the whole of it.
    const char* Error = "";
};

// Joins the fixture with a parameter, so each row runs as a test of its own with a new server,
// runtime and log.
class TextureDownloadFailure : public TextureDownloadTest, public testing::WithParamInterface<Failure>
{
};

TEST_P(TextureDownloadFailure, GivesItsOutcomeAndNoTexture)
{
    const Failure& c = GetParam();
    // The row's cap and time-out are handed over before the download starts, since the download is
    // meant to run under them.
    m_pictures.Trust(c.MaxBytes, c.TimeoutSeconds);
    if (c.Script)
        m_pictures.Web().Script(FakeWebServer::kPortraitPath, {*c.Script});
    const auto download = Start(m_pictures.PortraitUrl("ab/cd"));
    ASSERT_TRUE(m_pictures.RunDownloads());
    // A failure is reported through the same completion as a success, and exactly once.
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].Result, c.Result);
    // Tells failures with an HTTP answer from those without a usable one: an unreadable picture
    // keeps its 200, while a body over the cap or a time-out leaves 0.
    EXPECT_EQ(m_seen[0].ResponseCode, c.ResponseCode);
    EXPECT_NE(m_seen[0].Error.find(c.Error), std::string::npos) << m_seen[0].Error;
    EXPECT_EQ(m_seen[0].Width, 0);
}

// The values of a row follow the field order of Failure. The last argument turns the row's name
// into the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureDownloadFailure,
    testing::Values(
        Failure{"NotFound", FakeWebAnswer::WithHttpStatus(404), 8u << 20u, 30, TextureRequestResult::ProtocolError, 404,
                "HTTP/1.1 404"},
        Failure{"ServerError", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError), 8u << 20u, 30,
                TextureRequestResult::ProtocolError, 500, "HTTP/1.1 500"},
        Failure{"NotAnImage", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable), 8u << 20u, 30,
                TextureRequestResult::DataProcessingError, 200, "is not an image"},
        // One byte over the default cap, and a body over a cap set smaller.
        Failure{"OverTheDefaultCap", FakeWebAnswer::Oversized((8u << 20u) + 1u), 8u << 20u, 30,
                TextureRequestResult::ConnectionError, 0, "larger than 8388608 bytes"},
        Failure{"OverTheSetCap", FakeWebAnswer::Oversized(4096), 1024, 30, TextureRequestResult::ConnectionError, 0,
                "larger than 1024 bytes"},
        // A one-second time-out against an answer that would take ten minutes; the server's stop releases it.
        Failure{"SlowPastTheTimeOut", FakeWebAnswer::Slow(10 * 60 * 1000), 8u << 20u, 1,
                TextureRequestResult::ConnectionError, 0, ""}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.Name); });

TEST_F(TextureDownloadTest, ARefusedConnectionIsAConnectionError)
{
    // A port of the loopback that nothing listens on: the fake's own, once it has stopped.
    const std::string url = m_pictures.PortraitUrl("ab/cd");
    // The address has to be taken before this call, while the server still runs.
    m_pictures.Stop();
    const auto download = Start(url);
    ASSERT_TRUE(m_pictures.RunDownloads());
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].Result, TextureRequestResult::ConnectionError);
    EXPECT_FALSE(m_seen[0].Error.empty());
}

TEST_F(TextureDownloadTest, EveryAddressButHttpsIsRefusedWithoutARequest)
{
    // The http and ftp addresses point at the running fake, so a request sent by mistake would
    // appear in its request lines.
    const std::string host = m_pictures.Web().Host();
    for (const std::string& url :
         {std::string("http://") + host + "/portraits/x.png", std::string("file:///portrait.png"),
          std::string("ftp://") + host + "/portraits/x.png", std::string("https://"), std::string()})
    {
        SCOPED_TRACE(url);
        // Calls the helper directly, because Start expects the download to begin and would report
        // the refusal as a failure.
        auto started =
            UIControlHelper::DownloadTexture(url, [this](const Engine::TextureRequest&) { m_seen.emplace_back(); });
        ASSERT_FALSE(started);
        EXPECT_EQ(started.Error().Message, "only https addresses are fetched");
        EXPECT_EQ(m_pictures.Downloads(), 0u);
    }
    // A completion queued for a later frame would run here; without the tick, the empty m_seen
    // would say nothing about it.
    m_runtime.Tick();
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(m_pictures.Web().TakeRequestLines().empty());
}

TEST_F(TextureDownloadTest, DroppingTheHandleEndsTheTransferAndItsCompletion)
{
    // 10 * 60 * 1000 milliseconds are ten minutes, long enough to keep the request open while the
    // handle is dropped.
    m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(10 * 60 * 1000)});
    auto download = Start(m_pictures.PortraitUrl("ab/cd"));
    // Waits until the server holds the request, so the handle is dropped in mid-transfer and not
    // before the request went out.
    ASSERT_TRUE(m_pictures.RunUntil([this] { return m_pictures.Web().RequestsInFlight() == 1; }));
    download.reset();
    ASSERT_TRUE(m_pictures.RunDownloads());
    // Some more frames, so that a completion that was merely delayed would still be caught.
    for (int frame = 0; frame < 5; ++frame)
        m_runtime.Tick();
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(TextureDownloadTest, ACompletionMayDropItsOwnHandleOrThrow)
{
    // Declared before the completion that captures it by reference, and filled only after the
    // start has returned.
    std::unique_ptr<TextureDownload> download;
    auto started = UIControlHelper::DownloadTexture(m_pictures.PortraitUrl("ab/cd"),
                                                    [&](const Engine::TextureRequest& done)
                                                    {
                                                        // Destroys the handle while its own completion is
                                                        // running. The next lines still use the captures and
                                                        // the request, so both must outlive the handle until
                                                        // the completion returns.
                                                        download.reset();
                                                        m_seen.push_back(Seen{.Result = done.Result()});
                                                        throw std::runtime_error("a feature's own fault");
                                                    });
    ASSERT_TRUE(started);
    // Has to happen before the downloads run; otherwise the completion would reset an empty
    // pointer and the case would not be tested.
    download = std::move(*started);
    ASSERT_TRUE(m_pictures.RunDownloads());
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].Result, TextureRequestResult::Success);
    EXPECT_EQ(download, nullptr);
    // The exception does not leave RunDownloads; it ends as a single log line.
    EXPECT_EQ(m_log.Containing("a feature's own fault").size(), 1u);
}

// A component that a weakly held completion reports to.
class Receiver final : public Engine::Component
{
public:
    int Calls = 0;
};

TEST_F(TextureDownloadTest, AWeaklyHeldTargetGoneBeforeTheAnswerIsNotCalled)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy);
        auto& receiver = m_runtime.CreateObject("receiver").AddComponent<Receiver>();
        // After Destroy the plain reference must not be used, so the checks go through this weak
        // one.
        auto weak = Engine::MakeWeakRef(&receiver);
        // The target is passed beside the completion and comes back as its argument, so the lambda
        // captures nothing that could dangle. The handle stays inside started until the end of the
        // pass.
        auto started = UIControlHelper::DownloadTexture<Receiver>(m_pictures.PortraitUrl("ab/cd"), receiver,
                                                                  [](Receiver& target, const Engine::TextureRequest&)
                                                                  { ++target.Calls; });
        ASSERT_TRUE(started);
        if (destroy)
            m_runtime.Destroy(receiver.Owner());
        ASSERT_TRUE(m_pictures.RunDownloads());
        if (auto* live = weak.Get())
        {
            EXPECT_EQ(live->Calls, 1);
        }
        // Also guards the check above: a receiver lost in the pass without Destroy would skip the
        // count, but fails here.
        EXPECT_EQ(weak.IsAlive(), !destroy);
    }
    // Both requests reached the server: only the completion was held back.
    EXPECT_EQ(m_pictures.Web().TakeRequestLines().size(), 2u);
}

} // namespace
} // namespace Ruvadi::UI::Framework
