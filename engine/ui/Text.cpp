/*
 * Turns a UTF-8 string with rich-text tags into positioned glyphs and a mesh. Arrange works in
 * stages: it decodes the string and applies tags, measures advances, breaks lines, sums the size
 * and then places glyphs. Measuring stops before placement and caches the result, while
 * OnPopulateMesh runs the whole path and keeps glyphs and links for later hit tests. Throughout,
 * index i means the same code point in units, advances and glyphs, so tags and line breaks keep
 * their slots and are merely not drawn.
 */
#include "engine/ui/Text.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <typeinfo>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "text";
constexpr char32_t kEllipsis = 0x2026;

// Clamps before scaling, so that the narrowing cast cannot wrap; 0.5 becomes 127.5 and rounds to
// 128.
std::uint8_t Byte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// Changes ASCII letters only and maps one code point to one, which keeps unit indices equal to
// string positions.
char32_t ApplyCase(char32_t c, FontStyles style)
{
    if (HasStyle(style, FontStyles::UpperCase) && c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    if (HasStyle(style, FontStyles::LowerCase) && c >= 'A' && c <= 'Z')
        return c - 'A' + 'a';
    return c;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Takes a lower-case name from the table, #RRGGBB or #RRGGBBAA; anything else gives none, and the
// tag then stays visible as text.
std::optional<Color32> ParseColor(std::string_view value)
{
    struct Named
    {
        std::string_view Name;
        Color32 Value;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},    {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}},
    };
    for (const auto& named : kNames)
        if (named.Name == value)
            return named.Value;
    if (value.size() != 7 && value.size() != 9)
        return std::nullopt;
    if (value[0] != '#')
        return std::nullopt;
    // The alpha starts opaque because the seven-character form has no digits for it.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // k steps over digit pairs and the '#' shifts the reads by one: "#ff8000" reads ff, 80 and 00,
    // giving 255, 128 and 0.
    for (std::size_t k = 0; k + 1 < value.size(); k += 2)
    {
        const auto high = HexDigit(value[k + 1]);
        const auto low = HexDigit(value[k + 2]);
        if (!high || !low)
            return std::nullopt;
        bytes[k / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// A size in canvas units, or a percentage of the current one.
std::optional<float> ParseSize(std::string_view value, float current)
{
    const bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.remove_suffix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be consumed, so "12px" is refused. Zero is accepted, negative numbers
    // are not.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number < 0)
        return std::nullopt;
    // 150% inside a size of 20 gives 30.
    return percent ? current * number / 100.0f : number;
}

// Removes one matching pair of quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// One code point of the string with the rich-text state in force there.
struct Unit
{
    char32_t CodePoint = 0;
    bool Tag = false;
    // Set for a newline and for the last code point of a <br> tag.
    bool LineBreak = false;
    float Size = 0.0f;
    Color32 Color;
    FontStyles Style = FontStyles::Normal;
    // Index into the links of the layout, -1 outside any link and on the code points of tags.
    int Link = -1;
};

// The rich-text state while the string is read.
class RichState
{
public:
    // Each stack is seeded with the component's own setting, so back() is valid from the start;
    // ApplyStack keeps that bottom entry.
    RichState(float size, Color32 color, FontStyles style, const FontRegistry& registry)
        : m_sizes{size}, m_colors{color}, m_base(style), m_registry(registry)
    {
    }

    [[nodiscard]] float Size() const { return m_sizes.back(); }
    [[nodiscard]] Color32 Colour() const { return m_colors.back(); }
    [[nodiscard]] FontStyles Style() const
    {
        // Open tags are counted, not toggled: in <b><b>x</b>y</b> the y is still bold. Flags of
        // the base style stay on whatever tags are closed.
        FontStyles style = m_base;
        static constexpr FontStyles kFlags[] = {FontStyles::Bold,      FontStyles::Italic,
                                                FontStyles::Underline, FontStyles::Strikethrough,
                                                FontStyles::UpperCase, FontStyles::LowerCase};
        for (std::size_t k = 0; k < 6; ++k)
            if (m_counts[k] > 0)
                style = style | kFlags[k];
        return style;
    }
    [[nodiscard]] int Link() const { return m_openLink; }
    [[nodiscard]] std::vector<TextLink>& Links() { return m_links; }

    // Applies a known tag (the text between < and >, whose code points run from tagBegin to tagEnd) and says whether
    // it was one; lineBreak is set for <br>.
    bool Apply(std::string_view tag, std::size_t tagBegin, std::size_t tagEnd, bool& lineBreak, int depth = 0)
    {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        const auto equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Unquote(tag.substr(equals + 1));
        // The order must match kFlags in Style(), since both index m_counts.
        static constexpr std::string_view kFlagNames[] = {"b", "i", "u", "s", "uppercase", "lowercase"};
        for (std::size_t k = 0; k < 6; ++k)
            if (name == kFlagNames[k] && equals == std::string_view::npos)
            {
                // Held at zero so that a stray closing tag does not cancel the next opening one.
                m_counts[k] = closing ? std::max(0, m_counts[k] - 1) : m_counts[k] + 1;
                return true;
            }
        if (name == "br" && !closing && equals == std::string_view::npos)
        {
            lineBreak = true;
            return true;
        }
        if (name == "color")
            return ApplyStack(m_colors, closing, closing ? std::nullopt : ParseColor(value));
        // A percentage refers to the innermost open size, so 50% within 50% gives a quarter of the
        // base.
        if (name == "size")
            return ApplyStack(m_sizes, closing, closing ? std::nullopt : ParseSize(value, Size()));
        if (name == "link")
        {
            if (closing)
            {
                // The end is exclusive: it is the index of the '<' of the closing tag. A closing
                // tag without an open link is consumed with no effect.
                if (m_openLink >= 0)
                    m_links[static_cast<std::size_t>(m_openLink)].EndGlyph = tagBegin;
                m_openLink = -1;
                return true;
            }
            // The range starts just after the tag and is empty until a closing tag or
            // CloseOpenLink sets its end.
            m_links.push_back({std::string(value), tagEnd + 1, tagEnd + 1});
            m_openLink = static_cast<int>(m_links.size()) - 1;
            return true;
        }
        // Style tags inside a style's own text arrive with depth 1 and are not expanded, so a
        // style that names itself cannot recurse.
        if (name == "style" && depth == 0)
            return ApplyStyle(closing, value, tagBegin, tagEnd, lineBreak);
        return false;
    }

    // A link left open runs to the end of the string.
    void CloseOpenLink(std::size_t end)
    {
        if (m_openLink >= 0)
            m_links[static_cast<std::size_t>(m_openLink)].EndGlyph = end;
    }

private:
    template <typename T> bool ApplyStack(std::vector<T>& stack, bool closing, std::optional<T> value)
    {
        // Extra closing tags are consumed but leave the bottom entry. An opening tag whose value
        // did not parse returns false and changes nothing.
        if (closing)
        {
            if (stack.size() > 1)
                stack.pop_back();
            return true;
        }
        if (!value)
            return false;
        stack.push_back(*value);
        return true;
    }

    // A named style applies the tags of its opening or closing text; text outside tags there is left out, so the
    // mesh keeps one quad per code point of the string.
    bool ApplyStyle(bool closing, std::string_view name, std::size_t tagBegin, std::size_t tagEnd, bool& lineBreak)
    {
        const TextStyle* style = nullptr;
        if (closing)
        {
            // A closing tag without an open style is still consumed, so it does not show as text.
            if (m_styles.empty())
                return true;
            // The innermost open style is closed; a name given in the closing tag is not looked
            // at.
            style = m_styles.back();
            m_styles.pop_back();
        }
        else
        {
            style = m_registry.FindStyle(name);
            if (style == nullptr)
                return false;
            m_styles.push_back(style);
        }
        const std::string& text = closing ? style->Closing : style->Opening;
        std::size_t at = 0;
        // The positions passed on are those of the style tag in the string, so a link opened by a
        // style starts after that tag. Unknown tags in the style's text are ignored, and a '<'
        // without a '>' ends the scan.
        while ((at = text.find('<', at)) != std::string::npos)
        {
            const auto end = text.find('>', at);
            if (end == std::string::npos)
                break;
            (void)Apply(std::string_view(text).substr(at + 1, end - at - 1), tagBegin, tagEnd, lineBreak, 1);
            at = end + 1;
        }
        return true;
    }

    std::vector<float> m_sizes;
    std::vector<Color32> m_colors;
    FontStyles m_base;
    int m_counts[6] = {};
    const FontRegistry& m_registry;
    std::vector<const TextStyle*> m_styles;
    std::vector<TextLink> m_links;
    int m_openLink = -1;
};

} // namespace

void Text::SetText(std::string text)
{
    SetAndDirty(m_text, std::move(text));
}

void Text::SetFontName(std::string name)
{
    SetAndDirty(m_fontName, std::move(name));
}

bool Text::SetFontSize(float size)
{
    if (!AcceptFinite(*this, kKind, "FontSize", {size}))
        return false;
    // A zero or negative size is accepted here and lays out nothing; clearing the flag lets
    // OnPopulateMesh warn once for each newly set size.
    m_reportedBadSize = false;
    SetAndDirty(m_fontSize, size);
    return true;
}

void Text::SetFontStyle(FontStyles style)
{
    SetAndDirty(m_style, style);
}

void Text::SetAlignment(TextAnchor alignment)
{
    SetAndDirty(m_alignment, alignment);
}

void Text::SetWrapping(TextWrap wrap)
{
    SetAndDirty(m_wrap, wrap);
}

void Text::SetOverflow(TextOverflow overflow)
{
    SetAndDirty(m_overflow, overflow);
}

bool Text::SetLineSpacing(float spacing)
{
    if (!AcceptFinite(*this, kKind, "LineSpacing", {spacing}))
        return false;
    SetAndDirty(m_lineSpacing, spacing);
    return true;
}

void Text::SetRichText(bool rich)
{
    SetAndDirty(m_richText, rich);
}

// An empty or unregistered name falls back to the registry's default, so callers have a face in
// either case.
const IFontFace& Text::Face() const
{
    const auto& registry = GetRuntime().Extension<FontRegistry>();
    const IFontFace* face = m_fontName.empty() ? nullptr : registry.Find(m_fontName);
    return face != nullptr ? *face : registry.Default();
}

// Caches both sizes for the current rect width and measures again when that width differs. The
// width comes from an unwrapped pass and the height from a pass wrapped at the rect: text 300 wide
// in a rect of 100 prefers a width of 300 and the height of its wrapped lines.
const Text::Measured& Text::Measure() const
{
    const RectTransform* rect = GetRectTransform();
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    if (!m_measured || m_measured->AtWidth != width)
    {
        Measured measured;
        measured.AtWidth = width;
        measured.Width = Arrange(std::nullopt, false).Width;
        measured.Height =
            Arrange(m_wrap == TextWrap::Wrap && rect != nullptr ? std::optional<float>(width) : std::nullopt, false)
                .Height;
        m_measured = measured;
    }
    return *m_measured;
}

float Text::PreferredWidth() const
{
    return IsDestroyed() ? 0.0f : Measure().Width;
}

float Text::PreferredHeight() const
{
    return IsDestroyed() ? 0.0f : Measure().Height;
}

void Text::OnCanvasHierarchyChanged()
{
    // Another canvas may name fonts differently: measure again.
    m_measured.reset();
    Graphic::OnCanvasHierarchyChanged();
}

// Tests the glyphs kept by the last OnPopulateMesh, so text set since then is not seen until the
// mesh is built again. Invisible glyphs are skipped, so the gap between two words of a link does
// not hit. Where boxes overlap, the earlier code point wins.
std::optional<std::string> Text::FindLinkAt(Vector2 local) const
{
    for (const TextGlyph& glyph : m_glyphs)
        if (glyph.Link >= 0 && glyph.Visible && local.x >= glyph.Min.x && local.x <= glyph.Max.x &&
            local.y >= glyph.Min.y && local.y <= glyph.Max.y)
            return m_links[static_cast<std::size_t>(glyph.Link)].Id;
    return std::nullopt;
}

// Lays out a given string with this component's settings and rect, leaving the stored glyphs and
// links as they are.
TextLineLayout Text::LayOutLines(const std::string& text) const
{
    TextLineLayout lines;
    const RectTransform* rect = GetRectTransform();
    (void)Arrange(m_wrap == TextWrap::Wrap && rect != nullptr ? std::optional<float>(rect->GetRect().width)
                                                              : std::nullopt,
                  true, &text, &lines);
    return lines;
}

// Explicit line breaks still split the string, so this is the width of its widest line.
float Text::PreferredWidthOf(const std::string& text) const
{
    return Arrange(std::nullopt, false, &text).Width;
}

// Lays out the given string, or the component's own when text is null. No wrapWidth means that
// lines end at explicit breaks alone. With place false it returns after the size, without glyphs;
// measure is filled only when place is true. It changes no member, so measuring and drawing share
// it.
Text::Layout Text::Arrange(std::optional<float> wrapWidth, bool place, const std::string* text,
                           TextLineLayout* measure) const
{
    Layout layout;
    // Written as a negation so that a NaN size also returns the empty layout.
    if (!(m_fontSize > 0.0f))
        return layout;
    const IFontFace& face = Face();
    const Color32 baseColor{Byte(Color().r), Byte(Color().g), Byte(Color().b), Byte(Color().a)};
    RichState state(m_fontSize, baseColor, m_style, GetRuntime().Extension<FontRegistry>());

    // Read the string: every code point becomes a unit, tags included.
    const std::u32string points = DecodeUtf8(text != nullptr ? *text : m_text);
    std::vector<Unit> units(points.size());
    for (std::size_t i = 0; i < points.size();)
    {
        if (m_richText && points[i] == '<')
        {
            std::size_t end = i + 1;
            // Stopping at another '<' lets a plain one stay text: in "a < b <i>c" the first scan
            // ends at the second '<', which is then read as a tag of its own.
            while (end < points.size() && points[end] != '>' && points[end] != '<')
                ++end;
            if (end < points.size() && points[end] == '>')
            {
                bool lineBreak = false;
                // A refused tag leaves the state unchanged; its '<' falls through below as an
                // ordinary character and reading resumes at the next one.
                if (state.Apply(EncodeUtf8(std::u32string_view(points).substr(i + 1, end - i - 1)), i, end, lineBreak))
                {
                    for (std::size_t k = i; k <= end; ++k)
                        units[k] = {points[k], true, false, state.Size(), state.Colour(), state.Style(), -1};
                    // The break sits on the '>', so all the code points of the tag stay on the
                    // line it ends.
                    units[end].LineBreak = lineBreak;
                    i = end + 1;
                    continue;
                }
            }
        }
        units[i] = {ApplyCase(points[i], state.Style()),
                    false,
                    points[i] == '\n',
                    state.Size(),
                    state.Colour(),
                    state.Style(),
                    state.Link()};
        ++i;
    }
    // Must come before the links are copied, or an unclosed link would keep an empty range.
    state.CloseOpenLink(units.size());
    layout.Links = state.Links();

    // Advances by runs of one size and weight, shaped as one piece so that the face's kerning applies; the glyphs a
    // face adds to a cluster, by the unit of the cluster's first code point.
    std::vector<float> advance(units.size(), 0.0f);
    std::vector<std::pair<std::size_t, ExtraGlyph>> extras;
    const auto measured = [&units](std::size_t i)
    {
        return !units[i].Tag && !units[i].LineBreak;
    };
    for (std::size_t i = 0; i < units.size();)
    {
        // Tags and breaks keep an advance of 0. They also end a run, so there is no kerning across
        // a tag, even one that changes only the colour.
        if (!measured(i))
        {
            ++i;
            continue;
        }
        const bool bold = HasStyle(units[i].Style, FontStyles::Bold);
        std::u32string run;
        std::size_t end = i;
        while (end < units.size() && measured(end) && units[end].Size == units[i].Size &&
               HasStyle(units[end].Style, FontStyles::Bold) == bold)
            run.push_back(units[end++].CodePoint);
        // The face writes straight into the slots of this run, one advance per code point.
        face.RunAdvances(run, units[i].Size, bold, std::span<float>(advance).subspan(i, end - i));
        // Clusters count from the start of the run; adding i gives the unit index. One that points
        // past the run is dropped, as it would attach to a foreign unit.
        for (const ExtraGlyph& extra : face.RunExtraGlyphs(run, units[i].Size, bold))
            if (extra.Cluster < end - i)
                extras.emplace_back(i + extra.Cluster, extra);
        i = end;
    }

    // Lines: greedy by words when wrapping; a word longer than the line breaks where it must.
    struct Line
    {
        std::size_t Begin = 0;
        std::size_t End = 0;
    };
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    float x = 0.0f;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        if (units[i].LineBreak)
        {
            // The break belongs to the line it ends, so a string that ends in a newline gets one
            // more, empty line.
            lines.push_back({lineStart, i + 1});
            lineStart = lastBreak = i + 1;
            x = 0.0f;
            continue;
        }
        const bool breakable = IsSpace(units[i].CodePoint) || units[i].Tag;
        // Spaces may hang past the edge, and tags have no width, so neither starts a new line.
        // Requiring x above 0 lets each line take at least one glyph however narrow the rect is.
        // The small tolerance keeps rounding from wrapping text that fits exactly.
        if (wrapWidth && !breakable && x > 0.0f && x + advance[i] > *wrapWidth + 1e-4f)
        {
            // With a width of 50 and advances of 10, "abc defg" overflows at the e; the last break
            // is 4, so the lines are "abc " and "defg". A word that began the line has no earlier
            // break and is cut at i.
            const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, cut});
            lineStart = lastBreak = cut;
            x = 0.0f;
            // The part of the word already passed moves down to the new line, so its width counts
            // there: 10 for the d in that example.
            for (std::size_t k = cut; k < i; ++k)
                x += advance[k];
        }
        x += advance[i];
        // The break falls after the space or hyphen, which therefore stays on the upper line.
        if (IsSpace(units[i].CodePoint) || units[i].CodePoint == '-')
            lastBreak = i + 1;
    }
    lines.push_back({lineStart, units.size()});

    // Line widths (trailing spaces left out) and sizes.
    std::vector<float> widths(lines.size(), 0.0f);
    // Lines without text, such as blank ones, keep the component's font size and so still have
    // height.
    std::vector<float> sizes(lines.size(), m_fontSize);
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        float width = 0.0f;
        float trailing = 0.0f;
        bool any = false;
        for (std::size_t i = lines[l].Begin; i < lines[l].End; ++i)
        {
            if (!units[i].Tag && !units[i].LineBreak)
            {
                // The first character replaces the default rather than competing with it, so a
                // line of small text becomes lower; after that the largest size counts.
                sizes[l] = any ? std::max(sizes[l], units[i].Size) : units[i].Size;
                any = true;
            }
            width += advance[i];
            trailing = IsSpace(units[i].CodePoint) ? trailing + advance[i] : 0.0f;
        }
        widths[l] = width - trailing;
        layout.Width = std::max(layout.Width, widths[l]);
    }
    // Line spacing applies between lines, not below the last. Three lines with line height 12,
    // spacing 1.5, ascent 8 and descent 2 give 18 + 18 + 10 = 46.
    for (std::size_t l = 0; l < lines.size(); ++l)
        layout.Height += l + 1 < lines.size() ? face.LineHeight(sizes[l]) * m_lineSpacing
                                              : face.Ascent(sizes[l]) + face.Descent(sizes[l]);
    if (!place)
        return layout;

    const Rect r = GetRectTransform() != nullptr ? GetRectTransform()->GetRect() : Rect();
    // The anchor values run row by row from the top left, three to a row: 5 is column 2 (right)
    // and row 1 (middle).
    const int column = static_cast<int>(m_alignment) % 3;
    const int row = static_cast<int>(m_alignment) / 3;
    // The row takes 0, 1 or 2 halves of the free height: with a rect of 100 and text of 40, the
    // middle row starts 30 below the top edge. Text taller than the rect gives a negative share
    // and sticks out.
    float top = r.y + r.height - (r.height - layout.Height) * 0.5f * static_cast<float>(row);
    layout.Glyphs.resize(units.size());
    if (measure != nullptr)
    {
        measure->X.assign(units.size(), 0.0f);
        measure->Advance = advance;
        for (const Line& line : lines)
            measure->LineStarts.push_back(line.Begin);
    }
    int lastVisibleLine = -1;
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const float baseline = top - face.Ascent(sizes[l]);
        // A line fits when its descent stays above the rect's lower edge, within a small
        // tolerance; the upper edge is not tested. Lines that do not fit still get glyph entries,
        // only invisible ones.
        const bool fits = m_overflow == TextOverflow::Overflow || baseline - face.Descent(sizes[l]) >= r.y - 1e-3f;
        layout.Truncated = layout.Truncated || !fits;
        if (fits)
            lastVisibleLine = static_cast<int>(l);
        float pen = r.x + (r.width - widths[l]) * 0.5f * static_cast<float>(column);
        for (std::size_t i = lines[l].Begin; i < lines[l].End; ++i)
        {
            const Unit& unit = units[i];
            TextGlyph& glyph = layout.Glyphs[i];
            // Both corners start at the pen, so a glyph that stays invisible becomes a quad
            // without area and the quad count still matches the string.
            glyph = {unit.CodePoint,  i,        unit.Tag,  false,      static_cast<int>(l), {pen, baseline},
                     {pen, baseline}, baseline, unit.Size, unit.Color, unit.Style,          unit.Link};
            // A code point with no advance is drawn only if the face says that it draws anyway.
            glyph.Visible = fits && !unit.Tag && !unit.LineBreak && !IsSpace(unit.CodePoint) &&
                            (advance[i] > 0.0f || face.DrawsWithoutAdvance(unit.CodePoint));
            if (measure != nullptr)
                measure->X[i] = pen;
            if (glyph.Visible)
            {
                glyph.Min = {pen, baseline - face.Descent(unit.Size)};
                glyph.Max = {pen + advance[i], baseline + face.Ascent(unit.Size)};
            }
            // The pen moves by the advance even for invisible units, which is how spaces take up
            // room.
            pen += advance[i];
        }
        top -= face.LineHeight(sizes[l]) * m_lineSpacing;
    }
    if (layout.Truncated && m_overflow == TextOverflow::Ellipsis && lastVisibleLine >= 0)
    {
        const Line& line = lines[static_cast<std::size_t>(lastVisibleLine)];
        // Walks back past spaces and tags to the last visible glyph and replaces it in place. The
        // glyph keeps its box, so no text shifts and no quad is added.
        for (std::size_t i = line.End; i > line.Begin; --i)
            if (layout.Glyphs[i - 1].Visible)
            {
                layout.Glyphs[i - 1].CodePoint = kEllipsis;
                break;
            }
    }
    // Extra glyphs sit on the line of their code point, from its box's left by their pen; an ellipsis has none.
    for (const auto& [unit, extra] : extras)
    {
        const TextGlyph& glyph = layout.Glyphs[unit];
        // A code point that differs from its unit's marks a glyph replaced by the ellipsis.
        if (glyph.Visible && glyph.CodePoint == units[unit].CodePoint)
            layout.ExtraGlyphs.push_back(
                {unit, {glyph.Min.x + extra.Pen, glyph.Min.y}, {glyph.Min.x + extra.Pen + extra.Advance, glyph.Max.y}});
    }
    return layout;
}

