#pragma once
// The file operations of the spool folder, as a seam: the engine's file store in a run, a fault-injecting wrapper
// in tests (the tests run as root, so folder rights stop nothing). Paths are full paths; any thread.

#include "engine/FileStore.h"

#include <cstdint>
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
    // Makes the folder and its missing parents owner-only; false with the reason when it cannot be made.
    [[nodiscard]] virtual bool CreateDirectories(const std::string& path, std::string& error) = 0;
    // The names (not paths) of every entry of the folder, whatever its kind, in the order the folder lists them;
    // none on failure.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> List(const std::string& folder,
                                                                       std::string& error) = 0;
    // Whether anything (a link included, not followed) has that path; none on failure.
    [[nodiscard]] virtual std::optional<bool> Exists(const std::string& path, std::string& error) = 0;
    // Replaces the file with the bytes, whole, durable and owner-only, or changes nothing.
    [[nodiscard]] virtual Ruvadi::Engine::FileResult Write(const std::string& path, std::string_view bytes) = 0;
    // The content of a plain file (never a link, FIFO or folder) of bounded size, or why it cannot be had.
    [[nodiscard]] virtual Ruvadi::Engine::FileContent Read(const std::string& path) = 0;
    // Renames a damaged file out of the spool's names, "<name>.damaged-<UTC time of unixMillis>".
    [[nodiscard]] virtual Ruvadi::Engine::MovedFile MoveAside(const std::string& path, std::int64_t unixMillis) = 0;
    [[nodiscard]] virtual bool Remove(const std::string& path, std::string& error) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
