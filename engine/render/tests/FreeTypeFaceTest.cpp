/*
 * Checks a single FreeType-backed face: its metrics, kerning, shaping, fallback, glyph rasters,
 * caches and load errors. Metrics and kerning are compared with values read straight from FreeType
 * for the same font file, turned from font units into ems and then multiplied by the pixel size.
 * Cache tests compare addresses and call counters, so they depend on returned references staying
 * the same between equal calls. Load failures are expected as a null face with an error text, not
 * as an exception.
 */
#include "engine/render/FreeTypeFace.h"

#include "engine/render/DefaultFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

std::vector<std::uint8_t> FontBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not an error, so a missing font shows up
    // later as a failed load.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<FreeTypeFace> Regular()
{
    FontLoad loaded = FreeTypeFace::FromFile(DefaultFonts::RegularPath());
    // EXPECT only records the failure, so callers still have to check for null before they use the
    // face.
    EXPECT_NE(loaded.Face, nullptr) << loaded.Error;
    return loaded.Face;
}

// FreeType's own kerning of a pair, in font units, read with its kerning interface: the oracle for the shaped run.
struct FreeTypeOracle
{
    FreeTypeOracle()
    {
        bytes = FontBytes(DefaultFonts::RegularPath());
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        // FreeType does not copy the buffer of a memory face but reads from it as long as the face
        // lives. That is why the bytes are a member, filled before this call and not changed
        // afterwards.
        EXPECT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
    }
    ~FreeTypeOracle()
    {
        // The face goes before its library, because closing the library also frees the faces it
        // still owns. The bytes outlive both, since members are destroyed after this body has run.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    [[nodiscard]] float AdvanceEms(char32_t c) const
    {
        // FT_LOAD_NO_SCALE keeps the advance in font units, so no pixel size need be set and no
        // hinting or rounding gets in. Dividing by the em gives a size-free number: 1024 units in
        // an em of 2048 is 0.5, or 10 px at size 20. Each call overwrites the face's one glyph
        // slot, so the value is read at once.
        EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_NO_SCALE), 0);
        return static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
    }
    std::vector<std::uint8_t> bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TEST(FreeTypeFace, MeasuresWithTheFacesOwnMetrics)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const FreeTypeOracle oracle;
    const float upem = static_cast<float>(oracle.face->units_per_EM);
    EXPECT_FLOAT_EQ(face->Advance('W', 20.0f), oracle.AdvanceEms('W') * 20.0f);
    EXPECT_FLOAT_EQ(face->Ascent(20.0f), static_cast<float>(oracle.face->ascender) / upem * 20.0f);
    // FreeType gives the descender as a negative number below the baseline, while Descent is
    // expected as a positive distance, hence the minus sign.
    EXPECT_FLOAT_EQ(face->Descent(20.0f), -static_cast<float>(oracle.face->descender) / upem * 20.0f);
    EXPECT_FLOAT_EQ(face->LineHeight(20.0f), static_cast<float>(oracle.face->height) / upem * 20.0f);
}

TEST(FreeTypeFace, KernsAPairWhenShapedAndNotWhenMeasuredAlone)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const FreeTypeOracle oracle;
    float advances[2] = {};
    // The array needs one element for each character of the run. Kerning is booked on the first
    // letter of the pair, so advances[0] shrinks and advances[1], with nothing after it, keeps the
    // plain advance.
    face->RunAdvances(U"AV", 100.0f, false, advances);
    const float alone = oracle.AdvanceEms('A') * 100.0f;
    EXPECT_FLOAT_EQ(face->Advance('A', 100.0f), alone);
    // At 100 px a margin of 1 px is a hundredth of an em, far more than float rounding, so passing
    // means that the pair really was pulled together.
    EXPECT_LT(advances[0], alone - 1.0f) << "the pair kerns";
    EXPECT_FLOAT_EQ(advances[1], oracle.AdvanceEms('V') * 100.0f);
    // A font may keep its pair kerning where this interface does not see it. Then only the looser
    // check above applies; otherwise the exact amount is compared as well.
    if (FT_HAS_KERNING(oracle.face))
    {
        FT_Vector kern{};
        ASSERT_EQ(FT_Get_Kerning(oracle.face, FT_Get_Char_Index(oracle.face, 'A'), FT_Get_Char_Index(oracle.face, 'V'),
                                 FT_KERNING_UNSCALED, &kern),
                  0);
        // The unscaled kerning is in font units and negative when it pulls letters together: -128
        // in an em of 2048 would take 6.25 px off at size 100.
        EXPECT_NEAR(advances[0], alone + static_cast<float>(kern.x) / oracle.face->units_per_EM * 100.0f, 1e-3f);
    }
    // "Ta" kerns too; "ll" does not.
    float plain[2] = {};
    face->RunAdvances(U"ll", 100.0f, false, plain);
    EXPECT_FLOAT_EQ(plain[0], oracle.AdvanceEms('l') * 100.0f);
}

