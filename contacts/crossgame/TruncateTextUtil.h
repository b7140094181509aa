#pragma once
// Shortens a text to what a label shows in a number of lines, with a suffix ("..." by default): a left-to-right text
// keeps what fits of its last allowed line and ends with the suffix; a right-to-left text (already in display order)
// keeps its last words and starts with the suffix, where its logical end is. Measured with the label's own settings
// and rect through the engine's text layout; indices are the text's code points, so a cut never splits one. The
// label is left holding the full text with its line spacing signed for the text's direction. Main thread only.
//
//     name.SetText(TruncateTextUtil::GetText(name, profile.Name, std::nullopt, 2));

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class TruncateTextUtil
{
public:
    TruncateTextUtil() = delete;

    static constexpr std::string_view DefaultSuffix = "...";
    static constexpr int DefaultMaxLines = 1;

    // The text itself when it fits in maxLines lines of the label (fewer than one line counts as one).
    [[nodiscard]] static std::string GetText(Ruvadi::Engine::Text& label, const std::string& labelText,
                                             const std::optional<std::string>& suffix = std::nullopt,
                                             std::optional<int> maxLines = std::nullopt);
    // As GetText, also counting the layouts it asked of the label (what the benchmark reports).
    [[nodiscard]] static std::string GetText(Ruvadi::Engine::Text& label, const std::string& labelText,
                                             const std::optional<std::string>& suffix, std::optional<int> maxLines,
                                             int& layoutCalls);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
