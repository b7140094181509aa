#include "engine/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::string_view kDamagedInfix = ".damaged-";
// "20261227T004928.123Z": fixed width, so names sort by time.
constexpr std::size_t kStampLength = 20;
// Moving aside gives up after this many taken names for one instant.
constexpr int kMaxNameAttempts = 100;
// Write's temporary files are "<name>.tmp-" and the characters mkostemp puts for the trailing X's.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;

std::string ErrnoText(int error)
{
    return std::generic_category().message(error);
}

FileResult Fail(FileStatus status, std::string message)
{
    return FileResult{status, std::move(message)};
}

const char* KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "a plain file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "not a plain file";
}

FileContent ReadFailure(FileStatus status, std::string message)
{
    return FileContent{Fail(status, std::move(message)), {}};
}

// Owns a descriptor and closes it when it goes.
class ScopedFd
{
public:
    explicit ScopedFd(int fd) : m_fd(fd) {}
    ScopedFd(ScopedFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    ScopedFd& operator=(ScopedFd&&) = delete;
    ~ScopedFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    [[nodiscard]] int Get() const { return m_fd; }

private:
    int m_fd;
};

// Closes the descriptor and removes the temporary file unless the write got as far as renaming it.
class TemporaryFile
{
public:
    TemporaryFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlink(m_path.c_str());
    }

    [[nodiscard]] int Fd() const { return m_fd; }
    [[nodiscard]] const std::string& Path() const { return m_path; }
    // Closing reports write-back errors that fsync may not have seen, so it is checked.
    [[nodiscard]] bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }
    void Renamed() { m_renamed = true; }

private:
    int m_fd;
    std::string m_path;
    bool m_renamed = false;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const auto n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is durable only once its folder is synced. Some file systems cannot sync a folder (EINVAL); the
// rename has happened by then and readers see the new content, so this stays best effort.
void SyncFolder(const std::filesystem::path& folder)
{
    const ScopedFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        (void)::fsync(fd.Get());
}

std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string Stamp(std::int64_t unixMillis)
{
    unixMillis = std::max<std::int64_t>(unixMillis, 0);
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", (utc.tm_year + 1900) % 10000, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMillis % 1000));
    return text;
}

