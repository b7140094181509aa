/*
 * Shifts a text mesh's vertices along x, one line at a time. ModifyMesh takes string, font size
 * and alignment from the Text graphic and passes them with the vertices to Apply, which asks
 * LineFinder for a line's length and then moves that line. LineFinder reads the same vertices that
 * Apply writes, so a line has to be measured before it is shifted. The setters move nothing
 * themselves; they store the value and mark the graphic dirty.
 */
#include "login/gui/LetterSpacer.h"

#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"
#include "engine/ui/VertexHelper.h"
#include "platform/debugging/Log.h"

#include <cstddef>
#include <limits>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::TextAnchor;
using Ruvadi::Engine::UIVertex;

namespace
{
constexpr std::size_t kVerticesPerCharacter = 6;

bool IsWhiteSpace(char32_t c)
{
    // The range 0x09 to 0x0D includes the line feed, which Apply relies on to get from one line to
    // the next.
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The share of a line's added width that goes to the left of its original place: none, half or
// all.
float AlignFactor(TextAnchor alignment)
{
    switch (alignment)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// Finds the lines of one pass. Lines start at growing positions, so the line-feed search keeps its place between
// calls and the whole pass reads the text once.
class LineFinder
{
public:
    LineFinder(std::u32string_view text, std::span<const UIVertex> vertices, bool multiline)
        : m_text(text), m_vertices(vertices), m_multiline(multiline)
    {
    }

    // The characters of the line that starts at s; -1 when s is outside the text.
    [[nodiscard]] std::ptrdiff_t LineLength(std::size_t s)
    {
        if (m_text.empty() || s >= m_text.size())
            return -1;
        return m_multiline ? MeshLineLength(s) : FeedLineLength(s);
    }

private:
    std::ptrdiff_t FeedLineLength(std::size_t s)
    {
        // npos alone can't tell a search not yet made from one that found nothing, hence
        // m_searched. With "ab", a line feed and "cd", s = 0 finds the feed at 2 and gives 2; at s
        // = 3 that feed lies behind, the new search finds none, and the remaining 2 are the line.
        if (!m_searched || (m_lineFeed != std::u32string_view::npos && m_lineFeed < s))
        {
            m_lineFeed = m_text.find(U'\n', s);
            m_searched = true;
        }
        // A text that begins with a line feed is one line.
        if (m_lineFeed == std::u32string_view::npos || m_lineFeed == 0)
            return static_cast<std::ptrdiff_t>(m_text.size() - s);
        return static_cast<std::ptrdiff_t>(m_lineFeed - s);
    }

    // The line goes on while each character's first vertex lies no further left than the one before it.
    std::ptrdiff_t MeshLineLength(std::size_t s) const
    {
        // The lowest float lets the first character in whatever its x. First vertices at 0, 8, 16,
        // 0 give a length of 3; equal positions stay on one line.
        float previous = std::numeric_limits<float>::lowest();
        std::size_t a = 0;
        while ((s + a) * kVerticesPerCharacter < m_vertices.size())
        {
            const float x = m_vertices[(s + a) * kVerticesPerCharacter].Position.x;
            if (previous > x)
                break;
            ++a;
            previous = x;
        }
        return static_cast<std::ptrdiff_t>(a);
    }

    std::u32string_view m_text;
    std::span<const UIVertex> m_vertices;
    bool m_multiline = false;
    bool m_searched = false;
    std::size_t m_lineFeed = std::u32string_view::npos;
};
} // namespace

void LetterSpacer::SetSpacing(float spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    SetGraphicDirty();
}

void LetterSpacer::SetMultiline(bool multiline)
{
    if (multiline == m_multiline)
        return;
    m_multiline = multiline;
    SetGraphicDirty();
}

void LetterSpacer::ModifyMesh(Ruvadi::Engine::VertexHelper& mesh)
{
    const auto* text = dynamic_cast<const Ruvadi::Engine::Text*>(GetGraphic());
    if (text == nullptr)
    {
        Debugging::Log::Warn("LetterSpacing: Missing Text component");
        return;
    }
    // Vertices are found by character index, so the UTF-8 bytes become code points first; a
    // two-byte letter would otherwise put later indices out of step.
    const std::u32string codePoints = Ruvadi::Engine::DecodeUtf8(text->GetText());
    Apply(codePoints, mesh.Vertices(), m_spacing, text->FontSize(), text->Alignment(), m_multiline);
}

void LetterSpacer::Apply(std::u32string_view text, std::span<UIVertex> vertices, float spacing, float fontSize,
                         TextAnchor alignment, bool multiline)
{
    if (text.empty())
        return;
    const float letterOffset = spacing * fontSize / 100.0f;
    const float alignFactor = AlignFactor(alignment);
    LineFinder lines(text, vertices, multiline);
    std::size_t s = 0;
    while (s < text.size())
    {
        const std::ptrdiff_t lineLength = lines.LineLength(s);
        // 0 comes back when the mesh has no vertices left at s; going on would leave s unchanged
        // and loop forever.
        if (lineLength < 1)
            return;
        // With spacing 10, font size 20 and five letters, letterOffset is 2 and the line grows by
        // 8: shifts run from 0 to 8 on the left, -4 to 4 centred, -8 to 0 on the right.
        const float lineOffset = alignFactor * letterOffset * static_cast<float>(lineLength - 1);
        for (std::ptrdiff_t i = 0; i < lineLength; ++i)
        {
            const std::size_t first = (s + static_cast<std::size_t>(i)) * kVerticesPerCharacter;
            if (first + kVerticesPerCharacter > vertices.size())
                return;
            const float dx = letterOffset * static_cast<float>(i) - lineOffset;
            for (std::size_t k = 0; k < kVerticesPerCharacter; ++k)
                vertices[first + k].Position.x += dx;
        }
        s += static_cast<std::size_t>(lineLength);
        // The skipped characters are neither moved nor counted in the next line. If s stayed on a
        // line feed, FeedLineLength would give 0 and end the pass.
        while (s < text.size() && IsWhiteSpace(text[s]))
            ++s;
    }
}

} // namespace Corvane::Platform::GuiFrameworkCommon
