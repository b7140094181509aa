#include "contacts/crossgame/TruncateTextUtil.h"

#include "contacts/common/RtlExt.h"
#include "contacts/common/RtlWordCut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{

bool IsNewline(char32_t c)
{
    return c == U'\r' || c == U'\n';
}

// Lays texts out with the label's settings, counting the layouts.
class Measure
{
public:
    Measure(const Ruvadi::Engine::Text& label, int& layoutCalls) : m_label(label), m_layoutCalls(layoutCalls) {}
    [[nodiscard]] Ruvadi::Engine::TextLineLayout Lines(const std::string& text) const
    {
        ++m_layoutCalls;
        return m_label.LayOutLines(text);
    }
    [[nodiscard]] const Ruvadi::Engine::Text& Label() const { return m_label; }

private:
    const Ruvadi::Engine::Text& m_label;
    int& m_layoutCalls;
};

// Keeps the first lines and what fits of the last kept line beside the suffix. Line maxLines - 1 is the last one
// kept and line maxLines the first one dropped.
std::string ShortenLeftToRight(const Measure& measure, const std::string& labelText,
                               const Ruvadi::Engine::TextLineLayout& layout, const std::string& suffix,
                               std::size_t maxLines)
{
    const std::u32string text = Ruvadi::Engine::DecodeUtf8(labelText);
    if (layout.X.size() != text.size() || layout.Advance.size() != text.size() || text.empty())
        return labelText;
    const auto* rect = measure.Label().GetRectTransform();
    const float available = rect != nullptr ? rect->GetRect().width : 0.0f;
    const float suffixWidth = measure.Label().PreferredWidthOf(suffix);
    const std::size_t lineStart = layout.LineStarts[maxLines - 1];
    const std::size_t dropped = std::min(layout.LineStarts[maxLines], text.size());
    std::size_t cut = dropped > lineStart ? dropped - 1 : lineStart;
    const auto needed = [&](std::size_t at)
    {
        return suffixWidth + (layout.X[at] + layout.Advance[at] - layout.X[lineStart]);
    };

    float width = needed(cut);
    while (width >= available && cut > lineStart)
    {
        --cut;
        // A character without width (a tag, a space at the pen) changes nothing of the line's width.
        if (layout.Advance[cut] > 0.0f)
            width = needed(cut);
    }
    if (IsNewline(text[cut]))
        while (cut + 1 < text.size() && IsNewline(text[cut + 1]) && width + layout.Advance[cut + 1] < available)
        {
            ++cut;
            width += layout.Advance[cut];
        }
    std::string shown = Ruvadi::Engine::EncodeUtf8(std::u32string_view(text).substr(0, cut));
    shown += suffix;
    return shown;
}

// Keeps the most last words (in display order, the logical end) that fit in maxLines lines after the suffix.
std::string ShortenRightToLeft(const Measure& measure, const std::string& labelText, const std::string& suffix,
                               std::size_t maxLines)
{
    return RtlWordCut::KeepLastWordsThatFit(labelText, suffix, maxLines,
                                            [&measure](const std::string& candidate)
                                            { return measure.Lines(candidate).LineStarts.size(); });
}

} // namespace

std::string TruncateTextUtil::GetText(Ruvadi::Engine::Text& label, const std::string& labelText,
                                      const std::optional<std::string>& suffix, std::optional<int> maxLines)
{
    int layoutCalls = 0;
    return GetText(label, labelText, suffix, maxLines, layoutCalls);
}

std::string TruncateTextUtil::GetText(Ruvadi::Engine::Text& label, const std::string& labelText,
                                      const std::optional<std::string>& suffix, std::optional<int> maxLines,
                                      int& layoutCalls)
{
    layoutCalls = 0;
    const std::string shownSuffix = suffix.value_or(std::string(DefaultSuffix));
    const auto lines = static_cast<std::size_t>(std::max(maxLines.value_or(DefaultMaxLines), 1));

    label.SetText(labelText);
    // The sign follows the direction of the text, so asking twice for the same text lays it out the same way.
    const bool rightToLeft = RtlExt::IsRtl(labelText);
    const float spacing = std::abs(label.LineSpacing());
    (void)label.SetLineSpacing(rightToLeft ? -spacing : spacing);

    const Measure measure(label, layoutCalls);
    const auto layout = measure.Lines(labelText);
    if (layout.LineStarts.size() <= lines)
        return labelText;
    return rightToLeft ? ShortenRightToLeft(measure, labelText, shownSuffix, lines)
                       : ShortenLeftToRight(measure, labelText, layout, shownSuffix, lines);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
