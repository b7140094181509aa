#pragma once
// What the screen shows, as data: one entry per graphic the canvas pass drew (its node path, kind, rectangle after
// its clip, colour, and for texts the string, pixel size, glyph rectangle, whether it was cut and the mean colour of
// the pixels under its glyphs before they were drawn). The renderer fills it while it draws the screen
// (Renderer::SetRecorder); it is written as JSON lines, one entry a line. Main thread only.
//
//     UiDump dump;
//     renderer.SetRecorder(&dump);
//     RenderSurface screen = renderer.RenderScreen();
//     renderer.SetRecorder(nullptr);
//     auto refused = UiDump::Write(path, dump);

#include "engine/Color32.h"

#include <optional>
#include <string>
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

struct UiDumpEntry
{
    std::string Path;    // the object names from the root down, '/' between
    std::string Kind;    // "text", "image", "raw_image" or "graphic"
    UiDumpRect Rect;     // the drawn area (its mesh's bounds) after its rectangular clip; not limited to the screen
    Color32 Color;       // the graphic's colour times its renderer colour (tint, fade, canvas groups)
    bool Button = false; // the target graphic of a tap control (button, toggle, input field, dropdown)
    // Texts only.
    std::string Text;
    float FontSize = 0.0f;             // the smallest laid-out glyph size, in pixels
    UiDumpRect Glyphs;                 // what the visible glyphs' boxes cover, after the clip
    bool Overflowed = false;           // the text was cut at its rectangle without an ellipsis
    std::optional<Color32> Background; // the mean of the pixels under Glyphs before the text was drawn
};

class UiDump
{
public:
    // One JSON object a line, in drawing order: {"path", "kind", "rect", "color"[, "text", "fontSize", "glyphs",
    // "background", "overflowed"][, "button"]}.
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
