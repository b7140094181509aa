#pragma once
// How text is measured: the advance of each code point and the vertical metrics, at a size in canvas units. The
// toolkit's own face is the box font; real faces come with the renderer behind the same interface.

#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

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
};

} // namespace Ruvadi::Engine
