#pragma once
// The built-in box font: every code point advances half an em; ascent 0.8 em, descent 0.2 em, line height 1 em.
// The font of layout tests, also once real faces exist.

#include "engine/ui/IFontFace.h"

namespace Ruvadi::Engine
{

class BoxFont final : public IFontFace
{
public:
    static constexpr const char* kName = "BoxFont";

    [[nodiscard]] const std::string& FaceName() const override { return m_name; }
    [[nodiscard]] float Advance(char32_t /*codePoint*/, float size) const override { return 0.5f * size; }
    [[nodiscard]] float Ascent(float size) const override { return 0.8f * size; }
    [[nodiscard]] float Descent(float size) const override { return 0.2f * size; }
    [[nodiscard]] float LineHeight(float size) const override { return size; }

private:
    std::string m_name = kName;
};

} // namespace Ruvadi::Engine
