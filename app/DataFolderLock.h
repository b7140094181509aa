#pragma once
// Holds the client's data folder for one run: makes the folder (private to the user, 0700) when it does not exist,
// and takes an advisory lock on "ruvadi.lock" inside it, so a second client started on the same folder is refused at
// once instead of racing the first one's saves. The lock goes with the object (or the process). Main thread.

#include "core/Result.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

class DataFolderLock
{
public:
    static constexpr const char* kLockFile = "ruvadi.lock";

    // Fails when the folder cannot be made or written, or another client holds it.
    [[nodiscard]] static Core::Result<std::unique_ptr<DataFolderLock>> Acquire(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace Ruvadi::App
