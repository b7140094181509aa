#include "ui/controls/ShearTextEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace Ruvadi::UI::Controls
{

namespace
{
// A character's quad in the text's mesh: upper left, upper right, lower right, lower right, lower left, upper left.
constexpr std::size_t kQuadVertices = 6;
constexpr std::size_t kTopVertices[] = {0, 1, 5};
constexpr std::size_t kBottomVertices[] = {2, 3, 4};

void SlantQuad(std::vector<Engine::UIVertex>& vertices, std::size_t first, float shear, float top, float bottom,
               float baseline)
{
    if (first + kQuadVertices > vertices.size())
        return;
    for (const std::size_t v : kTopVertices)
        vertices[first + v].Position.x += shear * (top - baseline);
    for (const std::size_t v : kBottomVertices)
        vertices[first + v].Position.x += shear * (bottom - baseline);
}
} // namespace

bool ShearTextEffect::Shears(float amount)
{
    return std::abs(amount - 1.0f) > 0.1f;
}

bool ShearTextEffect::IsListening() const
{
    return m_listening.IsAlive();
}

std::shared_ptr<Engine::Component> ShearTextEffect::Clone() const
{
    auto copy = std::make_shared<ShearTextEffect>();
    copy->ShearAmount = ShearAmount;
    return copy; // a text set by hand belongs to this object's tree; the copy finds its own
}

void ShearTextEffect::OnEnable()
{
    if (!Shears(ShearAmount))
        return;
    Engine::Text* text = _text != nullptr ? _text : Owner().GetComponent<Engine::Text>();
    if (text == nullptr)
        return;
    StopListening();
    m_listening = Engine::MakeWeakRef(text);
    m_listener = text->OnTextChanged().AddListener([this](const Engine::Text& changed, Engine::VertexHelper& mesh)
                                                   { Slant(changed, mesh); });
    // The text may have built its quads already: have it build them again, slanted.
    text->SetVerticesDirty();
}

void ShearTextEffect::StopListening()
{
    if (Engine::Text* text = m_listening.Get())
    {
        text->OnTextChanged().RemoveListener(m_listener);
        text->SetVerticesDirty(); // upright again on its next build
    }
    m_listening.Reset();
    m_listener = 0;
}

void ShearTextEffect::Slant(const Engine::Text& text, Engine::VertexHelper& mesh) const
{
    const float shear = ShearAmount * 0.01f;
    std::vector<Engine::UIVertex>& vertices = mesh.Vertices();
    const std::vector<Engine::TextGlyph>& glyphs = text.Glyphs();
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].Visible)
            SlantQuad(vertices, i * kQuadVertices, shear, glyphs[i].Max.y, glyphs[i].Min.y, glyphs[i].Baseline);
    // The further glyphs of a cluster follow the string's quads and lean with their code point.
    const std::vector<Engine::TextExtraGlyph>& extras = text.ExtraGlyphs();
    for (std::size_t k = 0; k < extras.size(); ++k)
        if (extras[k].Glyph < glyphs.size())
            SlantQuad(vertices, (glyphs.size() + k) * kQuadVertices, shear, extras[k].Max.y, extras[k].Min.y,
                      glyphs[extras[k].Glyph].Baseline);
}

} // namespace Ruvadi::UI::Controls
