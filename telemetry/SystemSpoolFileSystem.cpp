/*
 * Carries out the spool's file operations, handing folder creation, reads, writes and set-asides
 * to the file store and doing listing, existence checks and removal with system calls. Failures
 * come back as results, with a text in the error argument or in the store's own result.
 */
#include "telemetry/SystemSpoolFileSystem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
// Call it straight after the failing call, before anything else can change errno.
[[nodiscard]] std::string ErrnoText()
{
    return std::strerror(errno);
}
} // namespace

bool SystemSpoolFileSystem::CreateDirectories(const std::string& path, std::string& error)
{
    const auto made = Ruvadi::Engine::FileStore::CreatePrivateFolder(path);
    if (!made.Ok())
    {
        error = made.Message;
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SystemSpoolFileSystem::List(const std::string& folder, std::string& error)
{
    std::error_code code;
    std::vector<std::string> names;
    // The error_code forms report instead of throwing. A failure to open or to advance ends the
    // loop, and the names gathered so far are dropped; an empty folder gives an empty list, not
    // nullopt.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        names.push_back(it->path().filename().string());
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
    // lstat does not follow links, so a dangling link counts as existing.
    if (::lstat(path.c_str(), &info) == 0)
        return true;
    // Both mean that nothing can be at this path; other errors, such as denied access, leave the
    // answer unknown.
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    error = ErrnoText();
    return std::nullopt;
}

Ruvadi::Engine::FileResult SystemSpoolFileSystem::Write(const std::string& path, std::string_view bytes)
{
    return Ruvadi::Engine::FileStore::Write(path, bytes);
}

Ruvadi::Engine::FileContent SystemSpoolFileSystem::Read(const std::string& path)
{
    return Ruvadi::Engine::FileStore::Read(path);
}

Ruvadi::Engine::MovedFile SystemSpoolFileSystem::MoveAside(const std::string& path, std::int64_t unixMillis)
{
    return Ruvadi::Engine::FileStore::MoveAside(path, unixMillis);
}

bool SystemSpoolFileSystem::Remove(const std::string& path, std::string& error)
{
    // A file already gone counts as removed, so repeating a removal succeeds.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        error = ErrnoText();
        return false;
    }
    return true;
}

} // namespace Corvane::Platform::Analytics::Telemetry
