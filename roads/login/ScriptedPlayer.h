#pragma once
// The player of a headless run, through the real screens of the boot and login scenes: it presses the location
// pre-prompt's button when the prompt shows (unless the scenario says no-prompt), picks a birth date 20 years back
// in the age gate's three lists (the year list last, which enables submit) and submits kReadAgeGateFrames later,
// accepts the terms, presses new player, then the provider of --login on the login choice (guest: the guest button;
// developer and google: the Google button, which is the developer login on the fake's local server; facebook and
// kidsafe: their choice, whose buttons the screen never shows, with the kid-safe form typed in), and waits on the
// waiting screen; with --login none it stops at the provider choice. Then, by the options, it upgrades the guest
// (--link) or logs out once the first landing (--scenario logout). On every run it closes the prompts the map screen
// opens (the health-and-safety warning, the StrideLink offer) through their first button kCloseAfterFrames after each
// shows, and the popups of the client messages as a player would once read: the character event popup and the reward
// overview, each kCloseAfterFrames after it shows (the overview's button shows only once its reveal ends; it is pressed
// when it can be), but not the one a
// --popup-sample picture shows. With --toggle-email it taps the settings screen's e-mail button once,
// kCloseAfterFrames after the screen shows, and prints "settings: email on" or "settings: email off" (what the
// screen shows) once the server's answer (or failure) has come. With --roster-tab gear it presses the roster's gear
// tab button once the roster shows (after the --roster-search text has reached it). No birth date, password or
// credential reaches a line. Main thread; asked once per frame, before the frame runs.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/login/KidSafeRoad.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Ruvadi::App
{

class ScriptedPlayer
{
public:
    static constexpr std::int64_t kCloseAfterFrames = 30;
    // Frames the age gate shows, its birth date picked, before the player submits it.
    static constexpr std::int64_t kReadAgeGateFrames = 10;
    // --toggle-email: the settings screen's button it taps, and its step of the run's RoadSteps until the screen
    // has shown the answer.
    static constexpr const char* kEmailButton = "settings_btn_email";
    static constexpr std::string_view kToggleEmailStep = "toggle-email";
    // --link: its step of the run's RoadSteps from the upgrade's call until its answer (or failure) has come and been
    // printed, so a slow answer is waited for instead of being cut off by the run's end.
    static constexpr std::string_view kLinkStep = "link";
    // --roster-tab gear: the roster's tab button it presses.
    static constexpr const char* kRosterGearTabButton = "roster_gear_tab_btn";
    // Once the first popup of the waiting messages shows, its step of the run's RoadSteps until the popup sequence
    // has completed (or, for a reward overview read on its own, its rewards were collected with no popup left
    // running), so that the run's last picture shows the map again.
    static constexpr std::string_view kReadMessagesStep = "read the waiting messages";
    // The --popup-sample values whose popup is one the player would otherwise close.
    static constexpr std::string_view kCharacterEventSample = "character-event";
    static constexpr std::string_view kRewardsSample = "rewards";

    // kidSafe: the account of --login kidsafe.
    ScriptedPlayer(AppOptions options, KidSafeRoad::Account kidSafe);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Listens to the login system's outcomes.
    void Start();
    // Acts on the screens that show at the start of a frame.
    void BeforeFrame();
    // Logins the player asked for that ended Authorized.
    [[nodiscard]] int Authorized() const;
    // Whether a login the player chose ended without authorising (the player then stops).
    [[nodiscard]] bool GaveUp() const;
    // The logout of the scenario has been asked for.
    [[nodiscard]] bool LoggedOut() const;
    // The login choice showed, or the age gate turned the player away (where --login none stops).
    [[nodiscard]] bool ReachedProviderChoice() const;
    // --scenario under-age: the age gate turned the player away (the flow's end without a login, as the choice is).
    [[nodiscard]] bool TurnedAway() const;

private:
    struct State;
    void PlayScreens();
    void LinkIfDue();
    void ClosePopups();
    void PressRosterTab();
    void ToggleEmailIfDue();
    void SearchRoster();

    AppOptions m_options;
    KidSafeRoad::Account m_kidSafe;
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::App
