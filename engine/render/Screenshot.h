#pragma once
// A screenshot asked for on the command line: the screen rendered at one frame, in the render step after the canvas
// update, written as an 8-bit RGBA PNG (a new file, or over an earlier PNG, never over anything else). Without a
// frame, or when the run ends before it, the picture is taken when the run finishes (its last frame), the latter
// with a warning. The path is checked before the first frame and again as the picture is written. Main thread only.
//
//     auto refused = Screenshot::CheckPath(path);            // before the run
//     Screenshot shot(runtime, path, frame, report);          // adds the render step
//     ... frames ...
//     shot.Finish();                                          // the last frame, when not taken yet

#include "engine/FrameStage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{

class RenderSurface;
class Runtime;

struct ScreenshotResult
{
    std::string Path;
    int Width = 0;
    int Height = 0;
    std::int64_t Frame = 0;
    std::string Error; // empty when written (or when no picture was asked for)
    // The dump of what the screen shows, when one was asked for (DumpTo).
    std::string DumpPath;
    std::size_t DumpEntries = 0;
    std::string DumpError; // empty when written
};

class Screenshot
{
public:
    using Report = std::function<void(const ScreenshotResult&)>;

    // Why the picture cannot be written there, or nothing when it can: no file name, a folder that does not exist
    // or is not writable, or something there that the picture must not replace (a folder, link, FIFO, device, or a
    // file that is not a PNG: only a new file or an earlier picture is replaced). The reason names no path (its
    // caller quotes the path as it prints it).
    [[nodiscard]] static std::optional<std::string> CheckPath(const std::string& path);
    // Writes the surface as a PNG to a temporary file beside the path, renamed over it once complete (so a failed
    // write leaves what was there), after checking the path again; the reason when it could not.
    [[nodiscard]] static std::optional<std::string> Write(const std::string& path, const RenderSurface& surface);

    Screenshot(Runtime& runtime, std::string path, std::optional<std::int64_t> frame, Report report);
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    ~Screenshot();

    // Also writes what the screen shows (UiDump) from the same pass, to a path checked as UiDump::CheckPath checks
    // it. A screenshot with an empty picture path writes only the dump.
    void DumpTo(std::string path);
    // Takes the picture now unless it was taken.
    void Finish();
    [[nodiscard]] bool Taken() const { return m_taken; }

private:
    void Take();

    Runtime& m_runtime;
    std::string m_path;
    std::string m_dumpPath;
    std::optional<std::int64_t> m_frame;
    Report m_report;
    FrameStageId m_stage = 0;
    bool m_taken = false;
};

} // namespace Ruvadi::Engine
