/*
 * Draws black or coloured text on a white background and checks it from two sides: the laid-out
 * glyphs, widths and vertices, and the pixels of the picture. A test builds its text with
 * MakeText, changes it and calls Render, which brings the layout and mesh up to date, so glyphs
 * and widths are read after that call. Glyphs() keeps an entry for each code point, tags and
 * cut-off ones included, while a quad takes six vertices in the mesh. The mesh modifiers here rely
 * on that count to find which letter a vertex belongs to.
 */
#include "engine/FontAsset.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Letter spacing over a text's vertices: every code point's quad moves right by its index times the spacing.
class LetterSpacing final : public Component, public IMeshModifier
{
public:
    // In canvas units, and a plain field: the text does not notice a change, so SetAllDirty has to
    // follow for the mesh to be built again.
    float Spacing = 0.0f;
    void ModifyMesh(VertexHelper& mesh) override
    {
        // A reference to the helper's own vertices, so the shift lands in the mesh that is drawn.
        // Six vertices make a quad: vertices 18 to 23 give index 3 and move by three spacings.
        auto& vertices = mesh.Vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i].Position.x += Spacing * static_cast<float>(i / 6);
    }
};

// Columns that hold ink (any pixel darker than the white background), from the left.
std::vector<int> InkColumns(const RenderSurface& surface)
{
    // Filled in rising order with each column at most once, so front() is the leftmost ink and
    // back() the rightmost. A picture with no ink gives an empty list, which callers rule out
    // before they use either end.
    std::vector<int> columns;
    for (int x = 0; x < surface.Width(); ++x)
        for (int row = 0; row < surface.Height(); ++row)
            if (surface.Pixel(x, row).r < 200)
            {
                columns.push_back(x);
                break;
            }
    return columns;
}

class TextDrawing : public RenderTestScene
{
protected:
    // Places a white background over the whole 160 by 120 screen first, then the text on top of
    // it; without the white, InkColumns could not tell letters from the cleared picture. The
    // objects are named "Background" and "Text", and tests look them up by those names, so one
    // pair should exist at a time.
    Text& MakeText(const std::string& content, float size, float width = 150.0f, float height = 40.0f)
    {
        RectTransform& background = Place("Background", nullptr, 0, 0, 160, 120);
        (void)background.Owner().AddComponent<Image>().SetColor(Color::White());
        RectTransform& rect = Place("Text", nullptr, 5, 40, width, height);
        auto& text = rect.Owner().AddComponent<Text>();
        text.SetText(content);
        (void)text.SetFontSize(size);
        (void)text.SetColor({0, 0, 0, 1});
        return text;
    }

    // The visible code points of each line of the last layout.
    [[nodiscard]] static std::vector<std::string> Lines(const Text& text)
    {
        std::vector<std::string> lines;
        for (const TextGlyph& glyph : text.Glyphs())
        {
            // Line counts from 0. The list grows for tags and line feeds too, so a line holding
            // nothing else still appears, as an empty string.
            if (static_cast<std::size_t>(glyph.Line) >= lines.size())
                lines.resize(static_cast<std::size_t>(glyph.Line) + 1);
            if (!glyph.IsTag && glyph.CodePoint != '\n')
                AppendUtf8(lines[static_cast<std::size_t>(glyph.Line)], glyph.CodePoint);
        }
        // A line broken at a space keeps that space at its end; dropping it lets the expected
        // lines be written as "one two" rather than "one two ".
        for (auto& line : lines)
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
        return lines;
    }
};

TEST_F(TextDrawing, LaysOutWithTheShapedAdvancesOfTheFace)
{
    Text& text = MakeText("AV", 40);
    (void)Render();
    // The cast gives null when the default face is of another type, and the ASSERT then stops the
    // test before the face is used.
    const auto* face = dynamic_cast<const FreeTypeFace*>(&Runtime->Extension<FontRegistry>().Default());
    ASSERT_NE(face, nullptr);
    const float unkerned = face->Advance('A', 40) + face->Advance('V', 40);
    // A and V are a kerned pair, so shaping sets them closer than their two advances add up to.
    EXPECT_LT(text.PreferredWidth(), unkerned - 0.5f);
    // The kerning is taken from the step after A: V starts at the full width less its own,
    // unchanged advance.
    EXPECT_FLOAT_EQ(text.Glyphs()[1].Min.x - text.Glyphs()[0].Min.x, text.PreferredWidth() - face->Advance('V', 40));
}

