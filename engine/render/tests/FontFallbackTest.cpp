/*
 * Checks which font face draws a code point when the default face lacks it: the sans face first,
 * then the serif, monospaced and Thai fallbacks in the order the build lists them. Fixture tests
 * install that chain into the runtime's font registry and ask the default face to resolve, shape
 * or measure text; the cycle test loads faces straight from their files instead. Faces are
 * compared by address where the very object matters and by the end of their file name where only
 * the font does.
 */
#include "engine/FontAsset.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/FontRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The size test has to come first: with a text shorter than the tail the subtraction would wrap
// round, and compare would throw std::out_of_range instead of giving false.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class FontFallback : public TestRuntime
{
protected:
    // The default face, or null with the failure recorded when the default fonts are missing: callers stop on null
    // instead of drawing with a face that is not there.
    const FreeTypeFace* Installed()
    {
        // Install has to run before the registry is read, since it is what puts the DejaVu chain
        // there. A failure is recorded without ASSERT, which gtest allows only in functions
        // returning void, so each caller asserts on the returned pointer itself.
        if (DefaultFonts::Install(*Runtime) == nullptr)
        {
            ADD_FAILURE() << "the default fonts of fonts-dejavu-core did not load";
            return nullptr;
        }
        const auto* face = dynamic_cast<const FreeTypeFace*>(&Runtime->Extension<FontRegistry>().Default());
        EXPECT_NE(face, nullptr) << "the default font is not a FreeType face";
        return face;
    }
};

TEST_F(FontFallback, TheBuildConfiguresTheSerifTheMonospacedThenTheThaiFace)
{
    const std::vector<std::string> paths = DefaultFonts::FallbackPaths();
    // The count is asserted before the indexing. Other tests here rely on this order too, taking
    // [0] as the serif and [1] as the monospaced face.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_TRUE(EndsWith(paths[0], "/DejaVuSerif.ttf")) << paths[0];
    EXPECT_TRUE(EndsWith(paths[1], "/DejaVuSansMono.ttf")) << paths[1];
    EXPECT_TRUE(EndsWith(paths[2], "/ArundinaSans.ttf")) << paths[2];
}

struct ChainCase
{
    const char* Name;
    char32_t CodePoint;
    const char* FaceFile; // the file of the face that draws it
    bool Present;         // false: no face has it and the face's missing-glyph box is drawn
};

class DefaultChain : public FontFallback, public testing::WithParamInterface<ChainCase>
{
};

TEST_P(DefaultChain, DrawsEachCodePointFromTheFirstFaceOfTheChainThatHasIt)
{
    const FreeTypeFace* installed = Installed();
    ASSERT_NE(installed, nullptr);
    const FreeTypeFace& face = *installed;
    const ChainCase& c = GetParam();
    // When no face has the code point, Resolve is expected to give back the sans face it was asked
    // on, so drawing is then a face whose HasGlyph is false.
    const FreeTypeFace& drawing = face.Resolve(c.CodePoint);
    EXPECT_TRUE(EndsWith(drawing.FaceName(), c.FaceFile)) << drawing.FaceName();
    EXPECT_EQ(drawing.HasGlyph(c.CodePoint), c.Present);
    // The shaped run and the layout's advance come from the same face.
    const auto& shaped = face.Shape(std::u32string(1, c.CodePoint), false);
    ASSERT_EQ(shaped.size(), 1u);
    // The address is compared, not the name: a second copy loaded from the same file would not do.
    EXPECT_EQ(shaped[0].Face, &drawing);
    EXPECT_FLOAT_EQ(face.Advance(c.CodePoint, 10.0f), drawing.Advance(c.CodePoint, 10.0f));
}

