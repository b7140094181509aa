// The developer test scenes on the app's road, without a login.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

class TestSceneRoad : public Testing::RoadTest
{
protected:
    TestSceneRoad() : RoadTest("ruvadi-test-scene-") {}
    [[nodiscard]] AppOptions Scene(const char* name) const
    {
        auto options = Options("none");
        options.TestScene = name;
        return options;
    }
};

TEST_F(TestSceneRoad, TheClothBenchPrintsItsGridThenTheGridOfTwelve)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("cloth")).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] TestCloth: 10 characters").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] TestCloth: character 9 at (2, 0, 1)").size(), 2u);
    EXPECT_EQ(capture.Containing("I [app] TestCloth: 12 characters").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] TestCloth: character 11 at (-1, 0, 2)").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] TestCloth: level of detail 1 on 12 of 12 cloth controls").size(), 1u);
}

TEST_F(TestSceneRoad, TheViewerPlacesTheKnightOrbitsZoomsAndSwapsEnvironments)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("viewer")).Run(), 0);
    EXPECT_EQ(
        capture.Containing("TestCharacterViewer: characters None, Sir Knight, Mage; scenes None, Forest, Cave").size(),
        1u);
    EXPECT_EQ(capture.Containing("TestCharacterViewer: character 0 Knight, name 'Sir Knight'").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCamNav: yaw 100, pitch 0, distance 4, orbit centre (0, 0.9, 0)").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCamNav: yaw 100, pitch -90, distance 4,").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCamNav: yaw 100, pitch -90, distance 2,").size(), 1u);
    EXPECT_EQ(capture.Containing("EnvironmentViewer: environment 1 Forest ground, scene light off").size(), 1u);
    EXPECT_EQ(capture.Containing("EnvironmentViewer: environment 2 Cave ground, scene light off").size(), 1u);
    EXPECT_EQ(capture.Containing("EnvironmentViewer: environment 0 none, scene light on").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCharacterViewer: character 1 Mage, name 'Mage'").size(), 1u);
}

TEST_F(TestSceneRoad, TheNavigationTestWalksToTheClickTurnsToTheHeadingAndRefusesAZeroVelocity)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("navigation")).Run(), 0);
    EXPECT_EQ(capture.Containing("TestCharNav: TargetMarker at (0, 0, 0), speed style fixed, velocity 1").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCharNav: tick 1, entity at (0, 0), moving to (1, 0) in 1 s").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCharNav: entity at (3, 0, 0), yaw 0").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCharNav: heading 180").size(), 1u);
    EXPECT_EQ(capture.Containing("TestCharNav: velocity 2, update rate 1").size(), 1u);
    EXPECT_EQ(capture.Containing("CameraCtrl: at (3, 3, -5)").size(), 1u);
}

TEST_F(TestSceneRoad, TheAvatarBenchKeepsOneShapePerCategoryAndTurnsTheModel)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("blendshapes")).Run(), 0);
    EXPECT_EQ(
        capture.Containing("Avatar_BlendshapeTester: active [Morph.Nose_Short 50], editing Morph.Nose_Short").size(),
        1u);
    EXPECT_EQ(capture.Containing("Avatar_BlendshapeTester: active [Mouth_Smile 100], editing none").size(), 2u);
    EXPECT_EQ(capture.Containing("ShapeButton: Nose_Long inactive, Nose_Short active").size(), 1u);
    EXPECT_EQ(capture.Containing("FaceCategory: Nose Panel hidden, Mouth Panel shown").size(), 1u);
    EXPECT_EQ(capture.Containing("CharacterTurntable: model yaw 270").size(), 1u);
    EXPECT_EQ(capture.Containing("origin pos: (540.0, 1170.0)").size(), 1u);
    EXPECT_EQ(capture.Containing("CameraTurntableControlls: camera reset to (0, 1, -3)").size(), 1u);
}

TEST_F(TestSceneRoad, WithoutTheOptionNoSceneIsBuilt)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("none")).Run(), 0);
    EXPECT_TRUE(capture.Containing("test scene").empty());
    EXPECT_TRUE(capture.Containing("TestCloth").empty());
}

} // namespace
} // namespace Ruvadi::App
