/*
 * Sends requests with WebUtil::SendRequest to loopback servers and checks the result reported for
 * an answer, a failed connection, a passed limit and an unloaded scene. The fixture installs its
 * own Runtime, on a clock moved by hand, as the singleton, and the tests tick it frame by frame.
 * Watch gathers each result in an optional that stays empty while the request is pending. The
 * stalling tests hold the server's handler on a promise until their checks are done.
 */
#include "login/auth/WebUtil.h"

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using Result = WebUtil::SendRequestResult;
using Ruvadi::Engine::Runtime;
using Ruvadi::Engine::WebRequest;

class WebUtilTest : public testing::Test
{
protected:
    // The wait for a request lives in the active scene, so one must be loaded before anything is
    // sent.
    void SetUp() override { m_runtime.SetActiveScene(m_runtime.LoadScene("Login")); }

    // The clock moves first, so that the tick already sees the new time.
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    // Sends and follows the request until its transfer has ended and one more frame has run.
    std::optional<Result> SendAndFinish(const std::shared_ptr<WebRequest>& request, std::int64_t limitMillis)
    {
        auto result = Watch(WebUtil::SendRequest(request, limitMillis));
        // Blocks until the transfer has ended without ticking the runtime, so the one frame after
        // it is enough to deliver the result.
        request->Wait();
        Frame();
        return *result;
    }

    static std::shared_ptr<std::optional<Result>> Watch(Promises::Future<Result> future)
    {
        auto result = std::make_shared<std::optional<Result>>();
        // The callback holds its own share of the result, so it can still write to it after Watch
        // has returned.
        future.OnSucceeded([result](Result r) { *result = r; }).Dispose();
        return result;
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Declared last, so the singleton is restored before the runtime it points to is destroyed.
    Ruvadi::Core::Singleton<Runtime>::Restore m_runtimeSwap = Ruvadi::Core::Singleton<Runtime>::Temp(m_runtime);
};

struct StatusCase
{
    const char* Name;
    int Status;
    Result Expected;
};

class WebUtilStatus : public WebUtilTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(WebUtilStatus, ReportsHowTheRequestEnded)
{
    const int status = GetParam().Status;
    Ruvadi::Engine::Loopback::LoopbackServer server(
        [status](const httplib::Request&, httplib::Response& response)
        {
            response.status = status;
            response.set_content("answer", "text/plain");
        });
    std::shared_ptr<WebRequest> request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/x");
    EXPECT_EQ(SendAndFinish(request, 90000), GetParam().Expected);
    // An error status still leaves its response on the request, which tells it apart from a failed
    // connection with the same Result.
    ASSERT_NE(request->Response(), nullptr);
    EXPECT_EQ(request->Response()->StatusCode, status);
}

INSTANTIATE_TEST_SUITE_P(Rows, WebUtilStatus,
                         testing::Values(StatusCase{"Ok", 200, Result::Success},
                                         StatusCase{"NoContent", 204, Result::Success},
                                         StatusCase{"NotFound", 404, Result::NetworkError},
                                         StatusCase{"ServerError", 500, Result::NetworkError}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WebUtilTest, AConnectionErrorIsANetworkError)
{
    std::string address;
    {
        // The server lives just for this block, so its address is a real one on which nothing
        // listens any more.
        Ruvadi::Engine::Loopback::LoopbackServer closed;
        address = closed.HostAndPort();
    }
    std::shared_ptr<WebRequest> request = WebRequest::Create("GET", "http://" + address + "/x");
    EXPECT_EQ(SendAndFinish(request, 90000), Result::NetworkError);
}

TEST_F(WebUtilTest, ARequestPastItsLimitTimesOutAndIsAborted)
{
    // Both promises are declared before the server, so they outlive the handler that refers to
    // them.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> arrived;
    Ruvadi::Engine::Loopback::LoopbackServer server(
        [&](const httplib::Request&, httplib::Response& response)
        {
            arrived.set_value();
            released.wait();
            response.set_content("late", "text/plain");
        });
    std::shared_ptr<WebRequest> request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/stall");
    auto result = Watch(WebUtil::SendRequest(request, 0));
    // Makes sure that the request has reached the handler, so that what times out is a running
    // transfer.
    arrived.get_future().wait();
    EXPECT_FALSE(*result); // a limit of 0 is only checked again on the next frame
    Frame();
    EXPECT_EQ(*result, Result::TimedOutError);

    // The aborted transfer ends; its answer never lands.
    request->Wait();
    // The Wait above returned while the handler was still held, so it was the abort that ended the
    // transfer, not the answer.
    release.set_value();
    Frame();
    EXPECT_EQ(request->Response(), nullptr);
    EXPECT_EQ(*result, Result::TimedOutError);
}

TEST_F(WebUtilTest, AWaitWhoseHostDiesWithItsSceneEndsAsTimedOut)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Ruvadi::Engine::Loopback::LoopbackServer server(
        [&](const httplib::Request&, httplib::Response& response)
        {
            released.wait();
            response.set_content("late", "text/plain");
        });
    std::shared_ptr<WebRequest> request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/stall");
    auto result = Watch(WebUtil::SendRequest(request, 90000));
    Frame();
    EXPECT_FALSE(*result);
    // No frame runs between the unload and the check, so the unload itself must end the wait. Just
    // 0.1 s of the 90 s limit has passed, which rules out a real timeout.
    ASSERT_TRUE(m_runtime.UnloadScene("Login"));
    EXPECT_EQ(*result, Result::TimedOutError);
    request->Wait();
    release.set_value();
}

} // namespace
} // namespace Corvane::Platform::Auth
