/*
 * Takes at most one picture per object, either from a render stage when the frame count reaches
 * the asked frame or from Finish. Both test m_taken and then go through Take, which renders once,
 * writes the picture and the dump from that pass and hands the outcome to the report callback. The
 * destructor only removes the stage, so a run that ends early gets its picture only if Finish is
 * called.
 */
#include "engine/render/Screenshot.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDump.h"
#include "engine/render/UserFileTarget.h"

#include <string_view>

namespace Ruvadi::Engine
{
namespace
{

// The first bytes of every PNG file.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

const UserFileKind& Picture()
{
    // The whole start is compared, so a file shorter than the 8 signature bytes does not count as
    // a picture.
    static const UserFileKind kind{"picture", kPngSignature.size(),
                                   [](std::string_view start) { return start == kPngSignature; },
                                   "is a file that is not a PNG (only an earlier picture is replaced)"};
    return kind;
}

} // namespace

std::optional<std::string> Screenshot::CheckPath(const std::string& path)
{
    return UserFileRefusal(path, Picture());
}

std::optional<std::string> Screenshot::Write(const std::string& path, const RenderSurface& surface)
{
    if (!surface.Valid())
        return "the screen has no pixels";
    const std::vector<std::uint8_t> png = surface.ToTexture().EncodeToPNG();
    if (png.empty())
        return "the picture could not be encoded";
    // Checked again: the path was checked before the first frame, and what is there may have changed since.
    if (auto refused = CheckPath(path))
        return refused;
    // A temporary file beside the target, renamed over it once complete: a failed write leaves what was there.
    const auto written =
        FileStore::WriteUserFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written.Ok())
        return std::string("could not be written (") + written.Message + ")";
    return std::nullopt;
}

// Without a frame no stage is added and m_stage stays 0, which the destructor reads as nothing to
// remove. The callback holds this, and the runtime is held by reference, so the runtime must
// outlive the object.
Screenshot::Screenshot(Runtime& runtime, std::string path, std::optional<std::int64_t> frame, Report report)
    : m_runtime(runtime), m_path(std::move(path)), m_frame(frame), m_report(std::move(report))
{
    if (m_frame)
        m_stage = m_runtime.AddFrameStage(FrameStage::Render, "screenshot",
                                          [this]
                                          {
                                              // An exact match: with frame 5 asked for when the
                                              // count is already 7, this does not fire and the
                                              // picture is left to Finish, which gives no warning
                                              // for it.
                                              if (!m_taken && m_runtime.FrameCount() == *m_frame)
                                                  Take();
                                          });
}

Screenshot::~Screenshot()
{
    if (m_stage != 0)
        m_runtime.RemoveFrameStage(m_stage);
}

void Screenshot::Finish()
{
    if (m_taken)
        return;
    // With frame 100 asked for and a count of 60, this warns, and the result then carries frame
    // 60.
    if (m_frame && *m_frame > m_runtime.FrameCount())
        EngineLog::Write(LogType::Warning, "screenshot: frame " + std::to_string(*m_frame) +
                                               " is after the run's last (" + std::to_string(m_runtime.FrameCount()) +
                                               "); taken at the last");
    Take();
}

void Screenshot::DumpTo(std::string path)
{
    // Take reads this path once, so a call after the picture was taken adds no dump.
    m_dumpPath = std::move(path);
}

void Screenshot::Take()
{
    // Set before the drawing, so a pass that throws is not tried again by a later frame or by
    // Finish.
    m_taken = true;
    Renderer& renderer = m_runtime.Extension<Renderer>();
    UiDump dump;
    // The recorder goes with the pass, even one that throws.
    struct Recording
    {
        Renderer& Drawer;
        ~Recording() { Drawer.SetRecorder(nullptr); }
    } recording{renderer};
    if (!m_dumpPath.empty())
        renderer.SetRecorder(&dump);
    const RenderSurface surface = renderer.RenderScreen();
    renderer.SetRecorder(nullptr);
    ScreenshotResult result;
    result.Path = m_path;
    result.Width = surface.Width();
    result.Height = surface.Height();
    result.Frame = m_runtime.FrameCount();
    if (!m_path.empty())
        if (auto error = Write(m_path, surface))
            result.Error = std::move(*error);
    // Reached even when the picture failed: each output keeps its own error.
    if (!m_dumpPath.empty())
    {
        result.DumpPath = m_dumpPath;
        result.DumpEntries = dump.Entries.size();
        if (auto error = UiDump::Write(m_dumpPath, dump))
            result.DumpError = std::move(*error);
    }
    if (m_report)
        m_report(result);
}

} // namespace Ruvadi::Engine
