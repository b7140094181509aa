/*
 * Runs the Create function of four boot systems, each against a system manager that records
 * registrations and starts nothing. A case names the system, its Create, a check of its singleton
 * slot and the dependencies it must declare. One parameterized test calls Create, then compares
 * the recorded entry and the slot with the case. The fixture clears the slots afterwards, so no
 * case leaves an instance to the next.
 */
#include "boot/ClientConfigManager.h"
#include "boot/ClientConfigWebRequest.h"
#include "boot/EnvironmentManager.h"
#include "boot/GameSettingsManager.h"
#include "boot/IClientConfigService.h"
#include "boot/IGameSettingsManager.h"
#include "boot/ILocationManager.h"
#include "boot/LocationManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/IEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

struct SystemCase
{
    const char* Name;
    std::function<void()> Create;
    // A function and not a value: the slot has to be read after Create has run, not when the case
    // table is built.
    std::function<bool()> Installed;
    std::vector<std::string> DependsOn;
};

class BootSystemRegistration : public testing::TestWithParam<SystemCase>
{
protected:
    // The body runs before m_services is destroyed, so the installed systems leave their slots
    // while the runtime, store and system manager slots are still filled.
    ~BootSystemRegistration() override
    {
        Core::Singleton<IClientConfigService>::Set(nullptr);
        Core::Singleton<Core::IEnvironment>::Set(nullptr);
        Core::Singleton<IGameSettingsManager>::Set(nullptr);
        Core::Singleton<ILocationManager>::Set(nullptr);
    }
    Testing::BootTestServices m_services;
};

TEST_P(BootSystemRegistration, CreateRegistersTheSystemAndInstallsItsInterface)
{
    GetParam().Create();

    // An assertion that ends the test, because the next lines index entry 0. Two registrations by
    // one Create fail here too.
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, GetParam().Name);
    // Compares whole lists, so order and duplicates count; the empty list of game_settings_manager
    // demands that it declares no dependency.
    EXPECT_EQ(m_services.Systems.Systems[0].DependsOn, GetParam().DependsOn);
    EXPECT_TRUE(GetParam().Installed());
}

INSTANTIATE_TEST_SUITE_P(
    Systems, BootSystemRegistration,
    testing::Values(SystemCase{"ccs_manager",
                               &ClientConfigManager::Create,
                               [] { return Core::Singleton<IClientConfigService>::Get() != nullptr; },
                               {"scene_manager"}},
                    SystemCase{"environment_manager",
                               &EnvironmentManager::Create,
                               [] { return Core::Singleton<Core::IEnvironment>::Get() != nullptr; },
                               {"ccs_manager"}},
                    SystemCase{"game_settings_manager",
                               &GameSettingsManager::Create,
                               [] { return Core::Singleton<IGameSettingsManager>::Get() != nullptr; },
                               {}},
                    SystemCase{"location_manager",
                               &LocationManager::Create,
                               [] { return Core::Singleton<ILocationManager>::Get() != nullptr; },
                               {"mirrin_manager"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Boot
