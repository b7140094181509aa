#pragma once
// The spool folder's operations on the operating system's files (POSIX calls, no exceptions). Any thread.

#include "telemetry/ISpoolFileSystem.h"

namespace Corvane::Platform::Analytics::Telemetry
{

class SystemSpoolFileSystem final : public ISpoolFileSystem
{
public:
    [[nodiscard]] bool CreateDirectories(const std::string& path, std::string& error) override;
    [[nodiscard]] std::optional<std::vector<std::string>> List(const std::string& folder, std::string& error) override;
    [[nodiscard]] std::optional<bool> Exists(const std::string& path, std::string& error) override;
    [[nodiscard]] std::optional<std::size_t> Write(const std::string& path, std::string_view bytes,
                                                   std::string& error) override;
    [[nodiscard]] bool Sync(const std::string& path, std::string& error) override;
    [[nodiscard]] bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    [[nodiscard]] std::optional<std::string> Read(const std::string& path, std::string& error) override;
    [[nodiscard]] bool Remove(const std::string& path, std::string& error) override;
};

} // namespace Corvane::Platform::Analytics::Telemetry
