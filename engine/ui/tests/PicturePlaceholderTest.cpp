#include "engine/ui/PicturePlaceholder.h"

#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/tests/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

struct InitialCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold no
    // spaces or punctuation, as GoogleTest requires.
    const char* Name;
    const char* Key;
    // '\0' stands for a key that yields no initial at all.
    char Expected;
};

class PlaceholderInitials : public testing::TestWithParam<InitialCase>
{
};

TEST_P(PlaceholderInitials, NameWhatThePictureShows)
{
    EXPECT_EQ(PicturePlaceholder::Initial(GetParam().Key), GetParam().Expected) << GetParam().Key;
}

INSTANTIATE_TEST_SUITE_P(Keys, PlaceholderInitials,
                         testing::Values(InitialCase{"Portrait", "UI_Portrait_Vexa", 'V'},
                                         InitialCase{"VaultItem", "UI_Icon_VaultItem_Gems", 'G'},
                                         InitialCase{"AbilityOfAHero", "UI_Icon_Torrin_Ability1", 'T'},
                                         InitialCase{"SkillIcon", "vs_ui_icon_CST_AGILITY", 'A'},
                                         InitialCase{"LowerCaseWord", "ui_icon_locked", 'L'},
                                         InitialCase{"FolderAndExtension", "icons/UI_Icon_medkit.png", 'M'},
                                         InitialCase{"Digit", "UI_Icon_7Seas", '7'},
                                         InitialCase{"OnlyNamingWords", "UI_Icon", 'I'},
                                         InitialCase{"EmptyWordsSkipped", "UI__-_Reward", 'R'},
                                         InitialCase{"NoLetters", "__--..", '\0'}, InitialCase{"Empty", "", '\0'}),
                         [](const auto& info) { return std::string(info.param.Name); });

class PicturePlaceholderTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the canvas made below comes from its helpers.
        UiTestScene::SetUp();
        // A loud stand-in: none of its pixels may reach the screen.
        auto texture = std::make_shared<Texture2D>(4, 4);
        StandIn = Sprite::FromTexture("stand_in", texture);
        // Both sprites share the texture, so this mark is what tells them apart when an image
        // decides whether to draw a placeholder.
        StandIn->MarkStandsInForMissing();
        Picture = Sprite::FromTexture("picture", texture);
        Root = MakeCanvas().GetRectTransform();
    }
    // Needs Root, so it can be used only after SetUp has made the canvas.
    Image& MakeImage(const std::string& name, Vector2 size)
    {
        RectTransform& rect = MakeRect(name, Root);
        (void)rect.SetSizeDelta(size);
        return rect.Owner().AddComponent<Image>();
    }
    // The mesh is filled during a frame, so a test that changes the image has to call this again
    // before it looks at the vertices.
    const VertexHelper& Built(Graphic& graphic)
    {
        Frame();
        return graphic.Mesh();
    }
    // Matches by substring, so a key that is contained in another key would count the other's
    // lines as well.
    [[nodiscard]] std::size_t WarningsNaming(const std::string& key) const
    {
        return static_cast<std::size_t>(std::count_if(Console.begin(), Console.end(),
                                                      [&](const std::string& line)
                                                      { return line.find(key) != std::string::npos; }));
    }

    // The fixture owns the sprites for the whole test, as images are given only a reference or a
    // raw pointer.
    std::shared_ptr<Sprite> StandIn;
    std::shared_ptr<Sprite> Picture;
    RectTransform* Root = nullptr;
};

TEST_F(PicturePlaceholderTest, AMissingPictureIsAFramedPanelWithItsInitialAndStillReportsTheStandIn)
{
    Image& image = MakeImage("Portrait", {100, 80});
    image.ShowMissing(*StandIn, "UI_Portrait_Vexa");
    EXPECT_EQ(image.GetSprite(), StandIn.get());
    EXPECT_TRUE(image.DrawsPlaceholder());
    EXPECT_EQ(image.MissingKey(), "UI_Portrait_Vexa");

    const VertexHelper& mesh = Built(image);
    // The panel over the whole rect, then the frame's four bars, then the letter's runs of cells.
    ASSERT_GT(mesh.CurrentVertCount(), 4 * 5);
    // In each quad vertex 0 is the lower left corner and vertex 2 the upper right, so these two
    // are enough to fix the panel's extent.
    EXPECT_EQ(mesh.GetVert(0).Position, Vector3(-50, -40, 0));
    EXPECT_EQ(mesh.GetVert(2).Position, Vector3(50, 40, 0));
    EXPECT_EQ(mesh.GetVert(0).Color, PicturePlaceholder::kFill);
    // A frame a twentieth of the shorter side (4 units) along the bottom.
    EXPECT_EQ(mesh.GetVert(4).Position, Vector3(-50, -40, 0));
    // The shorter side is 80, a twentieth of it is 4, and the bottom bar therefore ends at -40 + 4
    // = -36.
    EXPECT_EQ(mesh.GetVert(6).Position, Vector3(50, -36, 0));
    for (int i = 4; i < mesh.CurrentVertCount(); ++i)
        EXPECT_EQ(mesh.GetVert(i).Color, PicturePlaceholder::kInk) << i;
    // The letter (V: two cells in each of its top five rows, one in the sixth and seventh) sits in the middle, half
    // the shorter side high.
    const int letterQuads = (mesh.CurrentVertCount() - 4 * 5) / 4;
    // That is 13 quads, or 52 vertices after the 20 of the panel and the frame.
    EXPECT_EQ(letterQuads, 5 * 2 + 2 + 1);
    // The starting values lie far outside the rect, so the first letter vertex replaces both. Half
    // of 80 is 40, which centred on zero runs from -20 to 20.
    float top = -1000;
    float bottom = 1000;
    for (int i = 4 * 5; i < mesh.CurrentVertCount(); ++i)
    {
        top = std::max(top, mesh.GetVert(i).Position.y);
        bottom = std::min(bottom, mesh.GetVert(i).Position.y);
    }
    EXPECT_FLOAT_EQ(top, 20);
    EXPECT_FLOAT_EQ(bottom, -20);
}

