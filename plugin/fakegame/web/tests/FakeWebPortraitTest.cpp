#include "engine/Color32.h"
#include "engine/Texture2D.h"
#include "engine/WebRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

class FakeWebPortraitTest : public Testing::FakeWebFixture
{
protected:
    FakeWebPortraitTest() : FakeWebFixture("portrait-key") {}
};

TEST_F(FakeWebPortraitTest, AnswersAPlayersPortraitPathWithTheSamePicture)
{
    // The form the client builds: bucket, the id cut into pairs, the suffix twice.
    for (const std::string path : {"/portraits/fa/ke/-p/layer-1.png.png", "/portraits/ab/cd/ef/gh.png"})
    {
        SCOPED_TRACE(path);
        const Engine::WebResponse answer = Send("GET", path, "", "");
        ASSERT_EQ(answer.StatusCode, 200);
        Engine::Texture2D picture;
        const std::vector<std::uint8_t> bytes(answer.Body.begin(), answer.Body.end());
        ASSERT_TRUE(picture.LoadImage(std::span<const std::uint8_t>(bytes)));
        EXPECT_EQ(picture.Width(), FakeWebServer::kPortraitSize);
        EXPECT_EQ(picture.Height(), FakeWebServer::kPortraitSize);
        const auto colour = FakeWebServer::kPortraitColour;
        for (const Engine::Color32 pixel : picture.Pixels())
        {
            ASSERT_EQ(pixel.r, colour.R);
            ASSERT_EQ(pixel.g, colour.G);
            ASSERT_EQ(pixel.b, colour.B);
            ASSERT_EQ(pixel.a, 255);
        }
        EXPECT_EQ(m_web->TakeRequestLines(),
                  std::vector<std::string>{std::string("fake web: GET ") + path + " -> 200"});
    }
}

struct PortraitRefusal
{
    const char* Name = "";
    const char* Method = "GET";
    const char* Path = "";
    long Status = 0;
};

class FakeWebPortraitRefusal : public FakeWebPortraitTest, public testing::WithParamInterface<PortraitRefusal>
{
};

TEST_P(FakeWebPortraitRefusal, GivesNoPicture)
{
    const Engine::WebResponse answer = Send(GetParam().Method, GetParam().Path, "", "");
    EXPECT_EQ(answer.StatusCode, GetParam().Status);
    Engine::Texture2D picture;
    const std::vector<std::uint8_t> bytes(answer.Body.begin(), answer.Body.end());
    EXPECT_FALSE(picture.LoadImage(std::span<const std::uint8_t>(bytes)));
    EXPECT_EQ(m_web->TakeRequestLines(),
              std::vector<std::string>{std::string("fake web: ") + GetParam().Method + " " + GetParam().Path + " -> " +
                                       std::to_string(GetParam().Status)});
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeWebPortraitRefusal,
                         testing::Values(PortraitRefusal{"NoPlayerPath", "GET", "/portraits/.png", 404},
                                         PortraitRefusal{"EmptySegment", "GET", "/portraits/fa//ke.png", 404},
                                         PortraitRefusal{"AnotherSuffix", "GET", "/portraits/fa/ke.jpg", 404},
                                         PortraitRefusal{"AnotherBucket", "GET", "/avatars/fa/ke.png", 404},
                                         PortraitRefusal{"Post", "POST", "/portraits/fa/ke.png", 405}),
                         [](const testing::TestParamInfo<PortraitRefusal>& info)
                         { return std::string(info.param.Name); });

// The portrait route's scripted faults, each for one request; the next request gets the picture again.
struct PortraitScript
{
    const char* Name = "";
    FakeWebAnswer Answer;
    long Status = 0;
    std::size_t BodyBytes = 0; // 0: any size
    bool Picture = false;
};

class FakeWebPortraitScript : public FakeWebPortraitTest, public testing::WithParamInterface<PortraitScript>
{
};

TEST_P(FakeWebPortraitScript, AnswersOnceAsScriptedThenWithThePicture)
{
    const std::string path = "/portraits/ab/cd/ef/abcdef.png";
    m_web->Script(FakeWebServer::kPortraitPath, {GetParam().Answer});
    const Engine::WebResponse scripted = Send("GET", path, "", "");
    EXPECT_EQ(scripted.StatusCode, GetParam().Status);
    if (GetParam().BodyBytes != 0)
    {
        EXPECT_EQ(scripted.Body.size(), GetParam().BodyBytes);
    }
    Engine::Texture2D picture;
    const std::vector<std::uint8_t> bytes(scripted.Body.begin(), scripted.Body.end());
    EXPECT_EQ(picture.LoadImage(std::span<const std::uint8_t>(bytes)), GetParam().Picture);

    const Engine::WebResponse next = Send("GET", path, "", "");
    EXPECT_EQ(next.StatusCode, 200);
    EXPECT_EQ(m_web->TakeRequestLines(), (std::vector<std::string>{std::string("fake web: GET ") + path + " -> " +
                                                                       std::to_string(GetParam().Status),
                                                                   std::string("fake web: GET ") + path + " -> 200"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FakeWebPortraitScript,
    testing::Values(
        PortraitScript{"NotFound", FakeWebAnswer::WithHttpStatus(404), 404, 0, false},
        PortraitScript{"ServerError", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError), 500, 0, false},
        PortraitScript{"NotAnImage", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable), 200, 0, false},
        PortraitScript{"Oversized", FakeWebAnswer::Oversized(9u * 1024u * 1024u), 200, 9u * 1024u * 1024u, false},
        PortraitScript{"Slow", FakeWebAnswer::Slow(30), 200, 0, true}),
    [](const testing::TestParamInfo<PortraitScript>& info) { return std::string(info.param.Name); });

TEST_F(FakeWebPortraitTest, ASlowAnswerEndsWhenTheServerStops)
{
    // A delay far past any test's patience: stopping the server releases it, as it does a stall.
    m_web->Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(10 * 60 * 1000)});
    auto request = Engine::WebRequest::Create("GET", std::string("https://") + m_web->Host() + "/portraits/ab/cd.png");
    request->SetCaCertificateFile(m_web->CaFile());
    request->Send(m_runtime, {});
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_web->RequestsInFlight() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(m_web->RequestsInFlight(), 1u);
    const auto before = std::chrono::steady_clock::now();
    m_web.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
    request->Wait();
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
