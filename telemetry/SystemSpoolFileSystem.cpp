#include "telemetry/SystemSpoolFileSystem.h"

#include "engine/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
[[nodiscard]] std::string ErrnoText()
{
    return std::strerror(errno);
}

// Closes the descriptor when the scope ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int Get() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

bool SystemSpoolFileSystem::CreateDirectories(const std::string& path, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code)
    {
        error = code.message();
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SystemSpoolFileSystem::List(const std::string& folder, std::string& error)
{
    std::error_code code;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
    {
        std::error_code typeCode;
        if (it->is_regular_file(typeCode))
            names.push_back(it->path().filename().string());
    }
    if (code)
    {
        error = code.message();
        return std::nullopt;
    }
    return names;
}

std::optional<bool> SystemSpoolFileSystem::Exists(const std::string& path, std::string& error)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    error = ErrnoText();
    return std::nullopt;
}

std::optional<std::size_t> SystemSpoolFileSystem::Write(const std::string& path, std::string_view bytes,
                                                        std::string& error)
{
    const Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0)
    {
        error = ErrnoText();
        return std::nullopt;
    }
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const auto n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = n < 0 ? ErrnoText() : "nothing written";
            return written;
        }
        written += static_cast<std::size_t>(n);
    }
    return written;
}

bool SystemSpoolFileSystem::Sync(const std::string& path, std::string& error)
{
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
    {
        error = ErrnoText();
        return false;
    }
    return true;
}

bool SystemSpoolFileSystem::Rename(const std::string& from, const std::string& to, std::string& error)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
    {
        error = ErrnoText();
        return false;
    }
    return true;
}

std::optional<std::string> SystemSpoolFileSystem::Read(const std::string& path, std::string& error)
{
    // The data folder's one reader: regular files only (a FIFO or link planted as a spool file is refused, never
    // waited on or followed), bounded in size.
    auto content = Ruvadi::Engine::FileStore::Read(path);
    if (!content.Result.Ok())
    {
        error = content.Result.Message;
        return std::nullopt;
    }
    return std::move(content.Bytes);
}

bool SystemSpoolFileSystem::Remove(const std::string& path, std::string& error)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        error = ErrnoText();
        return false;
    }
    return true;
}

} // namespace Corvane::Platform::Analytics::Telemetry
