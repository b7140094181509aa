#pragma once
// The file operations of the spool folder, as a seam: the system's files in a run, a fault-injecting wrapper in
// tests (the tests run as root, so folder rights stop nothing). Paths are full paths; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

class ISpoolFileSystem
{
public:
    virtual ~ISpoolFileSystem() = default;
    // False with the reason when the folder cannot be made.
    [[nodiscard]] virtual bool CreateDirectories(const std::string& path, std::string& error) = 0;
    // The names (not paths) of the folder's regular files, in the order the folder lists them; none on failure.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> List(const std::string& folder,
                                                                       std::string& error) = 0;
    // Whether the path exists; none on failure.
    [[nodiscard]] virtual std::optional<bool> Exists(const std::string& path, std::string& error) = 0;
    // Creates or truncates the file and writes the bytes, returning how many were written (fewer on a short write);
    // none when the file cannot be opened or written at all.
    [[nodiscard]] virtual std::optional<std::size_t> Write(const std::string& path, std::string_view bytes,
                                                           std::string& error) = 0;
    // Forces the file's content to the disk.
    [[nodiscard]] virtual bool Sync(const std::string& path, std::string& error) = 0;
    // Replaces the target atomically.
    [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    [[nodiscard]] virtual std::optional<std::string> Read(const std::string& path, std::string& error) = 0;
    [[nodiscard]] virtual bool Remove(const std::string& path, std::string& error) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