void Text::OnPopulateMesh(VertexHelper& mesh)
{
    if (!(m_fontSize > 0.0f))
    {
        // Warns once rather than at each rebuild; SetFontSize arms the warning again.
        if (!m_reportedBadSize)
        {
            m_reportedBadSize = true;
            EngineLog::Write(LogType::Warning, "text on '" + Owner().Name() + "': FontSize " +
                                                   std::to_string(m_fontSize) + " lays out nothing");
        }
        // Clears the old results so that FindLinkAt cannot hit text that is no longer drawn.
        // Listeners are not called on this path.
        m_glyphs.clear();
        m_extraGlyphs.clear();
        m_links.clear();
        m_truncated = false;
        return;
    }
    const RectTransform* rect = GetRectTransform();
    Layout layout = Arrange(
        m_wrap == TextWrap::Wrap && rect != nullptr ? std::optional<float>(rect->GetRect().width) : std::nullopt, true);
    // Two triangles per code point in the string's order (tl, tr, br, br, bl, tl), then the extra glyphs' quads.
    const auto addQuad = [&mesh](Vector2 min, Vector2 max, Color32 color)
    {
        // Each quad has six vertices of its own and shares none, so the quad of code point i
        // starts 6 * i vertices after the first one.
        const int first = mesh.CurrentVertCount();
        const Vector3 tl(min.x, max.y, 0);
        const Vector3 tr(max.x, max.y, 0);
        const Vector3 br(max.x, min.y, 0);
        const Vector3 bl(min.x, min.y, 0);
        mesh.AddVert(tl, color, {0, 1});
        mesh.AddVert(tr, color, {1, 1});
        mesh.AddVert(br, color, {1, 0});
        mesh.AddVert(br, color, {1, 0});
        mesh.AddVert(bl, color, {0, 0});
        mesh.AddVert(tl, color, {0, 1});
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 3, first + 4, first + 5);
    };
    for (const TextGlyph& glyph : layout.Glyphs)
        addQuad(glyph.Min, glyph.Max, glyph.Color);
    // An extra glyph takes the colour of its code point. This has to run before the glyphs are
    // moved out of the layout below.
    for (const TextExtraGlyph& extra : layout.ExtraGlyphs)
        addQuad(extra.Min, extra.Max, layout.Glyphs[extra.Glyph].Color);
    m_glyphs = std::move(layout.Glyphs);
    m_extraGlyphs = std::move(layout.ExtraGlyphs);
    m_links = std::move(layout.Links);
    m_truncated = layout.Truncated;
    // Raised last, so that listeners find glyphs, links and the truncated flag in step with the
    // mesh, which they receive for changes of their own.
    m_onTextChanged.Invoke(*this, mesh);
}

std::shared_ptr<Component> Text::Clone() const
{
    // A derived type gets null here instead of a copy cut down to a plain Text.
    if (typeid(*this) != typeid(Text))
        return nullptr;
    auto copy = std::make_shared<Text>();
    CopyGraphicTo(*copy);
    // Copies the settings alone; glyphs, links, cached sizes and listeners stay with the original,
    // and the copy builds its own.
    copy->m_text = m_text;
    copy->m_fontName = m_fontName;
    copy->m_fontSize = m_fontSize;
    copy->m_style = m_style;
    copy->m_alignment = m_alignment;
    copy->m_wrap = m_wrap;
    copy->m_overflow = m_overflow;
    copy->m_lineSpacing = m_lineSpacing;
    copy->m_richText = m_richText;
    return copy;
}

} // namespace Ruvadi::Engine