TEST_F(TextDrawing, LetterSpacingOnTheVerticesStillMovesEachLetter)
{
    MakeText("IIII", 20);
    const std::vector<int> tight = InkColumns(Render());
    Runtime->Find("Text")->AddComponent<LetterSpacing>().Spacing = 10.0f;
    Runtime->Find("Text")->GetComponent<Text>()->SetAllDirty();
    const std::vector<int> spaced = InkColumns(Render());
    ASSERT_FALSE(tight.empty());
    ASSERT_FALSE(spaced.empty());
    EXPECT_EQ(spaced.front(), tight.front());         // the first letter stays
    // The fourth letter has quad index 3, so it moves 3 * 10 = 30 pixels; one pixel is allowed for
    // rounding.
    EXPECT_NEAR(spaced.back() - tight.back(), 30, 1); // the fourth moved by three spacings
}

TEST_F(TextDrawing, DrawsACombiningMarkOverTheLetterBeforeItWithoutMovingThePen)
{
    // Counts ink pixels rather than columns, because the dots sit above the o and may add no new
    // column.
    const auto inkPixels = [](const RenderSurface& surface)
    {
        int count = 0;
        for (int x = 0; x < surface.Width(); ++x)
            for (int row = 0; row < surface.Height(); ++row)
                count += surface.Pixel(x, row).r < 200 ? 1 : 0;
        return count;
    };
    Text& text = MakeText("o", 40);
    const int plain = inkPixels(Render());
    const float width = text.PreferredWidth();
    text.SetText("o\u0308"); // o and a combining diaeresis: the mark shapes with no advance of its own
    const int marked = inkPixels(Render());
    // The mark keeps an entry of its own, visible but with a box of no width, so its ink must not
    // be clipped to that box.
    ASSERT_EQ(text.Glyphs().size(), 2u);
    EXPECT_TRUE(text.Glyphs()[1].Visible);
    EXPECT_FLOAT_EQ(text.Glyphs()[1].Max.x - text.Glyphs()[1].Min.x, 0.0f);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), width);
    EXPECT_GT(marked, plain + 20); // the two dots are drawn
}

TEST_F(TextDrawing, DrawsTheMissingGlyphBoxForACodePointNoFaceHas)
{
    // A private-use code point, for which a font has no standard character to show.
    MakeText("\U0010FFFD", 30);
    EXPECT_FALSE(InkColumns(Render()).empty());
}

TEST_F(TextDrawing, ReadsInvalidUtf8AsOneReplacementPerBadSequence)
{
    // 0xFF can never occur in UTF-8, and 0xC3 starts a two-byte sequence that z does not continue.
    // Each becomes one U+FFFD and the z survives, which makes four glyphs. The letter after \xC3
    // must not be a hex digit, or the escape would take it in.
    Text& text = MakeText("a\xFF\xC3z", 20);
    const RenderSurface surface = Render();
    ASSERT_EQ(text.Glyphs().size(), 4u);
    EXPECT_EQ(text.Glyphs()[1].CodePoint, 0xFFFDu);
    EXPECT_EQ(text.Glyphs()[2].CodePoint, 0xFFFDu);
    // Four quads of six vertices, the replacements included.
    EXPECT_EQ(text.Mesh().CurrentVertCount(), 24);
    EXPECT_FALSE(InkColumns(surface).empty());
}

