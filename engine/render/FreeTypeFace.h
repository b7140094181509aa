#pragma once
// A real font face behind the toolkit's font-face interface: an outline font read through FreeType (no hinting,
// grayscale coverage) and shaped through HarfBuzz (kerning on, ligatures off). Bold comes from the family's bold
// face when one is set, else from emboldening the outline; italic shears the upright outline. A code point the face
// lacks comes from the first fallback that has it, else the face's missing-glyph box is used. Shaped runs and glyph
// coverage are cached (coverage in the face's atlas pages) and freed with the face. Main thread only.
//
//     auto loaded = FreeTypeFace::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
//     if (loaded.Face)
//         registry.SetDefault(loaded.Face);

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/IFontFace.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{

class FreeTypeFace;

// A face, or the reason it could not be read (naming the font).
struct FontLoad
{
    std::shared_ptr<FreeTypeFace> Face;
    std::string Error;
};

// One glyph of a shaped run, in ems (multiply by the pixel size): which face draws it, its cluster (the index in the
// run of the cluster's first code point), the pen advance after it and its offset from the pen.
struct ShapedGlyph
{
    const FreeTypeFace* Face = nullptr;
    std::uint32_t Glyph = 0;
    std::uint32_t Cluster = 0;
    float Advance = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    bool SyntheticBold = false;
};

// Where a face's underline and strikethrough strokes sit, in ems: the centre of each stroke above the baseline
// (negative below it) and its thickness.
struct StrokeMetrics
{
    float UnderlineCentre = 0.0f;
    float UnderlineThickness = 0.0f;
    float StrikethroughCentre = 0.0f;
    float StrikethroughThickness = 0.0f;
};

class FreeTypeFace final : public IFontFace
{
public:
    // Shaped runs kept before the cache starts over (a bound on memory, not a tuning knob).
    static constexpr std::size_t kMaxShapedRuns = 4096;

    // The largest font file read: the biggest faces (CJK collections) are some 30 MB.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // A font file the client only reads (links followed, a plain file within kMaxFileBytes, never a FIFO).
    [[nodiscard]] static FontLoad FromFile(const std::string& path);
    // The bytes of a font asset; name is what errors and FaceName say.
    [[nodiscard]] static FontLoad FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    // Made only through FromFile and FromBytes.
    class Token
    {
        friend class FreeTypeFace;
        Token() = default;
    };
    struct Handles;
    FreeTypeFace(Token, std::string name, std::vector<std::uint8_t> bytes, std::unique_ptr<Handles> handles);
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace() override;

    [[nodiscard]] const std::string& FaceName() const override { return m_name; }
    [[nodiscard]] float Advance(char32_t codePoint, float size) const override;
    [[nodiscard]] float Ascent(float size) const override;
    [[nodiscard]] float Descent(float size) const override;
    [[nodiscard]] float LineHeight(float size) const override;
    void RunAdvances(std::u32string_view run, float size, bool bold, std::span<float> advances) const override;
    // A combining mark that a face of the chain draws.
    [[nodiscard]] bool DrawsWithoutAdvance(char32_t codePoint) const override;
    [[nodiscard]] std::vector<ExtraGlyph> RunExtraGlyphs(std::u32string_view run, float size, bool bold) const override;

    // From the face's own tables; a face without a strikethrough entry strikes through at 0.3 of its ascent with the
    // underline's thickness, and one without an underline thickness uses 1/20 em.
    [[nodiscard]] const StrokeMetrics& Strokes() const { return m_strokes; }

    // The family's bold face, used for bold text in place of emboldening (what its fallbacks draw is emboldened).
    void SetBold(std::shared_ptr<const FreeTypeFace> bold) { m_bold = std::move(bold); }
    // Consulted in order for code points this face lacks, each with its own fallbacks before the next one. A face
    // whose chain leads back to this one is refused (false): the faces would hold each other and never be freed.
    bool AddFallback(std::shared_ptr<const FreeTypeFace> fallback);
    [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
    // The face of the chain that draws a code point: this one, else the first fallback that has it, else this one
    // (its missing-glyph box).
    [[nodiscard]] const FreeTypeFace& Resolve(char32_t codePoint) const;

    // The run shaped as one piece per face of the fallback chain (cached).
    [[nodiscard]] const std::vector<ShapedGlyph>& Shape(std::u32string_view run, bool bold) const;
    // The coverage of one of this face's glyphs at a pixel size (cached in the atlas).
    [[nodiscard]] const GlyphImage& Glyph(std::uint32_t glyph, float pixelSize, bool syntheticBold, bool italic) const;
    [[nodiscard]] TextureView Page(int page) const { return m_atlas.Page(page); }
    [[nodiscard]] int PageCount() const { return m_atlas.PageCount(); }
    [[nodiscard]] std::size_t CachedGlyphs() const { return m_atlas.GlyphCount(); }

    // Calls into the shaper and the rasteriser so far (the caches answer the rest).
    [[nodiscard]] std::int64_t ShapeCalls() const { return m_shapeCalls; }
    [[nodiscard]] std::int64_t RasterCalls() const { return m_rasterCalls; }
    // The face's kerning between two code points in ems, as the font's own table gives it (0 when none).
    [[nodiscard]] float Kerning(char32_t left, char32_t right) const;

private:
    // How a run's glyphs are weighted: upright, emboldened outlines, or this face as a family's bold face (its own
    // glyphs as they are, its fallbacks' emboldened).
    enum class Weight
    {
        Regular,
        Emboldened,
        BoldFace,
    };
    [[nodiscard]] const FreeTypeFace* FindInChain(char32_t codePoint) const;
    [[nodiscard]] bool ChainHolds(const FreeTypeFace* face) const;
    [[nodiscard]] const std::vector<ShapedGlyph>& ShapeRun(std::u32string_view run, Weight weight) const;
    [[nodiscard]] std::uint32_t GlyphIndex(char32_t codePoint) const;
    void ShapeSegment(std::u32string_view run, std::size_t begin, std::size_t end, bool syntheticBold,
                      std::vector<ShapedGlyph>& out) const;

    std::string m_name;
    std::vector<std::uint8_t> m_bytes; // the face reads from these for its whole life
    std::unique_ptr<Handles> m_handles;
    float m_unitsPerEm = 1.0f;
    StrokeMetrics m_strokes;
    std::shared_ptr<const FreeTypeFace> m_bold;
    std::vector<std::shared_ptr<const FreeTypeFace>> m_fallbacks;
    // Caches: advances in ems per code point (with the face that has it), shaped runs, glyph coverage.
    mutable std::unordered_map<char32_t, float> m_advances;
    mutable std::map<std::u32string, std::vector<ShapedGlyph>, std::less<>> m_shaped[3]; // by Weight
    mutable GlyphAtlas m_atlas;
    mutable std::int64_t m_shapeCalls = 0;
    mutable std::int64_t m_rasterCalls = 0;
};

} // namespace Ruvadi::Engine
