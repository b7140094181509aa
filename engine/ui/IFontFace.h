#pragma once
// How text is measured: the advance of each code point and the vertical metrics, at a size in canvas units. The
// toolkit's own face is the box font; real faces come with the renderer behind the same interface.

#include <string>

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
};

} // namespace Ruvadi::Engine
