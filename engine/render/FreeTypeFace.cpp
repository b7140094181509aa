/*
 * Turns the bytes of an outline font into metrics, shaped runs and glyph coverage. FromFile reads
 * the bytes and hands them to FromBytes, which opens and checks the font before the constructor
 * runs, so a finished face has a Unicode map and a non-zero em size. Shape picks a weight,
 * ShapeRun cuts the run where the drawing face changes, and ShapeSegment shapes each piece; Glyph
 * then turns a glyph index into coverage kept in the atlas. Measures are kept in ems and
 * multiplied by the size at the end. The const methods fill unlocked caches.
 */
#include "engine/render/FreeTypeFace.h"

#include "engine/FileStore.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <algorithm>
#include <cmath>
#include <hb-ot.h>
#include <hb.h>

namespace Ruvadi::Engine
{
namespace
{

// The flag values are separate bits of GlyphKey::Flags, so an emboldened italic glyph has the
// value 3 and an atlas entry of its own.
constexpr std::uint8_t kSyntheticBold = 1;
constexpr std::uint8_t kItalic = 2;
// The italic slant: x moves by this much per unit of height (about 11 degrees).
constexpr FT_Fixed kShear = 0x3333; // 0.2 in 16.16
// Embedded bitmaps are refused because Glyph emboldens and shears outlines, which a bitmap does
// not have.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

} // namespace

// The raw library handles of one face. A handle not yet opened stays null, so FromBytes can return
// at any step and have just the opened ones released.
struct FreeTypeFace::Handles
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    hb_blob_t* Blob = nullptr;
    hb_face_t* ShapeFace = nullptr;
    hb_font_t* Font = nullptr;

    ~Handles()
    {
        if (Font != nullptr)
            hb_font_destroy(Font);
        if (ShapeFace != nullptr)
            hb_face_destroy(ShapeFace);
        if (Blob != nullptr)
            hb_blob_destroy(Blob);
        // The face goes before its library: FT_Done_FreeType also frees the faces still open, and
        // FT_Done_Face would then get a dead handle.
        if (Face != nullptr)
            FT_Done_Face(Face);
        if (Library != nullptr)
            FT_Done_FreeType(Library);
    }
};

FontLoad FreeTypeFace::FromFile(const std::string& path)
{
    const auto read = FileStore::ReadContent(path, kMaxFileBytes);
    if (!read.Result.Ok())
        return {nullptr, "font '" + path + "' cannot be read (" + read.Result.Message + ")"};
    // The path becomes the face's name, so FaceName and later errors repeat it.
    return FromBytes(path, std::vector<std::uint8_t>(read.Bytes.begin(), read.Bytes.end()));
}

FontLoad FreeTypeFace::FromBytes(std::string name, std::vector<std::uint8_t> bytes)
{
    if (bytes.empty())
        return {nullptr, "font '" + name + "' is empty"};
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->Library) != 0)
        return {nullptr, "font '" + name + "': the font library did not start"};
    // FreeType does not copy the bytes, so they must outlive the face. Moving the vector into the
    // constructor keeps its heap buffer, and with it this pointer. Index 0 takes the first face of
    // a collection.
    const FT_Error error =
        FT_New_Memory_Face(handles->Library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &handles->Face);
    if (error != 0)
        return {nullptr, "font '" + name + "' is not a font (FreeType error " + std::to_string(error) + ")"};
    // units_per_EM divides every metric below, so a zero is refused here once instead of at each
    // division.
    if ((handles->Face->face_flags & FT_FACE_FLAG_SCALABLE) == 0 || handles->Face->units_per_EM == 0)
        return {nullptr, "font '" + name + "' has no scalable outlines"};
    // GlyphIndex passes Unicode code points, which give the right glyphs only while this map is
    // selected.
    if (FT_Select_Charmap(handles->Face, FT_ENCODING_UNICODE) != 0)
        return {nullptr, "font '" + name + "' has no Unicode character map"};
    return {std::make_shared<FreeTypeFace>(Token{}, std::move(name), std::move(bytes), std::move(handles)), {}};
}