TEST(FreeTypeFace, DrawsLigaturesAsSeparateLetters)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const auto& shaped = face->Shape(U"fi", false);
    // A ligature would come back as one glyph standing for both letters. Two glyphs with clusters
    // 0 and 1, the indexes of their characters in the run, show that each letter is drawn by
    // itself.
    ASSERT_EQ(shaped.size(), 2u);
    EXPECT_EQ(shaped[0].Cluster, 0u);
    EXPECT_EQ(shaped[1].Cluster, 1u);
}

struct BadFontCase
{
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Reason;
};

class BadFonts : public testing::TestWithParam<BadFontCase>
{
};

TEST_P(BadFonts, FailToLoadWithAnErrorNamingTheFont)
{
    const FontLoad loaded = FreeTypeFace::FromBytes("fixture.ttf", GetParam().Bytes);
    EXPECT_EQ(loaded.Face, nullptr);
    // The name given to FromBytes is only a label here, with no file behind it, and must come back
    // in the error beside the reason.
    EXPECT_NE(loaded.Error.find("fixture.ttf"), std::string::npos) << loaded.Error;
    EXPECT_NE(loaded.Error.find(GetParam().Reason), std::string::npos) << loaded.Error;
}

std::vector<std::uint8_t> Truncated()
{
    std::vector<std::uint8_t> bytes = FontBytes(DefaultFonts::RegularPath());
    // The minimum keeps resize from padding a shorter file with zeros. 200 bytes keep the start of
    // a real font but not its tables, so the loader gets further than it does with plain text.
    bytes.resize(std::min<std::size_t>(bytes.size(), 200));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFonts,
                         testing::Values(BadFontCase{"Empty", {}, "empty"},
                                         BadFontCase{"Truncated", Truncated(), "not a font"},
                                         BadFontCase{"Text", {'h', 'e', 'l', 'l', 'o'}, "not a font"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FreeTypeFace, NamesAFileThatCannotBeRead)
{
    const FontLoad loaded = FreeTypeFace::FromFile("/nonexistent/Missing.ttf");
    EXPECT_EQ(loaded.Face, nullptr);
    EXPECT_NE(loaded.Error.find("/nonexistent/Missing.ttf"), std::string::npos);
}

TEST(FreeTypeFace, TakesACodePointItLacksFromTheFirstFallbackThatHasIt)
{
    // The monospaced face is looked up beside the regular one, in the folder before the last slash
    // of its path.
    const std::string folder = DefaultFonts::RegularPath().substr(0, DefaultFonts::RegularPath().rfind('/'));
    FontLoad mono = FreeTypeFace::FromFile(folder + "/DejaVuSansMono.ttf");
    ASSERT_NE(mono.Face, nullptr) << mono.Error;
    const auto sans = Regular();
    ASSERT_NE(sans, nullptr);
    // The first letter of the Latin and Greek extensions that the sans face has and the mono face does not.
    char32_t missing = 0;
    // Searching, instead of naming a code point, keeps the test valid when a font release gains
    // glyphs. The loop ends once one is found; zero means none was, and the assertion after it
    // stops the test.
    for (char32_t c = 0x100; c < 0x2000 && missing == 0; ++c)
        if (!mono.Face->HasGlyph(c) && sans->HasGlyph(c))
            missing = c;
    ASSERT_NE(missing, 0u);
    mono.Face->AddFallback(sans);
    const std::u32string run = {U'a', missing, U'b'};
    const auto& shaped = mono.Face->Shape(run, false);
    ASSERT_EQ(shaped.size(), 3u);
    EXPECT_EQ(shaped[0].Face, mono.Face.get());
    EXPECT_EQ(shaped[1].Face, sans.get());
    // The middle letter is shaped by another face, yet its cluster must still count from the start
    // of the whole run: 1, not 0.
    EXPECT_EQ(shaped[1].Cluster, 1u);
    EXPECT_EQ(shaped[2].Face, mono.Face.get());
    EXPECT_FLOAT_EQ(mono.Face->Advance(missing, 10.0f), sans->Advance(missing, 10.0f));
}

TEST(FreeTypeFace, DrawsTheMissingGlyphBoxWhenNoFaceHasTheCodePoint)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const auto& shaped = face->Shape(U"\U0010FFFD", false);
    ASSERT_EQ(shaped.size(), 1u);
    EXPECT_EQ(shaped[0].Glyph, 0u);
    EXPECT_EQ(shaped[0].Face, face.get());
    // Glyph 0 is the font's missing-glyph shape. It must be a visible box with a place on an atlas
    // page, not an empty image.
    const GlyphImage& box = face->Glyph(0, 20.0f, false, false);
    EXPECT_GE(box.Page, 0);
    EXPECT_GT(box.Width, 2);
    EXPECT_GT(box.Height, 2);
}

TEST(FreeTypeFace, CachesShapedRunsAndGlyphCoverage)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const auto& first = face->Shape(U"cache", false);
    // The counter is read after the first call, so what follows measures only whether an equal
    // request does new work. The same address shows that the stored run was handed out, not an
    // equal copy.
    const std::int64_t shapes = face->ShapeCalls();
    EXPECT_EQ(&face->Shape(U"cache", false), &first);
    EXPECT_EQ(face->ShapeCalls(), shapes);

    const GlyphImage& glyph = face->Glyph(first[0].Glyph, 24.0f, false, false);
    const std::int64_t rasters = face->RasterCalls();
    EXPECT_EQ(&face->Glyph(first[0].Glyph, 24.0f, false, false), &glyph);
    EXPECT_EQ(face->RasterCalls(), rasters);
    // Another size, the emboldened and the sheared outline are glyphs of their own.
    (void)face->Glyph(first[0].Glyph, 25.0f, false, false);
    (void)face->Glyph(first[0].Glyph, 24.0f, true, false);
    (void)face->Glyph(first[0].Glyph, 24.0f, false, true);
    // Size, emboldening and shear must each be part of the cache key: if one were left out, that
    // request would find the 24 px upright glyph and the count would rise by less than three.
    EXPECT_EQ(face->RasterCalls(), rasters + 3);
    EXPECT_EQ(face->PageCount(), 1);
}

TEST(FreeTypeFace, EmboldensAndShearsTheOutline)
{
    const auto face = Regular();
    ASSERT_NE(face, nullptr);
    const std::uint32_t glyph = face->Shape(U"l", false)[0].Glyph;
    // The three images are copied, not held by reference, so the comparison does not depend on
    // what later Glyph calls do to the cache.
    const GlyphImage upright = face->Glyph(glyph, 40.0f, false, false);
    const GlyphImage bold = face->Glyph(glyph, 40.0f, true, false);
    const GlyphImage italic = face->Glyph(glyph, 40.0f, false, true);
    EXPECT_GT(bold.Width, upright.Width);
    EXPECT_GT(italic.Width, upright.Width + 4); // the top leans right
    // A shear moves points sideways by their height above the baseline and leaves the height
    // itself alone.
    EXPECT_EQ(italic.Height, upright.Height);
}

} // namespace
} // namespace Ruvadi::Engine
