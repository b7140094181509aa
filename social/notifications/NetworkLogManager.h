#pragma once
// The game's system "network_log_manager" (after "auth_manager"): passes every published log line on to the crash
// reporter as a non-fatal report, while the push client is ready and the reporter collects. The report runs on the
// thread that publishes the line; a line the reporter itself logs while reporting is not reported again. Installed
// as itself (no interface).

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"

#include <stdexcept>
#include <string>

namespace Ruvadi::Social::Notifications
{

class NetworkLogManager final : public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "network_log_manager";

    // The crash report's exception: only the line's text.
    class ClientException final : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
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
