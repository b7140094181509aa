#pragma once
// How text is measured: the advance of each code point and the vertical metrics, at a size in canvas units. The
// toolkit's own face is the box font; real faces come with the renderer behind the same interface.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

// A glyph beyond the first of its cluster in a shaped run (a face that draws one character with several glyphs):
// the index in the run of the cluster's first code point, and the glyph's pen position from the cluster's start and
// its advance, in canvas units.
struct ExtraGlyph
{
    std::size_t Cluster = 0;
    float Pen = 0.0f;
    float Advance = 0.0f;
};

class IFontFace
{
public:
    virtual ~IFontFace() = default;

    [[nodiscard]] virtual const std::string& FaceName() const = 0;
    [[nodiscard]] virtual float Advance(char32_t codePoint, float size) const = 0;
    [[nodiscard]] virtual float Ascent(float size) const = 0;
    [[nodiscard]] virtual float Descent(float size) const = 0;
    [[nodiscard]] virtual float LineHeight(float size) const = 0;
    // The advances of a run of code points in one size and weight, shaped as one piece so that pairs kern: one per
    // code point, a cluster's advance on its first code point and 0 on the others. The default measures each alone.
    virtual void RunAdvances(std::u32string_view run, float size, bool /*bold*/, std::span<float> advances) const
    {
        for (std::size_t i = 0; i < run.size() && i < advances.size(); ++i)
            advances[i] = Advance(run[i], size);
    }
    // Whether the face draws the code point although it advances the pen by nothing: a combining mark (a Thai vowel
    // or tone mark, an Arabic vowel sign, a combining accent), which sits over or under what precedes it. The
    // default has no marks.
    [[nodiscard]] virtual bool DrawsWithoutAdvance(char32_t /*codePoint*/) const { return false; }
    // The glyphs of the same run beyond the first of each cluster, in the order the face draws them. The default
    // draws one glyph per code point and has none.
    [[nodiscard]] virtual std::vector<ExtraGlyph> RunExtraGlyphs(std::u32string_view /*run*/, float /*size*/,
                                                                 bool /*bold*/) const
    {
        return {};
    }
};

} // namespace Ruvadi::Engine