FreeTypeFace::FreeTypeFace(Token /*token*/, std::string name, std::vector<std::uint8_t> bytes,
                           std::unique_ptr<Handles> handles)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_handles(std::move(handles))
{
    m_unitsPerEm = static_cast<float>(m_handles->Face->units_per_EM);
    const FT_Face face = m_handles->Face;
    constexpr float kDefaultThickness = 0.05f;
    m_strokes.UnderlineThickness = static_cast<float>(face->underline_thickness) / m_unitsPerEm;
    if (!(m_strokes.UnderlineThickness > 0.0f))
        m_strokes.UnderlineThickness = kDefaultThickness;
    // FreeType gives the centre of the underline here, so it needs no shift by half the thickness,
    // unlike the OS/2 strikethrough below.
    m_strokes.UnderlineCentre = static_cast<float>(face->underline_position) / m_unitsPerEm;
    m_strokes.StrikethroughThickness = m_strokes.UnderlineThickness;
    m_strokes.StrikethroughCentre = 0.3f * static_cast<float>(face->ascender) / m_unitsPerEm;
    // The OS/2 table gives the top of the strikethrough stroke.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFFu && os2->yStrikeoutSize > 0)
    {
        // With 1000 units per em, a size of 50 and a position of 300, the thickness is 0.05 and
        // the centre 0.3 - 0.025 = 0.275. FreeType marks an absent table with version 0xFFFF.
        m_strokes.StrikethroughThickness = static_cast<float>(os2->yStrikeoutSize) / m_unitsPerEm;
        m_strokes.StrikethroughCentre =
            static_cast<float>(os2->yStrikeoutPosition) / m_unitsPerEm - 0.5f * m_strokes.StrikethroughThickness;
    }
    // The blob borrows m_bytes: no copy and no destroy callback. m_bytes must therefore not change
    // once the face is built.
    m_handles->Blob =
        hb_blob_create(reinterpret_cast<const char*>(m_bytes.data()), static_cast<unsigned int>(m_bytes.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m_handles->ShapeFace = hb_face_create(m_handles->Blob, 0);
    m_handles->Font = hb_font_create(m_handles->ShapeFace);
    // Positions in font units: no hinting, so every size is the same run scaled.
    const int upem = static_cast<int>(m_handles->Face->units_per_EM);
    hb_font_set_scale(m_handles->Font, upem, upem);
    hb_ot_font_set_funcs(m_handles->Font);
}

// Defined here because the unique_ptr needs Handles to be complete. m_handles is declared after
// m_bytes and so is destroyed first, while the bytes its handles read still exist.
FreeTypeFace::~FreeTypeFace() = default;

// Add fallbacks before the face first measures or shapes text: the cached advances and runs are
// not cleared here and keep the faces they were resolved with. ChainHolds counts the face itself,
// so a face cannot become its own fallback either.
bool FreeTypeFace::AddFallback(std::shared_ptr<const FreeTypeFace> fallback)
{
    if (fallback == nullptr || fallback->ChainHolds(this))
        return false;
    m_fallbacks.push_back(std::move(fallback));
    return true;
}

bool FreeTypeFace::ChainHolds(const FreeTypeFace* face) const
{
    if (face == this)
        return true;
    return std::any_of(m_fallbacks.begin(), m_fallbacks.end(),
                       [face](const auto& fallback) { return fallback->ChainHolds(face); });
}

// Glyph 0 is the missing-glyph box, which is why HasGlyph compares with 0.
std::uint32_t FreeTypeFace::GlyphIndex(char32_t codePoint) const
{
    return FT_Get_Char_Index(m_handles->Face, static_cast<FT_ULong>(codePoint));
}

bool FreeTypeFace::HasGlyph(char32_t codePoint) const
{
    return GlyphIndex(codePoint) != 0;
}

// Chains hold no cycle (AddFallback refuses one), so the walk ends.
const FreeTypeFace* FreeTypeFace::FindInChain(char32_t codePoint) const
{
    if (HasGlyph(codePoint))
        return this;
    // Depth first: with fallbacks B (which has C) and D, the order is this face, B, C, D.
    for (const auto& fallback : m_fallbacks)
        if (const FreeTypeFace* found = fallback->FindInChain(codePoint))
            return found;
    return nullptr;
}

const FreeTypeFace& FreeTypeFace::Resolve(char32_t codePoint) const
{
    const FreeTypeFace* found = FindInChain(codePoint);
    return found != nullptr ? *found : *this;
}

// The advance of a lone code point, without kerning or bold. It is cached in ems, so one lookup
// serves all sizes: 0.6 em is 9.6 px at size 16.
float FreeTypeFace::Advance(char32_t codePoint, float size) const
{
    const auto found = m_advances.find(codePoint);
    if (found != m_advances.end())
        return found->second * size;
    const FreeTypeFace& face = Resolve(codePoint);
    FT_Fixed units = 0;
    // The units come from the face that has the glyph, so its own em size must divide them:
    // fallbacks may differ in units per em. A failed read counts as zero and is cached as such.
    if (FT_Get_Advance(face.m_handles->Face, face.GlyphIndex(codePoint), FT_LOAD_NO_SCALE, &units) != 0)
        units = 0;
    const float ems = static_cast<float>(units) / face.m_unitsPerEm;
    m_advances.emplace(codePoint, ems);
    return ems * size;
}

float FreeTypeFace::Ascent(float size) const
{
    return static_cast<float>(m_handles->Face->ascender) / m_unitsPerEm * size;
}

float FreeTypeFace::Descent(float size) const
{
    // FreeType's descender is negative below the baseline, so the sign is turned: -200 of 1000
    // units at size 20 gives 4.
    return -static_cast<float>(m_handles->Face->descender) / m_unitsPerEm * size;
}

float FreeTypeFace::LineHeight(float size) const
{
    return static_cast<float>(m_handles->Face->height) / m_unitsPerEm * size;
}

float FreeTypeFace::Kerning(char32_t left, char32_t right) const
{
    if (!FT_HAS_KERNING(m_handles->Face))
        return 0.0f;
    FT_Vector kern{};
    // Both indices are this face's own; the fallbacks are not asked. Shape does not use this
    // value, since HarfBuzz applies kerning itself.
    if (FT_Get_Kerning(m_handles->Face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &kern) != 0)
        return 0.0f;
    return static_cast<float>(kern.x) / m_unitsPerEm;
}

void FreeTypeFace::RunAdvances(std::u32string_view run, float size, bool bold, std::span<float> advances) const
{
    // Cleared first, so a size that cannot be used, a code point without a glyph of its own or a
    // slot past the run reads as 0.
    for (float& advance : advances)
        advance = 0.0f;
    // The negated test also catches NaN, which compares false with everything.
    if (!(size > 0.0f) || !std::isfinite(size))
        return;
    for (const ShapedGlyph& glyph : Shape(run, bold))
        if (glyph.Cluster < advances.size())
            advances[glyph.Cluster] += glyph.Advance * size;
}

bool FreeTypeFace::DrawsWithoutAdvance(char32_t codePoint) const
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(codePoint)))
    {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        // A mark that no face of the chain has is drawn as a box, so it does not count.
        return FindInChain(codePoint) != nullptr;
    default:
        return false;
    }
}

