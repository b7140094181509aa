#pragma once
// Cuts a label's text to a number of lines and ends it with a suffix ("..." by default): a left-to-right text keeps
// what fits of its last allowed line; a right-to-left text (already in display order) keeps its last words, the
// suffix at the left where its logical end is. With automaticallyAdjust it refits whenever the label's layout
// changes. Indices are the label's code points. Main thread only.
//
//     auto& fit = nameLabel.Owner().AddComponent<AbiTextEllipsis>();
//     fit.SetLabel(&nameLabel);
//     fit.MaxLines(2);

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiTextEllipsis final : public Ruvadi::Engine::Component
{
public:
    struct LineRecord
    {
        std::size_t StartCharIdx = 0;
    };
    struct CharRecord
    {
        float CursorPosX = 0.0f; // left edge
        float CharWidth = 0.0f;  // advance
    };

    // Set on the template. The label's |line spacing| is taken when the label is given.
    void SetLabel(Ruvadi::Engine::Text* label);
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    [[nodiscard]] const std::string& Suffix() const { return m_suffix; }
    void SetAutomaticallyAdjust(bool adjust) { m_automaticallyAdjust = adjust; }

    // Fits now.
    void UpdateText();
    [[nodiscard]] int MaxLines() const { return m_maxLines; }
    // Sets the lines and fits at once.
    void MaxLines(int maxLines);
    // Sets the lines without fitting.
    void SetMaxLines(int newMax) { m_maxLines = newMax; }
    // Subscribes or unsubscribes UpdateText to the label's layout changes; nothing without a label.
    void SetCallback(bool doSet);

    // How many layouts the last UpdateText asked of the label (what the benchmark reports).
    [[nodiscard]] int LayoutCalls() const { return m_layoutCalls; }
    [[nodiscard]] static bool IsNewline(char32_t c) { return c == U'\r' || c == U'\n'; }

    void ApplyLtrSuffix();
    void ApplyRtlSuffix();
    // The suffix, then the last `count` words joined by single spaces.
    static std::string& GetRtlString(std::string& builder, const std::vector<std::string>& words, std::size_t count,
                                     const std::string& suffix);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Lays out a text with the label's settings, keeping its lines and characters.
    [[nodiscard]] std::size_t LayOut(const std::string& text);
    void SetLabelText(std::string text);

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_label;
    std::string m_suffix = "...";
    int m_maxLines = 1;
    bool m_automaticallyAdjust = true;
    std::vector<LineRecord> m_lines;
    std::vector<CharRecord> m_chars;
    float m_lineSpacing = 1.0f;
    std::optional<std::uint64_t> m_subscription;
    bool m_updating = false;
    int m_layoutCalls = 0;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
