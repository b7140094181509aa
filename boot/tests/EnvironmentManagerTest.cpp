/*
 * Checks that EnvironmentManager chooses the server base from a preference it takes in at Startup
 * and from the configuration service's URL, which it asks for anew at each call. The table cases
 * store preferences first, then start the manager and compare the result, because a preference
 * written later has no effect until the next start. Further tests cover which addresses count as
 * local and when the hit-pause switch of GameSettingsManager falls back to off.
 */
#include "boot/EnvironmentManager.h"

#include "boot/GameSettingsManager.h"
#include "boot/IClientConfigService.h"
#include "boot/tests/BootTestServices.h"
#include "core/LocalSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Boot
{
namespace
{

// The configuration answer as far as the environment reads it.
class FixedClientConfig final : public IClientConfigService
{
public:
    std::string GetServerUrl() const override { return Url; }
    ServerStatus GetServerStatus() const override { return ServerStatus::ACTIVE; }
    // Public so that a test holding the shared pointer can change the answer while the service is
    // installed.
    std::string Url;
};

struct BaseCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only, as googletest demands.
    const char* Name;
    std::optional<std::int32_t> Environment; // the "environment" preference; none: not stored
    std::optional<std::string> CustomIp;     // the "custom_ip" preference; none: not stored
    std::string Answer;                      // the configuration answer's host; empty before the answer
    bool Started;                            // the system has started (read the preference)
    std::string Expected;
};

// The sign of the environment decides: zero takes the configuration answer, a negative value the
// custom IP, a positive one the local server. So 2 gives "localhost:8080" although a custom IP is
// stored, and -1 without a custom IP gives an empty base instead of falling back to the answer. In
// the last row the stored 2 is not used, because Startup has not run.
const BaseCase kBaseCases[] = {
    {"NoPreferencesUsesTheAnswer", std::nullopt, std::nullopt, "game.example:443", true, "game.example:443"},
    {"NoPreferencesBeforeTheAnswerIsEmpty", std::nullopt, std::nullopt, "", true, ""},
    {"ZeroUsesTheAnswer", 0, "192.168.0.9", "game.example:443", true, "game.example:443"},
    {"NegativeWithoutCustomIpIsEmpty", -1, std::nullopt, "game.example:443", true, ""},
    {"NegativeUsesTheCustomIpUnchanged", -1, "192.168.0.9:7000", "game.example:443", true, "192.168.0.9:7000"},
    {"PositiveIsTheLocalServer", 2, "192.168.0.9", "game.example:443", true, "localhost:8080"},
    {"BeforeStartUsesEnvironmentZero", 2, std::nullopt, "game.example:443", false, "game.example:443"},
};

class EnvironmentBaseTable : public testing::TestWithParam<BaseCase>
{
protected:
    // Members are built in this order: m_configSwap needs m_config, and it is destroyed before the
    // service and the runtime it was set up with.
    Testing::BootTestServices m_services;
    std::shared_ptr<FixedClientConfig> m_config = std::make_shared<FixedClientConfig>();
    Core::Singleton<IClientConfigService>::Restore m_configSwap = Core::Singleton<IClientConfigService>::Temp(m_config);
};

TEST_P(EnvironmentBaseTable, ServerBaseFollowsTheEnvironmentPreference)
{
    const BaseCase& row = GetParam();
    auto& prefs = m_services.Runtime->Prefs();
    // A missing value is left unwritten rather than stored as 0 or "", which keeps "not stored"
    // apart from the row that stores 0.
    if (row.Environment)
        prefs.SetInt(Core::LocalSettings::kServerEnvironmentKey, *row.Environment);
    if (row.CustomIp)
        prefs.SetString(Core::LocalSettings::kCustomServerIPKey, *row.CustomIp);
    m_config->Url = row.Answer;

    // Created and started only after the preferences are written, since Startup is where they are
    // read.
    EnvironmentManager manager;
    if (row.Started)
        EXPECT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);

    EXPECT_EQ(manager.ServerBaseURL(), row.Expected);
}

// A full name reads
// Preferences/EnvironmentBaseTable.ServerBaseFollowsTheEnvironmentPreference/ZeroUsesTheAnswer,
// which can be used as a filter to run one row.
INSTANTIATE_TEST_SUITE_P(Preferences, EnvironmentBaseTable, testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EnvironmentManager, ReadsTheAnswerAnewAtEveryCall)
{
    Testing::BootTestServices services;
    auto config = std::make_shared<FixedClientConfig>();
    const auto swap = Core::Singleton<IClientConfigService>::Temp(config);
    EnvironmentManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);

    // Asking while the answer is still empty matters: a manager that kept its first result would
    // fail the second check.
    EXPECT_EQ(manager.ServerBaseURL(), "");
    config->Url = "127.0.0.1:5000";
    EXPECT_EQ(manager.ServerBaseURL(), "127.0.0.1:5000");
}

TEST(EnvironmentManager, ThePreferenceCountsFromTheNextStartOn)
{
    Testing::BootTestServices services;
    auto config = std::make_shared<FixedClientConfig>();
    config->Url = "game.example";
    const auto swap = Core::Singleton<IClientConfigService>::Temp(config);
    EnvironmentManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);

    // Stored while the manager runs on environment 0, so the base stays "game.example" until the
    // restart below.
    services.Runtime->Prefs().SetInt(Core::LocalSettings::kServerEnvironmentKey, 1);
    EXPECT_EQ(manager.ServerBaseURL(), "game.example");

    EXPECT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
    // Shutdown puts the environment back to 0 although 1 is still stored; the next Startup reads
    // the 1 and gives the local server.
    EXPECT_EQ(manager.CurrentEnvironment(), 0);
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    EXPECT_EQ(manager.ServerBaseURL(), "localhost:8080");
}

TEST(EnvironmentManager, WithoutAConfigurationServiceTheBaseIsEmpty)
{
    // The test installs no configuration service and does not start the manager, so environment 0
    // applies and there is no answer to take.
    Testing::BootTestServices services;
    EnvironmentManager manager;
    EXPECT_EQ(manager.ServerBaseURL(), "");
}

TEST(EnvironmentManager, LocalAddressesByContainmentOrPrivatePrefix)
{
    Testing::BootTestServices services;
    const EnvironmentManager manager;
    const std::pair<const char*, bool> cases[] = {
        {"localhost:8080", true},
        {"https://my.localhost.test/x", true},
        {"127.0.0.1:4443", true},
        {"game.127.0.0.1.nip.io", true},
        {"10.0.0.7:9000", true},
        {"192.168.1.20", true},
        {"110.10.0.1", false},
        {"game.10.example", false},
        {"x192.168.1.20", false},
        {"game.example.com", false},
        {"", false},
    };
    for (const auto& [url, local] : cases)
        EXPECT_EQ(manager.IsLocalEnvironment(url), local) << url;
}

TEST(GameSettingsManager, HitPauseIsOffAtStartAndAfterShutdown)
{
    Testing::BootTestServices services;
    GameSettingsManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    EXPECT_FALSE(manager.IsHitPauseEnabled());

    manager.ToggleHitPause(true);
    EXPECT_TRUE(manager.IsHitPauseEnabled());
    EXPECT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
    EXPECT_FALSE(manager.IsHitPauseEnabled());

    // Switched on again so that Dispose has something to reset; after the Shutdown above the flag
    // is already off.
    manager.ToggleHitPause(true);
    manager.Dispose();
    EXPECT_FALSE(manager.IsHitPauseEnabled());
}

} // namespace
} // namespace Ruvadi::Boot
