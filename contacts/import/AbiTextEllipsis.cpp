/*
 * Shortens a label's text to a maximum number of lines and ends it with a suffix. Each fit lays
 * the text out on the label, and only when there are too many lines does it cut: by character for
 * left-to-right text, by word for right-to-left. The left-to-right cut reads the line starts and
 * character positions left by the latest layout, so LayOut must run before it. With automatic
 * adjustment on, the label's layout notification starts a new fit.
 */
#include "contacts/import/AbiTextEllipsis.h"

#include "contacts/common/RtlExt.h"
#include "contacts/common/RtlWordCut.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Platform::AddressBookImport::Internal
{

void AbiTextEllipsis::SetLabel(Ruvadi::Engine::Text* label)
{
    // Must run while m_label still names the old label, because SetCallback removes the listener
    // from whatever m_label holds.
    SetCallback(false);
    m_label = Ruvadi::Engine::MakeWeakRef(label);
    // UpdateText negates the spacing for right-to-left text, so a label fitted before may carry
    // -1.2; the magnitude 1.2 is what has to be kept.
    if (label != nullptr)
        m_lineSpacing = std::abs(label->LineSpacing());
    if (m_automaticallyAdjust && IsActiveAndEnabled())
        SetCallback(true);
}

void AbiTextEllipsis::MaxLines(int maxLines)
{
    m_maxLines = maxLines;
    UpdateText();
}

void AbiTextEllipsis::SetCallback(bool doSet)
{
    auto* label = m_label.Get();
    if (label == nullptr)
        return;
    if (m_subscription)
    {
        label->OnLayoutDirty().RemoveListener(*m_subscription);
        m_subscription.reset();
    }
    if (!doSet)
        return;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    m_subscription = label->OnLayoutDirty().AddListener(
        [self]
        {
            if (auto* fit = self.Get())
                fit->UpdateText();
        });
}

std::size_t AbiTextEllipsis::LayOut(const std::string& text)
{
    ++m_layoutCalls;
    const auto layout = m_label.Get()->LayOutLines(text);
    m_lines.clear();
    for (const std::size_t start : layout.LineStarts)
        m_lines.push_back({start});
    m_chars.resize(layout.X.size());
    for (std::size_t i = 0; i < layout.X.size(); ++i)
        m_chars[i] = {layout.X[i], layout.Advance[i]};
    return m_lines.size();
}

void AbiTextEllipsis::UpdateText()
{
    auto* label = m_label.Get();
    // The label's own changes below raise its layout notification again; they are this fit's, not new text.
    if (label == nullptr || m_updating)
        return;
    m_updating = true;
    m_layoutCalls = 0;
    const bool rtl = RtlExt::IsRtl(label->GetText());
    (void)label->SetLineSpacing(rtl ? -m_lineSpacing : m_lineSpacing);
    // Clamped before the cast: a limit of -1 would otherwise become a huge unsigned number and
    // nothing would be cut.
    if (LayOut(label->GetText()) > static_cast<std::size_t>(std::max(m_maxLines, 1)))
    {
        if (rtl)
            ApplyRtlSuffix();
        else
            ApplyLtrSuffix();
    }
    m_updating = false;
}

void AbiTextEllipsis::ApplyLtrSuffix()
{
    auto* label = m_label.Get();
    if (label == nullptr)
        return;
    const std::u32string text = Ruvadi::Engine::DecodeUtf8(label->GetText());
    const auto maxLines = static_cast<std::size_t>(std::max(m_maxLines, 1));
    // The indexes below need one laid-out character per decoded code point, so a mismatch leaves
    // the text alone.
    if (m_lines.size() <= maxLines || m_chars.size() != text.size() || text.empty())
        return;
    const auto* rect = label->GetRectTransform();
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    const float s = label->PreferredWidthOf(m_suffix);
    const std::size_t first = m_lines[maxLines - 1].StartCharIdx;
    const std::size_t next = m_lines[maxLines].StartCharIdx;
    const auto x = [&](std::size_t i)
    {
        return m_chars[i].CursorPosX;
    };
    const auto w = [&](std::size_t i)
    {
        return m_chars[i].CharWidth;
    };

    // Steps back from the last allowed line's end until the suffix fits. With width 100, suffix
    // 12, characters 9 wide and a line of indexes 20 to 31, r goes 120, 111, 102, 93 and t stops
    // at 28.
    std::size_t t = next > 0 ? next - 1 : 0;
    float r = 0.0f;
    while (true)
    {
        r = s + x(t) + w(t) - x(first);
        if (t <= first || r <= width)
            break;
        --t;
    }
    // A line wrapped early has room left, so characters of the next line are pulled up until the
    // width or a newline stops them. A line that ends in a newline is not extended.
    if (!IsNewline(text[t]))
        while (t + 1 < text.size() && r + w(t + 1) < width && !IsNewline(text[t + 1]))
        {
            ++t;
            r += w(t);
        }
    if (label->GetText().ends_with(m_suffix))
        return;
    std::string cut = Ruvadi::Engine::EncodeUtf8(std::u32string_view(text).substr(0, t));
    cut += m_suffix;
    SetLabelText(std::move(cut));
}

std::string& AbiTextEllipsis::GetRtlString(std::string& builder, const std::vector<std::string>& words,
                                           std::size_t count, const std::string& suffix)
{
    return RtlWordCut::SuffixAndLastWords(builder, words, count, suffix);
}

void AbiTextEllipsis::ApplyRtlSuffix()
{
    auto* label = m_label.Get();
    if (label == nullptr)
        return;
    const auto maxLines = static_cast<std::size_t>(std::max(m_maxLines, 1));
    SetLabelText(RtlWordCut::KeepLastWordsThatFit(label->GetText(), m_suffix, maxLines,
                                                  [this](const std::string& candidate) { return LayOut(candidate); }));
}

void AbiTextEllipsis::SetLabelText(std::string text)
{
    auto* label = m_label.Get();
    if (label == nullptr)
        return;
    // Resubscribes only if a listener was there: during OnEnable the first fit runs before
    // subscribing.
    const bool resubscribe = m_automaticallyAdjust && m_subscription.has_value();
    if (resubscribe)
        SetCallback(false);
    label->SetText(std::move(text));
    if (resubscribe)
        SetCallback(true);
}

void AbiTextEllipsis::OnEnable()
{
    if (!m_automaticallyAdjust)
        return;
    UpdateText();
    SetCallback(true);
}

void AbiTextEllipsis::OnDisable()
{
    if (m_automaticallyAdjust)
        SetCallback(false);
}

void AbiTextEllipsis::OnDestroy()
{
    SetCallback(false);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