// Renames without replacing: a name already taken (an earlier copy) fails with EEXIST.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot rename without replacing: check first (a single client owns its data folder).
    struct stat taken
    {
    };
    if (::lstat(to.c_str(), &taken) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The sort key of a moved-aside copy's suffix ("<stamp>" or "<stamp>-<n>"), or nothing for a name not made here.
std::optional<std::pair<std::string, int>> CopyOrder(std::string_view suffix)
{
    if (suffix.size() < kStampLength || suffix[8] != 'T' || suffix[15] != '.' || suffix[kStampLength - 1] != 'Z')
        return std::nullopt;
    const std::string_view rest = suffix.substr(kStampLength);
    int counter = 0;
    if (!rest.empty())
    {
        if (rest.size() < 2 || rest.size() > 4 || rest[0] != '-')
            return std::nullopt;
        for (const char c : rest.substr(1))
        {
            if (c < '0' || c > '9')
                return std::nullopt;
            counter = counter * 10 + (c - '0');
        }
    }
    return std::pair{std::string(suffix.substr(0, kStampLength)), counter};
}

using CopyList = std::vector<std::pair<std::pair<std::string, int>, std::filesystem::path>>;

// The moved-aside copies of the file that are there now, oldest first.
CopyList CopiesOf(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + std::string(kDamagedInfix);
    CopyList copies;
    std::error_code error;
    for (std::filesystem::directory_iterator it(FolderOf(file), error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        if (const auto order = CopyOrder(std::string_view(name).substr(prefix.size())))
            copies.emplace_back(*order, it->path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Removes the oldest copies beyond the kept number. The copy just made is never one of them, even when the clock
// went back and its name sorts first.
void PruneCopies(const std::filesystem::path& file, const std::filesystem::path& newest)
{
    CopyList others = CopiesOf(file);
    std::erase_if(others, [&](const auto& copy) { return copy.second == newest; });
    std::error_code error;
    for (std::size_t i = 0; i + FileStore::kKeptDamagedCopies < others.size() + 1; ++i)
        std::filesystem::remove(others[i].second, error);
}

enum class Links
{
    Refuse, // a link is no file of ours
    Follow, // content the client only reads
};

// A plain file open for reading, or why it is not one that may be read.
struct OpenedFile
{
    ScopedFd Fd{-1};
    std::uint64_t Size = 0;
    std::optional<FileContent> Failure;
};

OpenedFile Refused(FileStatus status, std::string message)
{
    return OpenedFile{ScopedFd(-1), 0, ReadFailure(status, std::move(message))};
}

OpenedFile OpenRegular(const std::filesystem::path& file, Links links)
{
    // lstat (or stat, where links are followed) first, so that a FIFO or device is never even opened.
    struct stat info
    {
    };
    const bool follow = links == Links::Follow;
    if ((follow ? ::stat(file.c_str(), &info) : ::lstat(file.c_str(), &info)) != 0)
    {
        const int error = errno;
        // ENOTDIR: a part of the path is a file, so this file cannot exist.
        if (error == ENOENT || error == ENOTDIR)
            return Refused(FileStatus::Missing, file.string() + " does not exist");
        return Refused(FileStatus::Unreadable, "cannot read " + file.string() + ": " + ErrnoText(error));
    }
    if (!S_ISREG(info.st_mode))
        return Refused(FileStatus::NotRegular, file.string() + " is " + KindOf(info.st_mode));
    // O_NONBLOCK and O_NOFOLLOW hold if the name was swapped for a FIFO or a link since the check; the fstat below
    // judges what a followed link leads to now.
    ScopedFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
    if (fd.Get() < 0)
    {
        const int error = errno;
        if (error == ENOENT)
            return Refused(FileStatus::Missing, file.string() + " does not exist");
        if (error == ELOOP)
            return Refused(FileStatus::NotRegular, file.string() + " is a symbolic link");
        return Refused(FileStatus::Unreadable, "cannot open " + file.string() + ": " + ErrnoText(error));
    }
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Refused(FileStatus::NotRegular, file.string() + " is not a plain file");
    return OpenedFile{std::move(fd), static_cast<std::uint64_t>(info.st_size), std::nullopt};
}

// Reads from fd until its end or until the next read would pass maxBytes; false on a read error.
bool ReadUpTo(int fd, std::size_t maxBytes, std::string& bytes, bool& more)
{
    char chunk[16 * 1024];
    more = false;
    while (true)
    {
        const std::size_t room = maxBytes - bytes.size();
        const auto n = ::read(fd, chunk, std::min(sizeof chunk, room + 1));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        const auto got = static_cast<std::size_t>(n);
        bytes.append(chunk, std::min(got, room));
        if (got > room)
        {
            more = true;
            return true;
        }
    }
}

FileContent ReadRegular(const std::filesystem::path& file, std::size_t maxBytes, Links links)
{
    OpenedFile opened = OpenRegular(file, links);
    if (opened.Failure)
        return std::move(*opened.Failure);
    const auto tooLarge = [&](std::uint64_t size)
    {
        return ReadFailure(FileStatus::TooLarge, file.string() + " is larger than the " + std::to_string(maxBytes) +
                                                     " bytes allowed (" + std::to_string(size) + " bytes or more)");
    };
    if (opened.Size > maxBytes)
        return tooLarge(opened.Size);

    FileContent content;
    content.Bytes.reserve(static_cast<std::size_t>(opened.Size));
    // The file may grow after fstat, so the cap holds while reading too.
    bool more = false;
    if (!ReadUpTo(opened.Fd.Get(), maxBytes, content.Bytes, more))
        return ReadFailure(FileStatus::Unreadable, "cannot read " + file.string() + ": " + ErrnoText(errno));
    if (more)
        return tooLarge(content.Bytes.size() + 1);
    return content;
}

// A name Write gives its temporary files: a file name of at least one character, the infix, then exactly the
// characters mkostemp draws from (letters and digits).
bool IsTemporaryName(std::string_view name)
{
    if (name.size() <= kTemporaryInfix.size() + kTemporaryRandomLength)
        return false;
    const std::size_t infixAt = name.size() - kTemporaryRandomLength - kTemporaryInfix.size();
    if (name.substr(infixAt, kTemporaryInfix.size()) != kTemporaryInfix)
        return false;
    const auto isDrawn = [](char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const std::string_view drawn = name.substr(name.size() - kTemporaryRandomLength);
    return std::all_of(drawn.begin(), drawn.end(), isDrawn);
}

struct FolderCloser
{
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Sweeps the open folder fd (taken over) and its real sub-folders down to depth levels; path names it in results.
void SweepFolder(int fd, const std::filesystem::path& path, int depth, SweptTemporaries& swept)
{
    const std::unique_ptr<DIR, FolderCloser> folder(::fdopendir(fd));
    if (!folder)
    {
        const int error = errno;
        ::close(fd);
        if (swept.Result.Ok())
            swept.Result = Fail(FileStatus::Unreadable, "cannot sweep " + path.string() + ": " + ErrnoText(error));
        return;
    }
    // Names first, changes after: removing entries while reading the folder may skip or repeat others.
    std::vector<std::string> temporaries;
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(folder.get()))
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (IsTemporaryName(name))
            temporaries.emplace_back(name);
        else if (depth > 0 && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN))
            folders.emplace_back(name);
    }
    const int dir = ::dirfd(folder.get());
    std::sort(temporaries.begin(), temporaries.end());
    for (const auto& name : temporaries)
    {
        struct stat info
        {
        };
        // A link, folder or FIFO with such a name is not one Write made, so it stays.
        if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        // If the name was swapped for a link since, unlinkat removes the link, never what it leads to.
        const int error = ::unlinkat(dir, name.c_str(), 0) == 0 ? 0 : errno;
        if (error == 0)
            swept.Removed.push_back(path / name);
        else if (swept.Result.Ok())
            swept.Result =
                Fail(FileStatus::WriteFailed, "cannot remove " + (path / name).string() + ": " + ErrnoText(error));
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& name : folders)
    {
        // O_NOFOLLOW: a link to a folder anywhere else is never entered.
        const int sub = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0)
            SweepFolder(sub, path / name, depth - 1, swept);
    }
}

} // namespace

FileContent FileStore::Read(const std::filesystem::path& file, std::size_t maxBytes)
{
    return ReadRegular(file, maxBytes, Links::Refuse);
}

FileContent FileStore::ReadContent(const std::filesystem::path& file, std::size_t maxBytes)
{
    return ReadRegular(file, maxBytes, Links::Follow);
}

namespace
{

// The bytes in a durable owner-only temporary file beside file ("<name>.tmp-" and six drawn characters), closed and
// ready to be renamed; the failure, naming file, otherwise (the temporary file is gone then).
std::variant<std::unique_ptr<TemporaryFile>, FileResult> WriteTemporary(const std::filesystem::path& file,
                                                                        std::string_view bytes)
{
    if (!file.has_filename())
        return Fail(FileStatus::WriteFailed, "cannot write " + file.string() + ": no file name");
    const std::filesystem::path folder = FolderOf(file);
    if (auto made = FileStore::CreatePrivateFolder(folder); !made.Ok())
        return Fail(FileStatus::WriteFailed, std::move(made.Message));

    // mkostemp creates the name with O_EXCL and mode 0600: a file or link already at that name is never opened.
    std::string pattern =
        (folder / (file.filename().string() + std::string(kTemporaryInfix) + std::string(kTemporaryRandomLength, 'X')))
            .string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(FileStatus::WriteFailed,
                    "cannot create a temporary file for " + file.string() + ": " + ErrnoText(errno));
    auto temporary = std::make_unique<TemporaryFile>(fd, pattern);
    const auto failed = [&](std::string_view what)
    {
        return Fail(FileStatus::WriteFailed, std::string(what) + " " + file.string() + ": " + ErrnoText(errno));
    };
    if (::fchmod(temporary->Fd(), 0600) != 0)
        return failed("cannot restrict");
    if (!WriteAll(temporary->Fd(), bytes))
        return failed("cannot write");
    if (::fsync(temporary->Fd()) != 0)
        return failed("cannot sync");
    if (!temporary->Close())
        return failed("cannot close");
    return temporary;
}

} // namespace

FileResult FileStore::Write(const std::filesystem::path& file, std::string_view bytes)
{
    auto written = WriteTemporary(file, bytes);
    if (auto* failure = std::get_if<FileResult>(&written))
        return std::move(*failure);
    auto& temporary = *std::get<std::unique_ptr<TemporaryFile>>(written);
    if (::rename(temporary.Path().c_str(), file.c_str()) != 0)
        return Fail(FileStatus::WriteFailed, "cannot replace " + file.string() + ": " + ErrnoText(errno));
    temporary.Renamed();
    SyncFolder(FolderOf(file));
    return {};
}

NewFile FileStore::WriteNew(const std::filesystem::path& folder, std::string_view bytes,
                            const std::function<std::string()>& nextName, int names)
{
    const auto failed = [&](std::string why)
    {
        return NewFile{Fail(FileStatus::WriteFailed, "cannot write in " + folder.string() + ": " + std::move(why)), {}};
    };
    // A name of the folder itself: no path separator, no step up.
    const auto isName = [](const std::string& name)
    {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
    };
    std::string name = names > 0 ? nextName() : std::string();
    if (!isName(name))
        return failed("no file name");
    auto written = WriteTemporary(folder / name, bytes);
    if (auto* failure = std::get_if<FileResult>(&written))
        return NewFile{std::move(*failure), {}};
    auto& temporary = *std::get<std::unique_ptr<TemporaryFile>>(written);
    for (int attempt = 1;; ++attempt)
    {
        const int error = RenameNoReplace(temporary.Path(), folder / name);
        if (error == 0)
        {
            temporary.Renamed();
            SyncFolder(folder);
            return NewFile{{}, folder / name};
        }
        if (error != EEXIST)
            return failed(name + ": " + ErrnoText(error));
        if (attempt >= names)
            return failed(std::to_string(names) + " names are all taken");
        if (name = nextName(); !isName(name))
            return failed("no file name");
    }
}

FileResult FileStore::CreatePrivateFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return {};
    struct stat info
    {
    };
    // stat, not lstat: a data folder reached through a link is the user's choice.
    if (::stat(folder.c_str(), &info) == 0)
    {
        if (S_ISDIR(info.st_mode))
            return {};
        return Fail(FileStatus::NotRegular, folder.string() + " is " + KindOf(info.st_mode) + ", not a folder");
    }
    if (errno == ENOTDIR)
        return Fail(FileStatus::NotRegular, "cannot use folder " + folder.string() + ": a part of it is not a folder");
    if (errno != ENOENT)
        return Fail(FileStatus::Unreadable, "cannot use folder " + folder.string() + ": " + ErrnoText(errno));
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder)
        if (auto made = CreatePrivateFolder(parent); !made.Ok())
            return made;
    if (::mkdir(folder.c_str(), 0700) != 0)
    {
        // Another process may have made it in the meantime; whatever it is, the check above judges it.
        if (errno == EEXIST)
            return CreatePrivateFolder(folder);
        return Fail(FileStatus::WriteFailed, "cannot create folder " + folder.string() + ": " + ErrnoText(errno));
    }
    // The umask may only take bits away; setting the mode makes the owner's access certain.
    if (::chmod(folder.c_str(), 0700) != 0)
        return Fail(FileStatus::WriteFailed, "cannot restrict folder " + folder.string() + ": " + ErrnoText(errno));
    return {};
}

