#pragma once
// A mesh effect on a text element that spreads its letters: each letter of a line moves along x by `spacing`
// hundredths of the font size more than the one before it, lines kept in place by their alignment (left lines grow
// to the right, centred ones to both sides, right ones to the left). Lines end at line feeds, or, when
// `multiline`, where the laid-out mesh goes back to the left. The element's mesh must hold six vertices per
// character in string order (the toolkit's text does); one with fewer is spaced as far as its vertices reach.
// Main thread only.
//
//     auto& spacer = title.Owner().AddComponent<LetterSpacer>();
//     spacer.SetSpacing(10.0f);

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIVertex.h"

#include <span>
#include <string_view>

namespace Corvane::Platform::GuiFrameworkCommon
{

class LetterSpacer final : public Ruvadi::Engine::BaseMeshEffect
{
public:
    [[nodiscard]] float Spacing() const { return m_spacing; }
    // A different value asks the text element for a new mesh.
    void SetSpacing(float spacing);
    [[nodiscard]] bool Multiline() const { return m_multiline; }
    void SetMultiline(bool multiline);

    void ModifyMesh(Ruvadi::Engine::VertexHelper& mesh) override;

    // The pass itself over a text's code points and its mesh's vertices (ModifyMesh reads them from the element).
    static void Apply(std::u32string_view text, std::span<Ruvadi::Engine::UIVertex> vertices, float spacing,
                      float fontSize, Ruvadi::Engine::TextAnchor alignment, bool multiline);

private:
    float m_spacing = 0.0f;
    bool m_multiline = false;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
