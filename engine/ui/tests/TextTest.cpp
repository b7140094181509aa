#include "engine/ui/Text.h"

#include "engine/ui/FontRegistry.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/Utf.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class TextTest : public UiTestScene
{
protected:
    Text& MakeText(const std::string& content, Vector2 size = {200, 100}, float fontSize = 20)
    {
        RectTransform& rect = MakeRect("label");
        (void)rect.SetSizeDelta(size);
        auto& text = rect.Owner().AddComponent<Text>();
        (void)text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    const Text& Built(Text& text)
    {
        Frame();
        return text;
    }
};

TEST_F(TextTest, EmitsSixVerticesPerCodePointWithZeroAreaSpacesAndTags)
{
    Text& text = MakeText("a b<b>c</b>\nd");
    const Text& built = Built(text);
    const std::size_t codePoints = 13;
    ASSERT_EQ(built.Mesh().CurrentVertCount(), static_cast<int>(6 * codePoints));
    ASSERT_EQ(built.Glyphs().size(), codePoints);
    // Box font at size 20: 10 units a code point, ascent 16, descent 4; the rect's upper left is (-100, 50).
    const TextGlyph& a = built.Glyphs()[0];
    EXPECT_EQ(a.Min, Vector2(-100, 30));
    EXPECT_EQ(a.Max, Vector2(-90, 50));
    const TextGlyph& space = built.Glyphs()[1];
    EXPECT_FALSE(space.Visible);
    EXPECT_EQ(space.Min, space.Max);
    EXPECT_EQ(space.Min, Vector2(-90, 34)); // the pen on the baseline
    const TextGlyph& tagStart = built.Glyphs()[3];
    EXPECT_TRUE(tagStart.IsTag);
    EXPECT_EQ(tagStart.Min, tagStart.Max);
    const TextGlyph& c = built.Glyphs()[6];
    EXPECT_EQ(c.CodePoint, U'c');
    EXPECT_TRUE(HasStyle(c.Style, FontStyles::Bold));
    EXPECT_EQ(c.Min.x, -70); // tags take no room
    const TextGlyph& d = built.Glyphs()[12];
    EXPECT_EQ(d.Line, 1);
    EXPECT_EQ(d.Min, Vector2(-100, 10));
    // The six vertices of a glyph: upper left, upper right, lower right, lower right, lower left, upper left.
    EXPECT_EQ(built.Mesh().GetVert(0).Position, Vector3(-100, 50, 0));
    EXPECT_EQ(built.Mesh().GetVert(2).Position, Vector3(-90, 30, 0));
    EXPECT_EQ(built.Mesh().GetVert(4).Position, Vector3(-100, 30, 0));
}

TEST_F(TextTest, InvalidUtf8CountsAsReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("a\xff\xc3"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD})); // an encoded surrogate
    EXPECT_EQ(DecodeUtf8("\xf0\x9f\x98\x80"), std::u32string{0x1F600});
    EXPECT_EQ(DecodeUtf8("\xf0\x9f\x98"
                         "a"),
              (std::u32string{0xFFFD, U'a'})); // cut short: one maximal subpart
    Text& text = MakeText("x\xff");
    EXPECT_EQ(Built(text).Mesh().CurrentVertCount(), 12);
}

TEST_F(TextTest, UnknownTagsAreShownAsText)
{
    Text& text = MakeText("<blink>x");
    const Text& built = Built(text);
    ASSERT_EQ(built.Glyphs().size(), 8u);
    EXPECT_TRUE(built.Glyphs()[0].Visible);
    EXPECT_FALSE(built.Glyphs()[0].IsTag);
    EXPECT_FLOAT_EQ(built.Glyphs()[7].Min.x, -100 + 7 * 10);
}

TEST_F(TextTest, ColourSizeLinksAndNamedStyles)
{
    Runtime->Extension<FontRegistry>().SetStyle("upgradePos", {"<color=#00FF00><b>", "</b></color>"});
    Text& text =
        MakeText("<color=#FF0000>r</color><size=40>L</size><link=\"shop\">s</link><style=\"upgradePos\">u</style>");
    const Text& built = Built(text);
    const auto& g = built.Glyphs();
    const auto at = [&](char32_t c) -> const TextGlyph&
    {
        for (const auto& glyph : g)
            if (glyph.CodePoint == c && !glyph.IsTag)
                return glyph;
        return g.front();
    };
    EXPECT_EQ(at(U'r').Color, (Color32{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(at(U'L').Size, 40);
    EXPECT_FLOAT_EQ(at(U'L').Max.x - at(U'L').Min.x, 20);
    ASSERT_EQ(built.Links().size(), 1u);
    EXPECT_EQ(built.Links()[0].Id, "shop");
    const TextGlyph& s = at(U's');
    EXPECT_EQ(built.FindLinkAt({(s.Min.x + s.Max.x) / 2, (s.Min.y + s.Max.y) / 2}), "shop");
    EXPECT_EQ(at(U'u').Color, (Color32{0, 255, 0, 255}));
    EXPECT_TRUE(HasStyle(at(U'u').Style, FontStyles::Bold));
}

TEST_F(TextTest, WrapsByWordsAlignsAndReportsPreferredSizes)
{
    // 10 units a code point at size 20: "aaa bbb" is 70 wide unwrapped; at 50 wide it takes two lines.
    Text& text = MakeText("aaa bbb", {50, 100});
    text.SetAlignment(TextAnchor::UpperRight);
    const Text& built = Built(text);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 70);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 40);
    EXPECT_EQ(built.Glyphs()[4].Line, 1);
    EXPECT_FLOAT_EQ(built.Glyphs()[0].Min.x, 25 - 30); // "aaa" right aligned in a 50 wide rect
    EXPECT_FLOAT_EQ(built.Glyphs()[4].Min.x, -5);
    text.SetWrapping(TextWrap::Overflow);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 20);
}

