/*
 * Checks how LetterSpacer shifts the vertices of laid-out text along x, first on handmade meshes
 * and then on live elements. The table cases call the static Apply with a text, six vertices per
 * character and an alignment; the scene tests add the component beside a graphic, step a frame and
 * compare the meshes it built. A letter moves by its index in its line times spacing x font size /
 * 100, and centred or right-aligned lines are then shifted back by half or all of the line's
 * growth.
 */
#include "login/gui/LetterSpacer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

using Ruvadi::Engine::TextAnchor;
using Ruvadi::Engine::UIVertex;

struct SpacingCase
{
    const char* Name;
    // Line feeds and spaces count as characters here, since each of them has a quad in the mesh
    // too.
    std::u32string Text;
    // The laid-out x of each character's quad (its six vertices share it here); fewer than the text's characters
    // make a short mesh.
    std::vector<float> X;
    // In hundredths of the font size: -5 at 40 points draws letters together by 2 units each.
    float Spacing;
    // Only the horizontal part of the anchor affects the result; the table mixes upper, middle and
    // lower ones.
    TextAnchor Alignment;
    // False splits lines at line feeds in the text. True starts a new line where a quad's x falls
    // back, as at the fourth quad of 0, 20, 40, 0, 20.
    bool Multiline;
    // Four centred letters at 4 units grow by 3 x 4 = 12 in all, so the offsets 0, 4, 8, 12 become
    // -6, -2, 2, 6; aligned right they become -12, -8, -4, 0.
    std::vector<float> Moved; // how far each character's vertices move along x
};

class LetterSpacing : public testing::TestWithParam<SpacingCase>
{
};

TEST_P(LetterSpacing, MovesEachLetterByItsPlaceInItsLine)
{
    const auto& c = GetParam();
    std::vector<UIVertex> vertices;
    // The six vertices differ in x by k and share a y of 7, so a shift that misses one vertex or
    // touches y is caught.
    for (std::size_t i = 0; i < c.X.size(); ++i)
        for (int k = 0; k < 6; ++k)
            vertices.push_back(UIVertex{{c.X[i] + static_cast<float>(k), 7.0f, 0.0f}, {}, {}});
    const auto before = vertices;
    // Spaces at the start of a line stay put and do not count, so in the line "  cd" the c moves
    // by 0 and the d by 4. A text that begins with a line feed is treated as one single line,
    // later line feeds included.
    LetterSpacer::Apply(c.Text, vertices, c.Spacing, 40.0f, c.Alignment, c.Multiline);
    ASSERT_EQ(vertices.size(), before.size());
    std::vector<float> moved;
    // Runs over the quads and not the characters, which lets a mesh shorter than its text be
    // checked as far as it reaches.
    for (std::size_t i = 0; i < c.X.size(); ++i)
    {
        moved.push_back(vertices[6 * i].Position.x - before[6 * i].Position.x);
        for (int k = 0; k < 6; ++k)
        {
            const std::size_t v = 6 * i + static_cast<std::size_t>(k);
            EXPECT_FLOAT_EQ(vertices[v].Position.x - before[v].Position.x, moved.back()) << i << " vertex " << k;
            EXPECT_EQ(vertices[v].Position.y, before[v].Position.y);
        }
    }
    EXPECT_EQ(moved, c.Moved);
}

