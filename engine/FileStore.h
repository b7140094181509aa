#pragma once
// The one way the client reads and writes its own small files in its data folder. Reads open regular files only
// (never a FIFO, device, folder or symbolic link, so nothing can hang or stream without end) and stop at a cap.
// Writes go to a fresh owner-only temporary file in the same folder, which is synced and renamed over the target,
// so a reader sees the old content or the new one, never a mix, and nobody but the owner can read either; what a
// killed write leaves is swept at the next start. Files the client only reads (shipped content, fonts) go through
// ReadContent, which follows links but is as strict otherwise. Holds no state; any thread.
//
//     const auto read = FileStore::Read(file);
//     if (read.Status == FileStatus::Ok)
//         Parse(read.Bytes);
//     if (const auto written = FileStore::Write(file, bytes); !written.Ok())
//         log.Error(written.Message);

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

// Why a file could not be read, written or moved.
enum class FileStatus
{
    Ok,
    Missing,     // no such file (reads)
    NotRegular,  // a folder, FIFO, device, socket or symbolic link where a plain file belongs
    Unreadable,  // there, but it cannot be opened or read (permissions, an I/O error)
    TooLarge,    // longer than the read cap
    WriteFailed, // the new content could not be made durable, or the file could not be moved; nothing changed
};

struct FileResult
{
    FileStatus Status = FileStatus::Ok;
    std::string Message; // what went wrong, naming the file but never its content; empty on success

    [[nodiscard]] bool Ok() const { return Status == FileStatus::Ok; }
};

struct FileContent
{
    FileResult Result;
    std::string Bytes; // the whole file, when Result is Ok
};

// Part of a file, and the whole file's size when it was read.
struct FileRange
{
    FileResult Result;
    std::string Bytes; // the bytes read, when Result is Ok
    std::uint64_t FileSize = 0;
};

// Part of a file read into the caller's memory, and the whole file's size when it was read.
struct FileRangeInto
{
    FileResult Result;
    std::size_t Read = 0; // the bytes read into the caller's memory, when Result is Ok
    std::uint64_t FileSize = 0;
};

struct MovedFile
{
    FileResult Result;
    std::filesystem::path To; // where the file went, when Result is Ok
};

struct NewFile
{
    FileResult Result;
    std::filesystem::path Path; // the file written, when Result is Ok
};

struct SweptTemporaries
{
    FileResult Result;                          // the first folder or file that could not be swept; Ok otherwise
    std::vector<std::filesystem::path> Removed; // the leftovers removed, in folder order
};

class FileStore
{
public:
    // The longest file the client reads back: its own files are a few kilobytes, so anything near this is damage.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // How many moved-aside copies of one file are kept; the oldest beyond this go.
    static constexpr std::size_t kKeptDamagedCopies = 3;

    // How deep below the data folder the client keeps files ("bundles/<name>/<hash>"), for SweepTemporaries.
    static constexpr int kDataFolderDepth = 2;

    // The whole content of a regular file of at most maxBytes bytes.
    [[nodiscard]] static FileContent Read(const std::filesystem::path& file, std::size_t maxBytes = kMaxFileBytes);

    // As Read, for a file the client only reads and does not keep (content it ships, the system's fonts, a settings
    // file of the user's): a symbolic link is followed, since installs and home folders are often assembled from
    // links, but what it leads to must still be a regular file within the cap, so nothing can hang or stream.
    [[nodiscard]] static FileContent ReadContent(const std::filesystem::path& file, std::size_t maxBytes);

    // Replaces the file with bytes, atomically and durably, mode 0600; creates its missing folders as by
    // CreatePrivateFolder. On failure the old file is as it was and no temporary file is left.
    [[nodiscard]] static FileResult Write(const std::filesystem::path& file, std::string_view bytes);

    // Writes bytes, durably and mode 0600, to a new file of folder (made as by CreatePrivateFolder) under the first
    // name from nextName that no file has yet, asking it for at most `names` names: a file already there is never
    // replaced, so files of one queue never overwrite each other. Until its rename the content is in a temporary
    // file of the folder (swept as Write's are), so no reader of the final names sees it half-written. On failure
    // nothing is left behind.
    [[nodiscard]] static NewFile WriteNew(const std::filesystem::path& folder, std::string_view bytes,
                                          const std::function<std::string()>& nextName, int names);

    // Creates the folder and any missing parents with mode 0700. A folder that is already there keeps its mode.
    [[nodiscard]] static FileResult CreatePrivateFolder(const std::filesystem::path& folder);

    // Makes a plain file owner-only (mode 0600), as every file the client keeps is: for a file an earlier version
    // left wider, whose next save may be far off. The mode is set on the opened file itself, so a link is never
    // followed and a FIFO never waited on; they are refused as Read refuses them.
    [[nodiscard]] static FileResult RestrictToOwner(const std::filesystem::path& file);

    // Renames a damaged file to "<name>.damaged-<UTC time>" beside it (never over another file), makes the copy
    // mode 0600, then removes the oldest such copies beyond kKeptDamagedCopies. unixMillis is the time in the name.
    [[nodiscard]] static MovedFile MoveAside(const std::filesystem::path& file, std::int64_t unixMillis);

    // Removes the temporary files that a Write cut short (a killed process) left in the folder and in its
    // sub-folders down to depth levels below it: regular files named exactly "<name>.tmp-" and the six characters
    // mkostemp chose, nothing else. A link is never followed nor removed, whether it has such a name or leads to a
    // folder; the folder itself may be reached through a link. Only safe while nothing else writes there (the
    // client holds its data folder's lock and has not started saving). A missing folder has nothing to sweep.
    [[nodiscard]] static SweptTemporaries SweepTemporaries(const std::filesystem::path& folder, int depth = 0);

    // The first bytes of a regular file, at most `bytes` of them (fewer when the file is shorter), refused as Read
    // refuses (no link, FIFO, device or folder is opened): enough to tell a file by its signature without reading
    // it whole.
    [[nodiscard]] static FileContent ReadStart(const std::filesystem::path& file, std::size_t bytes);

    // Up to `length` bytes from `offset` of a regular file the user names (fewer at its end, none past it), read
    // until that many or the end, with the file's size: a part of a large file without reading it whole. Opened as
    // ReadContent opens (a link is followed; no FIFO, device or folder is opened).
    [[nodiscard]] static FileRange ReadRange(const std::filesystem::path& file, std::uint64_t offset,
                                             std::size_t length);
    // As ReadRange, into the caller's memory (up to its size) rather than a string of its own: a large part is
    // written once, where it is kept.
    [[nodiscard]] static FileRangeInto ReadRangeInto(const std::filesystem::path& file, std::uint64_t offset,
                                                     std::span<char> into);

    // As Write, for a file the user names rather than one of the client's own (a screenshot): its folder must
    // exist (none is made), and the file gets the mode a program gives the files it creates, 0666 less the
    // process's umask, in place of 0600 (which it keeps when the umask cannot be read).
    [[nodiscard]] static FileResult WriteUserFile(const std::filesystem::path& file, std::string_view bytes);
};

} // namespace Ruvadi::Engine
