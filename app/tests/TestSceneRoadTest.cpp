// The developer test scenes on the app's road, without a login.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace Ruvadi::App
{
namespace
{

// A line the run prints and how many times.
struct Printed
{
    // Part of a line is enough, which lets a case leave out the log prefix or a tail it does not
    // care about.
    const char* Line;
    std::size_t Times;
};

// The counts are exact, so a line printed once too often fails just like a missing one. The order
// of the list is not checked, only how often each text occurs.
void ExpectPrinted(const Core::Testing::LogCapture& capture, std::initializer_list<Printed> lines)
{
    for (const auto& printed : lines)
        EXPECT_EQ(capture.Containing(printed.Line).size(), printed.Times) << printed.Line;
}

// Every scene runs with the login "none", so a test here depends only on the scene it names and
// not on an account.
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

// Characters count from 0 on a grid five wide, with x from -2 to 2. Number 9 is column 4 of row 1,
// so (2, 0, 1); number 11 is column 1 of row 2, so (-1, 0, 2). The line of character 9 is expected
// twice because it stands at the same place in the grid of ten and in the grid of twelve.
TEST_F(TestSceneRoad, TheClothBenchPrintsItsGridThenTheGridOfTwelveScaledAndSoftened)
{
    // The capture is made before the run so that it is in place when the first line is logged.
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("cloth")).Run(), 0);
    ExpectPrinted(capture, {
                               {"I [app] TestCloth: 10 characters", 1},
                               {"I [app] TestCloth: character 9 at (2, 0, 1)", 2},
                               {"I [app] TestCloth: 12 characters", 1},
                               {"I [app] TestCloth: character 11 at (-1, 0, 2)", 1},
                               {"I [app] TestCloth: level of detail 1 on 12 of 12 cloth controls", 1},
                               {"I [app] TestCloth: scale 1.2 on 12 of 12 characters, anchors kept on 12, sash at half "
                                "strength on 12, layers 11 and 12 ignore each other",
                                1},
                           });
}

// The camera starts level at distance 4, orbits to pitch -90 and then zooms to 2. The comma that
// ends the shortened camera texts keeps "distance 2" from matching a longer number. The scene
// light is off while an environment is shown and back on once environment 0 takes it away.
TEST_F(TestSceneRoad, TheViewerPlacesTheKnightOrbitsZoomsAndSwapsEnvironments)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("viewer")).Run(), 0);
    ExpectPrinted(capture, {
                               {"TestCharacterViewer: characters None, Sir Knight, Mage; scenes None, Forest, Cave", 1},
                               {"TestCharacterViewer: character 0 Knight, name 'Sir Knight'", 1},
                               {"TestCamNav: yaw 100, pitch 0, distance 4, orbit centre (0, 0.9, 0)", 1},
                               {"TestCamNav: yaw 100, pitch -90, distance 4,", 1},
                               {"TestCamNav: yaw 100, pitch -90, distance 2,", 2},
                               {"EnvironmentViewer: environment 1 Forest ground, scene light off", 1},
                               {"EnvironmentViewer: environment 2 Cave ground, scene light off", 1},
                               {"EnvironmentViewer: environment 0 none, scene light on", 1},
                               {"TestCharacterViewer: character 1 Mage, name 'Mage'", 1},
                           });
}

// At velocity 1 the entity covers one unit per one-second tick: tick 1 starts at (0, 0), tick 3 at
// (2, 0), and the walk ends at (3, 0). The locomotion speed falls from 0.1 to 0 there. The refused
// velocity 0 is followed by an accepted 2.
TEST_F(TestSceneRoad, TheNavigationTestWalksToTheClickTurnsToTheHeadingAndRefusesAZeroVelocity)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("navigation")).Run(), 0);
    ExpectPrinted(capture, {
                               {"TestCharNav: TargetMarker at (0, 0, 0), speed style fixed, velocity 1", 1},
                               {"TestCharNav: tick 1, entity at (0, 0), moving to (1, 0) in 1 s", 1},
                               {"TestCharNav: tick 3, entity at (2, 0), moving to (3, 0) in 1 s", 1},
                               {"TestCharNav: entity at (3, 0, 0), yaw 0, locomotion speed (0, 0.1)", 1},
                               {"TestCharNav: entity at (3, 0, 0), yaw 0, locomotion speed (0, 0)", 2},
                               {"TestCharNav: heading 179.9", 1},
                               {"velocity 0 refused", 1},
                               {"TestCharNav: velocity 2, update rate 1", 1},
                               {"CameraCtrl: at (3, 3, -5)", 1},
                           });
}

// Choosing Nose_Short switches Nose_Long off, as both belong to the nose. The mouth shape is
// expected in two status lines, both with nothing being edited.
TEST_F(TestSceneRoad, TheAvatarBenchKeepsOneShapePerCategoryAndTurnsTheModel)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("blendshapes")).Run(), 0);
    ExpectPrinted(capture, {
                               {"Avatar_BlendshapeTester: active [Morph.Nose_Short 50], editing Morph.Nose_Short", 1},
                               {"Avatar_BlendshapeTester: active [Mouth_Smile 100], editing none", 2},
                               {"ShapeButton: Nose_Long inactive, Nose_Short active", 1},
                               {"FaceCategory: Nose Panel hidden, Mouth Panel shown", 1},
                               {"CharacterTurntable: model yaw 270", 1},
                               {"origin pos: (540.0, 1170.0)", 1},
                               {"CameraTurntableControlls: camera reset to (0, 1, -3)", 1},
                           });
}

// The effects bench places its drop-down's effects on a grid five wide, the fifth on the second row, and its reset
// takes every one away.
TEST_F(TestSceneRoad, TheEffectsBenchPlacesItsEffectsOnAGridAndResetsIt)
{
    // The effects count from 1, so the first stands in column 1 at x -1, the fifth opens the
    // second row at x -2, and the sixth follows at x -1. The sixth is Smoke, which shows that the
    // count runs on when the chosen effect changes.
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Scene("vfx")).Run(), 0);
    ExpectPrinted(capture, {
                               {"TestVfxSpawner: effects Sparks, Smoke", 1},
                               {"TestVfxSpawner: Sparks at (-1, 0, 0), 1 placed", 1},
                               {"TestVfxSpawner: Sparks at (-2, 0, 1), 5 placed", 1},
                               {"TestVfxSpawner: Smoke at (-1, 0, 1), 6 placed", 1},
                               {"TestVfxSpawner: reset, 0 placed, every effect gone", 1},
                           });
}

// The run still has to end with exit code 0, and neither the general scene text nor the cloth
// bench's own prefix may appear.
TEST_F(TestSceneRoad, WithoutTheOptionNoSceneIsBuilt)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("none")).Run(), 0);
    EXPECT_TRUE(capture.Containing("test scene").empty());
    EXPECT_TRUE(capture.Containing("TestCloth").empty());
}

} // namespace
} // namespace Ruvadi::App
