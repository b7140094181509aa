/*
 * Runs the whole client from its options to its exit code and judges the run by its captured log.
 * One test boots without a login and follows the systems up and down again; the other repeats a
 * run for two kinds of login and follows the server session. Each run has its own data folder,
 * removed at the end. The capture has to exist before Run is called, because the checks read only
 * what it recorded.
 */
#include "app/ClientApp.h"

#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"
#include "platform/debugging/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

TEST(ClientApp, BootsStartsItsSystemsAndStopsThemAgain)
{
    const auto dataDir = FreshDataDir("ruvadi-client-app");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Login = "none"; // the boot alone
    options.DataDir = dataDir.string();
    // Run returns only after the app has stopped, so the checks below read a finished log,
    // shutdown included.
    EXPECT_EQ(ClientApp(options).Run(), 0);

    // The adjacent literals form one long text that must match a single log line. Adding,
    // removing, renaming or reordering a system therefore breaks this check, as does a space lost
    // where two literals join. The count of one also shows that the list is printed only once.
    EXPECT_EQ(
        capture
            .Containing(
                "systems registered: map_interaction_notice_manager, addressables_manager, download_tracker, "
                "game_settings_manager, time_trigger_manager, input_manager, pooling_manager, combat_adapter, "
                "mesh_manager, camera_manager, packopening_manager, qr_code_manager, runtimetag_manager, "
                "firebase_manager, helpshift_manager, eventsystem_manager, SoundEngineAudioManager, "
                "character_params_loader, asset_loader, text_manager, scene_manager, store_manager, font_manager, "
                "mirrin_manager, ccs_manager, environment_manager, location_manager, log_persistence_manager, "
                "account_deletion_manager, boot_sequence_manager, prelogin_telemetry_manager, auth_manager, "
                "player_manager, gmt_manager, faction_manager, training_mgr, shared_login_token_provider_manager, "
                "campaign_manager, sas_update_listener, network_log_manager, clock_manager, game_entity_listener, "
                "telemetry_manager, combat_visuals_manager, stride_link_manager, settings_manager, incident_manager, "
                "newsfeed_manager, AvatarManager2, friends_manager, inventory_manager, shop_manager, "
                "MapAvatarManager, team_up_map_avatar_manager, map_manager, team_up_manager, appsflyer_manager, "
                "riftrescue_manager, allowance_manager, briefcase_manager, inventorydata_manager, message_manager, "
                "roster_manager, local_map_entity_manager, popup_manager, notifications_manager, ui_manager, "
                "tooltip_manager, toast_manager, deeplink_manager, badge_display_manager, key_manager, "
                "quest_giver_manager, tutorial_manager, encounter_manager, playerexperiencequeue_manager; starting "
                "them")
            .size(),
        1u);
    // The text stops before the elapsed time, which can differ between runs.
    EXPECT_EQ(capture.Containing("I [app] system time_trigger_manager up after").size(), 1u);
    // The content system initialises in the first frame; the start scenes load in the next; the plug-in starts
    // once the prompt is accepted, beside the configuration query; the boot sequence then shows the login scene.
    // Without a login the game-state systems wait for one, and the boot's own systems are all that comes up.
    EXPECT_EQ(capture.Containing("I [app] all systems up at frame 6 but those that wait for a session").size(), 1u);
    // No system may be reported as stuck, and player_manager must not come up, since it belongs to
    // those that wait for a session.
    EXPECT_TRUE(capture.Containing("systems still starting").empty());
    EXPECT_TRUE(capture.Containing("system player_manager Up").empty());
    // Each text must occur exactly once. The loop does not compare positions, so order is pinned
    // only where a line carries its frame number: mirrin_manager, for example, starts in frame 3
    // and is up in frame 4. The server base text ends at the colon, leaving what follows it open.
    for (const char* line :
         {"I [app] frame 1: system addressables_manager Startup", "I [app] frame 2: system addressables_manager Up",
          "I [app] frame 3: system asset_loader Up", "I [app] frame 3: system scene_manager Up",
          "I [app] scene Boot loaded", "I [app] scene Boot activated", "I [app] scene Login loaded",
          "I [app] scene LoadingScreen loaded", "I [app] location prompt accepted",
          "I [app] frame 3: system mirrin_manager Startup", "I [app] frame 3: system ccs_manager Startup",
          "I [app] fake web: POST /ccs -> 200", "I [app] frame 4: system mirrin_manager Up",
          "I [app] frame 5: system ccs_manager Up", "I [app] server base: fake-servers.ruvadi.test:",
          "I [app] frame 5: system auth_manager Startup", "I [app] scene Login activated",
          "I [app] scene Boot retired PARTIAL", "I [app] frame 6: system boot_sequence_manager Up"})
        EXPECT_EQ(capture.Containing(line).size(), 1u) << line;
    // Without cached credentials the loading screen stays loaded, not activated.
    EXPECT_TRUE(capture.Containing("scene LoadingScreen activated").empty());
    EXPECT_TRUE(capture.Containing("EvtPlayerLogin").empty());
    EXPECT_EQ(capture.Containing("I [app] all systems down").size(), 1u);
    // The run leaves nothing behind: the platform log has no stream again.
    EXPECT_FALSE(Corvane::Platform::Debugging::Log::IsErrorEnabled());
    std::filesystem::remove_all(dataDir);
}

// Name becomes the test's suffix and part of its folder, Login goes into the options, and Provider
// is what the log must show. The last two can differ: the login "guest" is logged as
// "guest_login_token".
struct LoginCase
{
    const char* Name;
    const char* Login;
    const char* Provider;
};
class ClientAppSession : public testing::TestWithParam<LoginCase>
{
};

TEST_P(ClientAppSession, OpensAServerSessionThroughThePlugInStandIn)
{
    // The case name in the folder keeps the two logins from sharing saved data.
    const auto dataDir = FreshDataDir(std::string("ruvadi-client-session-") + GetParam().Name);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = GetParam().Login;
    EXPECT_EQ(ClientApp(options).Run(), 0);

    // The configuration answer names the fake web side as the server; the session follows the login.
    EXPECT_EQ(capture.Containing("I [app] server base: fake-servers.ruvadi.test:").size(), 1u);
    EXPECT_EQ(capture.Containing(std::string("I [app] login ") + GetParam().Provider + " -> Authorized").size(), 1u);
    // A count of one for each event means that a second session in the same run would fail the
    // test. "Authorized" is not a prefix of "AuthorizationPending", so neither text is counted for
    // the other.
    for (const char* event : {"SessionStarted", "AuthorizationPending", "Authorized", "SessionStopped"})
        EXPECT_EQ(capture.Containing(std::string("I [app.plugin] session event ") + event).size(), 1u) << event;
    // The token's text must not reach the log, whichever login is used.
    EXPECT_TRUE(capture.Containing("local-developer-token").empty());
    std::filesystem::remove_all(dataDir);
}
// The generator turns Name into the test's name, so it must be unique and hold only letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Logins, ClientAppSession,
                         testing::Values(LoginCase{"Developer", "developer", "developer"},
                                         LoginCase{"Guest", "guest", "guest_login_token"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