// Spacing 10 at 40 points is 4 units a letter.
INSTANTIATE_TEST_SUITE_P(
    Lines, LetterSpacing,
    testing::Values(
        SpacingCase{
            "SpacingZeroMovesNothing", U"abcd", {0, 20, 40, 60}, 0.0f, TextAnchor::UpperLeft, false, {0, 0, 0, 0}},
        SpacingCase{
            "LeftLinesGrowToTheRight", U"abcd", {0, 20, 40, 60}, 10.0f, TextAnchor::MiddleLeft, false, {0, 4, 8, 12}},
        SpacingCase{"CentredLinesSpreadToBothSides",
                    U"abcd",
                    {0, 20, 40, 60},
                    10.0f,
                    TextAnchor::LowerCenter,
                    false,
                    {-6, -2, 2, 6}},
        SpacingCase{"RightLinesGrowToTheLeft",
                    U"abcd",
                    {0, 20, 40, 60},
                    10.0f,
                    TextAnchor::UpperRight,
                    false,
                    {-12, -8, -4, 0}},
        SpacingCase{"NegativeSpacingDrawsLettersTogether",
                    U"abc",
                    {0, 20, 40},
                    -5.0f,
                    TextAnchor::UpperLeft,
                    false,
                    {0, -2, -4}},
        SpacingCase{"EachLineFromItsFirstLetter",
                    U"ab\ncd",
                    {0, 20, 40, 0, 20},
                    10.0f,
                    TextAnchor::UpperLeft,
                    false,
                    {0, 4, 0, 0, 4}},
        SpacingCase{"WhiteSpaceAtALineStartStays",
                    U"ab\n  cd",
                    {0, 20, 40, 0, 20, 40, 60},
                    10.0f,
                    TextAnchor::UpperLeft,
                    false,
                    {0, 4, 0, 0, 0, 0, 4}},
        SpacingCase{"ALeadingLineFeedMakesOneLine",
                    U"\nab\ncd",
                    {0, 0, 20, 40, 0, 20},
                    10.0f,
                    TextAnchor::UpperLeft,
                    false,
                    {0, 4, 8, 12, 16, 20}},
        SpacingCase{"MultilineFindsLinesWhereTheMeshGoesBack",
                    U"ab cd",
                    {0, 20, 40, 0, 20},
                    10.0f,
                    TextAnchor::UpperLeft,
                    true,
                    {0, 4, 8, 0, 4}},
        SpacingCase{"MultilineCentresEachLine",
                    U"abcde",
                    {0, 20, 40, 0, 20},
                    10.0f,
                    TextAnchor::MiddleCenter,
                    true,
                    {-4, 0, 4, -2, 2}},
        SpacingCase{
            "AShortMeshIsSpacedAsFarAsItReaches", U"abcd", {0, 20}, 10.0f, TextAnchor::UpperLeft, false, {0, 4}},
        SpacingCase{"AnEmptyTextLeavesTheMesh", U"", {0, 20}, 10.0f, TextAnchor::UpperLeft, false, {0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

class LetterSpacerOnText : public Testing::ScreenTestScene
{
protected:
    Ruvadi::Engine::Text& MakeText(const std::string& name, Ruvadi::Engine::GameObject& canvas)
    {
        auto& rect = MakeRect(name, &canvas);
        (void)rect.SetSizeDelta({400.0f, 60.0f});
        auto& text = rect.Owner().AddComponent<Ruvadi::Engine::Text>();
        (void)text.SetFontSize(40.0f);
        // Three letters make 18 vertices. The font size matches the table's 40, so a spacing of 10
        // is again 4 units a letter.
        text.SetText("Abc");
        return text;
    }
};

TEST_F(LetterSpacerOnText, RewritesTheElementsMeshAndAsksForANewOneWhenTheSpacingChanges)
{
    auto& canvas = MakeCanvas();
    // An unspaced twin with the same text, size and font size, so any difference between the two
    // meshes comes from the spacer.
    auto& plain = MakeText("Plain", canvas.Owner());
    auto& spaced = MakeText("Spaced", canvas.Owner());
    auto& spacer = spaced.Owner().AddComponent<LetterSpacer>();
    spacer.SetSpacing(10.0f);
    Step();
    const auto& a = plain.Mesh().Vertices();
    ASSERT_EQ(a.size(), 18u);
    ASSERT_EQ(spaced.Mesh().Vertices().size(), a.size());
    // The integer division v / 6 turns a vertex index into its letter index, giving shifts of 0, 4
    // and 8.
    for (std::size_t v = 0; v < a.size(); ++v)
        EXPECT_FLOAT_EQ(spaced.Mesh().Vertices()[v].Position.x - a[v].Position.x, 4.0f * static_cast<float>(v / 6));
    const int builds = spaced.MeshBuilds();
    spacer.SetSpacing(10.0f);
    Step();
    EXPECT_EQ(spaced.MeshBuilds(), builds) << "the same spacing asks for nothing";
    // Going back to 0 must rebuild the mesh once and bring back the plain layout, so earlier
    // offsets may not linger in it.
    spacer.SetSpacing(0.0f);
    Step();
    EXPECT_EQ(spaced.MeshBuilds(), builds + 1);
    EXPECT_EQ(spaced.Mesh().Vertices(), plain.Mesh().Vertices());
}

TEST_F(LetterSpacerOnText, BesideAGraphicThatIsNoTextItWarnsAndChangesNothing)
{
    auto& canvas = MakeCanvas();
    auto& rect = MakeRect("Picture", &canvas.Owner());
    (void)rect.SetSizeDelta({40.0f, 40.0f});
    auto& image = rect.Owner().AddComponent<Ruvadi::Engine::Image>();
    // The image builds its mesh once before the spacer exists, and the copy taken next is the
    // reference.
    Step();
    const auto before = image.Mesh().Vertices();
    rect.Owner().AddComponent<LetterSpacer>().SetSpacing(10.0f);
    Step();
    EXPECT_EQ(image.Mesh().Vertices(), before);
    // At least one warning is required, not exactly one, so the test does not depend on how often
    // the mesh is built.
    EXPECT_GE(PlatformLines("LetterSpacing: Missing Text component"), 1);
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
