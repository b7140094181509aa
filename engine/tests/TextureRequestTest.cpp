/*
 * Runs texture downloads against a loopback HTTP server and checks the result, status, error text
 * and texture that come out. The fixture's server picks its answer by path, and Download sends a
 * request, waits for the transfer and ticks the runtime so that the completion runs. Completed
 * collects the URL of each finished request, which lets the tests count callbacks.
 */
#include "engine/TextureRequest.h"

#include "engine/loopback/LoopbackServer.h"
#include "engine/tests/TestRuntime.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// Only the size matters to the tests, so the pixels stay as the constructor leaves them. The bytes
// go into a string because the server takes its body as one.
std::string Png(int width, int height)
{
    const auto bytes = Texture2D(width, height).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class TextureRequestTest : public TestRuntime
{
protected:
    // The base set-up comes first because it makes the runtime and clock that Download needs.
    void SetUp() override
    {
        TestRuntime::SetUp();
        Server = std::make_unique<Loopback::LoopbackServer>(
            [](const httplib::Request& request, httplib::Response& response)
            {
                if (request.path == "/avatar.png")
                    response.set_content(Png(3, 2), "image/png");
                else if (request.path == "/big.png")
                    response.set_content(Png(256, 256), "image/png");
                else if (request.path == "/page.html")
                    response.set_content("<html></html>", "text/html");
                else if (request.path == "/broken")
                    response.status = 500;
                else
                    response.status = 404;
            });
        ASSERT_TRUE(Server->IsValid());
    }
    // Downloads the path and runs the frame that completes it.
    std::unique_ptr<TextureRequest> Download(const std::string& url, std::size_t maxBytes = 0)
    {
        auto request = TextureRequest::Get(url);
        // Zero means the request keeps its own limit; a cap is set only when a case asks for one.
        if (maxBytes > 0)
            request->SetMaxResponseBytes(maxBytes);
        request->Send(*Runtime, [this](TextureRequest& done) { Completed.push_back(done.Url()); });
        // Waiting first makes the test independent of network timing: by the time the single frame
        // runs, the answer is there to be delivered.
        request->Wait();
        Frame();
        return request;
    }
    std::string Url(const std::string& path) const { return "http://" + Server->HostAndPort() + path; }

    std::unique_ptr<Loopback::LoopbackServer> Server;
    std::vector<std::string> Completed;
};

TEST_F(TextureRequestTest, DecodesTheBodyIntoATexture)
{
    const auto request = Download(Url("/avatar.png"));
    ASSERT_EQ(request->Result(), TextureRequestResult::Success) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    ASSERT_NE(request->Texture(), nullptr);
    EXPECT_EQ(request->Texture()->Width(), 3);
    EXPECT_EQ(request->Texture()->Height(), 2);
    EXPECT_EQ(Completed.size(), 1u);
}

// One failing download and what it must report. MaxBytes of 0 sets no cap, and Error is a piece of
// text the message must contain, not the whole message.
struct FailureCase
{
    const char* Name;
    const char* Path;
    std::size_t MaxBytes;
    TextureRequestResult Result;
    long Status;
    const char* Error;
};

class TextureRequestFailure : public TextureRequestTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(TextureRequestFailure, SaysWhatWentWrongAndHasNoTexture)
{
    const FailureCase& c = GetParam();
    const auto request = Download(Url(c.Path), c.MaxBytes);
    EXPECT_EQ(request->Result(), c.Result);
    EXPECT_EQ(request->ResponseCode(), c.Status);
    EXPECT_NE(request->Error().find(c.Error), std::string::npos) << request->Error();
    EXPECT_EQ(request->Texture(), nullptr);
    // A failure is reported through the callback too, exactly once.
    EXPECT_EQ(Completed.size(), 1u);
}

// The cases separate three stages. A 404 or 500 is a protocol error; a 200 with HTML arrives
// intact but fails in decoding, so it keeps its status. The 256 by 256 PNG exceeds the 64-byte cap
// and ends as a connection error with status 0, its message naming the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureRequestFailure,
    testing::Values(FailureCase{"NotFound", "/missing.png", 0, TextureRequestResult::ProtocolError, 404, "404"},
                    FailureCase{"ServerError", "/broken", 0, TextureRequestResult::ProtocolError, 500, "500"},
                    FailureCase{"NotAnImage", "/page.html", 0, TextureRequestResult::DataProcessingError, 200,
                                "not an image"},
                    FailureCase{"OverTheCap", "/big.png", 64, TextureRequestResult::ConnectionError, 0, "64"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextureRequestTest, ARefusedConnectionIsAConnectionError)
{
    // The URL is built while the server still exists, since Url asks it for host and port.
    const std::string url = Url("/avatar.png");
    Server.reset(); // nothing listens there any more
    const auto request = Download(url);
    EXPECT_EQ(request->Result(), TextureRequestResult::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(TextureRequestTest, ARequesterDestroyedBeforeTheAnswerIsNeverCalledBack)
{
    auto request = TextureRequest::Get(Url("/avatar.png"));
    request->Send(*Runtime, [this](TextureRequest& done) { Completed.push_back(done.Url()); });
    // Destroyed without waiting, so the transfer may be at any stage. The two frames give a
    // completion that was already queued the chance to run, and none may.
    request.reset();
    Frame();
    Frame();
    EXPECT_TRUE(Completed.empty());
}

} // namespace
} // namespace Ruvadi::Engine