TEST_F(TextTest, TruncationHidesLinesThatDoNotFitAndEllipsisMarksTheCut)
{
    Text& text = MakeText("one\ntwo\nthree", {200, 45});
    text.SetOverflow(TextOverflow::Ellipsis);
    const Text& built = Built(text);
    EXPECT_TRUE(built.IsTruncated());
    EXPECT_TRUE(built.Glyphs()[4].Visible);  // "two" fits (40 of 45)
    EXPECT_FALSE(built.Glyphs()[8].Visible); // "three" does not
    EXPECT_EQ(built.Glyphs()[6].CodePoint, 0x2026u);
    EXPECT_EQ(built.Mesh().CurrentVertCount(), 6 * 13);
}

TEST_F(TextTest, ASizeOfZeroLaysOutNothingWithOneWarning)
{
    Text& text = MakeText("hello", {200, 100}, 0);
    Frame();
    text.SetText("again");
    Frame();
    EXPECT_EQ(text.Mesh().CurrentVertCount(), 0);
    EXPECT_EQ(LinesContaining("FontSize 0"), 1);
    EXPECT_FALSE(text.SetFontSize(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(TextTest, CaseFlagsChangeWhatIsShown)
{
    Text& text = MakeText("Ab<lowercase>CD</lowercase>");
    text.SetFontStyle(FontStyles::UpperCase);
    const Text& built = Built(text);
    EXPECT_EQ(built.Glyphs()[1].CodePoint, U'B');
}

TEST_F(TextTest, GlyphsKnowTheirBaselineOnEveryLine)
{
    Text& text = MakeText("a <size=40>b</size>\nc");
    const Text& built = Built(text);
    // The first line's baseline sits below its tallest glyph's ascent (32 at size 40); the second is one line of
    // that size lower. A glyph's box spans from its own descent below the baseline to its ascent above.
    const std::vector<TextGlyph>& g = built.Glyphs();
    const float first = 50 - 32;
    for (const std::size_t i : {0u, 1u, 11u})
        EXPECT_FLOAT_EQ(g[i].Baseline, first) << i;
    EXPECT_FLOAT_EQ(g[0].Max.y - g[0].Baseline, 16);
    EXPECT_FLOAT_EQ(g[0].Min.y - g[0].Baseline, -4);
    EXPECT_FLOAT_EQ(g[11].Max.y - g[11].Baseline, 32);
    const TextGlyph& c = g.back();
    EXPECT_EQ(c.Line, 1);
    EXPECT_FLOAT_EQ(c.Baseline, c.Min.y + 4);
    EXPECT_LT(c.Baseline, first);
}

TEST_F(TextTest, TheChangeNotificationComesWithEveryBuildAndItsEditsAreDrawnAndPassedToModifiers)
{
    Text& text = MakeText("ab");
    auto& shadow = text.Owner().AddComponent<UIShadow>();
    (void)shadow.SetEffectDistance({0, 0});
    int calls = 0;
    const std::uint64_t id = text.OnTextChanged().AddListener(
        [&calls, &text](const Text& changed, VertexHelper& mesh)
        {
            ++calls;
            EXPECT_EQ(&changed, &text);
            // The text's own quads only: the shadow has not copied them yet.
            ASSERT_EQ(mesh.CurrentVertCount(), static_cast<int>(6 * changed.Glyphs().size()));
            for (UIVertex& vertex : mesh.Vertices())
                vertex.Position.x += 1000;
        });
    (void)Built(text);
    EXPECT_EQ(calls, 1);
    // The shadow's copy (first) and the text's own vertices both carry the listener's change.
    ASSERT_EQ(text.Mesh().CurrentVertCount(), 24);
    EXPECT_FLOAT_EQ(text.Mesh().GetVert(0).Position.x, -100 + 1000);
    EXPECT_FLOAT_EQ(text.Mesh().GetVert(12).Position.x, -100 + 1000);

    Frame();
    EXPECT_EQ(calls, 1) << "no build, no notification";
    text.SetText("abc");
    Frame();
    EXPECT_EQ(calls, 2);

    text.OnTextChanged().RemoveListener(id);
    text.SetVerticesDirty();
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(text.Mesh().GetVert(18).Position.x, -100);
}

} // namespace
} // namespace Ruvadi::Engine