FileResult FileStore::RestrictToOwner(const std::filesystem::path& file)
{
    // Opened for reading only, without following a link and without waiting on a FIFO; the mode changes on what
    // was opened, so a name swapped since the check changes nothing else.
    const ScopedFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
    {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Fail(FileStatus::Missing, file.string() + " does not exist");
        if (error == ELOOP)
            return Fail(FileStatus::NotRegular, file.string() + " is a symbolic link");
        return Fail(FileStatus::Unreadable, "cannot open " + file.string() + ": " + ErrnoText(error));
    }
    struct stat info
    {
    };
    if (::fstat(fd.Get(), &info) != 0)
        return Fail(FileStatus::Unreadable, "cannot read " + file.string() + ": " + ErrnoText(errno));
    if (!S_ISREG(info.st_mode))
        return Fail(FileStatus::NotRegular, file.string() + " is " + KindOf(info.st_mode));
    if ((info.st_mode & 07777) != 0600 && ::fchmod(fd.Get(), 0600) != 0)
        return Fail(FileStatus::WriteFailed, "cannot restrict " + file.string() + ": " + ErrnoText(errno));
    return {};
}

MovedFile FileStore::MoveAside(const std::filesystem::path& file, std::int64_t unixMillis)
{
    const std::string stamp = Stamp(unixMillis);
    const std::string base = file.filename().string() + std::string(kDamagedInfix) + stamp;
    const std::filesystem::path folder = FolderOf(file);
    // Copies of one instant are numbered on from the highest there, so their names keep their order.
    int first = 1;
    for (const auto& copy : CopiesOf(file))
        if (copy.first.first == stamp)
            first = std::max(first, copy.first.second + 1);
    for (int attempt = first; attempt < first + kMaxNameAttempts; ++attempt)
    {
        const std::filesystem::path to = folder / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        const int error = RenameNoReplace(file, to);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return MovedFile{
                Fail(FileStatus::WriteFailed, "cannot move " + file.string() + " aside: " + ErrnoText(error)), {}};
        // The copy may hold what a private file held (an earlier version could leave one wider): owner-only too.
        (void)FileStore::RestrictToOwner(to);
        SyncFolder(folder);
        PruneCopies(file, to);
        return MovedFile{{}, to};
    }
    return MovedFile{Fail(FileStatus::WriteFailed, "cannot move " + file.string() + " aside: every name is taken"), {}};
}

