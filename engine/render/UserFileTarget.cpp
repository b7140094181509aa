/*
 * Decides whether an output may go to a path the user named, without creating or changing anything
 * on disk. UserFileRefusal checks the name and then its folder, and leaves what already lies at
 * the path to TargetRefusal. Either one returns the reason at the first failed check, and an empty
 * optional means the write may go ahead.
 */
#include "engine/render/UserFileTarget.h"

#include "engine/FileStore.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

std::optional<std::string> TargetRefusal(const std::filesystem::path& file, const UserFileKind& kind)
{
    struct stat info
    {
    };
    // lstat describes the link itself; stat would follow it and report the target, so the symbolic
    // link test below could never hold.
    if (::lstat(file.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return std::nullopt;
        return std::string("cannot be checked: ") + std::generic_category().message(errno);
    }
    if (S_ISLNK(info.st_mode))
        return std::string("is a symbolic link (a ") + std::string(kind.Noun) + " is never written through one)";
    if (S_ISDIR(info.st_mode))
        return std::string("is a folder");
    if (S_ISFIFO(info.st_mode))
        return std::string("is a FIFO");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return std::string("is a device");
    if (!S_ISREG(info.st_mode))
        return std::string("is not a plain file");
    // Read only after the type checks: opening a FIFO for reading could block until a writer
    // appears.
    const auto start = FileStore::ReadStart(file, kind.StartBytes);
    if (!start.Result.Ok())
        return std::string("is a file that cannot be read to check that it is an earlier ") + std::string(kind.Noun);
    if (!kind.IsEarlier(start.Bytes))
        return std::string(kind.NotEarlier);
    return std::nullopt;
}

} // namespace

std::optional<std::string> UserFileRefusal(const std::string& path, const UserFileKind& kind)
{
    if (path.empty())
        return "no file name";
    const std::filesystem::path file(path);
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..")
        return "names no file";
    // A bare name such as "shot.png" has no parent path, so the current folder is checked.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "its folder does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "its folder cannot be written";
    return TargetRefusal(file, kind);
}

} // namespace Ruvadi::Engine
