#pragma once
// A text: UTF-8 text laid out in its rect through a font face (the box font unless a registered face is named), at
// a size, with style flags, colour, alignment, wrapping, vertical overflow (shown, truncated, or truncated with an
// ellipsis) and line spacing. Rich text knows bold, italic, colour, size, underline, strikethrough, case, line
// breaks, links and the named styles of the style sheet; an unknown tag is shown as text. The mesh has six vertices
// (two triangles) per code point of the string in string order; spaces, line feeds and the characters of tags are
// zero-area quads at the pen position; invalid UTF-8 counts as U+FFFD. Main thread only.

#include "engine/Color32.h"
#include "engine/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class IFontFace;

// Style flags; the numbering is the toolkit's own.
enum class FontStyles : std::uint32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Strikethrough = 8,
    UpperCase = 16,
    LowerCase = 32,
};
[[nodiscard]] constexpr FontStyles operator|(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool HasStyle(FontStyles set, FontStyles flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

enum class TextWrap
{
    Wrap = 0,
    Overflow = 1,
};

enum class TextOverflow
{
    Overflow = 0,
    Truncate = 1,
    Ellipsis = 2,
};

// One code point of the string as laid out.
struct TextGlyph
{
    char32_t CodePoint = 0; // as shown (after case changes; U+2026 where an ellipsis cuts)
    std::size_t Source = 0; // index among the string's code points
    bool IsTag = false;     // part of a rich-text tag
    bool Visible = false;   // has area (not a space, line break, tag, or truncated line)
    int Line = 0;
    Vector2 Min;           // local box, lower left
    Vector2 Max;           // upper right
    float Baseline = 0.0f; // local y of its line's baseline (a box spans from descent below it to ascent above)
    float Size = 0.0f;
    Color32 Color;
    FontStyles Style = FontStyles::Normal;
    int Link = -1; // index into Links(), or -1
};

// A glyph that a face draws beyond the first of a code point's cluster: its quad follows the string's quads in the
// mesh, in the order of the glyphs, with the box of its own advance on its code point's line.
struct TextExtraGlyph
{
    std::size_t Glyph = 0; // index in Glyphs() of the cluster's first code point
    Vector2 Min;           // local box, lower left
    Vector2 Max;           // upper right
};

// A text laid out with a label's settings and rect, the label itself unchanged: where each line starts and where
// each code point's pen starts with its advance (tags and line breaks advance nothing). What fitting a text to a
// number of lines measures its candidates with.
struct TextLineLayout
{
    std::vector<std::size_t> LineStarts; // index of each line's first code point
    std::vector<float> X;                // per code point: its left edge in the rect's local space
    std::vector<float> Advance;          // per code point
};

struct TextLink
{
    std::string Id;
    std::size_t FirstGlyph = 0;
    std::size_t EndGlyph = 0; // one past the last
};

class Text : public Graphic, public ContentLayoutElement
{
public:
    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // The registered face of that name; an unknown name falls back to the box font.
    [[nodiscard]] const std::string& FontName() const { return m_fontName; }
    void SetFontName(std::string name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    // Refuses a size that is not finite (one error); a size of 0 or less lays out nothing (one warning).
    bool SetFontSize(float size);
    [[nodiscard]] FontStyles FontStyle() const { return m_style; }
    void SetFontStyle(FontStyles style);
    [[nodiscard]] TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    [[nodiscard]] TextWrap Wrapping() const { return m_wrap; }
    void SetWrapping(TextWrap wrap);
    [[nodiscard]] TextOverflow Overflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow);
    [[nodiscard]] float LineSpacing() const { return m_lineSpacing; }
    bool SetLineSpacing(float spacing);
    [[nodiscard]] bool RichText() const { return m_richText; }
    void SetRichText(bool rich);

    // The layout of the last mesh build.
    [[nodiscard]] const std::vector<TextGlyph>& Glyphs() const { return m_glyphs; }
    [[nodiscard]] const std::vector<TextLink>& Links() const { return m_links; }
    [[nodiscard]] const std::vector<TextExtraGlyph>& ExtraGlyphs() const { return m_extraGlyphs; }
    [[nodiscard]] bool IsTruncated() const { return m_truncated; }
    // Raised each time the text has laid out and built its own quads, before the mesh modifiers run, with the mesh
    // to rewrite: six vertices per glyph of Glyphs() in order (upper left, upper right, lower right, lower right,
    // lower left, upper left), then one such quad per extra glyph. What a listener writes is drawn (and passed on
    // to the modifiers) until the next build; a listener that wants its change gone asks for one
    // (SetVerticesDirty).
    [[nodiscard]] UiEvent<const Text&, VertexHelper&>& OnTextChanged() { return m_onTextChanged; }

    // The link under a point in the text's local space, from the last layout.
    [[nodiscard]] std::optional<std::string> FindLinkAt(Vector2 local) const;

    // The text laid out as this label would lay it out (wrapped at its rect's width when it wraps, all lines kept).
    [[nodiscard]] TextLineLayout LayOutLines(const std::string& text) const;
    // The width of a text on one line with this label's settings.
    [[nodiscard]] float PreferredWidthOf(const std::string& text) const;

    // The width of the widest line, unwrapped.
    [[nodiscard]] float PreferredWidth() const override;
    // The height of the text wrapped at the current width.
    [[nodiscard]] float PreferredHeight() const override;

    // A copy with the same text, face, size, style, alignment, wrapping, overflow, spacing and colour; it lays out
    // anew. A kind built on the text is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    struct Layout
    {
        std::vector<TextGlyph> Glyphs;
        std::vector<TextExtraGlyph> ExtraGlyphs;
        std::vector<TextLink> Links;
        float Width = 0.0f;
        float Height = 0.0f;
        bool Truncated = false;
    };
    // The label's text, or `text` when given; `lines` (when given) receives the line starts, pens and advances.
    [[nodiscard]] Layout Arrange(std::optional<float> wrapWidth, bool place, const std::string* text = nullptr,
                                 TextLineLayout* lines = nullptr) const;
    [[nodiscard]] const IFontFace& Face() const;
    template <typename T> void SetAndDirty(T& slot, T value)
    {
        if (slot == value)
            return;
        slot = std::move(value);
        m_measured.reset();
        SetVerticesDirty();
        SetLayoutDirty();
    }
    void OnCanvasHierarchyChanged() override;

    // The preferred sizes, measured once until the text, its settings or its rect's width change (the layout asks
    // for them many times a pass).
    struct Measured
    {
        float Width = 0.0f;
        float Height = 0.0f;
        float AtWidth = 0.0f;
    };
    [[nodiscard]] const Measured& Measure() const;

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 14.0f;
    FontStyles m_style = FontStyles::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    TextWrap m_wrap = TextWrap::Wrap;
    TextOverflow m_overflow = TextOverflow::Overflow;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_reportedBadSize = false;
    std::vector<TextGlyph> m_glyphs;
    std::vector<TextExtraGlyph> m_extraGlyphs;
    std::vector<TextLink> m_links;
    bool m_truncated = false;
    mutable std::optional<Measured> m_measured; // a cache of Measure()
    UiEvent<const Text&, VertexHelper&> m_onTextChanged;
};

} // namespace Ruvadi::Engine