std::vector<ExtraGlyph> FreeTypeFace::RunExtraGlyphs(std::u32string_view run, float size, bool bold) const
{
    std::vector<ExtraGlyph> extras;
    if (!(size > 0.0f) || !std::isfinite(size))
        return extras;
    // No cluster has this value, so the first glyph opens one. A cluster's glyphs lie side by side
    // in the run, so comparing with the previous glyph is enough.
    std::uint32_t cluster = ~0u;
    float pen = 0.0f;
    for (const ShapedGlyph& glyph : Shape(run, bold))
    {
        if (glyph.Cluster != cluster)
        {
            cluster = glyph.Cluster;
            pen = 0.0f;
        }
        else
            extras.push_back({glyph.Cluster, pen * size, glyph.Advance * size});
        // The pen restarts with each cluster: advances of 0.6, 0.2 and 0.1 em at size 10 give
        // extras at 6 px (2 wide) and 8 px (1 wide).
        pen += glyph.Advance;
    }
    return extras;
}

// The bold face keeps its own cache for these runs. The returned reference lasts until the cache
// that holds it is cleared, so use it before shaping more text.
const std::vector<ShapedGlyph>& FreeTypeFace::Shape(std::u32string_view run, bool bold) const
{
    if (bold && m_bold != nullptr)
        return m_bold->ShapeRun(run, Weight::BoldFace);
    return ShapeRun(run, bold ? Weight::Emboldened : Weight::Regular);
}