SweptTemporaries FileStore::SweepTemporaries(const std::filesystem::path& folder, int depth)
{
    SweptTemporaries swept;
    // The folder itself may be a link (a data folder reached through one is the user's choice); what is below it
    // is judged entry by entry.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        if (error != ENOENT)
            swept.Result = Fail(FileStatus::Unreadable, "cannot sweep " + folder.string() + ": " + ErrnoText(error));
        return swept;
    }
    SweepFolder(fd, folder, depth, swept);
    return swept;
}

namespace
{

// The process's umask, read from the kernel's status of the process: umask(2) can only read it by setting it, and
// another thread creating a file meanwhile would get the wrong mode. Nothing when the kernel does not say.
std::optional<mode_t> CurrentUmask()
{
    const auto status = FileStore::Read("/proc/self/status", 64 * 1024);
    constexpr std::string_view kField = "\nUmask:";
    const auto at = status.Result.Ok() ? status.Bytes.find(kField) : std::string::npos;
    if (at == std::string::npos)
        return std::nullopt;
    mode_t mask = 0;
    int digits = 0;
    for (std::size_t i = at + kField.size(); i < status.Bytes.size() && status.Bytes[i] != '\n'; ++i)
    {
        const char c = status.Bytes[i];
        if (c == ' ' || c == '\t')
            continue;
        if (c < '0' || c > '7' || ++digits > 4)
            return std::nullopt;
        mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(c - '0'));
    }
    return digits > 0 ? std::optional<mode_t>(mask & 0777) : std::nullopt;
}

} // namespace

