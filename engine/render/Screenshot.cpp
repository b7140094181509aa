#include "engine/render/Screenshot.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/render/Renderer.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

// The first bytes of every PNG file.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Why the picture may not take the place of what is at the path now, or nothing: only a new file or an earlier
// picture (a PNG) is replaced, never another file, and nothing is written through a link or into a FIFO or device.
std::optional<std::string> TargetRefusal(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    if (::lstat(file.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return std::nullopt;
        return std::string("cannot be checked: ") + std::generic_category().message(errno);
    }
    if (S_ISLNK(info.st_mode))
        return std::string("is a symbolic link (a picture is never written through one)");
    if (S_ISDIR(info.st_mode))
        return std::string("is a folder");
    if (S_ISFIFO(info.st_mode))
        return std::string("is a FIFO");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return std::string("is a device");
    if (!S_ISREG(info.st_mode))
        return std::string("is not a plain file");
    const auto start = FileStore::ReadStart(file, kPngSignature.size());
    if (!start.Result.Ok())
        return std::string("is a file that cannot be read to check that it is an earlier picture");
    if (start.Bytes != kPngSignature)
        return std::string("is a file that is not a PNG (only an earlier picture is replaced)");
    return std::nullopt;
}

} // namespace

std::optional<std::string> Screenshot::CheckPath(const std::string& path)
{
    if (path.empty())
        return "no file name";
    const std::filesystem::path file(path);
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..")
        return "names no file";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "its folder does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "its folder cannot be written";
    return TargetRefusal(file);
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
