#include "engine/Color32.h"
#include "engine/Texture2D.h"
#include "engine/WebRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::FakeGame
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

} // namespace
} // namespace Ruvadi::FakeGame
