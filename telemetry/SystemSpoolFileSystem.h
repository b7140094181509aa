#pragma once
// The spool folder's operations on the operating system's files: every read, write and set-aside goes through the
// engine's file store. Any thread.

#include "telemetry/ISpoolFileSystem.h"

namespace Corvane::Platform::Analytics::Telemetry
{

class SystemSpoolFileSystem final : public ISpoolFileSystem
{
public:
    [[nodiscard]] bool CreateDirectories(const std::string& path, std::string& error) override;
    [[nodiscard]] std::optional<std::vector<std::string>> List(const std::string& folder, std::string& error) override;
    [[nodiscard]] std::optional<bool> Exists(const std::string& path, std::string& error) override;
    [[nodiscard]] Ruvadi::Engine::FileResult Write(const std::string& path, std::string_view bytes) override;
    [[nodiscard]] Ruvadi::Engine::FileContent Read(const std::string& path) override;
    [[nodiscard]] Ruvadi::Engine::MovedFile MoveAside(const std::string& path, std::int64_t unixMillis) override;
    [[nodiscard]] bool Remove(const std::string& path, std::string& error) override;
};

} // namespace Corvane::Platform::Analytics::Telemetry
