#include "engine/render/Screenshot.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Engine
{

std::optional<std::string> Screenshot::CheckPath(const std::string& path)
{
    if (path.empty())
        return "screenshot: no file name";
    const std::filesystem::path file(path);
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..")
        return "screenshot: '" + path + "' names no file";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "screenshot: the folder of '" + path + "' does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "screenshot: the folder of '" + path + "' cannot be written";
    if (std::filesystem::is_directory(file, error))
        return "screenshot: '" + path + "' is a folder";
    return std::nullopt;
}

std::optional<std::string> Screenshot::Write(const std::string& path, const RenderSurface& surface)
{
    if (!surface.Valid())
        return "screenshot: the screen has no pixels";
    const std::vector<std::uint8_t> png = surface.ToTexture().EncodeToPNG();
    if (png.empty())
        return "screenshot: the picture could not be encoded";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out)
        return "screenshot: '" + path + "' could not be written";
    return std::nullopt;
}

Screenshot::Screenshot(Runtime& runtime, std::string path, std::optional<std::int64_t> frame, Report report)
    : m_runtime(runtime), m_path(std::move(path)), m_frame(frame), m_report(std::move(report))
{
    if (m_frame)
        m_stage = m_runtime.AddFrameStage(FrameStage::Render, "screenshot",
                                          [this]
                                          {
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
    if (m_frame && *m_frame > m_runtime.FrameCount())
        EngineLog::Write(LogType::Warning, "screenshot: frame " + std::to_string(*m_frame) +
                                               " is after the run's last (" + std::to_string(m_runtime.FrameCount()) +
                                               "); taken at the last");
    Take();
}

void Screenshot::Take()
{
    m_taken = true;
    const RenderSurface surface = m_runtime.Extension<Renderer>().RenderScreen();
    ScreenshotResult result{m_path, surface.Width(), surface.Height(), m_runtime.FrameCount(), {}};
    if (auto error = Write(m_path, surface))
        result.Error = std::move(*error);
    if (m_report)
        m_report(result);
}

} // namespace Ruvadi::Engine