TEST_F(PicturePlaceholderTest, TheLogNamesAMissingPictureOnceWhateverTheImagesShowingIt)
{
    MakeImage("First", {50, 50}).ShowMissing(*StandIn, "UI_Icon_Medkit");
    MakeImage("Second", {50, 50}).ShowMissing(*StandIn, "UI_Icon_Medkit");
    // A second key shows that the warning is held back for each key separately, not after the
    // first warning of all.
    MakeImage("Third", {50, 50}).ShowMissing(*StandIn, "UI_Icon_Crate");
    Frame();
    EXPECT_EQ(WarningsNaming("UI_Icon_Medkit"), 1U);
    EXPECT_EQ(WarningsNaming("UI_Icon_Crate"), 1U);
}

TEST_F(PicturePlaceholderTest, APictureShownLaterReplacesThePlaceholder)
{
    Image& image = MakeImage("Icon", {40, 40});
    image.ShowMissing(*StandIn, "UI_Icon_Medkit");
    (void)Built(image);
    // The placeholder has already been built once here, so the 4 vertices below prove that the old
    // 20 or more were thrown away and not added to.
    image.SetSprite(Picture.get());
    const VertexHelper& mesh = Built(image);
    EXPECT_FALSE(image.DrawsPlaceholder());
    EXPECT_TRUE(image.MissingKey().empty());
    EXPECT_EQ(mesh.CurrentVertCount(), 4);
    EXPECT_EQ(mesh.GetVert(2).Uv0, Vector2(1, 1));
}

TEST_F(PicturePlaceholderTest, TheStandInSetAsASpriteDrawsThePanelWithoutALetter)
{
    Image& image = MakeImage("Downloaded", {40, 40});
    // No key is given on this path, only the marked sprite, so there is no initial to draw: 20
    // vertices are the panel and its four bars.
    image.SetSprite(StandIn.get());
    const VertexHelper& mesh = Built(image);
    EXPECT_TRUE(image.DrawsPlaceholder());
    EXPECT_EQ(mesh.CurrentVertCount(), 4 * 5);
    EXPECT_EQ(WarningsNaming("placeholder"), 0U);
}

TEST_F(PicturePlaceholderTest, AFadingImageFadesItsPlaceholder)
{
    Image& image = MakeImage("Icon", {40, 40});
    ASSERT_TRUE(image.SetColor({1, 0, 1, 0.5f}));
    image.ShowMissing(*StandIn, "UI_Icon_Medkit");
    const VertexHelper& mesh = Built(image);
    // The tint's colour is not the picture's, so only its alpha reaches the panel.
    const Color32 panel = mesh.GetVert(0).Color;
    EXPECT_EQ(panel.r, PicturePlaceholder::kFill.r);
    EXPECT_EQ(panel.b, PicturePlaceholder::kFill.b);
    // Half of 255 is 127.5, and the tolerance of 1 accepts either way of rounding it.
    EXPECT_NEAR(panel.a, 128, 1);
}

TEST_F(PicturePlaceholderTest, AFilledMeterMissingItsPictureStaysABarCutToItsAmount)
{
    Image& image = MakeImage("Meter", {100, 20});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    ASSERT_TRUE(image.SetFillAmount(0.25f));
    image.ShowMissing(*StandIn, "ui_meter_fill");
    const VertexHelper& mesh = Built(image);
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    // A quarter of 100 is 25, so the bar runs from -50 to -25 at full height. The single quad also
    // shows that a filled image gets no frame or letter.
    EXPECT_EQ(mesh.GetVert(2).Position, Vector3(-25, 10, 0));
    EXPECT_EQ(mesh.GetVert(2).Uv0, Vector2(0.25f, 1));
}

TEST_F(PicturePlaceholderTest, AClonedImageKeepsThePlaceholderAndItsKey)
{
    Image& image = MakeImage("Icon", {40, 40});
    image.ShowMissing(*StandIn, "UI_Icon_Medkit");
    const auto copy = std::dynamic_pointer_cast<Image>(image.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->DrawsPlaceholder());
    EXPECT_EQ(copy->MissingKey(), "UI_Icon_Medkit");
}

TEST_F(PicturePlaceholderTest, ATooSmallOrBrokenRectDrawsNothingOfThePanel)
{
    VertexHelper mesh;
    PicturePlaceholder::Draw(mesh, {0, 0, 0, 10}, 'A', 1.0f);
    PicturePlaceholder::Draw(mesh, {0, 0, std::numeric_limits<float>::infinity(), 10}, 'A', 1.0f);
    PicturePlaceholder::Draw(mesh, {0, 0, std::numeric_limits<float>::quiet_NaN(), 10}, 'A', 1.0f);
    // All three calls append to the same mesh, so one zero covers the empty, the infinite and the
    // NaN width.
    EXPECT_EQ(mesh.CurrentVertCount(), 0);
    PicturePlaceholder::Draw(mesh, {0, 0, 10, 10}, '?', 1.0f);
    EXPECT_EQ(mesh.CurrentVertCount(), 4 * 5); // no block letter for '?': the framed panel alone
}

} // namespace
} // namespace Ruvadi::Engine
