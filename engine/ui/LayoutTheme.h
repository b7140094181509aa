#pragma once
// A theme of layout documents: named colours, text styles and spacings that the layouts of one content folder
// refer to by name ("@primary", "textStyle": "title", "@margin"), so that its screens share one look. Read from
// JSON ("theme.json" beside the layouts); a colour may be taken from the folder's colour table ("table:NAME"), so
// that the colours the game's data fixes win over the theme's own. Everything unknown, of the wrong type or beyond
// the bounds below is an error naming the file and the entry; a theme that reads is complete. The format is in
// docs/EngineUI.md. Any thread.
//
//     auto read = LayoutTheme::Parse(text, "theme.json", files);
//     if (read.Theme == nullptr) { report(read.Error); return; }
//     const Color* primary = read.Theme->FindColor("primary");

#include "engine/Color.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class LayoutTheme
{
public:
    static constexpr std::size_t kMaxThemeBytes = 64 * 1024;
    // Entries of each kind (colours, text styles, spacings).
    static constexpr std::size_t kMaxEntries = 512;
    // Bytes of a name.
    static constexpr std::size_t kMaxNameBytes = 64;

    // The text of another file of the folder (the colour table), or none with the reason in error.
    using FileSource = std::function<std::optional<std::string>(std::string_view key, std::string& error)>;

    // A text's look: each field set replaces the text's own unless the layout gives it.
    struct TextStyle
    {
        std::optional<float> FontSize;
        std::optional<FontStyles> Styles;
        std::optional<float> LineSpacing;
        std::optional<std::string> Font; // a face of the font registry
    };

    struct Read
    {
        std::shared_ptr<const LayoutTheme> Theme; // null on error
        std::string Error;                        // "theme FILE: ENTRY: reason"
    };
    // Reads a theme; `file` names it in errors; the colour table is read through `files` (none: a "table:" colour
    // is an error).
    [[nodiscard]] static Read Parse(std::string_view text, std::string file, const FileSource& files = {});

    [[nodiscard]] const Color* FindColor(std::string_view name) const;
    [[nodiscard]] const TextStyle* FindTextStyle(std::string_view name) const;
    [[nodiscard]] const float* FindSpacing(std::string_view name) const;
    [[nodiscard]] const std::string& File() const { return m_file; }

private:
    std::string m_file;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, TextStyle, std::less<>> m_textStyles;
    std::map<std::string, float, std::less<>> m_spacings;
};

} // namespace Ruvadi::Engine