// The monospaced case also shows that the walk goes on past a face that lacks the glyph: U+1D670
// is asked of the sans and the serif face before the third one has it. The lambda turns each Name
// into part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultChain,
    testing::Values(ChainCase{"ALatinLetterFromTheSansFace", U'A', "/DejaVuSans.ttf", true},
                    ChainCase{"AMathematicalItalicFromTheSerifFace", U'\U0001D434', "/DejaVuSerif.ttf", true},
                    ChainCase{"AMathematicalMonospaceFromTheMonospacedFace", U'\U0001D670', "/DejaVuSansMono.ttf",
                              true},
                    ChainCase{"AThaiLetterFromTheThaiFace", U'\u0E01', "/ArundinaSans.ttf", true},
                    ChainCase{"ACodePointNoFaceHasAsTheSansFacesBox", U'\U0010FFFD', "/DejaVuSans.ttf", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FontFallback, BoldTextEmboldensWhatTheFallbacksDrawAndNotTheBoldFace)
{
    const FreeTypeFace* face = Installed();
    ASSERT_NE(face, nullptr);
    // One bold run crosses two faces. The letter A has a real bold face and must not be thickened
    // twice; the mathematical italic comes from the regular serif file, so its weight has to be
    // synthesised.
    const auto& shaped = face->Shape(U"A\U0001D434", true);
    ASSERT_EQ(shaped.size(), 2u);
    EXPECT_TRUE(EndsWith(shaped[0].Face->FaceName(), "/DejaVuSans-Bold.ttf")) << shaped[0].Face->FaceName();
    EXPECT_FALSE(shaped[0].SyntheticBold);
    EXPECT_TRUE(EndsWith(shaped[1].Face->FaceName(), "/DejaVuSerif.ttf")) << shaped[1].Face->FaceName();
    EXPECT_TRUE(shaped[1].SyntheticBold);
}

TEST_F(FontFallback, AFallbackThatDoesNotLoadIsLeftOutWithOneWarning)
{
    const std::vector<std::string> configured = DefaultFonts::FallbackPaths();
    ASSERT_EQ(configured.size(), 3u);
    // The serif path is left out on purpose. The list is a missing file followed by the monospaced
    // face, so U+1D670 still resolves past the failed entry while U+1D434 has no face left and
    // falls back to the starting one.
    const auto face = DefaultFonts::Install(*Runtime, DefaultFonts::RegularPath(), DefaultFonts::BoldPath(),
                                            {"/nonexistent/Gone.ttf", configured[1]});
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(LinesContaining("/nonexistent/Gone.ttf"), 1);
    EXPECT_TRUE(EndsWith(face->Resolve(U'\U0001D670').FaceName(), "/DejaVuSansMono.ttf"));
    EXPECT_EQ(&face->Resolve(U'\U0001D434'), face.get()); // the serif face is not in the chain
}

TEST_F(FontFallback, AFontAssetFallsBackThroughTheWholeDefaultChain)
{
    // The default chain has to be installed before the asset is registered, because the asset's
    // face is expected to continue into it: mono, then sans, then the sans face's serif.
    ASSERT_NE(Installed(), nullptr);
    std::ifstream in(DefaultFonts::FallbackPaths()[1], std::ios::binary);
    const FontAsset mono("Code", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    const auto face = DefaultFonts::Register(*Runtime, mono);
    ASSERT_NE(face, nullptr);
    // Neither the monospaced face nor the sans face has it; the sans face's own fallback does.
    EXPECT_TRUE(EndsWith(face->Resolve(U'\U0001D434').FaceName(), "/DejaVuSerif.ttf"));
}

TEST_F(FontFallback, RefusesAFallbackWhoseChainLeadsBackToTheFace)
{
    auto first = FreeTypeFace::FromFile(DefaultFonts::RegularPath()).Face;
    auto second = FreeTypeFace::FromFile(DefaultFonts::FallbackPaths()[0]).Face;
    auto third = FreeTypeFace::FromFile(DefaultFonts::FallbackPaths()[1]).Face;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(first->AddFallback(second));
    EXPECT_TRUE(second->AddFallback(third));
    // A loop would leave a search for a code point that no face has without an end. The refused
    // links must also leave the chain as it was, which the lookups below confirm: U+10FFFD ends at
    // first with glyph 0, and U+1D670 is still found two links away in third.
    EXPECT_FALSE(third->AddFallback(first)); // first -> second -> third -> first
    EXPECT_FALSE(first->AddFallback(first));
    EXPECT_EQ(&first->Resolve(U'\U0010FFFD'), first.get());
    EXPECT_EQ(first->Shape(U"\U0010FFFD", false).at(0).Glyph, 0u);
    EXPECT_EQ(&first->Resolve(U'\U0001D670'), third.get());
}

} // namespace
} // namespace Ruvadi::Engine
