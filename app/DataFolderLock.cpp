/*
 * Turns a folder path into a held lock through a chain of steps: make the folder, confirm it is a
 * directory, open the lock file, confirm what was opened, then lock it. The first step that fails
 * ends the chain with an Io error, or InvalidInput for an empty path. The open descriptor is the
 * only state: failing branches close it until the object exists, and from then on the destructor
 * does.
 */
#include "app/DataFolderLock.h"

#include "core/Format.h"
#include "engine/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{
using Failure = Core::Result<std::unique_ptr<DataFolderLock>>;

std::string Reason(int error)
{
    return std::strerror(error);
}

} // namespace

Core::Result<std::unique_ptr<DataFolderLock>> DataFolderLock::Acquire(const std::string& folder)
{
    if (folder.empty())
        return Failure::Fail(Core::ErrorCode::InvalidInput, "no data folder");
    if (const auto made = Engine::FileStore::CreatePrivateFolder(folder); !made.Ok())
        return Failure::Fail(Core::ErrorCode::Io,
                             Core::Format("data folder {0} cannot be made: {1}", folder, made.Message));
    struct stat info
    {
    };
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Failure::Fail(Core::ErrorCode::Io, Core::Format("data folder {0} is not a folder", folder));
    const std::string path = folder + "/" + kLockFile;
    // No link is followed and nothing but a plain file is kept: a FIFO or device there would be locked, or opened,
    // in place of the folder's own lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
    {
        // Copied first, because building the message strings may change errno.
        const int error = errno;
        if (error == ELOOP || error == EISDIR)
            return Failure::Fail(Core::ErrorCode::Io, Core::Format("the lock file {0} is {1}, not a plain file", path,
                                                                   error == ELOOP ? "a symbolic link" : "a folder"));
        return Failure::Fail(Core::ErrorCode::Io, Core::Format("the lock file {0} cannot be opened: {1}", path,
                                                               Reason(error)));
    }
    struct stat lockInfo
    {
    };
    // Asks about the open descriptor, not the path, so the answer holds for the very file that
    // gets locked below.
    if (::fstat(fd, &lockInfo) != 0 || !S_ISREG(lockInfo.st_mode))
    {
        ::close(fd);
        return Failure::Fail(Core::ErrorCode::Io, Core::Format("the lock file {0} is not a plain file", path));
    }
    // The lock belongs to this open file description, so a second Acquire on the same folder is
    // refused even within one process. LOCK_NB makes a held lock fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved before close, which can overwrite errno.
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK)
            return Failure::Fail(Core::ErrorCode::Io,
                                 Core::Format("data folder {0} is in use by another client", folder));
        return Failure::Fail(Core::ErrorCode::Io,
                             Core::Format("data folder {0} cannot be locked: {1}", folder, Reason(lockError)));
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock()
{
    ::close(m_fd); // closing drops the lock
}

} // namespace Ruvadi::App