const std::vector<ShapedGlyph>& FreeTypeFace::ShapeRun(std::u32string_view run, Weight weight) const
{
    auto& cache = m_shaped[static_cast<int>(weight)];
    const auto found = cache.find(run);
    if (found != cache.end())
        return found->second;
    // The whole cache goes at once, and references handed out earlier end with it.
    if (cache.size() >= kMaxShapedRuns)
        cache.clear();
    std::vector<ShapedGlyph> glyphs;
    // One segment per run of code points that one face of the chain draws.
    std::size_t begin = 0;
    while (begin < run.size())
    {
        // Faces are compared by address. If this face draws "ab" and a fallback the next letter,
        // the segments are [0, 2) and [2, 3).
        const FreeTypeFace* face = &Resolve(run[begin]);
        std::size_t end = begin + 1;
        while (end < run.size() && &Resolve(run[end]) == face)
            ++end;
        // A bold face draws its own glyphs as they are, but its fallbacks are regular faces and
        // need thickening.
        const bool embolden = weight == Weight::Emboldened || (weight == Weight::BoldFace && face != this);
        face->ShapeSegment(run, begin, end, embolden, glyphs);
        begin = end;
    }
    return cache.emplace(std::u32string(run), std::move(glyphs)).first->second;
}

// Appends to out, so the segments of a run follow each other. HarfBuzz numbers clusters from the
// start of the text it is given, so they stay indices into the whole run, not the segment.
void FreeTypeFace::ShapeSegment(std::u32string_view run, std::size_t begin, std::size_t end, bool syntheticBold,
                                std::vector<ShapedGlyph>& out) const
{
    ++m_shapeCalls;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole run is the context (for joining scripts); only [begin, end) is shaped here.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()),
                        static_cast<unsigned int>(begin), static_cast<int>(end - begin));
    // At this level a combining mark starts with a cluster of its own instead of joining its base
    // letter's.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    // Sets script, direction and language from the text; hb_shape needs a direction.
    hb_buffer_guess_segment_properties(buffer);
    static constexpr hb_feature_t kFeatures[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(m_handles->Font, buffer, kFeatures, static_cast<unsigned int>(std::size(kFeatures)));
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned int i = 0; i < count; ++i)
    {
        ShapedGlyph glyph;
        glyph.Face = this;
        // After shaping, this field holds a glyph index, no longer a code point.
        glyph.Glyph = infos[i].codepoint;
        glyph.Cluster = infos[i].cluster;
        glyph.Advance = static_cast<float>(positions[i].x_advance) / m_unitsPerEm;
        glyph.OffsetX = static_cast<float>(positions[i].x_offset) / m_unitsPerEm;
        glyph.OffsetY = static_cast<float>(positions[i].y_offset) / m_unitsPerEm;
        // Only a mark for the rasteriser: the advance stays that of the unthickened glyph.
        glyph.SyntheticBold = syntheticBold;
        out.push_back(glyph);
    }
    hb_buffer_destroy(buffer);
}

const GlyphImage& FreeTypeFace::Glyph(std::uint32_t glyph, float pixelSize, bool syntheticBold, bool italic) const
{
    // Sizes are rounded to 1/64 pixel, so 12.5 px becomes 800 and sizes closer than that share an
    // image.
    const GlyphKey key{glyph, static_cast<std::int32_t>(std::lround(pixelSize * 64.0f)),
                       static_cast<std::uint8_t>((syntheticBold ? kSyntheticBold : 0) | (italic ? kItalic : 0))};
    if (const GlyphImage* cached = m_atlas.Find(key))
        return *cached;
    ++m_rasterCalls;
    FT_Face face = m_handles->Face;
    // Failures are cached too, as an image with Page -1, so the same glyph is not tried again on
    // each draw.
    const auto empty = [&]() -> const GlyphImage&
    {
        return m_atlas.Insert(key, 0, 0, 0, 0, nullptr, 0);
    };
    // At 72 dpi a point is a pixel, so Size64 can be passed as it is. The size must be set before
    // the glyph is loaded, as loading scales to it.
    if (key.Size64 <= 0 || FT_Set_Char_Size(face, 0, key.Size64, 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph, kLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return empty();
    FT_Outline& outline = face->glyph->outline;
    // The strength is 1/24 of the size: at 24 px, 1536 / 24 = 64, one whole pixel. Outline changes
    // must come before rendering, which replaces the outline with a bitmap.
    if (syntheticBold)
        (void)FT_Outline_Embolden(&outline, key.Size64 / 24);
    if (italic)
    {
        // x grows by 0.2 of y and y stays: a point 10 px up moves 2 px right, one on the baseline
        // not at all.
        FT_Matrix shear{0x10000, kShear, 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return empty();
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return empty();
    // The bitmap belongs to the face's glyph slot and is overwritten by the next load, so the
    // atlas copies it now.
    return m_atlas.Insert(key, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), face->glyph->bitmap_left,
                          face->glyph->bitmap_top, bitmap.buffer, bitmap.pitch);
}

} // namespace Ruvadi::Engine
