#pragma once
// What the screen shows, as data: one entry per graphic the canvas pass drew (its node path, kind, rectangle after
// its clip, colour, an image's sprite and whether it is the picture that stands for a missing one, and for texts the
// string, pixel size, glyph rectangle, whether it was cut, the mean colour of the pixels under its glyphs before they
// were drawn and, for a text of several lines, each line as laid out; and the layout documents it lies in). The
// renderer fills it while it draws the screen (Renderer::SetRecorder); it is written as JSON lines, one entry a line.
// Main thread only.
//
//     UiDump dump;
//     renderer.SetRecorder(&dump);
//     RenderSurface screen = renderer.RenderScreen();
//     renderer.SetRecorder(nullptr);
//     auto refused = UiDump::Write(path, dump);

#include "engine/Color32.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

// A rectangle in screen pixels, origin at the top left, y down.
struct UiDumpRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    [[nodiscard]] bool Empty() const { return Width <= 0 || Height <= 0; }
    friend constexpr bool operator==(const UiDumpRect&, const UiDumpRect&) = default;
};

// One laid-out line of a text: its code points as shown (spaces included) and what its visible glyphs cover.
struct UiDumpLine
{
    std::string Text;
    UiDumpRect Glyphs;
    friend bool operator==(const UiDumpLine&, const UiDumpLine&) = default;
};

struct UiDumpEntry
{
    std::string Path;     // the object names from the root down, '/' between
    std::string Kind;     // "text", "image", "raw_image" or "graphic"
    UiDumpRect Rect;      // the drawn area (its mesh's bounds) after its rectangular clip; not limited to the screen
    Color32 Color;        // the graphic's colour times its renderer colour (tint, fade, canvas groups)
    bool Button = false;  // the target graphic of a tap control (button, toggle, input field, dropdown)
    bool Missing = false; // an image drawn from the sprite that stands for a missing one (or a fallback of it)
    float Fade = 1.0f;    // the renderer's alpha (tint and canvas groups) the colour holds: below 1 while fading
    // Images only: the name of the sprite drawn; none for an image that draws its rectangle without one.
    std::optional<std::string> Sprite;
    // The keys of the layout documents whose trees hold the graphic, outermost first (LayoutOrigin::Along): a screen
    // may rename the root it builds, so a document is not always found by its root's name in the path.
    std::vector<std::string> Documents;
    // Texts only.
    std::string Text;
    float FontSize = 0.0f;             // the smallest laid-out glyph size, in pixels
    UiDumpRect Glyphs;                 // what the visible glyphs' boxes cover, after the clip
    bool Overflowed = false;           // the text was cut at its rectangle without an ellipsis
    std::optional<Color32> Background; // the mean of the pixels under Glyphs before the text was drawn
    std::vector<UiDumpLine> Lines;     // each line, when the text was laid out on more than one
    int LineWidth = 0;                 // the width a wrapping text's lines may take, in pixels (0: it does not wrap)
};

class UiDump
{
public:
    // The name of the sprite that stands for a missing one; a fallback drawn in its place is named with it as a
    // prefix ("ui_missing_sprite_indicator/V"), so that the dump still says the sprite was missing.
    static constexpr std::string_view kMissingSpriteName = "ui_missing_sprite_indicator";
    [[nodiscard]] static bool IsMissingSprite(std::string_view spriteName);

    // One JSON object a line, in drawing order: {"path", "kind", "rect", "color"[, "fade"][, "sprite"][, "text",
    // "fontSize", "glyphs", "background", "overflowed", "lineWidth", "lines": [{"text", "glyphs"}]][, "missing"]
    // [, "button"][, "documents": [key, ...]]}.
    [[nodiscard]] std::string ToJsonLines() const;

    // Why the dump cannot be written there, or nothing: as a screenshot's rule, only a new file or an earlier dump
    // (an empty file, or one whose first line starts as a dump line) is replaced. The reason names no path.
    [[nodiscard]] static std::optional<std::string> CheckPath(const std::string& path);
    // Writes the lines to a temporary file beside the path, renamed over it once complete, after checking the path
    // again; the reason when it could not.
    [[nodiscard]] static std::optional<std::string> Write(const std::string& path, const UiDump& dump);

    std::vector<UiDumpEntry> Entries;
};

} // namespace Ruvadi::Engine
