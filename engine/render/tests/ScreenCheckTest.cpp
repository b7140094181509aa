/*
 * Writes two small layouts into a scratch content folder, shows each of them at the phone sizes
 * and runs CheckScreen on what is drawn, expecting the laid-out screen to pass and the piled one
 * to fail. SetUp must have the folder filled before a test calls Show, which finds the layouts,
 * the theme and the screen canvas there.
 */
#include "engine/render/ScreenCheck.h"

#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"

#include <filesystem>

namespace Ruvadi::Engine
{
namespace
{

// Screens of a scratch folder beside a copy of the app's screen canvas and theme: one legible, one with its two
// texts piled at the same place, as a screen built without a layout shows them.
class ScreenCheckOfLayouts : public LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        const std::filesystem::path app = RUVADI_APP_CONTENT_DIR;
        // copy_file makes no folders, so ui has to exist before the canvas layout is copied into
        // it.
        std::filesystem::create_directories(Folder.Path() / "ui");
        for (const char* file : {"theme.json", "color_config.json", "ui/ScreenCanvas.layout.json"})
            std::filesystem::copy_file(app / file, Folder.Path() / file);
        // JSON cut off inside the text's value: each use closes it, so A reads "Sign in" and B
        // "Sign in again".
        const std::string label = R"({"type": "Text", "textStyle": "body", "color": "@text", "text": "Sign in)";
        Testing::WriteFile(Folder.Path() / "ui" / "Good.layout.json",
                           R"({"name": "Good", "components": [
                                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                 {"type": "Image", "color": "@background"},
                                 {"type": "VerticalLayoutGroup", "padding": "@margin", "spacing": "@gap",
                                  "childControlWidth": true, "childControlHeight": true, "childForceExpandHeight": false}],
                               "children": [{"name": "A", "components": [)" +
                               label + R"("}]}, {"name": "B", "components": [)" + label + R"( again"}]}]})");
        Testing::WriteFile(Folder.Path() / "ui" / "Piled.layout.json",
                           R"({"name": "Piled", "components": [{"type": "Image", "color": "@background"}],
                               "children": [{"name": "A", "components": [)" +
                               label + R"("}]}, {"name": "B", "components": [)" + label + R"( again"}]}]})");
        UseContentFolder(Folder.Path());
    }

    Testing::ScratchFolder Folder{"screen-check-"};
};

TEST_P(ScreenCheckOfLayouts, PassesALaidOutScreenAndNamesThePiledTextsOfOneThatIsNot)
{
    ASSERT_NE(Show("ui/Good.layout"), nullptr);
    const auto good = CheckScreen();
    EXPECT_TRUE(good.Report.Passed()) << good.Describe();
    // The layout's three drawing objects: the root with its Image, and the texts A and B.
    EXPECT_EQ(good.Dump.Entries.size(), 3u) << good.Describe();
    EXPECT_EQ(good.Picture.Width(), GetParam().Width);
    // Takes the first screen away, so that the second check sees the piled texts alone.
    Runtime->Destroy(*Canvas);

    ASSERT_NE(Show("ui/Piled.layout"), nullptr);
    const auto piled = CheckScreen();
    ASSERT_FALSE(piled.Report.Passed());
    // A and B lie on each other as one pair, which counts as one overlap; the total of 1 in the
    // description shows that no other rule was broken.
    EXPECT_EQ(piled.Report.Count(LegibilityRule::Overlap), 1u) << piled.Describe();
    EXPECT_NE(piled.Describe().find("ScreenCanvas/Piled/A"), std::string::npos) << piled.Describe();
    EXPECT_NE(piled.Describe().find("1 problems (overlaps 1"), std::string::npos) << piled.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenCheckOfLayouts, testing::ValuesIn(LayoutScreenTest::kPhoneScreens),
                         LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Engine
