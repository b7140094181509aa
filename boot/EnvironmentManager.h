#pragma once
// The system "environment_manager" (IEnvironment): the base address of the game server that every login and
// server-facing service builds its addresses from. The development preference "environment" picks it once per
// start of the systems: 0 the client-configuration answer's host, a positive number the developer's
// "localhost:8080", a negative one the preference "custom_ip". Main thread only.
//
//     const std::string frontEnd = "https://" + Singleton<IEnvironment>::Require().ServerBaseURL() + "/plfe";

#include "core/IEnvironment.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Boot
{

class EnvironmentManager final : public Core::IEnvironment, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "environment_manager";
    static constexpr const char* kLocalServerBase = "localhost:8080";

    EnvironmentManager();
    EnvironmentManager(const EnvironmentManager&) = delete;
    EnvironmentManager& operator=(const EnvironmentManager&) = delete;
    // Boot method: installs the manager under IEnvironment.
    static void Create();

    [[nodiscard]] std::string ServerBaseURL() const override;
    [[nodiscard]] bool IsLocalEnvironment(std::string_view url) const override;

    Core::RepeatCall Startup(float frameTime) override;
    Core::RepeatCall Shutdown(float frameTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override { m_currentEnvironment = 0; }

    [[nodiscard]] std::int32_t CurrentEnvironment() const { return m_currentEnvironment; }

private:
    std::int32_t m_currentEnvironment = 0;
};

} // namespace Ruvadi::Boot