FileContent FileStore::ReadStart(const std::filesystem::path& file, std::size_t bytes)
{
    OpenedFile opened = OpenRegular(file, Links::Refuse);
    if (opened.Failure)
        return std::move(*opened.Failure);
    FileContent content;
    bool more = false;
    if (!ReadUpTo(opened.Fd.Get(), bytes, content.Bytes, more))
        return ReadFailure(FileStatus::Unreadable, "cannot read " + file.string() + ": " + ErrnoText(errno));
    return content;
}

namespace
{

// Reads from `offset` of an opened file into `into` until it is full or the file ends; the count read, or a failure.
std::optional<FileResult> ReadOpenedInto(const OpenedFile& opened, const std::filesystem::path& file,
                                         std::uint64_t offset, std::span<char> into, std::size_t& got)
{
    got = 0;
    if (into.empty() || offset >= opened.Size)
        return std::nullopt;
    if (::lseek(opened.Fd.Get(), static_cast<off_t>(offset), SEEK_SET) < 0)
        return Fail(FileStatus::Unreadable, "cannot seek in " + file.string() + ": " + ErrnoText(errno));
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), opened.Size - offset));
    while (got < want)
    {
        const auto n = ::read(opened.Fd.Get(), into.data() + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(FileStatus::Unreadable, "cannot read " + file.string() + ": " + ErrnoText(errno));
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

} // namespace

FileRange FileStore::ReadRange(const std::filesystem::path& file, std::uint64_t offset, std::size_t length)
{
    FileRange range;
    OpenedFile opened = OpenRegular(file, Links::Follow);
    if (opened.Failure)
    {
        range.Result = std::move(opened.Failure->Result);
        return range;
    }
    range.FileSize = opened.Size;
    if (length == 0 || offset >= opened.Size)
        return range;
    // Read straight into the result (a large chunk is copied once, not through a small buffer), until the length
    // or the file's end.
    range.Bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length, opened.Size - offset)));
    std::size_t got = 0;
    if (auto failure = ReadOpenedInto(opened, file, offset, range.Bytes, got))
    {
        range.Bytes.clear();
        range.Result = std::move(*failure);
        return range;
    }
    range.Bytes.resize(got);
    return range;
}

