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

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

class FakeWebStorePicturesTest : public Testing::FakeWebFixture
{
protected:
    FakeWebStorePicturesTest() : FakeWebFixture("store-pictures-key") {}

    static bool Decode(const Engine::WebResponse& answer, Engine::Texture2D& picture)
    {
        const std::vector<std::uint8_t> bytes(answer.Body.begin(), answer.Body.end());
        return picture.LoadImage(std::span<const std::uint8_t>(bytes));
    }
};

TEST_F(FakeWebStorePicturesTest, AnswersEachItemsPictureInItsOwnColours)
{
    Engine::Texture2D starter;
    Engine::Texture2D small;
    ASSERT_TRUE(Decode(Send("GET", "/store/sku_starter.png", "", ""), starter));
    ASSERT_TRUE(Decode(Send("GET", "/store/sku_small.png", "", ""), small));
    EXPECT_EQ(starter.Width(), FakeWebServer::kStorePictureSize);
    EXPECT_EQ(starter.Height(), FakeWebServer::kStorePictureSize);
    const auto colour = FakeWebServer::StorePictureColour("sku_starter");
    const Engine::Color32 corner = starter.GetPixel(0, 0);
    EXPECT_EQ(corner.r, colour.R);
    EXPECT_EQ(corner.g, colour.G);
    EXPECT_EQ(corner.b, colour.B);
    // The centre is lighter than the border, and another name gives another picture.
    EXPECT_GT(starter.GetPixel(32, 32).r, corner.r);
    EXPECT_NE(small.GetPixel(0, 0), corner);
    EXPECT_EQ(m_web->TakeRequestLines(), (std::vector<std::string>{"fake web: GET /store/sku_starter.png -> 200",
                                                                   "fake web: GET /store/sku_small.png -> 200"}));
}

TEST_F(FakeWebStorePicturesTest, AnswersTheNewsThumbnailsDrawnAsTheStoresPictures)
{
    Engine::Texture2D welcome;
    ASSERT_TRUE(Decode(Send("GET", "/news/welcome.png", "", ""), welcome));
    EXPECT_EQ(welcome.Width(), FakeWebServer::kStorePictureSize);
    const auto colour = FakeWebServer::StorePictureColour("welcome");
    EXPECT_EQ(welcome.GetPixel(0, 0),
              (Engine::Color32{static_cast<std::uint8_t>(colour.R), static_cast<std::uint8_t>(colour.G),
                               static_cast<std::uint8_t>(colour.B), 255}));
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: GET /news/welcome.png -> 200"});
}

TEST_F(FakeWebStorePicturesTest, RefusesNamesOutsideOneSegmentOfPlainCharacters)
{
    for (const std::string path :
         {"/store/.png", "/store/a/b.png", "/store/a%20b.png", "/store/a.jpg", "/news/.png", "/news/a/b.png"})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(Send("GET", path, "", "").StatusCode, 404);
    }
    EXPECT_EQ(Send("POST", "/store/sku_starter.png", "", "").StatusCode, 405);
}

// The scripted faults the store screens meet, each for one request; the next gets the picture again.
struct StoreScript
{
    const char* Name = "";
    FakeWebAnswer Answer;
    long Status = 0;
    bool Picture = false;
};

class FakeWebStorePictureScript : public FakeWebStorePicturesTest, public testing::WithParamInterface<StoreScript>
{
};

TEST_P(FakeWebStorePictureScript, AnswersOnceAsScriptedThenWithThePicture)
{
    m_web->Script(FakeWebServer::kStorePicturePath, {GetParam().Answer});
    Engine::Texture2D picture;
    const Engine::WebResponse scripted = Send("GET", "/store/sku_starter.png", "", "");
    EXPECT_EQ(scripted.StatusCode, GetParam().Status);
    EXPECT_EQ(Decode(scripted, picture), GetParam().Picture);
    EXPECT_TRUE(Decode(Send("GET", "/store/sku_starter.png", "", ""), picture));
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeWebStorePictureScript,
                         testing::Values(StoreScript{"NotFound", FakeWebAnswer::WithHttpStatus(404), 404, false},
                                         StoreScript{"Oversized", FakeWebAnswer::Oversized(2u * 1024u * 1024u), 200,
                                                     false},
                                         StoreScript{"Slow", FakeWebAnswer::Slow(50), 200, true}),
                         [](const testing::TestParamInfo<StoreScript>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