TEST_F(TextDrawing, ATextNamingAFontThatDidNotLoadDrawsWithTheDefaultFace)
{
    const FontAsset broken("Broken", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    EXPECT_EQ(DefaultFonts::Register(*Runtime, broken), nullptr);
    // Counted before any text names the font, so the line comes from Register alone.
    EXPECT_EQ(LinesContaining("font 'Broken' is not a font"), 1);
    MakeText("Still drawn", 20).SetFontName("Broken");
    EXPECT_FALSE(InkColumns(Render()).empty());
}

TEST_F(TextDrawing, AFontAssetBecomesAFaceTextsCanName)
{
    // Binary mode keeps the font's bytes as they are on platforms that translate line ends.
    std::ifstream in(DefaultFonts::BoldPath(), std::ios::binary);
    const FontAsset bold("Headline", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    const auto face = DefaultFonts::Register(*Runtime, bold);
    ASSERT_NE(face, nullptr);
    Text& text = MakeText("Wide", 20);
    text.SetFontName("Headline");
    (void)Render();
    // The plain sum of advances leaves no room for kerning, so the word must be one whose letters
    // this face does not kern.
    EXPECT_FLOAT_EQ(text.PreferredWidth(),
                    face->Advance('W', 20) + face->Advance('i', 20) + face->Advance('d', 20) + face->Advance('e', 20));
}

TEST_F(TextDrawing, DrawsNothingForAFontSizeOfZeroOrLess)
{
    // Zero and a negative size are separate cases; the text is made at a drawable size first, so
    // the size alone hides it.
    for (const float size : {0.0f, -4.0f})
    {
        Text& text = MakeText("Hidden", 20);
        (void)text.SetFontSize(size);
        EXPECT_TRUE(InkColumns(Render()).empty()) << size;
        // MakeText places both objects again on the next pass, so the old pair must go or Find
        // could return the wrong one.
        Runtime->Destroy(*Runtime->Find("Text"));
        Runtime->Destroy(*Runtime->Find("Background"));
    }
}

TEST_F(TextDrawing, ClampsAHugePixelSizeWithOneWarning)
{
    // Rendered twice, to show that the warning is not repeated with every frame.
    MakeText("W", 2000, 150, 80);
    (void)Render();
    (void)Render();
    EXPECT_EQ(LinesContaining("glyph size cap"), 1);
    const auto* face = dynamic_cast<const FreeTypeFace*>(&Runtime->Extension<FontRegistry>().Default());
    ASSERT_NE(face, nullptr);
    // The bound also covers the second frame, which must reuse the cached glyph instead of adding
    // more.
    EXPECT_LE(face->CachedGlyphs(), 2u); // one glyph at the cap (and the background draws none)
}

struct BreakCase
{
    const char* Name;
    const char* Text;
    // The rect's width in canvas units, chosen for the default face at size 12; another face or
    // size needs new widths.
    float Width;
    // The expected lines without trailing spaces, as Lines() returns them.
    std::vector<std::string> Lines;
};

class LineBreaks : public TextDrawing, public testing::WithParamInterface<BreakCase>
{
};

TEST_P(LineBreaks, BreakAtSpacesHyphensAndLineFeedsAndInsideLongWords)
{
    const BreakCase& c = GetParam();
    // A height of 100 leaves room for the three lines of the longest case, so width alone decides
    // the breaks.
    Text& text = MakeText(c.Text, 12, c.Width, 100);
    (void)Render();
    EXPECT_EQ(Lines(text), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreaks,
                         testing::Values(BreakCase{"FitsOnOneLine", "short text", 150, {"short text"}},
                                         BreakCase{"AtSpaces", "one two three four", 60, {"one two", "three four"}},
                                         BreakCase{"AfterHyphens", "well-known", 40, {"well-", "known"}},
                                         BreakCase{"AtLineFeeds", "a\nb", 150, {"a", "b"}},
                                         BreakCase{"InsideALongWord", "abcdefghijkl", 30, {"abcd", "efgh", "ijkl"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextDrawing, EndsATruncatedTextWithAnEllipsis)
{
    Text& text = MakeText("first line second line third line", 12, 70, 16);
    text.SetOverflow(TextOverflow::Ellipsis);
    (void)Render();
    EXPECT_TRUE(text.IsTruncated());
    // Searched from the back, since the code points that were cut off stay in the list with
    // Visible unset.
    const auto last =
        std::find_if(text.Glyphs().rbegin(), text.Glyphs().rend(), [](const TextGlyph& g) { return g.Visible; });
    ASSERT_NE(last, text.Glyphs().rend());
    EXPECT_EQ(last->CodePoint, 0x2026u);
    EXPECT_EQ(last->Line, 0);
}

struct StrokeCase
{
    const char* Name;
    // Must hold a styled run from a to d with a space inside it, then plain words from e on with a
    // space between them; the test finds its columns by these letters.
    const char* Text;
    // Picks which of the face's stroke centres to expect, so one test body serves both styles.
    float StrokeMetrics::*Centre;
};

class TextStrokes : public TextDrawing, public testing::WithParamInterface<StrokeCase>
{
};

// The first glyph showing a code point at or after a glyph index.
std::size_t FindGlyph(const Text& text, char32_t codePoint, std::size_t from = 0)
{
    const auto& glyphs = text.Glyphs();
    for (std::size_t i = from; i < glyphs.size(); ++i)
        if (!glyphs[i].IsTag && glyphs[i].CodePoint == codePoint)
            return i;
    // Records the failure without ending the test, and index 0 lets the caller carry on. Letters
    // inside tags are passed over, so the u of <u> is never taken for text.
    ADD_FAILURE() << "no glyph for " << static_cast<std::uint32_t>(codePoint);
    return 0;
}

TEST_P(TextStrokes, DrawAStrokeInTheTextColourAcrossTheStyledRunOnly)
{
    Text& text = MakeText(GetParam().Text, 20);
    (void)text.SetColor(Rgb(200, 30, 30));
    const RenderSurface screen = Render();
    const auto* face = dynamic_cast<const FreeTypeFace*>(&Runtime->Extension<FontRegistry>().Default());
    ASSERT_NE(face, nullptr);
    const auto& glyphs = text.Glyphs();
    // The text's rect has its lower left at (5, 40) in canvas units, one pixel each; rows run from the top.
    const std::size_t a = FindGlyph(text, 'a');
    const std::size_t d = FindGlyph(text, 'd');
    // The glyph's box reaches down to the descent, so adding the descent to its bottom gives the
    // baseline.
    const float baseline = glyphs[a].Min.y + face->Descent(20.0f);
    // Stroke centres are fractions of the font size, hence the factor 20, and canvas y runs up
    // while rows run down. With a baseline at 10 and a centre of -0.1 the stroke is expected at
    // 120 - (40 + 10 - 2) = row 72.
    const float centreRow = 120.0f - (40.0f + baseline + face->Strokes().*GetParam().Centre * 20.0f);
    // Matches the text colour exactly, so pixels that are only partly covered do not count as
    // stroke.
    const auto strokeRows = [&](int x)
    {
        std::vector<int> rows;
        for (int row = 0; row < screen.Height(); ++row)
            if (screen.Pixel(x, row) == Color32{200, 30, 30, 255})
                rows.push_back(row);
        return rows;
    };
    // Inside the styled run, across the space between its words: the stroke, and nothing else in that column.
    const std::size_t insideSpace = FindGlyph(text, ' ', a);
    // 5 is the rect's left edge on the screen, and one more pixel steps into the space, where no
    // letter leaves ink.
    const int inside = static_cast<int>(5.0f + glyphs[insideSpace].Min.x + 1.0f);
    const std::vector<int> rows = strokeRows(inside);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 2u);
    // Half a pixel is added because centreRow is a position and a row's centre lies halfway down
    // it.
    for (const int row : rows)
        EXPECT_NEAR(static_cast<float>(row) + 0.5f, centreRow, 1.0f);
    // From the run's first glyph to its last.
    EXPECT_FALSE(strokeRows(static_cast<int>(5.0f + glyphs[a].Min.x + 0.5f)).empty());
    EXPECT_FALSE(strokeRows(static_cast<int>(5.0f + glyphs[d].Max.x - 0.5f)).empty());
    // The space between the unstyled words that follow stays clear.
    const std::size_t outsideSpace = FindGlyph(text, ' ', FindGlyph(text, 'e'));
    EXPECT_TRUE(strokeRows(static_cast<int>(5.0f + glyphs[outsideSpace].Min.x + 1.0f)).empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, TextStrokes,
                         testing::Values(StrokeCase{"Underline", "<u>ab cd</u> ef gh", &StrokeMetrics::UnderlineCentre},
                                         StrokeCase{"Strikethrough", "<s>ab cd</s> ef gh",
                                                    &StrokeMetrics::StrikethroughCentre}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextDrawing, StrokeMetricsComeFromTheFace)
{
    const auto* face = dynamic_cast<const FreeTypeFace*>(&Runtime->Extension<FontRegistry>().Default());
    ASSERT_NE(face, nullptr);
    const StrokeMetrics& strokes = face->Strokes();
    // Below the baseline and well above it, each a thin stroke.
    EXPECT_LT(strokes.UnderlineCentre, 0.0f);
    EXPECT_GT(strokes.StrikethroughCentre, 0.1f);
    // Ascent at size 1 is in the same unit as the stroke metrics, fractions of the font size.
    EXPECT_LT(strokes.StrikethroughCentre, face->Ascent(1.0f));
    EXPECT_GT(strokes.UnderlineThickness, 0.0f);
    EXPECT_LT(strokes.UnderlineThickness, 0.2f);
    EXPECT_GT(strokes.StrikethroughThickness, 0.0f);
    EXPECT_LT(strokes.StrikethroughThickness, 0.2f);
}

// Moves the quads that follow the string's (the extra glyphs') by a distance, and nothing else.
class ExtraQuadShift final : public Component, public IMeshModifier
{
public:
    float Distance = 0.0f;
    // Has to equal the number of quads the string itself takes: with 1, the shift starts at vertex
    // 6. At 0 the whole text would move.
    std::size_t StringQuads = 0;
    void ModifyMesh(VertexHelper& mesh) override
    {
        auto& vertices = mesh.Vertices();
        for (std::size_t i = StringQuads * 6; i < vertices.size(); ++i)
            vertices[i].Position.x += Distance;
    }
};

// DejaVu Sans Mono has no U+01FA (A with ring above and acute) of its own and draws it as two glyphs, the ringed A
// and a combining acute, when no fallback has it whole.
class SplitCharacters : public TextDrawing
{
protected:
    Text& MakeSplit(const std::string& content)
    {
        Face = FreeTypeFace::FromFile(DefaultFonts::FallbackPaths().at(1)).Face;
        // An EXPECT, because ASSERT needs a function that returns void; a test that uses the face
        // asserts it again.
        EXPECT_NE(Face, nullptr);
        Runtime->Extension<FontRegistry>().Register("Code", Face);
        Text& text = MakeText(content, 30);
        text.SetFontName("Code");
        return text;
    }
    // Shared with the registry and kept here so that tests can shape with the very face the text
    // draws with.
    std::shared_ptr<FreeTypeFace> Face;
};

TEST_F(SplitCharacters, AGlyphBeyondTheFirstOfAClusterGetsAQuadAfterTheString)
{
    Text& text = MakeSplit("A\u01FAB");
    (void)Render();
    ASSERT_NE(Face, nullptr);
    // Checks the premise: if the face had one glyph for the character, there would be no extra
    // glyph to test.
    ASSERT_EQ(Face->Shape(U"\u01FA", false).size(), 2u) << "the face no longer splits the character";
    ASSERT_EQ(text.Glyphs().size(), 3u);
    ASSERT_EQ(text.ExtraGlyphs().size(), 1u);
    const TextExtraGlyph& extra = text.ExtraGlyphs()[0];
    const TextGlyph& split = text.Glyphs()[1];
    // The index of the code point the extra glyph belongs to, here the middle one.
    EXPECT_EQ(extra.Glyph, 1u);
    // On the line of its code point, from its box's left by the first glyph's advance.
    EXPECT_FLOAT_EQ(extra.Min.y, split.Min.y);
    EXPECT_FLOAT_EQ(extra.Max.y, split.Max.y);
    // Shape gives advances for size 1, so they are scaled by the font size of 30.
    EXPECT_FLOAT_EQ(extra.Min.x, split.Min.x + Face->Shape(U"\u01FA", false)[0].Advance * 30.0f);
    // The string's three quads, then the extra one with its box and the code point's colour.
    const auto& vertices = text.Mesh().Vertices();
    ASSERT_EQ(vertices.size(), 4u * 6u);
    // Three string quads fill vertices 0 to 17, so the extra quad starts at 18 with its top left
    // corner; 22, its fifth vertex, is the bottom left.
    EXPECT_EQ(vertices[18].Position, Vector3(extra.Min.x, extra.Max.y, 0.0f));
    EXPECT_EQ(vertices[22].Position, Vector3(extra.Min.x, extra.Min.y, 0.0f));
    EXPECT_EQ(vertices[18].Color, split.Color);
}

TEST_F(SplitCharacters, TheExtraGlyphIsDrawnWhereItsQuadIs)
{
    Text& text = MakeSplit("\u01FA");
    const std::vector<int> still = InkColumns(Render());
    auto& shift = Runtime->Find("Text")->AddComponent<ExtraQuadShift>();
    shift.Distance = 60.0f;
    shift.StringQuads = 1;
    text.SetAllDirty();
    const std::vector<int> moved = InkColumns(Render());
    ASSERT_FALSE(still.empty());
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.front(), still.front());    // the ringed A stays
    // Less than the full 60, because the acute's right edge may have lain inside the A's, which
    // set the old last column.
    EXPECT_GT(moved.back(), still.back() + 40); // the acute went with its quad
}

TEST_F(SplitCharacters, AnEllipsisHasNoExtraGlyphs)
{
    Text& text = MakeSplit("\u01FA\u01FA\u01FA\u01FA\u01FA\u01FA\u01FA\u01FA\u01FA\u01FA");
    text.SetOverflow(TextOverflow::Ellipsis); // two lines at this width, one fits
    (void)Render();
    ASSERT_TRUE(text.IsTruncated());
    std::size_t shown = 0;
    // Counts the split characters still shown; the ellipsis and the hidden ones are left out. The
    // extra glyphs must match this number, so neither of those may bring one.
    for (const TextGlyph& glyph : text.Glyphs())
        shown += glyph.Visible && glyph.CodePoint == 0x01FA ? 1 : 0;
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(text.ExtraGlyphs().size(), shown);
    for (const TextExtraGlyph& extra : text.ExtraGlyphs())
        EXPECT_EQ(text.Glyphs()[extra.Glyph].CodePoint, 0x01FAu);
}

} // namespace
} // namespace Ruvadi::Engine
