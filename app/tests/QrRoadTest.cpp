// QR codes and the back key on the app's road, without a login: the round trip of a text through a code seen by a
// camera, and the back key pressed in a chosen frame.

#include "roads/login/QrRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class QrRoadRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dataDir = Testing::FreshDataDir(std::string("ruvadi-qr-road-") +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(m_dataDir); }

    [[nodiscard]] AppOptions Options() const
    {
        AppOptions options;
        options.DataDir = m_dataDir.string();
        options.Login = "none";
        return options;
    }

    std::filesystem::path m_dataDir;
};

TEST_F(QrRoadRun, ReadsTheTextBackAndReportsTheBackKeyInItsFrame)
{
    auto options = Options();
    options.Qr = "ruvadi-qr-check";
    options.BackKeyFrame = 20;
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] QR round trip: \"ruvadi-qr-check\"").size(), 1u);
    EXPECT_TRUE(capture.Containing("QR round trip failed").empty());
    EXPECT_EQ(capture.Containing("EvtSystemBackPressed at frame").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] EvtSystemBackPressed at frame 20").size(), 1u);
}

TEST_F(QrRoadRun, WithoutTheOptionsNothingIsPrinted)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options()).Run(), 0);
    EXPECT_TRUE(capture.Containing("QR round trip").empty());
    EXPECT_TRUE(capture.Containing("EvtSystemBackPressed").empty());
}

TEST(QrRoadCameraView, TurnsAQuarterClockwiseAndInvertsTheColours)
{
    // 2 x 2, rows from the top: a b / c d becomes c a / d b, each inverted; alpha stays.
    const std::vector<Engine::Color32> picture{
        {0, 0, 0, 255}, {10, 20, 30, 255}, {200, 100, 50, 128}, {255, 255, 255, 0}};
    const std::vector<Engine::Color32> view{
        {55, 155, 205, 128}, {255, 255, 255, 255}, {0, 0, 0, 0}, {245, 235, 225, 255}};
    EXPECT_EQ(QrRoad::CameraView(picture, 2), view);
}

} // namespace
} // namespace Ruvadi::App
