#pragma once
// The game's system "network_log_manager" (after "auth_manager"): passes every published log line on to the crash
// reporter as a non-fatal report, while the push client is ready and the reporter collects. The report runs on the
// thread that publishes the line; a line the reporter itself logs while reporting is not reported again. Installed
// as itself (no interface).

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "core/LogLevel.h"

#include <stdexcept>
#include <string>

namespace Ruvadi::Social::Notifications
{

class NetworkLogManager final : public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "network_log_manager";

    // The crash report's exception: the line's text is its message; the line's level rides beside it, so a
    // reporter can tell the errors among the forwarded lines from the rest.
    class ClientException final : public std::runtime_error
    {
    public:
        ClientException(const std::string& message, Core::LogLevel level) : std::runtime_error(message), m_level(level)
        {
        }
        [[nodiscard]] Core::LogLevel Level() const { return m_level; }

    private:
        Core::LogLevel m_level;
    };

    NetworkLogManager();
    ~NetworkLogManager() override;
    NetworkLogManager(const NetworkLogManager&) = delete;
    NetworkLogManager& operator=(const NetworkLogManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as Singleton<NetworkLogManager>.
    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // One published line; any thread.
    static void Report(const Core::LogGroup::EvtLog& line);

private:
    Core::ChList m_ch;
};

} // namespace Ruvadi::Social::Notifications