FileRangeInto FileStore::ReadRangeInto(const std::filesystem::path& file, std::uint64_t offset, std::span<char> into)
{
    FileRangeInto range;
    OpenedFile opened = OpenRegular(file, Links::Follow);
    if (opened.Failure)
    {
        range.Result = std::move(opened.Failure->Result);
        return range;
    }
    range.FileSize = opened.Size;
    if (auto failure = ReadOpenedInto(opened, file, offset, into, range.Read))
    {
        range.Read = 0;
        range.Result = std::move(*failure);
    }
    return range;
}

FileResult FileStore::WriteUserFile(const std::filesystem::path& file, std::string_view bytes)
{
    struct stat info
    {
    };
    const std::filesystem::path folder = FolderOf(file);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Fail(FileStatus::WriteFailed,
                    std::string("cannot write ") + file.string() + ": its folder does not exist");
    if (auto written = Write(file, bytes); !written.Ok())
        return written;
    // The file is in place, owner-only; it is widened to the user's usual mode on the file itself, never through
    // a name that could have become a link since.
    const auto mask = CurrentUmask();
    const ScopedFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (mask && fd.Get() >= 0 && ::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode))
        (void)::fchmod(fd.Get(), 0666 & ~*mask);
    return {};
}

} // namespace Ruvadi::Engine
